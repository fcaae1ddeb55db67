// Web views in these tests run on the X display the test run provides
// (xvfb-run), without Chromium's sandbox when run as root, with shared GL
// contexts. Set before main() makes the application.
#include <QCoreApplication>

#include <unistd.h>

namespace {

struct WebEnvironment {
  WebEnvironment() {
    if (qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  }
};

const WebEnvironment environment;

}  // namespace
