// Start routine: load the main window and run the message loop.
#include <QApplication>

#include "app/main_window.h"
#include "platform/threads.h"

int main(int argc, char** argv) {
  // Window and card pixels are device pixels: the forms have fixed pixel
  // geometry and a saved card has the canvas's pixels.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lunavex藏头诗生成器"));
  QApplication::setApplicationVersion(QStringLiteral("10.0"));

  int code = 1;
  {
    lunavex::MainWindow window;
    QApplication::setWindowIcon(window.windowIcon());
    QObject::connect(&window, &lunavex::MainWindow::ProgramEnding, &app,
                     [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    if (window.StartedUp()) {
      window.show();
      code = app.exec();
    }
  }
  // Exit routine: no worker outlives the program.
  lunavex::StopAllThreads();
  return code;
}
