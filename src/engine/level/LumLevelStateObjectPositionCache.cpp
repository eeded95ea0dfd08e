#include "engine/level/LumLevelStateObjectPositionCache.h"

#include <stdexcept>

namespace Lumara {

void LumLevelStateObjectPositionCache::Add(LumObjectBase& argObject) {
    if (std::ranges::count(cacheObjects(), &argObject) > 0) {
        return;
    }
    if (count == CAPACITY) {
        throw std::length_error("Too many objects cover one cell");
    }
    // Read before the writes below, which the compiler must otherwise assume may change the definition.
    const LumObjectDefinition& definition = *argObject.definition;
    layers[count] = static_cast<std::uint8_t>(definition.layer);
    objects[count++] = &argObject;
    layersPresent |= LayerBit(definition.layer);
    if (definition.locked) {
        ++numLocked;
    }
    if (definition.category == LumObjectCategory::Gem) {
        gem = static_cast<LumObjectGem*>(&argObject);
    }
    if (definition.layer == LumLevelLayer::Cover) {
        covered = true;
    }
}

bool LumLevelStateObjectPositionCache::Remove(const LumObjectBase& argObject) {
    int index = 0;
    while (index < count && objects[index] != &argObject) {
        ++index;
    }
    if (index == count) {
        return false;
    }
    const LumObjectDefinition& definition = *argObject.definition;
    for (--count; index < count; ++index) {
        objects[index] = objects[index + 1];
        layers[index] = layers[index + 1];
    }
    layersPresent = 0;
    for (int i = 0; i < count; ++i) {
        layersPresent |= LayerBit(static_cast<LumLevelLayer>(layers[i]));
    }
    if (definition.locked) {
        --numLocked;
    }
    if (gem == &argObject) {
        gem = nullptr;
    }
    if (definition.layer == LumLevelLayer::Cover) {
        covered = false;
    }
    return true;
}

}  // namespace Lumara
