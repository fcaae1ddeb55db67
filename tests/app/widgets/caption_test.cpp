/*
 * Tests the caption builders: MakeCaptionText joins the software name and version text with " v",
 * and CaptionWithStatus adds " - " and a status unless the status is empty. Without a software
 * name the caption is empty, and a message box appears only on the thread running the windows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <thread>

#include "app/widgets/caption.h"
#include "common/modal_answers.h"
#include "core/globals.h"

namespace lunavex {
namespace {

class CaptionTest : public testing::Test {
 protected:
  // Names set in a test stay in that test.
  CaptionTest() { Globals() = ProgramGlobals(); }
  ~CaptionTest() override { Globals() = ProgramGlobals(); }
};

TEST_F(CaptionTest, StatusBehindTheCaptionOrThePlainCaption) {
  Globals().SoftwareName = QStringLiteral("Lunavex藏头诗生成器");
  Globals().VersionText = QStringLiteral("10.0");
  EXPECT_EQ(MakeCaptionText(), QStringLiteral("Lunavex藏头诗生成器 v10.0"));
  EXPECT_EQ(CaptionWithStatus(QString()), QStringLiteral("Lunavex藏头诗生成器 v10.0"));
  EXPECT_EQ(CaptionWithStatus(QStringLiteral("正在进行智能分析 1/4 ...")),
            QStringLiteral("Lunavex藏头诗生成器 v10.0 - 正在进行智能分析 1/4 ..."));
}

TEST_F(CaptionTest, WithoutNameTheMessageShowsOnTheWindowThreadOnly) {
  QString caption = "unset";
  const testing_support::SeenBox shown = testing_support::MessageShownBy([&] { caption = MakeCaptionText(); });
  EXPECT_EQ(caption, "");
  EXPECT_EQ(shown.text, QStringLiteral("未设置软件名"));

  QString fromWorker = "unset";
  std::thread worker([&] { fromWorker = MakeCaptionText(); });
  worker.join();
  EXPECT_EQ(fromWorker, "");
}

}  // namespace
}  // namespace lunavex
