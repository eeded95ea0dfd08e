#pragma once

#include <cstdint>
#include <string_view>

#include "platform/scene/Fields.h"

namespace platform {

/// The index of a layer listed in `assets/layers.yaml`, or -1.
int LayerIndex(std::string_view name);
/// Reads a layer's name or number.
int LoadLayer(const DataNode& node);

/// A set of layers, authored as one name, a list of names, or `all`.
struct LayerMask {
    uint32_t bits = ~0u;

    bool Contains(int layer) const { return (bits >> layer & 1) != 0; }
};

template <>
struct FieldTraits<LayerMask> {
    static void Load(const DataNode& node, LayerMask& value, const LoadContext&);
};

}  // namespace platform
