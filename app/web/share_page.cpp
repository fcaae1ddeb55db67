#include "app/web/share_page.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QUrl>

#include "app/web/web_page_opener.h"
#include "app/widgets/message_boxes.h"
#include "core/globals.h"
#include "platform/checked_file.h"
#include "platform/gbk.h"

static void InitShareResources() { Q_INIT_RESOURCE(web_resources); }

namespace lunavex {
namespace {

// Asks the GBK encoder about a one-character string.
bool HasGbkCode(char32_t c) { return gbk::CanEncode(QString::fromUcs4(&c, 1)); }

// The address as it may stand inside the service's quoted data attribute.
QString SharedAddress(const QString& siteUrl) {
  QString address = QUrl(siteUrl).toString(QUrl::FullyEncoded);
  address.replace(QLatin1Char('\''), QStringLiteral("%27"));
  return EscapeHtmlText(address);
}

}  // namespace

QString SharePageTemplate() {
  InitShareResources();
  QFile file(QStringLiteral(":/web/share_template.htm"));
  // An unreadable resource gives an empty string, which WriteSharePage reports as a missing
  // template.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QString EscapeHtmlText(const QString& text) {
  QString out;
  out.reserve(text.size() + 16);
  // toUcs4 keeps a surrogate pair as one character; U+1F600, lacking a GBK code, would become
  // "&#128512;".
  for (char32_t c : text.toUcs4()) {
    switch (c) {
      case '&':
        out += QStringLiteral("&amp;");
        break;
      case '<':
        out += QStringLiteral("&lt;");
        break;
      case '>':
        out += QStringLiteral("&gt;");
        break;
      case '"':
        out += QStringLiteral("&quot;");
        break;
      case '\'':
        out += QStringLiteral("&#39;");
        break;
      default:
        // ASCII is kept without asking the encoder.
        if (c < 0x80 || HasGbkCode(c)) {
          out += QString::fromUcs4(&c, 1);
        } else {
          out += QStringLiteral("&#%1;").arg(static_cast<uint>(c));
        }
    }
  }
  return out;
}

QString EscapeScriptString(const QString& text) {
  QString out;
  out.reserve(text.size() + 16);
  const auto unicodeEscape = [&out](char16_t unit) {
    out += QStringLiteral("\\u%1").arg(static_cast<uint>(unit), 4, 16, QLatin1Char('0'));
  };
  for (char32_t c : text.toUcs4()) {
    // < > & are escaped so the poem cannot close the script element; 0x2028 and 0x2029 end a
    // string literal in older JavaScript.
    const bool special = c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '&' || c < 0x20 ||
                         c == 0x7f || c == 0x2028 || c == 0x2029;
    if (special || (c >= 0x80 && !HasGbkCode(c))) {
      for (QChar unit : QString::fromUcs4(&c, 1)) unicodeEscape(unit.unicode());
    } else {
      out += QString::fromUcs4(&c, 1);
    }
  }
  return out;
}

QString FillSharePage(const QString& pageTemplate, const QString& poem, const QString& softwareName,
                      const QString& siteUrl) {
  const QString cellMark = QStringLiteral("[/藏头诗1]");
  const QString shareMark = QStringLiteral("[/藏头诗2]");
  QString page = pageTemplate;
  page.replace(QStringLiteral("[/软件名]"), softwareName);
  page.replace(QStringLiteral("[/软件网站]"), SharedAddress(siteUrl));
  // The share text's placeholder stands in the script string, where the
  // poem goes script-escaped; one the poem brings into the cell is text of
  // the page and takes the poem HTML-escaped.
  QString big = EscapeHtmlText(poem);
  // The poem's lines are joined by single spaces, so each space starts a new line in the cell.
  big.replace(QLatin1Char(' '), QStringLiteral("<BR>"));
  big.replace(shareMark, EscapeHtmlText(poem));
  // Joining after the share mark is replaced keeps the cell text untouched: template
  // "A[/藏头诗1]B'[/藏头诗2]'" with poem "x y" gives "Ax<BR>yB'x y'".
  QStringList pieces = page.split(cellMark);
  for (QString& piece : pieces) piece.replace(shareMark, EscapeScriptString(poem));
  return pieces.join(big);
}

// No separator is added, so DataFolder is expected to end in one.
QString SharePagePath() { return Globals().DataFolder + QStringLiteral("share.htm"); }

bool WriteSharePage(const QString& poem, QString* error) {
  const ProgramGlobals& globals = Globals();
  // Stores the reason only when a caller passed somewhere to keep it.
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const QString pageTemplate = SharePageTemplate();
  if (pageTemplate.isEmpty()) return fail(QStringLiteral("内置的分享页面模板无法读取。"));
  if (globals.DataFolder.isEmpty()) return fail(QStringLiteral("数据文件夹尚未设置。"));
  // The escaping above leaves only characters GBK can encode in the page.
  const QByteArray bytes =
      gbk::Encode(FillSharePage(pageTemplate, poem, globals.SoftwareName, globals.SoftwareSiteUrl));
  // Replaced only once the whole page is on the disk: a full disk keeps the
  // earlier page and says so. A link in its place is replaced, not followed.
  const FileWriteResult written = WriteFileChecked(SharePagePath(), bytes, FileDurability::Kept, LinkAtPath::Replace);
  // The write result converts to false on failure and carries its reason.
  if (!written) return fail(written.Reason);
  return true;
}

bool OpenSharePage(const QString& poem, QWidget* messageParent) {
  QString error;
  if (!WriteSharePage(poem, &error)) {
    ShowPlainMessage(
        messageParent, QMessageBox::Information, QStringLiteral("提示"),
        QStringLiteral("分享页面无法写入：\n%1\n\n%2").arg(QDir::toNativeSeparators(SharePagePath()), error));
    return false;
  }
  // Only the written path is handed on; the window reads the page from the file.
  OpenWebPage(QStringLiteral("分享到微博"), SharePagePath(), nullptr);
  return true;
}

}  // namespace lunavex
