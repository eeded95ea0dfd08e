#pragma once

#include "core/Prelude.h"
#include "engine/LumEngineTypes.h"

namespace Lumara {

enum class LumSpawnType { Merge, ObjectDamageResult, Replacement, SpawningMachine };

/// An object that a cascade step created.
struct LumObjectSpawnInfo {
    LumObjectPtr spawnedObject;
    /// Null for a special formed by a match.
    LumObjectPtr sourceObject;
    LumSpawnType spawnType = LumSpawnType::Merge;
};

/// One record is reached through the step's spawn list and through the damage or the match that caused it.
using LumSpawnInfoPtr = std::shared_ptr<LumObjectSpawnInfo>;

/// One hit on one object.
struct ApplyDamageData {
    /// May be null.
    LumObjectPtr sourceObject;
    LumObjectPtr targetObject;
    /// What the hit spawned, if anything; the on-clear spawn when there is a replacement too.
    LumSpawnInfoPtr resultSpawnInfo;
    Vector2Int damagePosition{0, 0};
    LumObjectDamageType damageType = LumObjectDamageType::Match;
    /// The round of the special chain; 0 outside it.
    int damageDepth = 0;
};

/// What a hit did to its target.
struct ApplyDamageResultData {
    int numUnitsOfDamageTaken = 0;
    bool wasObjectDestroyed = false;

    bool wasObjectDamaged() const { return numUnitsOfDamageTaken > 0; }
};

}  // namespace Lumara
