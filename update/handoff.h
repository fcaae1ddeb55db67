#pragma once
// The hand-off from the program to its updater: section "软件升级" of the
// GBK INI file "Quorbane.txt" in the system folder, beside the settings
// section that the same file may hold.
#include <QString>

namespace lunavex {

struct UpdaterHandoff {
  QString WindowTitle;  // "窗口标题": the software name
  QString SaveFolder;   // "文件保存": the running program's folder, ending in "/"
  QString RemoteFile;   // "远程文件": the download address
};

// The system folder + "Quorbane.txt".
QString UpdaterHandoffPath();

// Writes the three keys, in their order, into path in one checked
// replacement of the file; false when they could not be written, and the
// file is then as it was.
bool WriteUpdaterHandoff(const QString& path, const UpdaterHandoff& handoff);

// The three keys of path; absent keys read as "".
UpdaterHandoff ReadUpdaterHandoff(const QString& path);

}  // namespace lunavex
