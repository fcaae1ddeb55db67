// Start routine: load the main window and run the message loop.
#include <QApplication>
#include <QDBusConnection>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <latch>
#include <thread>

#include "app/main_window.h"
#include "app/widgets/form_font.h"
#include "app/widgets/window_opener.h"
#include "core/identity.h"
#include "generation/poem_line_counts.h"
#include "platform/processes.h"
#include "platform/threads.h"
#include "software_identity.h"

int main(int argc, char** argv) {
  // Window and card pixels are device pixels: the forms have fixed pixel
  // geometry and a saved card has the canvas's pixels.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // While the application connects to the display, a thread reads the font
  // configuration and the poem line counts for the window; once the
  // application exists it connects the session bus, which the toolkit's
  // accessibility bridge otherwise waits for while the first item view is
  // made. Nothing waits for the thread; it is joined on the way out. The
  // database's path is read from the environment here, before it starts.
  const QString poemDatabase = lunavex::UsualPoemDatabasePath(QStringLiteral(LUNAVEX_SOFTWARE_NAME));
  std::latch applicationMade(1);
  std::jthread startAhead([poemDatabase, &applicationMade] {
    lunavex::ReadFontConfiguration();
    lunavex::CountPoemLinesAhead(poemDatabase);
    applicationMade.wait();
    (void)QDBusConnection::sessionBus();
  });
  QApplication app(argc, argv);
  applicationMade.count_down();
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
    // The process runs on one processor: every thread it has is pinned at
    // the window's first frame, and every thread (and program) started later
    // inherits it. Until then the start may use any processor, so that a
    // busy first one does not hold up the window.
    QObject::connect(&window, &lunavex::MainWindow::FirstFrameDrawn, &window,
                     [] { lunavex::processes::PinToFirstAllowedProcessor(); });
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
  // The bus is not connected from a thread while the application goes.
  startAhead.join();
  // Exit routine: no worker outlives the program.
  lunavex::StopAllThreads();
  return code;
}
