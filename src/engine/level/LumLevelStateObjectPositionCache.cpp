/*
 * Keeps one cell's list of objects in step with the lock count, layer bits, gem and cover flag
 * stored beside it. Adding skips an object already listed, and removing closes the gap so that
 * arrival order survives.
 */
#include "engine/level/LumLevelStateObjectPositionCache.h"

#include <stdexcept>

namespace Lumara {

void LumLevelStateObjectPositionCache::Add(LumObjectBase& argObject) {
    if (!Lists(argObject)) {
        const LumObjectDefinition& definition = *argObject.definition();
        AddUnlisted(argObject, definition.layer, definition.locked, definition.category == LumObjectCategory::Gem);
    }
}

void LumLevelStateObjectPositionCache::ThrowFull() {
    throw std::length_error("Too many objects cover one cell");
}

bool LumLevelStateObjectPositionCache::Remove(const LumObjectBase& argObject) {
    if (count == 1 && objects[0] == &argObject) {
        // Most cells hold a piece alone, which then leaves them empty. The room beyond the count keeps the piece, as
        // it keeps the last of several.
        gem = nullptr;
        count = 0;
        numLocked = 0;
        layersPresent = 0;
        covered = false;
        return true;
    }
    int index = 0;
    while (index < count && objects[index] != &argObject) {
        ++index;
    }
    if (index == count) {
        return false;
    }
    const LumObjectDefinition& definition = *argObject.definition();
    // Lowering the count first keeps index + 1 inside the old list: removing index 1 of three
    // leaves a count of 2 and copies slot 2 into slot 1.
    for (--count; index < count; ++index) {
        objects[index] = objects[index + 1];
        layers[index] = layers[index + 1];
    }
    // Another listed object may share the removed one's layer, so the bits are rebuilt from those
    // that remain.
    layersPresent = 0;
    for (int i = 0; i < count; ++i) {
        layersPresent |= LayerBit(static_cast<LumLevelLayer>(layers[i]));
    }
    // This balances only if the object was added with the same locked flag.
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
