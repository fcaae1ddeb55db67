// The share page: the filled template, escaping, the written GBK file, the
// window it opens in and a failed write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

#include "app/web/share_page.h"
#include "app/web/web_page_opener.h"
#include "common/local_http_server.h"
#include "common/modal_answers.h"
#include "common/outside_link.h"
#include "common/scratch.h"
#include "common/small_disk.h"
#include "core/globals.h"
#include "platform/checked_file.h"
#include "platform/gbk.h"
#include "web_fixture.h"

namespace lunavex {
namespace {

using testing_support::RunScript;
using testing_support::WaitFor;
using testing_support::WaitForPage;

const QString kName = QStringLiteral("Lunavex藏头诗生成器");
const QString kSite = QStringLiteral("https://www.lunavex.example/cts/");
// A poem of four lines joined by three spaces.
const QString kPoem = QStringLiteral("我家住在山脚下 爱看青山绿水长 小桥流水人家好 丽日和风花满堂");

// Each test starts from default ProgramGlobals with a known name, site and a fresh scratch data
// folder, so WriteSharePage puts share.htm in a folder of its own. The destructor closes any
// web-page window and restores the defaults, so later tests see none of this state.
class SharePageTest : public testing::Test {
 protected:
  SharePageTest() {
    Globals() = ProgramGlobals();
    Globals().SoftwareName = kName;
    Globals().SoftwareSiteUrl = kSite;
    Globals().DataFolder = testing_support::NewScratchFolder("data") + "/";
  }
  ~SharePageTest() override {
    testing_support::CloseWebPageWindow();
    Globals() = ProgramGlobals();
  }
};

// The template must be GBK-encodable, use CRLF line ends with no final newline, and hold every
// placeholder. The software-name placeholder appears exactly twice, which the filled-page test
// below counts on.
TEST(SharePageTemplateTest, HasTheStructureAndEveryPlaceholder) {
  const QString page = SharePageTemplate();
  ASSERT_FALSE(page.isEmpty());
  EXPECT_TRUE(gbk::CanEncode(page));
  EXPECT_FALSE(page.endsWith(QLatin1Char('\n')));
  // The two counts are equal only when every \n is preceded by \r.
  EXPECT_EQ(page.count(QStringLiteral("\r\n")), page.count(QLatin1Char('\n')));  // CRLF lines only
  EXPECT_TRUE(page.contains(QStringLiteral("charset=gb2312")));
  EXPECT_TRUE(page.contains(QStringLiteral("<title>[/软件名] - 分享到微博</title>")));
  EXPECT_TRUE(page.contains(QStringLiteral("{'url':'[/软件网站]'}")));
  EXPECT_TRUE(page.contains(QStringLiteral("《[/藏头诗2]》来源：[/软件名] \"")));
  EXPECT_TRUE(page.contains(QStringLiteral("\r\n[/藏头诗1]\r\n")));
  EXPECT_TRUE(page.contains(QStringLiteral("id=\"table1\" height=\"324\"")));
  EXPECT_TRUE(page.contains(QStringLiteral("getHours()")));
  EXPECT_EQ(page.count(QStringLiteral("[/软件名]")), 2);
}

TEST(FillSharePageTest, PlaceholdersAreAllReplaced) {
  const QString page = FillSharePage(SharePageTemplate(), kPoem, kName, kSite);
  // The template's two name placeholders give two copies of kName; its single site placeholder
  // gives one kSite.
  EXPECT_EQ(page.count(kName), 2);
  EXPECT_EQ(page.count(kSite), 1);
  // No "[/" left shows that every placeholder was filled, since kPoem itself holds none.
  EXPECT_FALSE(page.contains(QStringLiteral("[/")));
  EXPECT_TRUE(page.contains(QStringLiteral("<title>Lunavex藏头诗生成器 - 分享到微博</title>")));
  EXPECT_TRUE(page.contains(QStringLiteral("《") + kPoem + QStringLiteral("》来源：Lunavex藏头诗生成器 \"")));
}

// Each space of the poem becomes <BR> in the poem cell, while the share text keeps the poem as
// given. A trailing space gives a trailing <BR>, two spaces give two <BR>, and a poem with no
// space is left as it is.
TEST(FillSharePageTest, EverySpaceOfThePoemCellIsALineBreak) {
  const struct {
    QString poem;
    QString cell;
  } cases[] = {
      {kPoem, QStringLiteral("我家住在山脚下<BR>爱看青山绿水长<BR>小桥流水人家好<BR>丽日和风花满堂")},
      {QStringLiteral("一二 三四 "), QStringLiteral("一二<BR>三四<BR>")},  // a list row ends in a space
      {QStringLiteral("一二  三四"), QStringLiteral("一二<BR><BR>三四")},
      {QStringLiteral("独句"), QStringLiteral("独句")},
  };
  for (const auto& c : cases) {
    // A template of just the two placeholders joined by "|" separates the cell form from the
    // share-text form in the result.
    const QString page = FillSharePage(QStringLiteral("[/藏头诗1]|[/藏头诗2]"), c.poem, kName, kSite);
    EXPECT_EQ(page, c.cell + QLatin1Char('|') + c.poem) << c.poem.toStdString();
  }
}

TEST(FillSharePageTest, MarkupAndQuotesCannotLeaveTheirPlace) {
  const QString poem = QStringLiteral("<b>春</b> \"夏\" '秋' \\冬 </script><script>alert(1)</script> a&b");
  const QString page = FillSharePage(SharePageTemplate(), poem, kName, kSite);
  EXPECT_FALSE(page.contains(QStringLiteral("<b>")));
  EXPECT_FALSE(page.contains(QStringLiteral("alert(1)</script>")));
  // The same number of "<script" as in the template shows that the poem added no script element.
  EXPECT_EQ(page.count(QStringLiteral("<script")), SharePageTemplate().count(QStringLiteral("<script")));
  // In the poem cell, markup characters become HTML entities (< to &lt;, " to &quot;, ' to &#39;)
  // and spaces become <BR>.
  EXPECT_TRUE(page.contains(QStringLiteral("&lt;b&gt;春&lt;/b&gt;<BR>&quot;夏&quot;<BR>&#39;秋&#39;")));
  EXPECT_TRUE(
      page.contains(QStringLiteral("\\u003cb\\u003e春\\u003c/b\\u003e \\u0022夏\\u0022 \\u0027秋\\u0027 \\u005c冬")));
}

TEST(FillSharePageTest, CharactersWithoutGbkCodeStayReadable) {
  const QString poem = QStringLiteral("笑\U0001F600 €");
  const QString page = FillSharePage(QStringLiteral("[/藏头诗1]|[/藏头诗2]"), poem, kName, kSite);
  EXPECT_TRUE(gbk::CanEncode(page));
  EXPECT_EQ(page, QStringLiteral("笑&#128512;<BR>€|笑\\ud83d\\ude00 €"));
}

TEST(FillSharePageTest, ReplacementsRunInOrderOnTheGrowingText) {
  // A share-text placeholder brought in by the poem cell is filled by the later step.
  const QString page = FillSharePage(QStringLiteral("[/藏头诗1]"), QStringLiteral("甲[/藏头诗2]"), kName, kSite);
  // The cell step turns "[/藏头诗1]" into "甲[/藏头诗2]". The share-text step then replaces that one
  // placeholder with the raw poem "甲[/藏头诗2]", giving 甲甲[/藏头诗2]. The copy it inserts is not
  // replaced again.
  EXPECT_EQ(page, QStringLiteral("甲甲[/藏头诗2]"));
}

// With the real template, the share text that lands in the poem cell is in its page form:
// HTML-escaped, with spaces kept. The share text's own place keeps the script form.
TEST(FillSharePageTest, ShareTextPlaceholderInThePoemCellGetsThePageForm) {
  const struct {
    QString poem;
    QString cell;  // as it stands in the page
  } cases[] = {
      {QStringLiteral("甲[/藏头诗2]\"乙"), QStringLiteral("甲甲[/藏头诗2]&quot;乙&quot;乙")},
      {QStringLiteral("[/藏头诗2]<b> 丙"), QStringLiteral("[/藏头诗2]&lt;b&gt; 丙&lt;b&gt;<BR>丙")},
  };
  for (const auto& c : cases) {
    const QString page = FillSharePage(SharePageTemplate(), c.poem, kName, kSite);
    // Trace of the second case: the cell becomes "[/藏头诗2]&lt;b&gt;<BR>丙". Its placeholder is then
    // replaced by the page form "[/藏头诗2]&lt;b&gt; 丙", whose space stays a space.
    EXPECT_TRUE(page.contains(QStringLiteral("<font size=\"6\">\r\n") + c.cell + QStringLiteral("\r\n</font>")))
        << c.poem.toStdString();
    // The share text keeps the script form, where the escapes belong.
    EXPECT_TRUE(page.contains(QStringLiteral("《") + EscapeScriptString(c.poem) + QStringLiteral("》来源：")))
        << c.poem.toStdString();
  }
}

TEST_F(SharePageTest, WrittenAsGbkIntoTheDataFolder) {
  QString error;
  ASSERT_TRUE(WriteSharePage(kPoem, &error)) << error.toStdString();
  QFile file(Globals().DataFolder + "share.htm");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The file on disk must be exactly the GBK encoding of the filled template.
  EXPECT_EQ(bytes, gbk::Encode(FillSharePage(SharePageTemplate(), kPoem, kName, kSite)));
  // The file must not start with a UTF-8 byte-order mark.
  EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(bytes.contains("\r\n\xA1\xA1\r\n<p>\xA1\xA1</p>\r\n"));  // the ideographic-space margin
  // A second share replaces the file.
  ASSERT_TRUE(WriteSharePage(QStringLiteral("新诗"), &error));
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The new poem is present and the old first line is gone, so the file was rewritten, not
  // appended to.
  const QByteArray again = file.readAll();
  EXPECT_TRUE(again.contains(gbk::Encode(QStringLiteral("\r\n新诗\r\n"))));
  EXPECT_FALSE(again.contains(gbk::Encode(QStringLiteral("我家住在山脚下"))));
}

// A link at the page's name is replaced by the page; the file it named
// stays as it was.
TEST_F(SharePageTest, ALinkAtThePagesNameIsReplacedNotWrittenThrough) {
  const testing_support::OutsideLink link = testing_support::MakeOutsideLink(SharePagePath());
  QString error;
  ASSERT_TRUE(WriteSharePage(kPoem, &error)) << error.toStdString();
  const QByteArray bytes = gbk::Encode(FillSharePage(SharePageTemplate(), kPoem, kName, kSite));
  // The expected bytes are the GBK page for kPoem, the same bytes WriteSharePage would have
  // written to the file.
  EXPECT_TRUE(testing_support::LinkWasReplaced(link, &bytes));
}

TEST_F(SharePageTest, OpensTheLocalPageWithoutAnOwnerAndShowsThePoemExactly) {
  // The poem carries markup, quotes and a closing script tag followed by a script that would set
  // window.injected if it ever ran.
  const QString poem = QStringLiteral("<i>我</i> \"爱\" '小' 丽</script><script>window.injected=1</script>");
  ASSERT_TRUE(OpenSharePage(poem));
  WebPageWindow* window = FindOpenWindow<WebPageWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("分享到微博"));
  // The share page opens with no owner, unlike the reference windows the main window owns.
  EXPECT_EQ(window->parentWidget(), nullptr);
  EXPECT_EQ(Globals().WebPageTitle, QStringLiteral("分享到微博"));
  EXPECT_EQ(Globals().WebPageUrl, Globals().DataFolder + "share.htm");
  ASSERT_TRUE(WaitForPage(window, QUrl::fromLocalFile(Globals().DataFolder + "share.htm")));
  EXPECT_EQ(RunScript(window, "document.title").toString(), kName + QStringLiteral(" - 分享到微博"));
  const QString cell = RunScript(window, "document.getElementsByTagName('font')[0].innerText").toString();
  // innerText splits at each <BR> into the four space-separated parts of the poem, each shown as
  // literal text.
  EXPECT_EQ(cell.split(QLatin1Char('\n')),
            (QStringList{"<i>我</i>", "\"爱\"", "'小'", "丽</script><script>window.injected=1</script>"}));
  // "undefined" shows that the script inside the poem never ran.
  EXPECT_EQ(RunScript(window, "typeof window.injected").toString(), QStringLiteral("undefined"));
  // lvshare_text, read from the page, equals the raw poem with its trailing space. This shows that
  // the script-string escapes decode back exactly.
  EXPECT_EQ(RunScript(window, "lvshare_text").toString(),
            QStringLiteral("《") + poem + QStringLiteral("》来源：") + kName + QLatin1Char(' '));
  // No <i> element exists: the poem's tags stayed text.
  EXPECT_EQ(RunScript(window, "document.getElementsByTagName('i').length").toInt(), 0);
}

TEST_F(SharePageTest, PoemCellShowsAShareTextPlaceholderAsText) {
  const QString poem = QStringLiteral("我[/藏头诗2]\"爱\" <小>");
  ASSERT_TRUE(OpenSharePage(poem));
  WebPageWindow* window = FindOpenWindow<WebPageWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitForPage(window, QUrl::fromLocalFile(Globals().DataFolder + "share.htm")));
  const QString cell = RunScript(window, "document.getElementsByTagName('font')[0].innerText").toString();
  // The first line is 我, then the poem's page form with its space kept, then "爱". Only the cell's
  // own space becomes a line break, which starts the second line, <小>.
  EXPECT_EQ(cell.split(QLatin1Char('\n')),
            (QStringList{QStringLiteral("我我[/藏头诗2]\"爱\" <小>\"爱\""), QStringLiteral("<小>")}));
  EXPECT_EQ(RunScript(window, "lvshare_text").toString(),
            QStringLiteral("《") + poem + QStringLiteral("》来源：") + kName + QLatin1Char(' '));
}

