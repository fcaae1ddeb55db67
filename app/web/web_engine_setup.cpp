#include "app/web/web_engine_setup.h"

#include <QCoreApplication>
#include <QOpenGLContext>

#include <unistd.h>

// QtGui's own setter of the context that Qt::AA_ShareOpenGLContexts makes at
// the application's start (exported, not in a public header).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace lunavex {
namespace {

QOpenGLContext* madeShareContext = nullptr;

// A post routine: runs while the window system is still there.
void DeleteShareContext() {
  qt_gl_set_global_share_context(nullptr);
  delete madeShareContext;
  madeShareContext = nullptr;
}

}  // namespace

void PrepareWebEngine() {
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  if (!QCoreApplication::instance()) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return;
  }
  if (QOpenGLContext::globalShareContext()) return;
  madeShareContext = new QOpenGLContext;
  madeShareContext->create();
  qt_gl_set_global_share_context(madeShareContext);
  qAddPostRoutine(DeleteShareContext);
}

}  // namespace lunavex
