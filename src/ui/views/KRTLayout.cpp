/*
 * Names a layout's three flags for the field visitor; each starts as `Any`.
 */
#include "ui/views/KRTLayout.h"

void KRTLayout::Fields(FieldVisitor& argField) {
    argField("device", device);
    argField("orientation", orientation);
    argField("aspectRatio", aspectRatio);
}
