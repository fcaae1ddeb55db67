#pragma once
// One test certificate authority and server certificate per test suite,
// and an HTTPS server on 127.0.0.1 that uses it for each test.
#include <gtest/gtest.h>

#include <memory>

#include "common/local_http_server.h"
#include "common/scratch.h"

namespace testing_support {

class TestCaSuite : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    certificates_ = std::make_unique<TestCertificates>(MakeTestCertificates(NewScratchFolder("ca")));
  }
  static void TearDownTestSuite() { certificates_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(certificates_->Error.isEmpty()) << certificates_->Error.toStdString();
    server_ = std::make_unique<LocalHttpServer>(certificates_->Server);
    ASSERT_TRUE(server_->Listening());
  }

  static const QSslCertificate& TestCa() { return certificates_->Ca; }

  inline static std::unique_ptr<TestCertificates> certificates_;
  std::unique_ptr<LocalHttpServer> server_;
  QString folder_ = NewScratchFolder("downloads");
};

}  // namespace testing_support
