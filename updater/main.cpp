// The updater: reads the hand-off that the program left, downloads the new
// version over HTTPS, checks it and keeps it in the user's download folder.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "update/handoff.h"
#include "updater/updater_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const lunavex::UpdaterHandoff handoff = lunavex::ReadUpdaterHandoff(lunavex::UpdaterHandoffPath());
  QApplication::setApplicationName(handoff.WindowTitle.isEmpty() ? QStringLiteral("updater") : handoff.WindowTitle);
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  lunavex::UpdaterWindow window(handoff, folder);
  window.show();
  window.Start();
  return app.exec();
}
