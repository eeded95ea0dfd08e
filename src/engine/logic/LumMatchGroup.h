#pragma once

#include "engine/objects/LumObjectBase.h"

namespace Lumara {

/// Gems of one colour that clear together.
struct LumMatchGroup {
    LumMatchType matchType = LumMatchType::Invalid;
    /// GetPosition() as it was when the group was made or last merged.
    Vector2Int position{0, 0};
    LumGemList gemsInMatch;
    /// The special that the group formed, or null.
    LumSpawnInfoPtr mergeSpawnInfo;

    LumMatchGroup() = default;
    LumMatchGroup(LumMatchType argMatchType, LumGemList argGems);

    LumSpecialPtr spawnedSpecial() const;
    /// The first of its gems' cells in reading order.
    Vector2Int GetPosition() const;
    /// Touching counts.
    bool IntersectsWith(const LumMatchGroup& argOther) const;
    /// Takes the gems that it lacks; the type stays.
    void MergeGroup(const LumMatchGroup& argOther);
    /// -1 for an empty group.
    int GetMatchColorIndex() const { return gemsInMatch.empty() ? -1 : gemsInMatch.front()->colorIndex(); }
    bool ContainsGemAtPosition(Vector2Int argPosition) const;

    /// Names an arrow after its line of four. The arrow that forms on the board lies across that line.
    static LumSpecialType LumSpecialTypeForMatchType(LumMatchType argMatchType);
    LumSpecialType GetSpecialTypeCreatedFromMatch() const { return LumSpecialTypeForMatchType(matchType); }

    std::string ToString() const;
    void SaveData(Json& argDict) const;
    void LoadData(const Json& argDict);
};

}  // namespace Lumara
