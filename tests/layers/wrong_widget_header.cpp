// Wrong on purpose: a logic layer including a widget header.
#include <QWidget>

int WrongWidgetHeader() { return QWidget().width(); }
