// The web-page window: form, caption and owner rules, the toolbar against a
// local HTTP server, reopening while open, local files and printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include "app/web/guarded_web_page.h"
#include "app/web/web_page_opener.h"
#include "app/web/web_page_window.h"
#include "common/local_http_server.h"
#include "common/modal_answers.h"
#include "common/scratch.h"
#include "core/globals.h"
#include "web_fixture.h"

namespace lunavex {
namespace {

using testing_support::BrowserOf;
using testing_support::ButtonIndex;
using testing_support::HttpRoute;
using testing_support::LocalHttpServer;
using testing_support::RunEventsFor;
using testing_support::RunScript;
using testing_support::WaitFor;
using testing_support::WaitForPage;

// Builds a complete HTML document from a title and a body; the body defaults to empty, so
// Page("B") is a page holding only its title.
QByteArray Page(const QByteArray& title, const QByteArray& body = "") {
  return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// Wraps a page as a route answered with status 200 and an HTML content type that names UTF-8, so
// the Chinese text in the pages arrives intact.
HttpRoute Html(const QByteArray& page) { return {200, page, "text/html; charset=utf-8"}; }

// Each test gets its own local HTTP server with three pages: a.htm links to b.htm, while b.htm and
// c.htm hold only a title.
class WebPageWindowTest : public testing::Test {
 protected:
  // Globals are reset before and after each test because several tests write WebPageUrl or
  // WebPageTitle, and the home button reads WebPageUrl at the moment it is clicked.
  WebPageWindowTest() {
    Globals() = ProgramGlobals();
    server_.SetRoute("/a.htm", Html(Page("A", "<a id='l' href='/b.htm'>b</a>")));
    server_.SetRoute("/b.htm", Html(Page("B")));
    server_.SetRoute("/c.htm", Html(Page("C")));
  }
  // A window left open would be handed to the next test, because OpenWebPage reuses an open window
  // (see OpeningWhileOpenShowsTheNewPageInTheSameWindow).
  ~WebPageWindowTest() override {
    testing_support::CloseWebPageWindow();
    Globals() = ProgramGlobals();
  }

  // Looks up the toolbar button by its text and calls the click handler with that index; the
  // assertion stops the test and names the text when no button carries it, instead of passing -1
  // on.
  void Click(WebPageWindow* window, const QString& text) {
    const int index = ButtonIndex(window, text);
    ASSERT_GE(index, 0) << text.toStdString();
    window->OnToolbarButtonClicked(index);
  }

  // Goes to another page inside the view, as following a link does (a
  // script's navigation without a user's click would not enter the history).
  void FollowLink(WebPageWindow* window, const QString& path) {
    BrowserOf(window)->load(QUrl(server_.Url(path)));
    // Waiting for the address means the history already holds the new entry before the test clicks
    // back or forward.
    ASSERT_TRUE(WaitForPage(window, QUrl(server_.Url(path))));
  }

  // Shared with NewWindowTest, which adds its own routes in its constructor.
  LocalHttpServer server_;
};

// OpenWebPage gives the window the caption it was handed and opens it maximized. Its toolbar has
// five actions in a fixed order, each with an icon, and its child widgets carry the object names
// that the other tests look them up by.
TEST_F(WebPageWindowTest, FormAndCreatedHandler) {
  WebPageWindow* window = OpenWebPage(QStringLiteral("百家姓"), server_.Url("/a.htm"), nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("百家姓"));
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));

