#pragma once

#include <string>
#include <vector>

#include "core/singletons/KRTSingletonManagerBehaviour.h"

namespace Lumara {

/// Sets a level's starting moves: its par, plus the player's handicap (how many more than par they
/// recently needed), plus a reserve. Players on a high win streak have a history of their own. Every
/// level index here is a looped one.
class LumDynamicDifficultyManager : public KRTSingletonManagerBehaviour<LumDynamicDifficultyManager> {
public:
    static constexpr int MAX_HANDICAP_HISTORY_COUNT = 99;
    static constexpr const char* KEY_LOW_WIN_STREAK_HANDICAP_HISTORY_COUNT_KEY = "HandicapHistoryCount";
    static constexpr const char* KEY_LOW_WIN_STREAK_HANDICAP_HISTORY_ITEM_KEY_PREFIX = "HandicapHistoryItem_";
    static constexpr const char* KEY_HIGH_WIN_STREAK_HANDICAP_HISTORY_COUNT_KEY = "HighWinStreakHandicapHistoryCount";
    /// Saves have it misspelt.
    static constexpr const char* KEY_HIGH_WIN_STREAK_HANDICAP_HISTORY_ITEM_KEY_PREFIX =
        "HighWinSteakHandicapHistoryItem_";
    static constexpr const char* RESERVE_MOVES_TUNING_DATA_KEY = "reserve_moves";
    static constexpr const char* LOW_BOOSTER_THRESHOLD_TUNING_DATA_KEY = "low_booster_threshold";
    static constexpr const char* NUM_LOW_BOOSTERS_FOR_MORE_RESERVE_TUNING_DATA_KEY =
        "num_low_boosters_for_more_reserve";
    static constexpr const char* RESERVE_MOVES_WHEN_LOW_BOOSTERS_TUNING_DATA_KEY = "reserve_moves_when_low_boosters";
    static constexpr const char* CHALLENGE_LEVEL_MOVE_ADJUSTMENT_TUNING_DATA_KEY = "challenge_level_move_adjustment";
    static constexpr const char* EASY_LEVEL_MOVE_ADJUSTMENT_TUNING_DATA_KEY = "easy_level_move_adjustment";
    /// {0} is the level's file name.
    static constexpr const char* PAR_FOR_LEVEL_X_TUNING_DATA_KEY_TEMPLATE = "par_for_level_{0}";

    void Fields(FieldVisitor& argField) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;
    void LoadFirebaseRemoteConfigData();

    bool ShouldUseDynamicDifficultyOnLevel(int argLevelIndex) const;
    /// Also settles the current level's par and reserve.
    int GetMovesForLevel(int argLevelIndex, int argWinStreak);
    float GetParForLevel(int argLevelIndex) const;
    static bool HasRemoteTunedParForLevel(const std::string& argFilename);
    /// -1 when there is none.
    static int GetRemoteTunedParForForLevel(const std::string& argFilename);
    int GetAdjustmentForLevel(int argLevelIndex) const;
    void SetCurrentLevelPar(int argPar) { currentLevelPar = argPar; }
    void ResetCurrentLevelPar() { currentLevelPar = -1; }
    int GetReserveMoves() const { return currentReserveMoves; }
    void CacheReserveMoves();
    bool IsLowOnBoosters() const;

    /// A loss counts as the moves it would have taken to finish, if the player got far enough to tell.
    void RecordLoss(int argLevelIndex, int argWinStreak, float argMovesUsed, float argFractionFinished);
    void RecordWin(int argLevelIndex, int argWinStreak, float argMovesUsed);
    void RecordMovesNeeded(int argLevelIndex, int argWinStreak, float argMovesNeeded);
    void ClearHistory();

    float GetPlayerHandicap(int argWinStreak, bool argCopyHistoryIfEmpty = false);
    float GetHandicapAsMedian(int argWinStreak);
    std::vector<float>& GetRecentHandicapEntriesForWinStreak(int argWinStreak);

    // For analytics and support.
    std::string GetPlayerHandicapOrEmptyString(int argWinStreak);
    int GetPlayerLowWinStreakHandicapHistorySize() const { return std::ssize(recentLowWinStreakHandicapEntries); }
    int GetPlayerHighWinStreakHandicapHistorySize() const { return std::ssize(recentHighWinStreakHandicapEntries); }
    std::string GetPlayerLowWinStreakHandicapHistoryString() const;
    std::string GetPlayerHighWinStreakHandicapHistoryString() const;

    int currentLevelPar = -1;

    int historyWindowSize = 10;
    int minimumHistoryNeededToCalculateHandicap = 6;
    int highWinStreakHandicapThreshold = 2;
    float defaultHandicapWhenNotEnoughHistory = 5;
    float handicapMinimumValue = -8;
    float handicapMaximumValue = 30;
    int reserveMoves = 4;
    int lowBoosterThreshold = 2;
    int numLowBoostersForMoreReserve = 6;
    int reserveMovesWhenLowBoosters = 4;
    int challengeLevelMoveAdjustment = -4;
    int easyLevelMoveAdjustment = 1;
    /// Level numbers, from 1.
    std::vector<int> forceStartMoveCountOnLevel;
    std::vector<int> excludeLevelFromHandicapCalculation;

private:
    bool HasEnoughHistory(int argWinStreak);

    std::vector<float> recentLowWinStreakHandicapEntries;
    std::vector<float> recentHighWinStreakHandicapEntries;
    int currentReserveMoves = 0;
};

}  // namespace Lumara
