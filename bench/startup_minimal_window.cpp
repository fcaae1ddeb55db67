// The yardstick of the start-up benchmark: a minimal Qt 6 window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("minimal window"));
  window.resize(764, 514);
  window.show();
  return app.exec();
}