  QStringList texts;
  for (QAction* action : testing_support::ToolbarOf(window)->actions()) {
    texts << action->text();
    EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
  }
  EXPECT_EQ(texts, (QStringList{"返回首页", "后退", "前进", "打印本页", "关闭"}));
  for (const char* name : {"工具条1", "进度条1", "超文本浏览框1", "状态条1"}) {
    EXPECT_NE(window->findChild<QWidget*>(QString::fromUtf8(name)), nullptr) << name;
  }
}

// An empty title leaves the window with the caption its form sets, not with an empty caption.
TEST_F(WebPageWindowTest, EmptyTitleKeepsTheFormCaption) {
  WebPageWindow* window = OpenWebPage(QString(), server_.Url("/a.htm"), nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("历史上的今天"));
}

// Once restored and resized, the browser keeps fixed margins: its top-left corner is at (2, 35),
// the right gap is 630 - 626 = 4 pixels and the bottom gap is 526 - 499 = 27 pixels. The status
// bar stays on the bottom edge.
TEST_F(WebPageWindowTest, RestoredWindowKeepsTheBrowserMargins) {
  WebPageWindow* window = OpenWebPage(QStringLiteral("t"), server_.Url("/a.htm"), nullptr);
  window->setWindowState(Qt::WindowNoState);
  window->resize(900, 700);
  // Lets the state change and the resize be applied before the geometry is read.
  QCoreApplication::processEvents();
  const QRect browser = BrowserOf(window)->geometry();
  EXPECT_EQ(browser.topLeft(), QPoint(2, 35));
  EXPECT_EQ(window->width() - browser.right() - 1, 630 - 626);
  EXPECT_EQ(window->height() - browser.bottom() - 1, 526 - 499);
  const QWidget* status = window->findChild<QWidget*>(QStringLiteral("状态条1"));
  EXPECT_EQ(status->geometry().bottom(), window->height() - 1);
}

// With an owner, the window is the owner's child widget and still a window of its own. Deleting
// the owner deletes it too, which the QPointer sees as null, and no open web-page window is left
// to find.
TEST_F(WebPageWindowTest, OwnedWindowBelongsToItsOwnerAndClosesWithIt) {
  auto* owner = new QWidget;
  owner->show();
  QPointer<WebPageWindow> window = OpenWebPage(QStringLiteral("百家姓"), server_.Url("/a.htm"), owner);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->parentWidget(), owner);
  EXPECT_TRUE(window->isWindow());
  delete owner;
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(FindOpenWindow<WebPageWindow>(), nullptr);
}

// Without an owner, the window has no parent and stands as a top-level window.
TEST_F(WebPageWindowTest, WindowWithoutOwnerIsTopLevel) {
  WebPageWindow* window = OpenWebPage(QStringLiteral("万年历"), server_.Url("/a.htm"), nullptr);
  EXPECT_EQ(window->parentWidget(), nullptr);
  EXPECT_TRUE(window->isWindow());
}

// With no history, back and forward change nothing. After a link is followed they move between
// a.htm and b.htm, and home goes back to the opened address while keeping the caption given at
// opening.
TEST_F(WebPageWindowTest, BackForwardAndHome) {
  WebPageWindow* window = OpenWebPage(QStringLiteral("t"), server_.Url("/a.htm"), nullptr);
  ASSERT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));
  Click(window, QStringLiteral("后退"));  // no earlier page: nothing changes
  Click(window, QStringLiteral("前进"));  // no later page either
  QCoreApplication::processEvents();
  EXPECT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));

  FollowLink(window, "/b.htm");
  Click(window, QStringLiteral("后退"));
  EXPECT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));
  Click(window, QStringLiteral("前进"));
  EXPECT_TRUE(WaitForPage(window, QUrl(server_.Url("/b.htm"))));
  Click(window, QStringLiteral("返回首页"));
  EXPECT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("t"));
}

// Home loads whatever Globals().WebPageUrl holds when it is clicked, not the address the window
// was opened with. Changing it after opening sends home to c.htm.
TEST_F(WebPageWindowTest, HomeShowsWhatWebPageUrlHoldsAtTheClick) {
  WebPageWindow* window = OpenWebPage(QStringLiteral("t"), server_.Url("/a.htm"), nullptr);
  ASSERT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));
  Globals().WebPageUrl = server_.Url("/c.htm");
  Click(window, QStringLiteral("返回首页"));
  EXPECT_TRUE(WaitForPage(window, QUrl(server_.Url("/c.htm"))));
}

// Buttons act by their text. Once a trailing space is added to the first action's text, clicking
// it does nothing, even though WebPageUrl now points at c.htm. Index 5, one past the last of the
// five actions, and index -1 are ignored as well, so the window stays on a.htm and stays visible.
TEST_F(WebPageWindowTest, UnknownButtonTextDoesNothing) {
  WebPageWindow* window = OpenWebPage(QStringLiteral("t"), server_.Url("/a.htm"), nullptr);
  ASSERT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));
  testing_support::ToolbarOf(window)->actions()[0]->setText(QStringLiteral("返回首页 "));
  Globals().WebPageUrl = server_.Url("/c.htm");
  window->OnToolbarButtonClicked(0);
  window->OnToolbarButtonClicked(5);
  window->OnToolbarButtonClicked(-1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));
  EXPECT_TRUE(window->isVisible());
}

