#include "app/web/web_engine_setup.h"

#include <QCoreApplication>

#include <unistd.h>

namespace lunavex {

void PrepareWebEngine() {
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace lunavex
