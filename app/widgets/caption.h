#pragma once
// Window captions from the program's identity.
#include <QString>

namespace lunavex {

// SoftwareName + " v" + VersionText; "" when no name is set, after the
// message box "未设置软件名" when called on the window thread.
QString MakeCaptionText();

// MakeCaptionText() + " - " + status, or MakeCaptionText() alone for "".
QString CaptionWithStatus(const QString& status);

}  // namespace lunavex
