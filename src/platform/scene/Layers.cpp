/*
 * Turns layer names and numbers into indices and bit masks; a name's index is its place in the
 * layers list.
 */
#include "platform/scene/Layers.h"

namespace platform {

int LayerIndex(std::string_view name) {
    const std::vector<DataNode>& layers = DataNode::Load("layers").AsList();
    const auto found = std::ranges::find(layers, name, &DataNode::text);
    return found == layers.end() ? -1 : static_cast<int>(found - layers.begin());
}

int LoadLayer(const DataNode& node) {
    const bool isNumber = node.AsString().find_first_not_of("0123456789") == std::string::npos;
    const long long layer = isNumber ? node.AsInteger() : LayerIndex(node.text);
    // A mask has 32 bits, and shifting by more than 31 would be undefined. The -1 of an unknown
    // name fails here too.
    if (layer < 0 || layer > 31) {
        node.Fail("no layer '" + node.text + "' in layers.yaml");
    }
    return static_cast<int>(layer);
}

void FieldTraits<LayerMask>::Load(const DataNode& node, LayerMask& value, const LoadContext&) {
    if (node.isScalar()) {
        value.bits = node.text == "all" ? ~0u : 1u << LoadLayer(node);
        return;
    }
    // The mask's default has every bit set, so it is cleared first: layers 0 and 3 then give 1 | 8
    // = 9.
    value.bits = 0;
    for (const DataNode& item : node.AsList()) {
        value.bits |= 1u << LoadLayer(item);
    }
}

}  // namespace platform
