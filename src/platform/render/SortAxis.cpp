/*
 * Registers the sort axis component and visits its `axis` by name.
 */
#include "platform/render/SortAxis.h"

namespace platform {

REGISTER_COMPONENT(SortAxis);

void SortAxis::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("axis", axis);
}

}  // namespace platform
