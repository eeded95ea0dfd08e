/*
 * Registers the two mask components and lists the one field each adds to those of the base
 * component.
 */
#include "platform/canvas/Mask.h"

namespace platform {

REGISTER_COMPONENT(RectMask);
REGISTER_COMPONENT(Mask);

void RectMask::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("padding", padding);
}

void Mask::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("showMaskGraphic", showMaskGraphic);
}

}  // namespace platform
