// Wrong on purpose: a logic layer without GUI including a Qt Gui header.
#include <QtGui/QImage>
