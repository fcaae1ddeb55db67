// Start routine: load the main window and run the message loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <thread>

#include "app/main_window.h"
#include "app/widgets/form_font.h"
#include "app/widgets/window_opener.h"
#include "core/identity.h"
#include "generation/poem_query.h"
#include "platform/processes.h"
#include "platform/threads.h"
#include "software_identity.h"

int main(int argc, char** argv) {
  // Window and card pixels are device pixels: the forms have fixed pixel
  // geometry and a saved card has the canvas's pixels.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // While the application connects to the display, a thread reads the font
  // configuration and counts the poem lines for the window; nothing waits
  // for it (it is joined on the way out). The database's path is read from
  // the environment here, before the thread starts.
  const QString poemDatabase = lunavex::UsualPoemDatabasePath(QStringLiteral(LUNAVEX_SOFTWARE_NAME));
  const std::jthread startAhead([poemDatabase] {
    lunavex::ReadFontConfiguration();
    lunavex::CountPoemLinesAhead(poemDatabase);
  });
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral(LUNAVEX_SOFTWARE_NAME));
  QApplication::setApplicationVersion(QStringLiteral(LUNAVEX_VERSION_TEXT));
  // The program speaks Chinese: the toolkit's own texts (是/否 buttons, file
  // dialogs, web error pages) follow, whatever the desktop's language.
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  QLocale::setDefault(chinese);  // also the web views' error pages
  QTranslator toolkitTexts;
  if (toolkitTexts.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&toolkitTexts);
  }

  int code = 1;
  {
    lunavex::MainWindow window;
    QApplication::setWindowIcon(window.windowIcon());
    QObject::connect(
        &window, &lunavex::MainWindow::ProgramEnding, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    if (window.StartedUp()) {
      window.show();
      code = app.exec();
    }
  }
  // Windows without an owner (the share page, the calendar pages) and their
  // web pages go before the web engine's profile does.
  lunavex::DestroyRemainingWindows();
  // Exit routine: no worker outlives the program.
  lunavex::StopAllThreads();
  return code;
}
