// Web views in tests run without Chromium's sandbox when run as root, with
// shared GL contexts; the web tests also take the real X display (they run
// under xvfb-run) when LUNAVEX_WEB_DISPLAY is defined. Set before main()
// makes the application.
#include <QCoreApplication>

#include <unistd.h>

namespace {

struct WebEnvironment {
  WebEnvironment() {
#ifdef LUNAVEX_WEB_DISPLAY
    if (qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  }
};

const WebEnvironment environment;

}  // namespace
