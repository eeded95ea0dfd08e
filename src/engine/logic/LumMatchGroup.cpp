/*
 * Holds the gems of one match, with its type and an anchor cell taken from the gems. Groups that
 * touch can be merged, and the type decides which special belongs to the group. The gems are
 * shared pointers to pieces that can move, while the anchor is stored and changes only on
 * construction, merging or loading.
 */
#include "engine/logic/LumMatchGroup.h"

#include "core/collections/ListExtensions.h"
#include "engine/Vector2IntExtensions.h"
#include "engine/records/LumEngineExtensions.h"

namespace Lumara {
namespace {

constexpr auto MATCH_TYPE_KEY = "MATCH_TYPE";
constexpr auto POSITION_KEY = "POSITION";
constexpr auto GEMS_IN_MATCH_KEY = "GEMS_IN_MATCH";

}  // namespace

LumMatchGroup::LumMatchGroup(LumMatchType argMatchType, LumGemList argGems)
    : matchType(argMatchType), gemsInMatch(std::move(argGems)) {
    position = GetPosition();
}

// Null until a spawn record is attached. The spawn step puts a clone on the board, so this is the
// record's special and not the piece in play.
LumSpecialPtr LumMatchGroup::spawnedSpecial() const {
    return mergeSpawnInfo ? mergeSpawnInfo->spawnedObject->AsSpecial() : nullptr;
}

// Lowest y first, then lowest x: gems at (2,1), (0,3) and (1,1) give (1,1). An empty group gives
// (0,0), which is also a real cell.
Vector2Int LumMatchGroup::GetPosition() const {
    const auto first = std::ranges::min_element(
        gemsInMatch, {}, [](const LumGemPtr& argGem) { return std::pair(argGem->position().y, argGem->position().x); });
    return first == gemsInMatch.end() ? Vector2Int{0, 0} : (*first)->position();
}

bool LumMatchGroup::IntersectsWith(const LumMatchGroup& argOther) const {
    for (const LumGemPtr& mine : gemsInMatch) {
        for (const LumGemPtr& theirs : argOther.gemsInMatch) {
            // One step is enough, so groups side by side count without sharing a gem. Colours are
            // not compared; that is left to the caller.
            if (GetStepsBetween(mine->position(), theirs->position()) <= 1) {
                return true;
            }
        }
    }
    return false;
}

// Gems present in both groups are kept once. matchType stays as it was, so a caller that forms a
// bigger shape has to set it.
void LumMatchGroup::MergeGroup(const LumMatchGroup& argOther) {
    for (const LumGemPtr& gem : argOther.gemsInMatch) {
        if (!ListExtensions::Contains(gemsInMatch, gem)) {
            gemsInMatch.push_back(gem);
        }
    }
    position = GetPosition();
}

bool LumMatchGroup::ContainsGemAtPosition(Vector2Int argPosition) const {
    return std::ranges::any_of(gemsInMatch,
                               [argPosition](const LumGemPtr& argGem) { return argGem->position() == argPosition; });
}

// Lines of four give an arrow along the line here; the spawn step turns it across for the special
// it forms. Invalid means no special.
LumSpecialType LumMatchGroup::LumSpecialTypeForMatchType(LumMatchType argMatchType) {
    switch (argMatchType) {
        case LumMatchType::Match4_Square:
            return LumSpecialType::Flyer;
        case LumMatchType::Match4_InARow_Horiz:
            return LumSpecialType::Arrow_Horiz;
        case LumMatchType::Match4_InARow_Vert:
            return LumSpecialType::Arrow_Vert;
        case LumMatchType::Match5_TorL:
            return LumSpecialType::Bomb;
        case LumMatchType::Match5_InARow:
            return LumSpecialType::Rainbow;
        default:
            return LumSpecialType::Invalid;
    }
}

std::string LumMatchGroup::ToString() const {
    return ILumSerializableExtensions::SaveDataToJson(*this);
}

// mergeSpawnInfo is not written, so a loaded group does not regain its special from the data.
void LumMatchGroup::SaveData(Json& argDict) const {
    LumEngineExtensions::WriteField(argDict, MATCH_TYPE_KEY, matchType);
    argDict[POSITION_KEY] = ILumSerializableExtensions::SaveData(position);
    argDict[GEMS_IN_MATCH_KEY] = LumObjectBase::SaveListData(gemsInMatch);
}

void LumMatchGroup::LoadData(const Json& argDict) {
    LumEngineExtensions::ReadField(argDict, MATCH_TYPE_KEY, matchType);
    position = ILumSerializableExtensions::LoadData(argDict.Get(POSITION_KEY), position);
    LumObjectBase::LoadListData(argDict.Get(GEMS_IN_MATCH_KEY), gemsInMatch);
}

}  // namespace Lumara
