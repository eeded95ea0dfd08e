/*
 * Keeps the player's best result and attempt counts for each level, with running totals beside
 * them. Updates move the totals by the difference between a level's old and new best, while
 * loading rebuilds them from the records, since the totals themselves are not saved. Levels enter
 * through GetOrAddPlayData alone, which keeps the map and levelOrder in step. For each play,
 * UpdateWithNewLevelPlayed comes first, and UpdateCurrentLevelPlayedResults may then revise it.
 * The whole set is stored as one text under one key.
 */
#include "engine/records/LumLevelSagaData.h"

#include "core/logging/KRTLogger.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "engine/LumEngineConstants.h"
#include "engine/records/LumEngineExtensions.h"
#include "platform/base/Log.h"
#include "platform/base/Parse.h"
#include "platform/base/Range.h"

namespace Lumara {
namespace {

constexpr auto LEVEL_SAGA_DATA_KEY = "LEVEL_SAGA_DATA";
constexpr auto BEST_PLAY_NUM_MOVES_REMAINING_KEY = "NUM_MOVES_REMAINING_KEY";
constexpr auto BEST_PLAY_SCORE_EARNED_KEY = "SCORE_EARNED";
constexpr auto BEST_PLAY_STARS_EARNED_KEY = "STARS_EARNED";
constexpr auto NUM_ATTEMPTS_KEY = "NUM_ATTEMPTS";
constexpr auto NUM_ATTEMPTS_PLAYED_KEY = "NUM_ATTEMPTS_PLAYED";

/// Each record is a JSON text inside a string, under its level's number.
bool RecordParses(const std::string& argLevel, const Json& argRecord) {
    const std::optional<Json> fields = Json::TryParse(argRecord.StringOr());
    // The level's number is checked here too, which is why LoadMyData can use ParseInt's result
    // for the same key without testing it.
    return ParseInt(argLevel) && fields && fields->isObject();
}

// Stricter than loading: a single damaged record fails the whole text here, while LoadMyData
// leaves out just that record. An object without records passes.
bool LevelRecordsParse(std::string_view argText) {
    const std::optional<Json> levels = Json::TryParse(argText);
    return levels && levels->isObject() && std::ranges::all_of(levels->AsObject(), [](const auto& argEntry) {
               return RecordParses(argEntry.key, argEntry.value);
           });
}

// Of two damaged saves, the one whose level records parse keeps the player's stars.
const KRTPlayerPrefs::RecordCheck LEVEL_RECORDS{LEVEL_SAGA_DATA_KEY, &LevelRecordsParse};

}  // namespace

// Pairs compare by their first member and then by their second, so 3 stars with 100 points beat 2
// stars with 9000. The moves left take no part, so a result of 0 does not mean that the two are
// equal.
int LumLevelPlayedResults::CompareTo(const LumLevelPlayedResults& argOther) const {
    const auto order = std::pair(starsEarned, scoreEarned) <=> std::pair(argOther.starsEarned, argOther.scoreEarned);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void LumLevelPlayData::UpdateWithNewResults(const LumLevelPlayedResults& argResults) {
    // This must come before UpdateCurrentResults, which weighs the new results against
    // prevBestPlayResults.
    prevBestPlayResults = bestPlayResults;
    currentAttemptMovesRemaining = argResults.numMovesRemaining;
    UpdateCurrentResults(argResults);
}

// Compares with the best from before the latest play, not with bestPlayResults, so a revision can
// also lower the best. With 2 stars before, a play of 3 gives 3, and revising that play to 1 gives
// 2 again. On a tie the older result stays, with its own moves left.
void LumLevelPlayData::UpdateCurrentResults(const LumLevelPlayedResults& argResults) {
    bestPlayResults = prevBestPlayResults.CompareTo(argResults) >= 0 ? prevBestPlayResults : argResults;
}

void LumLevelPlayData::SaveData(Json& argDict) const {
    argDict[BEST_PLAY_NUM_MOVES_REMAINING_KEY] = bestPlayResults.numMovesRemaining;
    argDict[BEST_PLAY_SCORE_EARNED_KEY] = bestPlayResults.scoreEarned;
    argDict[BEST_PLAY_STARS_EARNED_KEY] = bestPlayResults.starsEarned;
    argDict[NUM_ATTEMPTS_KEY] = numAttempts;
    argDict[NUM_ATTEMPTS_PLAYED_KEY] = numAttemptsPlayed;
}

// Each field's present value serves as its default, so a missing key leaves it alone; in a new
// record that is 0.
void LumLevelPlayData::LoadData(const Json& argDict) {
    using LumEngineExtensions::ReadInRange;
    using Ranges::MOST_COUNT;
    ReadInRange(argDict, BEST_PLAY_NUM_MOVES_REMAINING_KEY, bestPlayResults.numMovesRemaining, 0,
                LumEngineConstants::MOST_MOVE_COUNT);
    ReadInRange(argDict, BEST_PLAY_SCORE_EARNED_KEY, bestPlayResults.scoreEarned, 0, MOST_COUNT);
    ReadInRange(argDict, BEST_PLAY_STARS_EARNED_KEY, bestPlayResults.starsEarned, 0, LumLevelPlayedResults::MOST_STARS);
    ReadInRange(argDict, NUM_ATTEMPTS_KEY, numAttempts, 0, MOST_COUNT);
    ReadInRange(argDict, NUM_ATTEMPTS_PLAYED_KEY, numAttemptsPlayed, 0, MOST_COUNT);
}

// The pointer survives the adding of other levels, as an unordered_map does not move its elements,
// but LoadMyData discards them all and leaves it dangling.
const LumLevelPlayData* LumLevelSagaData::GetPlayDataForLevel(int argLevelNum) const {
    const auto found = allLevelsPlayData.find(argLevelNum);
    return found == allLevelsPlayData.end() ? nullptr : &found->second;
}

LumLevelPlayData& LumLevelSagaData::GetOrAddPlayData(int argLevelNum) {
    const auto [entry, isNew] = allLevelsPlayData.try_emplace(argLevelNum);
    // Only a new level joins the order, so each number stands there once and SaveMyData writes
    // each record once.
    if (isNew) {
        levelOrder.push_back(argLevelNum);
    }
    return entry->second;
}

int LumLevelSagaData::GetStarCountForLevel(int argLevelNum) const {
    const LumLevelPlayData* playData = GetPlayDataForLevel(argLevelNum);
    return playData ? playData->bestPlayResults.starsEarned : 0;
}

int LumLevelSagaData::GetLastWonLevel() const {
    int last = -1;
    // The map has no order of its own, so all records are looked at to find the highest level won.
    for (const auto& [level, playData] : allLevelsPlayData) {
        if (playData.bestPlayResults.HasBeenWon()) {
            last = std::max(last, level);
        }
    }
    return last;
}

// The attempt is counted in the record and in the total alike, because LoadMyData rebuilds that
// total by summing numAttempts.
void LumLevelSagaData::UpdateWithNewAttempt(int argLevelNum) {
    GetOrAddPlayData(argLevelNum).IncrementAttempts();
    Ranges::AddToCount(numGamesDealt, 1);
}

void LumLevelSagaData::UpdateWithCurrentAttemptPlayed(int argLevelNum) {
    GetOrAddPlayData(argLevelNum).IncrementAppemptsPlayed();
}

void LumLevelSagaData::UpdateWithNewLevelPlayed(int argLevelNum, const LumLevelPlayedResults& argResults) {
    LumLevelPlayData& playData = GetOrAddPlayData(argLevelNum);
    // A copy, not a reference, as the next call overwrites the best. If 1 star with 5 moves left
    // gives way to 3 stars with 2, the star total rises by 2 and the total of moves left falls by
    // 3.
    const LumLevelPlayedResults oldBest = playData.bestPlayResults;
    playData.UpdateWithNewResults(argResults);
    numStarsEarnedTotal += playData.bestPlayResults.starsEarned - oldBest.starsEarned;
    numMovesLeftTotal += playData.bestPlayResults.numMovesRemaining - oldBest.numMovesRemaining;
    // A level counts as completed once, at its first win; later wins find an old best that was
    // already won.
    if (argResults.HasBeenWon() && !oldBest.HasBeenWon()) {
        ++numCompletedGames;
    }
}

void LumLevelSagaData::UpdateCurrentLevelPlayedResults(int argLevelNum, const LumLevelPlayedResults& argResults) {
    // Checked first because GetOrAddPlayData below would otherwise add a record for a level that
    // was never dealt.
    if (!GetPlayDataForLevel(argLevelNum)) {
        KRTLogger::LogError("Cannot update play results that do not exist.");
        return;
    }
    const int oldStars = GetStarCountForLevel(argLevelNum);
    GetOrAddPlayData(argLevelNum).UpdateCurrentResults(argResults);
    // The difference may be negative, when a revision takes stars back.
    numStarsEarnedTotal += GetStarCountForLevel(argLevelNum) - oldStars;
}

void LumLevelSagaData::SaveMyData(KRTIStorageWriter& argWriter) {
    JsonObject levels;
    // Every number in levelOrder has an entry in the map, which at() relies on: it throws for a
    // missing one.
    for (const int level : levelOrder) {
        // Each record is a JSON text inside a string, not a nested object.
        levels.Append(std::to_string(level), ILumSerializableExtensions::SaveDataToJson(allLevelsPlayData.at(level)));
    }
    argWriter.SetString(LEVEL_SAGA_DATA_KEY, Json(std::move(levels)).ToString());
}

void LumLevelSagaData::LoadMyData(KRTIStorageReader& argReader) {
    *this = {};
    // Everything was reset above, so each early return below leaves no records and all totals at
    // zero.
    const std::string text = argReader.GetString(LEVEL_SAGA_DATA_KEY, "");
    if (text.empty()) {
        return;
    }
    // No records and damaged records differ: the second is said, as the next save writes what is read here.
    const std::optional<Json> levels = Json::TryParse(text);
    if (!levels || !levels->isObject()) {
        KRTLogger::LogErrorFormat("The level records are damaged and read as none ({0} characters)", text.size());
        return;
    }
    int damaged = 0;
    int outOfRange = 0;
    // One warning a key, however many records hold a value out of range there.
    Ranges::RangeReport report("The level records");
    for (const auto& [key, record] : levels->AsObject()) {
        if (!RecordParses(key, record)) {
            ++damaged;
            continue;
        }
        const int level = *ParseInt(key);
        // Tested before GetOrAddPlayData, so that a level left out gets no entry in the map or the
        // order.
        if (level < 0 || level > MOST_LEVEL_INDEX) {
            ++outOfRange;
            continue;
        }
        // If two keys parse to the same level, the later record replaces the earlier one whole.
        // Without the reset, fields missing from the later one would keep the earlier one's
        // values.
        LumLevelPlayData& playData = GetOrAddPlayData(level) = {};
        ILumSerializableExtensions::LoadDataFromJson(playData, record.StringOr());
    }
    if (damaged > 0) {
        KRTLogger::LogErrorFormat("{0} of the level records are damaged and were left out", damaged);
    }
    if (outOfRange > 0) {
        Log::Warning(
            Format("The save's {0} holds {1} records of levels below the first or past the farthest, which "
                   "are left out",
                   LEVEL_SAGA_DATA_KEY, outOfRange));
    }
    // Summed in 64 bits: the records are many, and each may hold a count at its most.
    int64_t movesLeft = 0;
    int64_t gamesDealt = 0;
    for (const auto& [level, playData] : allLevelsPlayData) {
        // An int is enough for the stars: levels 0 to 100,000 with 3 stars each make 300,003.
        numStarsEarnedTotal += playData.bestPlayResults.starsEarned;
        movesLeft += playData.bestPlayResults.numMovesRemaining;
        numCompletedGames += playData.bestPlayResults.HasBeenWon() ? 1 : 0;
        gamesDealt += playData.numAttempts;
    }
    numMovesLeftTotal = Ranges::AsCount(movesLeft);
    numGamesDealt = Ranges::AsCount(gamesDealt);
}

}  // namespace Lumara
