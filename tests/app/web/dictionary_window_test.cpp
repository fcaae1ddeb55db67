/*
 * Tests the dictionary reference window against the fixture's page server. Each test starts from
 * the pinyin index "/cts/html2/" and drives the window through its toolbar actions. Searches go
 * through the "汉字检索" input box: a character with a line navigates to its "/cts/html3/" page, and
 * any other text shows an information box and leaves the page alone. PageCount and Shown are
 * compared before and after each action to prove when no request was made. Printing is checked
 * twice: once straight to a PDF printer, and once through the dialog the print button opens.
 */
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>

#include "app/web/dictionary_window.h"
#include "common/scratch.h"
#include "reference_window_fixture.h"

namespace lunavex {
namespace {

using testing_support::ReferenceWindowTest;
using testing_support::RunEventsFor;
using testing_support::WaitFor;

class DictionaryWindowTest : public ReferenceWindowTest {
 protected:
  // When the fixture skips the test, SetUp returns before any window is made, so the test bodies
  // never run against a null window.
  void SetUp() override {
    ReferenceWindowTest::SetUp();
    if (IsSkipped()) return;
    window = std::make_unique<DictionaryWindow>();
    window->show();
    // Waiting here means every test begins with the index shown and its requests already counted,
    // so later PageCount baselines leave them out.
    ASSERT_TRUE(WaitForPage(window.get(), "/cts/html2/"));
  }
  std::unique_ptr<DictionaryWindow> window;
};

TEST_F(DictionaryWindowTest, OpensOnTheIndexByPinyin) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("新华字典(收录20998个汉字,已包含全部常用字)"));
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
  auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("工具条1"));
  ASSERT_NE(toolbar, nullptr);
  QStringList texts;
  for (QAction* a : toolbar->actions()) texts.append(a->text());
  EXPECT_EQ(texts, (QStringList{"按拼音查字", "按部首查字", "汉字检索", "后退", "前进", "打印", "关闭"}));
  EXPECT_NE(window->findChild<QProgressBar*>(QStringLiteral("进度条1")), nullptr);
  EXPECT_NE(window->findChild<QStatusBar*>(QStringLiteral("状态条1")), nullptr);
}

TEST_F(DictionaryWindowTest, TypedCharacterShowsItsPage) {
  // Each case pairs the typed text with the request target it must lead to. "龙" sits between the
  // two searches that reach page 25722, so the second of them has to navigate away from another
  // page to get there.
  const struct {
    QString text;
    QByteArray page;
  } cases[] = {{"中", "/cts/html3/1617.html"},
               {"/", "/cts/html3/25722.html"},  // the line of "//", which ends in "/"
               {"龙", "/cts/html3/14777.html"},
               {"//", "/cts/html3/25722.html"},
               {"国", "/cts/html3/9910.html"}};
  for (const auto& c : cases) {
    const Answer answer = Search(window.get(), "汉字检索", c.text);
    EXPECT_TRUE(answer.asked);
    EXPECT_EQ(answer.inputTitle, QStringLiteral("请输入要查找的汉字"));
    // A found character shows no message box, only the page.
    EXPECT_FALSE(answer.messageShown) << c.text.toStdString();
    EXPECT_TRUE(WaitForPage(window.get(), c.page)) << c.text.toStdString();
  }
}

// Each text here has no line, so each one must end in an information box rather than a navigation.
TEST_F(DictionaryWindowTest, TextWithoutALineIsToldAndThePageStays) {
  const struct {
    QString text;
    QString message;
  } cases[] = {
      {"中国", "对不起,未找到此字"},
      {"y", "对不起,未找到此字"},  // only "Y" has a line
      {"中 ", "对不起,未找到此字"},
      {"😀", "对不起,输入的文字中有GBK字符集以外的字符,无法查找"},
  };
  // The baseline is taken before the searches, so an equal count at the end shows that no failed
  // search asked for a page.
  const int requests = PageCount();
  for (const auto& c : cases) {
    const Answer answer = Search(window.get(), "汉字检索", c.text);
    EXPECT_TRUE(answer.messageShown) << c.text.toStdString();
    EXPECT_EQ(answer.messageText, c.message) << c.text.toStdString();
    EXPECT_EQ(answer.icon, QMessageBox::Information);
  }
  // Lets any navigation the searches posted start before the shown page and the request count are
  // checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(Shown(window.get()), QByteArray("/cts/html2/"));
  EXPECT_EQ(PageCount(), requests);
}

