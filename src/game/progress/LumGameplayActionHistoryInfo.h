#pragma once

#include <algorithm>
#include <map>

#include "core/storage/KRTISaveable.h"
#include "engine/LumEngineConstants.h"
#include "engine/LumEngineTypes.h"
#include "game/inventory/LumBoosterType.h"
#include "platform/base/Range.h"

namespace Lumara {

class LumPrizeBoxData;

/// What the player did in the current level, and the lifetime totals of boosters. A plain value.
class LumGameplayActionHistoryInfo : public KRTISaveable {
public:
    /// The most moves made in one level: a hundred continues of the most moves a level gives, far past any play, and
    /// where play stops counting, so that the next start reads the count as it was saved.
    static constexpr int MOST_MOVES_MADE = 100 * LumEngineConstants::MOST_MOVE_COUNT;

    int GetTotalNumMovesAllowed() const { return level.numMovesAllowed; }
    void SetTotalMovesAllowed(int argMoves) { level.numMovesAllowed = argMoves; }
    int GetTotalNumMovesMade() const { return level.numMovesMade; }
    void UpdateForMoveMade() { level.numMovesMade = std::min(level.numMovesMade + 1, MOST_MOVES_MADE); }
    int GetNumTimesContinuedLevel() const { return level.continueLevelCount; }
    void IncrementNumTimesContinuedLevel() { platform::Ranges::AddToCount(level.continueLevelCount, 1); }

    /// A move is wasted when it leaves the objective count as it was. The next move settles that, or else
    /// the end of the cascade.
    int GetNumWastedMoves() const { return level.numWastedMoves; }
    void SetObjectiveCountBeforeMoveMade(int argObjectiveCount);
    void EvaluateForWastedMove(int argFinalObjectiveCount);

    void UpdateForBoosterUsed(LumBoosterType argType, bool argWasConsumed);
    void UpdateForBoosterClaimed(LumBoosterType argType, int argNumber);
    void IncrementLifetimeBoosterClaimed(LumBoosterType argType, int argNumber);
    void IncrementLifetimeBoosterClaimed(const LumPrizeBoxData& argPrizeBox);
    void UpdateForSpecialUsed(LumSpecialType argType) {
        platform::Ranges::AddToCount(level.numSpecialsUsedDict[argType], 1);
    }
    void UpdateForSpecialCreated(LumSpecialType argType) {
        platform::Ranges::AddToCount(level.numSpecialsCreatedDict[argType], 1);
    }

    int GetNumBoostersUsedForType(LumBoosterType argType) const;
    int GetNumBoostersClaimedForType(LumBoosterType argType) const;
    int GetNumSpecialsUsedForType(LumSpecialType argType) const;
    int GetNumSpecialsCreatedForType(LumSpecialType argType) const;
    int GetTotalNumBoostersUsed() const;
    int GetLifetimeBoostersUsed(LumBoosterCategory argCategory) const;
    int GetLifetimeBoostersClaimed(LumBoosterCategory argCategory) const;

    /// The lifetime totals stay.
    void Reset() { level = {}; }
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    static constexpr int NO_MOVE_PENDING = -1;
    static constexpr const char* NUM_MOVES_ALLOWED_KEY = "MOVES_ALLOWED";
    static constexpr const char* NUM_MOVES_MADE_KEY = "MOVES_MADE";
    static constexpr const char* NUM_WASTED_MOVES_KEY = "WASTED_MOVES";
    static constexpr const char* OBJECTIVE_COUNT_KEY = "OBJECTIVE_COUNT";
    static constexpr const char* NUM_TIMES_CONTINUED_LEVEL_KEY = "NUM_TIMES_CONTINUED_LEVEL";
    static constexpr const char* LIFETIME_IN_GAME_BOOSTERS_USED_KEY = "LIFETIME_IN_GAME_BOOSTERS_USED";
    static constexpr const char* LIFETIME_PRE_LEVEL_BOOSTERS_USED_KEY = "LIFETIME_PRE_LEVEL_BOOSTERS_USED";
    static constexpr const char* LIFETIME_IN_GAME_BOOSTERS_CLAIMED_KEY = "LIFETIME_IN_GAME_BOOSTERS_CLAIMED";
    static constexpr const char* LIFETIME_PRE_LEVEL_BOOSTERS_CLAIMED_KEY = "LIFETIME_PRE_LEVEL_BOOSTERS_CLAIMED";
    // {0} is the name of the booster's or the special's kind, as HAMMER or Arrow_Horiz.
    static constexpr const char* BOOSTER_USED_FORMAT_KEY = "BOOSTER_USED_{0}";
    static constexpr const char* BOOSTER_CLAIMED_FORMAT_KEY = "BOOSTER_CLAIMED_{0}";
    static constexpr const char* SPECIAL_USED_FORMAT_KEY = "SPECIAL_USED_{0}";
    static constexpr const char* SPECIAL_CREATED_FORMAT_KEY = "SPECIAL_CREATED_{0}";

    struct LevelCounts {
        int numMovesAllowed = 0;
        int numMovesMade = 0;
        int numWastedMoves = 0;
        int moveMadeObjectiveCount = NO_MOVE_PENDING;
        int continueLevelCount = 0;
        std::map<LumBoosterType, int> numBoostersUsedDict;
        std::map<LumBoosterType, int> numBoostersClaimedDict;
        std::map<LumSpecialType, int> numSpecialsUsedDict;
        std::map<LumSpecialType, int> numSpecialsCreatedDict;
    };

    /// Each count with its key and its range: from 0, or for a count with a mark below it, the mark.
    using StoredCountVisitor = Callback<void(const std::string& argKey, int& argCount, int argLowest, int argHighest)>;
    void ForEachStoredCount(const StoredCountVisitor& argVisit);

    LevelCounts level;
    std::map<LumBoosterCategory, int> lifetimeBoostersUsed;
    std::map<LumBoosterCategory, int> lifetimeBoostersClaimed;
};

}  // namespace Lumara
