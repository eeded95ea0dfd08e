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
    objects[count++] = &argObject;
    if (argObject.definition->locked) {
        ++numLocked;
    }
    if (argObject.IsGem()) {
        gem = static_cast<LumObjectGem*>(&argObject);
    }
    if (argObject.definition->layer == LumLevelLayer::Cover) {
        covered = true;
    }
}

bool LumLevelStateObjectPositionCache::Remove(const LumObjectBase& argObject) {
    const auto end = objects.begin() + count;
    if (std::remove(objects.begin(), end, &argObject) == end) {
        return false;
    }
    --count;
    if (argObject.definition->locked) {
        --numLocked;
    }
    if (gem == &argObject) {
        gem = nullptr;
    }
    if (argObject.definition->layer == LumLevelLayer::Cover) {
        covered = false;
    }
    return true;
}

}  // namespace Lumara