// The share page with the share service at a local server.
class SharePageServiceTest : public SharePageTest {
 protected:
  // Routes on the local server: a 12×8 red PNG, two scripts that set a flag when they run, and a
  // text reply the page must not be able to read.
  SharePageServiceTest() {
    QBuffer picture;
    picture.open(QIODevice::WriteOnly);
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(&picture, "PNG");
    server_.SetRoute("/pic/weibo_share.png", {200, picture.data(), "image/png"});
    server_.SetRoute("/static/js/button.js", {200, "window.buttonLoaded = 1;", "text/javascript"});
    server_.SetRoute("/static/js/shell.js", {200, "window.shellLoaded = 1;", "text/javascript"});
    server_.SetRoute("/reply.txt", {200, "secret", "text/plain"});
  }

  // Writes page as share.htm and shows it as the share page is shown.
  WebPageWindow* Show(const QString& page) {
    const QString path = Globals().DataFolder + "share.htm";
    QFile file(path);
    // EXPECT rather than ASSERT, because this helper returns a value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gbk::Encode(page));
    file.close();
    // OpenWebPage is given no owner, matching how the share page is opened.
    WebPageWindow* window = OpenWebPage(QStringLiteral("分享到微博"), path, nullptr);
    EXPECT_TRUE(WaitForPage(window, QUrl::fromLocalFile(path)));
    return window;
  }

