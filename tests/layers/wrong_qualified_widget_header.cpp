// Wrong on purpose: a widget header named through its module folder.
#include <QtWidgets/QLabel>
