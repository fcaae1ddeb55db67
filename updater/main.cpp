// The updater: reads the hand-off that the program left, downloads the new
// version over HTTPS, checks it and keeps it in the user's download folder.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QStandardPaths>

#include "update/handoff.h"
#include "updater/updater_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The main program's form font: 9 points, CJK first.
  QFont font = QApplication::font();
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), font.family()});
  font.setPointSize(9);
  QApplication::setFont(font);
  const lunavex::UpdaterHandoff handoff = lunavex::ReadUpdaterHandoff(lunavex::UpdaterHandoffPath());
  QApplication::setApplicationName(handoff.WindowTitle.isEmpty() ? QStringLiteral("updater") : handoff.WindowTitle);
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  lunavex::UpdaterWindow window(handoff, folder);
  window.show();
  window.Start();
  return app.exec();
}