  testing_support::LocalHttpServer server_;
};

TEST_F(SharePageServiceTest, LoadsTheServicePictureAndScripts) {
  // The share service's host is swapped for the local server, so the template's picture and script
  // references load from it.
  QString pageTemplate = SharePageTemplate();
  ASSERT_GT(pageTemplate.count(QStringLiteral("https://share.lunavex.example/")), 0);
  pageTemplate.replace(QStringLiteral("https://share.lunavex.example"), server_.BaseUrl());
  WebPageWindow* window = Show(FillSharePage(pageTemplate, kPoem, kName, kSite));
  ASSERT_NE(window, nullptr);
  // The flags set by the served scripts show that they ran. naturalWidth 12 shows that the PNG was
  // loaded and decoded.
  EXPECT_TRUE(WaitFor([&] { return RunScript(window, "window.shellLoaded === 1").toBool(); }));
  EXPECT_TRUE(RunScript(window, "window.buttonLoaded === 1").toBool());
  EXPECT_TRUE(WaitFor([&] { return RunScript(window, "document.images[0].naturalWidth").toInt() == 12; }));
  for (const char* path : {"/pic/weibo_share.png", "/static/js/button.js", "/static/js/shell.js"}) {
    EXPECT_GT(server_.RequestCount(path), 0) << path;
  }
}

