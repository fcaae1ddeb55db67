// Compiled with one layer's flags: Qt Core must be found; a widget header
// only in a window layer.
#include <QString>
#include <QWidget>

int WidgetProbe() { return QWidget().width() + int(QString().size()); }
