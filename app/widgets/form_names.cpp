/*
 * Copies each object's "formName" property into its object name, for the root and all its
 * descendants.
 */
#include "app/widgets/form_names.h"

#include <QVariant>

namespace lunavex {

namespace {

void ApplyFormName(QObject* object) {
  const QVariant name = object->property("formName");
  // Objects without the property keep their object name; an empty string property still counts as
  // set.
  if (name.isValid()) object->setObjectName(name.toString());
}

}  // namespace

void ApplyFormNames(QObject* root) {
  ApplyFormName(root);
  for (QObject* child : root->findChildren<QObject*>()) ApplyFormName(child);
}

}  // namespace lunavex
