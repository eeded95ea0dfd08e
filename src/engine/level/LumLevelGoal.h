#pragma once

#include <algorithm>

#include "engine/records/ILumSerializable.h"

namespace Lumara {

struct LumObjectData;

/// A number of clears of one kind of object. A plain value: copy it to clone it.
struct LumLevelGoal {
    /// Far more than any level asks, and few enough that the work left on a board, which sums its goals, stays small.
    static constexpr int MOST_CLEARS_REQUIRED = 100'000;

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
