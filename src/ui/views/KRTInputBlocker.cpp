/*
 * Blocks touches by enabling a graphic that draws nothing and moving the object last among its
 * siblings, above the others.
 */
#include "ui/views/KRTInputBlocker.h"

REGISTER_COMPONENT(KRTNonDrawableGraphic);
REGISTER_COMPONENT(KRTTouchable);
REGISTER_COMPONENT(KRTInputBlocker);

void KRTInputBlocker::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("inputBlocker", inputBlocker);
}

void KRTInputBlocker::BlockInput(bool) {
    inputBlocker->setEnabled(true);
    transform().SetAsLastSibling();
}
