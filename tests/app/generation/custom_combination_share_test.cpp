// The share action of the custom-combination window opens the share page
// with the result's lines joined by blanks (a web view: under xvfb-run).
#include <gtest/gtest.h>

#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "app/generation/custom_combination_window.h"
#include "app/main_window_fixture.h"
#include "app/web/share_page.h"
#include "app/web/web_page_window.h"
#include "app/widgets/window_opener.h"
#include "common/scratch.h"
#include "core/globals.h"
#include "generation/candidate_file.h"
#include "platform/gbk.h"

namespace lunavex {
namespace {

// Writes a one-line candidate file into a fresh scratch folder only so the window has a run to
// open; the two lines shared are typed into the result box afterwards and replace whatever was
// confirmed.
TEST(CustomCombinationShareTest, ShareSendsTheLinesJoinedByBlanks) {
  testing_support::FreshSettings();
  Globals().DataFolder = testing_support::NewScratchFolder("share") + "/";
  ASSERT_TRUE(WriteCandidateFile(Globals().DataFolder, 1, {QStringLiteral("我有三尺琴")}));
  CustomCombinationOpening opening;
  opening.DataFolder = Globals().DataFolder;
  opening.CandidateFileCount = 1;
  auto* w = OpenWindow<CustomCombinationWindow>(nullptr, false, std::move(opening));
  auto* box = w->findChild<QPlainTextEdit*>(QStringLiteral("编辑框1"));
  ASSERT_NE(box, nullptr);
  box->setPlainText(QStringLiteral("我有三尺琴\n爱客不知疲\n"));
  // A left-button press on the share picture (图片框2) is all the window needs to start sharing; no
  // release event is sent.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(w->findChild<QWidget*>(QStringLiteral("图片框2")), &press);

  WebPageWindow* page = FindOpenWindow<WebPageWindow>();
  ASSERT_NE(page, nullptr);
  // The web window must point at the share page file, which is read back as GBK and must equal the
  // template filled with "我有三尺琴 爱客不知疲 ": each newline, the last one included, becomes a blank.
  EXPECT_EQ(Globals().WebPageUrl, SharePagePath());
  QFile file(SharePagePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString written = gbk::Decode(file.readAll());
  EXPECT_EQ(written, FillSharePage(SharePageTemplate(), QStringLiteral("我有三尺琴 爱客不知疲 "),
                                   Globals().SoftwareName, Globals().SoftwareSiteUrl));
  page->close();
  w->close();
  // Flushes the deferred deletions the two closes may have posted, so no window outlives the test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace lunavex
