#pragma once
// One test certificate authority and server certificate per test suite,
// and an HTTPS server on 127.0.0.1 that uses it for each test.
#include <gtest/gtest.h>

#include <memory>

#include "common/local_http_server.h"
#include "common/scratch.h"

namespace lunavex::testing {

class TestCaSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    certificates_ = std::make_unique<testing_support::TestCertificates>(
        testing_support::MakeTestCertificates(testing_support::NewScratchFolder("ca")));
  }
  static void TearDownTestSuite() { certificates_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(certificates_->Error.isEmpty()) << certificates_->Error.toStdString();
    server_ = std::make_unique<testing_support::LocalHttpServer>(certificates_->Server);
    ASSERT_TRUE(server_->Listening());
  }

  static const QSslCertificate& TestCa() { return certificates_->Ca; }

  inline static std::unique_ptr<testing_support::TestCertificates> certificates_;
  std::unique_ptr<testing_support::LocalHttpServer> server_;
  QString folder_ = testing_support::NewScratchFolder("downloads");
};

}  // namespace lunavex::testing
