#pragma once
// Form names of windows built from Qt Designer .ui files. In a .ui file each
// control's name is its role name (the generated Ui:: class member, e.g.
// TitleBox); its form name (e.g. "编辑框1") is the string property
// "formName". ApplyFormNames makes the form names the object names.
#include <QWidget>

namespace lunavex {

// Sets the object name of root and of every widget or object below it that
// carries the property "formName" to that property's text. Call it right
// after setupUi().
void ApplyFormNames(QObject* root);

}  // namespace lunavex