// The reverse also holds: after the first action is given the close text, clicking it closes the
// window, whatever its place on the toolbar.
TEST_F(WebPageWindowTest, ButtonActsByItsTextNotByItsPlace) {
  QPointer<WebPageWindow> window = OpenWebPage(QStringLiteral("t"), server_.Url("/a.htm"), nullptr);
  ASSERT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));
  testing_support::ToolbarOf(window)->actions()[0]->setText(QStringLiteral("关闭"));
  window->OnToolbarButtonClicked(0);
  EXPECT_TRUE(WaitFor([&] { return window.isNull(); }));
}

// A second OpenWebPage while a window is open returns that same window. It gets the new caption
// and loads the new address, but it keeps the parent it got when it was created, even though null
// is passed this time.
TEST_F(WebPageWindowTest, OpeningWhileOpenShowsTheNewPageInTheSameWindow) {
  auto owner = std::make_unique<QWidget>();
  WebPageWindow* first = OpenWebPage(QStringLiteral("百家姓"), server_.Url("/a.htm"), owner.get());
  ASSERT_TRUE(WaitForPage(first, QUrl(server_.Url("/a.htm"))));
  WebPageWindow* second = OpenWebPage(QStringLiteral("万年历"), server_.Url("/c.htm"), nullptr);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->windowTitle(), QStringLiteral("万年历"));
  EXPECT_EQ(second->parentWidget(), owner.get());  // the owner is fixed at creation
  EXPECT_TRUE(WaitForPage(second, QUrl(server_.Url("/c.htm"))));
  Globals().WebPageUrl = server_.Url("/c.htm");
  // Closes the window here, while its owner still exists.
  testing_support::CloseWebPageWindow();
}

// The close button destroys the window rather than hiding it. WaitFor gives the destruction time
// to happen later in the event loop.
TEST_F(WebPageWindowTest, CloseButtonDestroysTheWindow) {
  QPointer<WebPageWindow> window = OpenWebPage(QStringLiteral("t"), server_.Url("/a.htm"), nullptr);
  Click(window, QStringLiteral("关闭"));
  EXPECT_TRUE(WaitFor([&] { return window.isNull(); }));
  EXPECT_EQ(FindOpenWindow<WebPageWindow>(), nullptr);
}

// Builds the window directly, without the opener, so that the progress bar can be watched from
// before loading starts.
TEST_F(WebPageWindowTest, ProgressAndStatusFollowTheLoading) {
  auto window = std::make_unique<WebPageWindow>(QStringLiteral("t"), server_.Url("/a.htm"));
  auto* bar = window->findChild<QProgressBar*>(QStringLiteral("进度条1"));
  auto* status = window->findChild<QStatusBar*>(QStringLiteral("状态条1"));
  int highest = -1;
  // Keeps the largest value ever set, so the check below shows the bar reached 100 and never went
  // past it.
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { highest = std::max(highest, v); });
  window->show();
  ASSERT_TRUE(WaitForPage(window.get(), QUrl(server_.Url("/a.htm"))));
  EXPECT_TRUE(WaitFor([&] { return bar->value() == 100; }));
  EXPECT_EQ(highest, 100);
  // After a successful load the status bar shows the completion text.
  EXPECT_EQ(status->currentMessage(), QStringLiteral("完成"));

  // A server that does not answer: the page cannot be opened.
  window->ShowHandedPage(QStringLiteral("t"), QStringLiteral("http://127.0.0.1:1/none.htm"));
  EXPECT_TRUE(WaitFor([&] { return status->currentMessage() == QStringLiteral("网页无法打开"); }));
  // After a failed load the bar is back at 0.
  EXPECT_EQ(bar->value(), 0);
}

