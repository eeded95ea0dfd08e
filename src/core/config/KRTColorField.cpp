/*
 * Names the colour fields for a visitor; colorObject is Optional because manualColor can stand
 * alone.
 */
#include "core/config/KRTColorField.h"

REGISTER_ASSET(KRTColorSO);

void KRTColorSO::Fields(FieldVisitor& argField) {
    argField("value", value);
}

void KRTColorField::Fields(FieldVisitor& argField) {
    argField("manualColor", manualColor);
    argField("colorObject", colorObject, Optional);
}