TEST_F(SharePageServiceTest, ReadsNoRepliesAndNoOtherLocalFile) {
  const QString other = testing_support::NewScratchFolder("other") + "/other.png";
  QImage image(5, 5, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(other));
  const QString web = server_.Url("/pic/weibo_share.png");
  WebPageWindow* window = Show(QStringLiteral("<html><body><img id='web' src='%1'><img id='other' src='%2'>"
                                              "<iframe id='frame' src='%2'></iframe></body></html>")
                                   .arg(web, QUrl::fromLocalFile(other).toString()));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(WaitFor([&] { return RunScript(window, "document.getElementById('web').naturalWidth").toInt() == 12; }));
  // naturalWidth 0 shows that the page did not load the local file outside the data folder.
  EXPECT_EQ(RunScript(window, "document.getElementById('other').naturalWidth").toInt(), 0);
  // Starts a fetch in the page, records "read <text>" or "refused" in window.outcome, then waits
  // until that value is set and returns it.
  const auto outcome = [&](const QString& script) {
    RunScript(window, "window.outcome = ''; " + script +
                          ".then(function (r) { return r.text(); })"
                          ".then(function (t) { window.outcome = 'read ' + t; },"
                          " function () { window.outcome = 'refused'; });");
    EXPECT_TRUE(WaitFor([&] { return !RunScript(window, "window.outcome").toString().isEmpty(); }));
    return RunScript(window, "window.outcome").toString();
  };
  EXPECT_EQ(outcome(QStringLiteral("fetch('%1')").arg(server_.Url("/reply.txt"))), QStringLiteral("refused"));
  EXPECT_EQ(outcome(QStringLiteral("fetch('%1')").arg(QUrl::fromLocalFile(other).toString())),
            QStringLiteral("refused"));
  // A request count of zero shows that the refused fetch never reached the server at all.
  EXPECT_EQ(server_.RequestCount("/reply.txt"), 0);
}

