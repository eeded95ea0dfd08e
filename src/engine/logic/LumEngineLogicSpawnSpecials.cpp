#include "engine/logic/LumEngineLogicSpawnSpecials.h"

#include "engine/logic/LumEngineCascadeInfo.h"

namespace Lumara::LumEngineLogicSpawnSpecials {
namespace {

/// An arrow lies across the line of four that formed it.
LumSpecialType GetSpecialFormedBy(LumMatchType argMatchType) {
    switch (argMatchType) {
        case LumMatchType::Match4_InARow_Horiz:
            return LumSpecialType::Arrow_Vert;
        case LumMatchType::Match4_InARow_Vert:
            return LumSpecialType::Arrow_Horiz;
        default:
            return LumMatchGroup::LumSpecialTypeForMatchType(argMatchType);
    }
}

}  // namespace

LumSpecialPtr SpawnSpecialForMatchGroupIfNeeded(const LumLevelState& argLevelState,
                                                const LumMatchGroup& argMatchGroup) {
    const LumSpecialType type = GetSpecialFormedBy(argMatchGroup.matchType);
    if (type == LumSpecialType::Invalid || argMatchGroup.gemsInMatch.empty()) {
        return nullptr;
    }
    return LumObjectSpecial::Create(type, argLevelState.GetLastObjectMovedIntoMatchGroup(argMatchGroup)->position());
}

void PerformSpawnSpecialsCascadeStep(LumEngineCascadeInfo& argCascadeInfo) {
    for (LumMatchGroup& group : argCascadeInfo.allMatchGroups) {
        if (const LumSpecialPtr special = SpawnSpecialForMatchGroupIfNeeded(*argCascadeInfo.levelState, group)) {
            group.mergeSpawnInfo = std::make_shared<LumObjectSpawnInfo>(special, nullptr, LumSpawnType::Merge);
            argCascadeInfo.allSpawnedObjectsInfo.push_back(group.mergeSpawnInfo);
            // The board gets a copy, which may fall in this step while the record keeps the cell where it formed.
            argCascadeInfo.levelState->AddObject(special->Clone(true));
        }
    }
}

}  // namespace Lumara::LumEngineLogicSpawnSpecials