TEST_F(DictionaryWindowTest, CancelOrEmptyInputChangesNothing) {
  const int requests = PageCount();
  // The unset optional and the empty string are the two inputs the test name covers: cancel and
  // empty. Both must still ask the question and show no message.
  for (const std::optional<QString>& text : {std::optional<QString>(), std::optional<QString>(QString())}) {
    const Answer answer = Search(window.get(), "汉字检索", text);
    EXPECT_TRUE(answer.asked);
    EXPECT_FALSE(answer.messageShown);
  }
  // Gives a stray navigation time to reach the server before the counts are compared.
  RunEventsFor(200);
  EXPECT_EQ(Shown(window.get()), QByteArray("/cts/html2/"));
  EXPECT_EQ(PageCount(), requests);
}

// History trace: pinyin index, then radical index, then 1617. Back goes to the radical index, back
// again to pinyin, and forward returns to the radical index. The pinyin button then navigates
// again.
TEST_F(DictionaryWindowTest, BackAndForwardMoveThroughSearchesAndIndexes) {
  Click(window.get(), "按部首查字");
  ASSERT_TRUE(WaitForPage(window.get(), "/cts/html/"));
  Search(window.get(), "汉字检索", QStringLiteral("中"));
  ASSERT_TRUE(WaitForPage(window.get(), "/cts/html3/1617.html"));
  Click(window.get(), "后退");
  EXPECT_TRUE(WaitForPage(window.get(), "/cts/html/"));
  Click(window.get(), "后退");
  EXPECT_TRUE(WaitForPage(window.get(), "/cts/html2/"));
  Click(window.get(), "前进");
  EXPECT_TRUE(WaitForPage(window.get(), "/cts/html/"));
  Click(window.get(), "按拼音查字");
  EXPECT_TRUE(WaitForPage(window.get(), "/cts/html2/"));
}

// PrintPageOn takes ownership of the printer and returns true when printing starts. The
// printFinished signal carries the result, and the PDF file is checked by its "%PDF" header.
TEST_F(DictionaryWindowTest, PrintsTheShownPage) {
  const QString pdf = QDir(testing_support::NewScratchFolder("print")).filePath("page.pdf");
  auto printer = std::make_unique<QPrinter>();
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(pdf);
  std::optional<bool> finished;
  QObject::connect(Browser(window.get()), &QWebEngineView::printFinished, [&](bool ok) { finished = ok; });
  ASSERT_TRUE(window->PrintPageOn(std::move(printer)));
  EXPECT_FALSE(window->PrintPageOn(std::make_unique<QPrinter>()));  // one at a time
  ASSERT_TRUE(WaitFor([&] { return finished.has_value(); }));
  EXPECT_TRUE(*finished);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

// The watch rejects the first print dialog and records whether its title is "打印本页". After that
// cancel, the window must not be left printing.
TEST_F(DictionaryWindowTest, PrintButtonAsksThroughAPrintDialog) {
  bool asked = false;
  const testing_support::ModalWatch watch([&](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    if (!dialog) return false;
    asked = dialog->windowTitle() == QStringLiteral("打印本页");
    dialog->reject();
    return true;
  });
  Click(window.get(), "打印");
  EXPECT_TRUE(asked);
  EXPECT_FALSE(window->IsPrinting());
}

TEST_F(DictionaryWindowTest, CloseButtonClosesTheWindow) {
  Click(window.get(), "关闭");
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace lunavex