// A local path handed to the opener loads as a file URL. After the window moves to an HTTP page,
// home returns to that file, so the handed local file stays allowed (see MayNavigateTest).
TEST_F(WebPageWindowTest, LocalFileIsShownAndHomeShowsItAgain) {
  const QString path = testing_support::NewScratchFolder("local") + "/share.htm";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Page("local", "<p id='p'>本地</p>"));
  file.close();
  WebPageWindow* window = OpenWebPage(QStringLiteral("分享到微博"), path, nullptr);
  const QUrl local = QUrl::fromLocalFile(path);
  ASSERT_TRUE(WaitForPage(window, local));
  // Reading the paragraph through a script shows the file's content was loaded, not just its
  // address.
  EXPECT_EQ(RunScript(window, "document.getElementById('p').textContent").toString(), QStringLiteral("本地"));
  FollowLink(window, "/b.htm");
  Click(window, QStringLiteral("返回首页"));
  EXPECT_TRUE(WaitForPage(window, local));
}

// A script in a web page that navigates to some other local file is refused. The window ends on
// the HTTP page, and no history entry is a local file.
TEST_F(WebPageWindowTest, WebPagesCannotOpenLocalFiles) {
  const QString secret = testing_support::NewScratchFolder("secret") + "/secret.htm";
  QFile file(secret);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(Page("secret"));
  file.close();
  WebPageWindow* window = OpenWebPage(QStringLiteral("t"), server_.Url("/a.htm"), nullptr);
  ASSERT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));
  RunScript(window, QStringLiteral("location.href = '%1';").arg(QUrl::fromLocalFile(secret).toString()));
  // A navigation the page may make still goes through, so the refused one had its chance.
  RunScript(window, QStringLiteral("location.href = '/b.htm';"));
  ASSERT_TRUE(WaitForPage(window, QUrl(server_.Url("/b.htm"))));
  EXPECT_NE(BrowserOf(window)->url(), QUrl::fromLocalFile(secret));
  // Every history entry is checked, so a refused navigation that was still recorded would be
  // caught.
  for (int i = 0; i < BrowserOf(window)->history()->count(); ++i) {
    EXPECT_FALSE(BrowserOf(window)->history()->itemAt(i).url().isLocalFile());
  }
}

// A page with a link to a new window and buttons that open windows by script.
QByteArray NewWindowPage() {
  // ClickElement uses these element ids: n is a link to a new window, local opens a file URL, one
  // opens a single window and five opens five.
  return Page("N",
              "<a id='n' href='/b.htm' target='_blank'>b</a><br>"
              "<button id='local' onclick=\"window.open('file:///etc/hostname')\">l</button><br>"
              "<button id='one' onclick=\"window.open('/c.htm')\">o</button><br>"
              "<button id='five' onclick=\"for (let i = 0; i < 5; ++i) window.open('/c.htm?' + i)\">f</button>");
}

// A page that opens windows by itself: at load, from a timer, by a script's
// click on a link to a new window; and a button that opens one.
QByteArray SelfOpeningPage() {
  return Page("Auto",
              "<a id='a' href='/b.htm' target='_blank'>b</a>"
              "<button id='one' onclick=\"window.open('/c.htm')\">o</button>"
              "<script>for (let i = 0; i < 5; ++i) window.open('/b.htm?' + i);"
              "document.getElementById('a').click();"
              "setTimeout(function () { window.open('/b.htm?late'); }, 0);</script>");
}

// Serves the two new-window pages. Open swaps the page's hand-off to the default browser for a
// hook that records the URLs in outside_.
class NewWindowTest : public WebPageWindowTest {
 protected:
  NewWindowTest() {
    server_.SetRoute("/n.htm", Html(NewWindowPage()));
    server_.SetRoute("/auto.htm", Html(SelfOpeningPage()));
  }

  // Opens the window on path; the addresses its page hands to the default
  // browser go to outside_.
  WebPageWindow* Open(const char* path) {
    WebPageWindow* window = OpenWebPage(QStringLiteral("t"), server_.Url(path), nullptr);
    // The window's page must be a GuardedWebPage. EXPECT is used instead of ASSERT because gtest's
    // ASSERT cannot be used in a function that returns a value, and the if keeps a null page from
    // being dereferenced.
    auto* page = qobject_cast<GuardedWebPage*>(BrowserOf(window)->page());
    EXPECT_NE(page, nullptr);
    if (page) {
      // The hook records each URL instead of starting a browser, and returns true.
      page->OpenOutside = [this](const QUrl& url) {
        outside_.append(url);
        return true;
      };
    }
    // The hook is in place before loading finishes, so any window asked for during the load is
    // also recorded.
    EXPECT_TRUE(WaitForPage(window, QUrl(server_.Url(path)))) << path;
    return window;
  }

