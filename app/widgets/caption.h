#pragma once
// Window captions: from the program's identity, and the room they need.
#include <QString>

namespace lunavex {

// SoftwareName + " v" + VersionText; "" when no name is set, after the
// message box "未设置软件名" when called on the window thread.
QString MakeCaptionText();

// MakeCaptionText() + " - " + status, or MakeCaptionText() alone for "".
QString CaptionWithStatus(const QString& status);

// The width a window needs for a window manager to show caption whole in
// its title bar, beside the window's icon and buttons. The title bar's font
// is the window manager's: the form font in bold stands in for it.
int WidthForCaption(const QString& caption);

}  // namespace lunavex
