#pragma once
// The share page: a built-in HTML page filled with a poem, the software's
// name and its site address, written as "share.htm" (GBK) into DataFolder
// and shown in the web-page window under "分享到微博".
#include <QString>

class QWidget;

namespace lunavex {

// The built-in template (placeholders "[/软件名]", "[/软件网站]", "[/藏头诗1]",
// "[/藏头诗2]"; lines end in CRLF).
QString SharePageTemplate();

// The template filled in the fixed order: software name, site address, the
// poem cell (every space a "<BR>"), the share text. The poem is escaped for
// the page and for the script string it stands in, so it shows as it is.
QString FillSharePage(const QString& pageTemplate, const QString& poem, const QString& softwareName,
                      const QString& siteUrl);

// Text for HTML content or a quoted attribute: & < > " ' as character
// references, and characters without a GBK code as numeric references.
QString EscapeHtmlText(const QString& text);

// Text for a JavaScript string in a script element: quotes, backslash, the
// markup characters, line breaks and characters without a GBK code as \u
// escapes.
QString EscapeScriptString(const QString& text);

// DataFolder + "share.htm".
QString SharePagePath();

// Fills the page for poem (lines joined by single spaces) and writes it as
// GBK to SharePagePath(), replacing the file. False with *error set when the
// file could not be written.
bool WriteSharePage(const QString& poem, QString* error = nullptr);

// Writes the page and shows it in the web-page window without an owner. A
// failed write is told in a box over messageParent and no window opens.
bool OpenSharePage(const QString& poem, QWidget* messageParent = nullptr);

}  // namespace lunavex
