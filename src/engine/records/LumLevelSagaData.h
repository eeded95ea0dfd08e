#pragma once

#include <unordered_map>
#include <vector>

#include "core/storage/KRTISaveable.h"
#include "engine/records/ILumSerializable.h"
#include "platform/base/Range.h"

namespace Lumara {

/// How one play of a level ended.
struct LumLevelPlayedResults {
    static constexpr int MOST_STARS = 3;

    int numMovesRemaining = 0;
    int scoreEarned = 0;
    int starsEarned = 0;

    bool HasBeenWon() const { return scoreEarned > 0 || starsEarned > 0; }
    /// -1, 0 or 1, by stars and then by score.
    int CompareTo(const LumLevelPlayedResults& argOther) const;
    bool operator==(const LumLevelPlayedResults&) const = default;
};

/// The player's record on one level.
struct LumLevelPlayData {
    /// Games dealt, and those of them in which the player made a move.
    int numAttempts = 0;
    int numAttemptsPlayed = 0;
    /// The best from before the latest play. Not saved.
    LumLevelPlayedResults prevBestPlayResults;
    LumLevelPlayedResults bestPlayResults;
    /// Not saved.
    int currentAttemptMovesRemaining = 0;

    void UpdateWithNewResults(const LumLevelPlayedResults& argResults);
    /// Revises the latest play without losing the best from before it.
    void UpdateCurrentResults(const LumLevelPlayedResults& argResults);
    void IncrementAttempts() { platform::Ranges::AddToCount(numAttempts, 1); }
    void IncrementAppemptsPlayed() { platform::Ranges::AddToCount(numAttemptsPlayed, 1); }

    void SaveData(Json& argDict) const;
    /// Each count within what play can reach, the moves left within what a level gives and the stars at most three.
    void LoadData(const Json& argDict);
};

/// The player's records on all levels, and their totals.
class LumLevelSagaData final : public KRTISaveable {
public:
    /// The farthest level that a record is kept for. Past the catalogue, levels repeat.
    static constexpr int MOST_LEVEL_INDEX = 100'000;

    /// Null for a level never dealt.
    const LumLevelPlayData* GetPlayDataForLevel(int argLevelNum) const;
    int GetStarCountForLevel(int argLevelNum) const;
    int GetTotalStarCountForAllLevels() const { return numStarsEarnedTotal; }
    int GetTotalMovesLeft() const { return numMovesLeftTotal; }
    int GetTotalCompletedGames() const { return numCompletedGames; }
    int numGamesDealtTotal() const { return numGamesDealt; }
    /// -1 when none has been won.
    int GetLastWonLevel() const;

    void UpdateWithNewAttempt(int argLevelNum);
    void UpdateWithCurrentAttemptPlayed(int argLevelNum);
    void UpdateWithNewLevelPlayed(int argLevelNum, const LumLevelPlayedResults& argResults);
    /// Revises the latest play; of the totals, only the stars follow.
    void UpdateCurrentLevelPlayedResults(int argLevelNum, const LumLevelPlayedResults& argResults);

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    /// Replaces all records and totals. A record of a level below 0 or past the farthest is left out, and values out of
    /// range in the others become the nearest valid ones, with one warning a key.
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    LumLevelPlayData& GetOrAddPlayData(int argLevelNum);

    int numStarsEarnedTotal = 0;
    int numMovesLeftTotal = 0;
    int numCompletedGames = 0;
    int numGamesDealt = 0;
    std::unordered_map<int, LumLevelPlayData> allLevelsPlayData;
    /// The order in which the levels were first stored, which is the order they are saved in.
    std::vector<int> levelOrder;
};

}  // namespace Lumara