  QList<QUrl> outside_;
};

// A link with target _blank and a window.open run from a click both reach the hook as absolute
// URLs. A window.open of a file URL is dropped, and the window itself stays on n.htm.
TEST_F(NewWindowTest, NewWindowsOfAPageGoToTheDefaultBrowser) {
  WebPageWindow* window = Open("/n.htm");
  // A plain reference so the lambdas below can read the list.
  QList<QUrl>& outside = outside_;
  ASSERT_TRUE(testing_support::ClickElement(window, "n"));
  ASSERT_TRUE(WaitFor([&] { return !outside.isEmpty(); }));
  EXPECT_EQ(outside, QList<QUrl>{QUrl(server_.Url("/b.htm"))});
  ASSERT_TRUE(testing_support::ClickElement(window, "local"));
  ASSERT_TRUE(testing_support::ClickElement(window, "one"));
  // Two clicks were made after the first link, but only the one for c.htm added an entry.
  ASSERT_TRUE(WaitFor([&] { return outside.size() == 2; }));
  EXPECT_EQ(outside.last(), QUrl(server_.Url("/c.htm")));  // the local file went nowhere
  EXPECT_EQ(BrowserOf(window)->url(), QUrl(server_.Url("/n.htm")));
}

// Windows that a page opens without a user's click are dropped. For auto.htm these are the ones it
// opens at load, from a timer and through a scripted link click; in both pages they include the
// ones opened from RunScript. Only the window asked for by the later real click reaches outside_.
TEST_F(NewWindowTest, OnlyAUsersGestureOpensTheDefaultBrowser) {
  const struct {
    const char* path;
    const char* script;  // run in the page afterwards, without a gesture
  } cases[] = {
      {"/auto.htm", "window.open('/b.htm?script'); document.getElementById('a').click();"},
      {"/n.htm", "document.getElementById('five').click(); document.getElementById('n').click();"},
  };
  // Each case clears outside_, opens a fresh window and closes it at the end, so the next Open
  // creates a new window.
  for (const auto& c : cases) {
    outside_.clear();
    WebPageWindow* window = Open(c.path);
    RunScript(window, QString::fromLatin1(c.script));
    // A click comes after them all: the one window it asks for is the only one.
    ASSERT_TRUE(testing_support::ClickElement(window, "one"));
    ASSERT_TRUE(WaitFor([&] { return !outside_.isEmpty(); })) << c.path;
    // Gives late requests, such as the one from auto.htm's timer, time to arrive before the
    // equality check.
    RunEventsFor(200);
    EXPECT_EQ(outside_, QList<QUrl>{QUrl(server_.Url("/c.htm"))}) << c.path;
    testing_support::CloseWebPageWindow();
  }
}

// One click on five runs window.open five times, but only the first request, c.htm?0, is handed
// out. A later click still gets its own window through.
TEST_F(NewWindowTest, OneClickOpensOneWindow) {
  WebPageWindow* window = Open("/n.htm");
  ASSERT_TRUE(testing_support::ClickElement(window, "five"));
  ASSERT_TRUE(WaitFor([&] { return !outside_.isEmpty(); }));
  ASSERT_TRUE(testing_support::ClickElement(window, "one"));
  ASSERT_TRUE(WaitFor([&] { return outside_.size() >= 2; }));
  EXPECT_EQ(outside_, (QList<QUrl>{QUrl(server_.Url("/c.htm?0")), QUrl(server_.Url("/c.htm"))}));
}

// PageAddress turns an https URL into that URL and an absolute local path into a file URL. Empty
// text, a javascript: URL, a file: URL given as text, a relative path and an ftp URL each give an
// empty URL.
TEST(PageAddressTest, HandedTextsBecomeAddresses) {
  EXPECT_EQ(PageAddress("https://c.test/a.htm"), QUrl("https://c.test/a.htm"));
  EXPECT_EQ(PageAddress("/tmp/x/share.htm"), QUrl::fromLocalFile("/tmp/x/share.htm"));
  for (const char* text : {"", "javascript:alert(1)", "file:///etc/passwd", "share.htm", "ftp://c.test/"}) {
    EXPECT_TRUE(PageAddress(text).isEmpty()) << text;
  }
}