TEST_F(SharePageTest, FailedWriteIsToldAndNoPageOpens) {
  // The data folder is a file: nothing can be written below it. Its path
  // holds markup, shown as it is.
  const QString blocker = testing_support::NewScratchFolder("blocked") + "/<b>file";
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // DataFolder now points below a regular file, so share.htm cannot be created.
  Globals().DataFolder = blocker + "/";
  bool opened = true;
  // opened starts out true, so a call that never ran cannot pass the EXPECT_FALSE below.
  const testing_support::SeenBox box = testing_support::MessageShownBy([&] { opened = OpenSharePage(kPoem); });
  const QString seen = box.title + "|" + box.text;
  EXPECT_FALSE(opened);
  EXPECT_TRUE(seen.startsWith(QStringLiteral("提示|分享页面无法写入："))) << seen.toStdString();
  EXPECT_TRUE(seen.contains(blocker));
  // Plain-text format is what keeps the <b> in the path from being rendered as markup.
  EXPECT_EQ(box.format, Qt::PlainText);
  EXPECT_EQ(FindOpenWindow<WebPageWindow>(), nullptr);
}

// A full disk: the earlier page stays byte for byte, the box tells the
// reason, and no window shows a blank page.
TEST_F(SharePageTest, AFullDiskKeepsTheEarlierPageAndIsTold) {
  struct Case {
    const char* name;
    // Without a fault, the case runs on a small tmpfs that the test fills up.
    std::optional<FileWriteFault> fault;  // none: a real full tmpfs
  };
  // The failures come before any byte is written, partway through the page, and at the sync after
  // writing.
  const Case cases[] = {{"no byte fits", FileWriteFault{FileWriteFault::Write, 28, 0, {}}},
                        {"half the page fits", FileWriteFault{FileWriteFault::Write, 28, 500, {}}},
                        {"the sync fails", FileWriteFault{FileWriteFault::Sync, 28, 0, {}}},
                        {"a full tmpfs", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<testing_support::SmallDisk> disk;
    if (!c.fault) {
      disk.emplace();
      if (!disk->Mounted()) {
        std::printf("skipped the tmpfs case: %s\n", qPrintable(disk->WhyNot()));
        // When no tmpfs can be mounted, only that case is skipped and its reason printed; the
        // injected-fault cases still run.
        continue;
      }
      Globals().DataFolder = disk->Path() + "/";
    }
    // An earlier page is written first, so the test can check that the failed write left it byte
    // for byte.
    ASSERT_TRUE(WriteSharePage(QStringLiteral("旧诗")));
    QFile file(SharePagePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    if (disk) ASSERT_TRUE(disk->Fill());
    const testing_support::SeenBox seen = testing_support::MessageShownBy([&] {
      std::optional<ScopedFileWriteFault> fault;
      // The fault is active only inside this scope, so the earlier write and the reads of the file
      // are not affected by it.
      if (c.fault) fault.emplace(*c.fault);
      EXPECT_FALSE(OpenSharePage(kPoem));
    });
    EXPECT_EQ(seen.title, QStringLiteral("提示"));
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("分享页面无法写入："))) << seen.text.toStdString();
    EXPECT_TRUE(seen.text.contains(QStringLiteral("磁盘空间不足"))) << seen.text.toStdString();
    EXPECT_EQ(FindOpenWindow<WebPageWindow>(), nullptr);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes match the earlier page: the failed write neither truncated nor partly overwrote
    // it.
    EXPECT_EQ(file.readAll(), before);
    file.close();
    // A fresh data folder for the next case, so a filled disk or a leftover file does not carry
    // over.
    Globals().DataFolder = testing_support::NewScratchFolder("data") + "/";
  }
}

}  // namespace
}  // namespace lunavex
