/*
 * Loads a Padding from either a map of sides or a plain value read as a Vector2, where [10, 4]
 * gives 10 left and right, 4 top and bottom.
 */
#include "platform/canvas/Alignment.h"

namespace platform {

void FieldTraits<Padding>::Load(const DataNode& node, Padding& value, const LoadContext& context) {
    if (!node.isMap()) {
        const auto both = LoadValue<Vector2>(node);
        value = {both.x, both.x, both.y, both.y};
        return;
    }
    FieldVisitor field;
    field("left", value.left);
    field("right", value.right);
    field("top", value.top);
    field("bottom", value.bottom);
    field.Load(node, context);
}

}  // namespace platform
