/*
 * Tests the surname-origin window against the fixture's local server. Each test opens the window
 * maximised and waits for the index page. Searches through the toolbar's input box either load the
 * page for that surname or show an information box and leave the view and request count as they
 * were. The toolbar's back and forward buttons move through the navigation history.
 */
#include "app/web/surname_origin_window.h"
#include "reference_window_fixture.h"

namespace lunavex {
namespace {

using testing_support::ReferenceWindowTest;
using testing_support::RunEventsFor;

class SurnameOriginWindowTest : public ReferenceWindowTest {
 protected:
  void SetUp() override {
    ReferenceWindowTest::SetUp();
    // When the base SetUp skipped the test, no window is made.
    if (IsSkipped()) return;
    window = std::make_unique<SurnameOriginWindow>();
    window->show();
    // Waiting here means every test starts from a loaded index, so request counts and history
    // begin from that page.
    ASSERT_TRUE(WaitForPage(window.get(), "/cts/page3/index.htm"));
  }
  std::unique_ptr<SurnameOriginWindow> window;
};

TEST_F(SurnameOriginWindowTest, OpensOnTheIndexOfAllSurnames) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("姓氏起源"));
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
  auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("工具条1"));
  ASSERT_NE(toolbar, nullptr);
  QStringList texts;
  for (QAction* a : toolbar->actions()) texts.append(a->text());
  EXPECT_EQ(texts, (QStringList{"所有姓氏", "查找姓氏", "后退", "前进", "打印", "关闭"}));
}

TEST_F(SurnameOriginWindowTest, TypedSurnameShowsItsPage) {
  const struct {
    QString text;
    QByteArray page;
  } cases[] = {{"赵", "/cts/page3/2009_05_27_1.htm"},
               {"欧阳", "/cts/page3/2009_05_27_412.htm"},
               {"盐氏", "/cts/page3/2009_05_27_538.htm"},
               {"盐", "/cts/page3/2009_05_27_529.htm"},
               {"仰", "/cts/page3/2009_05_27_330.htm"}};
  // 盐氏 and 盐 reach different pages, so the typed text selects a page as a whole; a shared first
  // character is not enough.
  for (const auto& c : cases) {
    const Answer answer = Search(window.get(), "查找姓氏", c.text);
    EXPECT_EQ(answer.inputTitle, QStringLiteral("请输入要查找的姓氏"));
    EXPECT_FALSE(answer.messageShown) << c.text.toStdString();
    EXPECT_TRUE(WaitForPage(window.get(), c.page)) << c.text.toStdString();
  }
}

TEST_F(SurnameOriginWindowTest, UnknownSurnameIsToldAndThePageStays) {
  const int requests = PageCount();
  // A trailing space and an added character both fail, so the text is neither trimmed nor matched
  // by prefix.
  for (const QString& text : {QStringLiteral("赵 "), QStringLiteral("小丽"), QStringLiteral("欧阳修")}) {
    const Answer answer = Search(window.get(), "查找姓氏", text);
    EXPECT_TRUE(answer.messageShown) << text.toStdString();
    EXPECT_EQ(answer.messageText, QStringLiteral("对不起,未找到此姓氏"));
    EXPECT_EQ(answer.icon, QMessageBox::Information);
  }
  const Answer cancelled = Search(window.get(), "查找姓氏", std::nullopt);
  EXPECT_TRUE(cancelled.asked);
  EXPECT_FALSE(cancelled.messageShown);
  // 200 ms of events are run so that any late navigation would show up before the address and
  // request count are checked.
  RunEventsFor(200);
  EXPECT_EQ(Shown(window.get()), QByteArray("/cts/page3/index.htm"));
  EXPECT_EQ(PageCount(), requests);
}

TEST_F(SurnameOriginWindowTest, AllSurnamesAfterASearchAndBackAgain) {
  Search(window.get(), "查找姓氏", QStringLiteral("赵"));
  ASSERT_TRUE(WaitForPage(window.get(), "/cts/page3/2009_05_27_1.htm"));
  Click(window.get(), "所有姓氏");
  ASSERT_TRUE(WaitForPage(window.get(), "/cts/page3/index.htm"));
  Click(window.get(), "后退");
  // Back returns to the surname page and forward to the index, so "所有姓氏" adds a history entry
  // rather than clearing the history.
  EXPECT_TRUE(WaitForPage(window.get(), "/cts/page3/2009_05_27_1.htm"));
  Click(window.get(), "前进");
  EXPECT_TRUE(WaitForPage(window.get(), "/cts/page3/index.htm"));
}

}  // namespace
}  // namespace lunavex
