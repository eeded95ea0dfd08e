#pragma once

#include <algorithm>

#include "engine/records/ILumSerializable.h"

namespace Lumara {

struct LumObjectData;

/// A number of clears of one kind of object. A plain value: copy it to clone it.
struct LumLevelGoal {
    int objectToClearDefinitionKey = -1;
    int numClearsRequired = 0;
    /// May grow past the requirement.
    int numClearsCount = 0;

    bool isComplete() const { return numClearsCount >= numClearsRequired; }
    int remainingClears() const { return std::max(numClearsRequired - numClearsCount, 0); }
    /// Null without a library, or for a key that it does not know.
    const LumObjectData* GetObjectToClearData() const;

    void SaveData(Json& argDict) const;
    void LoadData(const Json& argDict);
    bool operator==(const LumLevelGoal&) const = default;
};

}  // namespace Lumara