// MayNavigate allows web URLs and about:blank with or without a handed local file. A file URL is
// allowed only when it equals the handed file, ignoring any fragment; with no handed file, no file
// URL is allowed. A qrc URL is refused.
TEST(MayNavigateTest, OnlyTheHandedLocalFileIsAllowed) {
  const QUrl share = QUrl::fromLocalFile("/data/share.htm");
  const struct {
    QUrl url;
    QUrl local;
    bool allowed;
  } cases[] = {
      {QUrl("https://c.test/a.htm"), QUrl(), true},
      {QUrl("http://c.test/a.htm"), share, true},
      {QUrl("about:blank"), QUrl(), true},
      {share, share, true},
      {QUrl("file:///data/share.htm#top"), share, true},
      {share, QUrl(), false},
      {QUrl::fromLocalFile("/etc/passwd"), share, false},
      {QUrl::fromLocalFile("/data/other.htm"), share, false},
      {QUrl("qrc:/web/share_template.htm"), QUrl(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MayNavigate(c.url, c.local), c.allowed) << c.url.toString().toStdString();
  }
}

// PrintPageOn takes ownership of a printer and returns true when printing starts, and false while
// another print is still running. PagePrinted reports the result. A .pdf output file name makes
// QPrinter write PDF, which the first bytes of the file confirm.
TEST_F(WebPageWindowTest, PrintsThePageOnAPrinter) {
  WebPageWindow* window = OpenWebPage(QStringLiteral("t"), server_.Url("/a.htm"), nullptr);
  ASSERT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));
  const QString pdf = testing_support::NewScratchFolder("print") + "/page.pdf";
  auto printer = std::make_unique<QPrinter>();
  printer->setOutputFileName(pdf);
  bool finished = false;
  bool ok = false;
  QObject::connect(window, &WebPageWindow::PagePrinted, [&](bool result) {
    finished = true;
    ok = result;
  });
  ASSERT_TRUE(window->PrintPageOn(std::move(printer)));
  EXPECT_FALSE(window->PrintPageOn(std::make_unique<QPrinter>()));  // one print at a time
  ASSERT_TRUE(WaitFor([&] { return finished; }));
  EXPECT_TRUE(ok);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

// The print button opens a print dialog with the button's text as its title. Rejecting the dialog
// prints nothing and leaves no print running. The watch's callback handles only print dialogs and
// returns false for any other modal.
TEST_F(WebPageWindowTest, PrintButtonAsksThroughAPrintDialog) {
  WebPageWindow* window = OpenWebPage(QStringLiteral("t"), server_.Url("/a.htm"), nullptr);
  ASSERT_TRUE(WaitForPage(window, QUrl(server_.Url("/a.htm"))));
  bool asked = false;
  bool printed = false;
  QObject::connect(window, &WebPageWindow::PagePrinted, [&](bool) { printed = true; });
  const testing_support::ModalWatch watch([&](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    if (!dialog) return false;
    asked = dialog->windowTitle() == QStringLiteral("打印本页");
    dialog->reject();
    return true;
  });
  Click(window, QStringLiteral("打印本页"));
  EXPECT_TRUE(WaitFor([&] { return asked; }));
  // Lets any PagePrinted signal queued after the cancel be delivered before the checks.
  QCoreApplication::processEvents();
  EXPECT_FALSE(printed);  // cancelled: nothing printed
  EXPECT_FALSE(window->IsPrinting());
}

// A window built directly takes its caption and address from its constructor arguments, not from
// Globals, and it leaves WebPageTitle unchanged.
TEST_F(WebPageWindowTest, TakesItsInputsFromItsOpenerNotFromTheGlobals) {
  Globals().WebPageTitle = QStringLiteral("旧");
  Globals().WebPageUrl = server_.Url("/c.htm");
  WebPageWindow window(QStringLiteral("新"), server_.Url("/a.htm"));
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("新"));
  EXPECT_TRUE(WaitForPage(&window, QUrl(server_.Url("/a.htm"))));
  EXPECT_EQ(Globals().WebPageTitle, QStringLiteral("旧"));  // only the openers write them
}

}  // namespace
}  // namespace lunavex
