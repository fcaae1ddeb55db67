// Web views in tests run without Chromium's sandbox when run as root, with
// shared GL contexts; the web tests also take the real X display (they run
// under xvfb-run) when LUNAVEX_WEB_DISPLAY is defined. Set before main()
// makes the application.
#include <QCoreApplication>

#include "app/web/web_engine_setup.h"

namespace {

struct WebEnvironment {
  WebEnvironment() {
#ifdef LUNAVEX_WEB_DISPLAY
    if (qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    lunavex::PrepareWebEngine();
  }
};

const WebEnvironment environment;

}  // namespace
