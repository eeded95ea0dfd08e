/*
 * Ties the three shared tints to the field names they are authored under.
 */
#include "ui/widgets/KRTStateColors.h"

REGISTER_ASSET(KRTStateColors);

void KRTStateColors::Fields(FieldVisitor& argField) {
    argField("normalColor", normalColor);
    argField("highlightedColor", highlightedColor);
    argField("disabledColor", disabledColor);
}
