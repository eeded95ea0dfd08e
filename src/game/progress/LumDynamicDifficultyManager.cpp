/*
 * Works out how many moves a level starts with and keeps the player histories that feed that sum.
 * RecordWin and RecordLoss both end in RecordMovesNeeded, which stores moves needed minus par in
 * one of two histories, picked by win streak. GetMovesForLevel later turns the matching history
 * into a handicap and adds par, reserve and a level adjustment. The par it settles in
 * currentLevelPar then answers for the level in play, so the result is judged against the same par
 * the start was built on, until that par is reset or replaced.
 */
#include "game/progress/LumDynamicDifficultyManager.h"

#include "engine/records/LevelAnalyzerTrackingData.h"
#include "game/app/LumFirebaseRemoteConfig.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Range.h"
#include "platform/base/Strings.h"

namespace Lumara {

REGISTER_COMPONENT(LumDynamicDifficultyManager);

namespace {

constexpr int NO_REMOTE_PAR = -1;
// A level number counted from 1, so index 9 is the first that can be adjusted.
constexpr int FIRST_ADJUSTED_LEVEL_NUMBER = 10;
constexpr std::string_view KEY_CURRENT_RESERVE_MOVES_KEY = "CurrentReserveMoves";
constexpr std::string_view KEY_CURRENT_LEVEL_PAR_KEY = "CurrentLevelPar";
/// A handicap is a number of moves, more or fewer than the level's par, as a history keeps it.
constexpr auto MOST_HANDICAP_ENTRY = float(LumGameLogic::MAX_MOVE_COUNT);
/// What the remote tuning may set the reserve to, and what it may add when boosters run low.
constexpr int FEWEST_RESERVE_MOVES = -10;
constexpr int MOST_RESERVE_MOVES = 99;
constexpr int MOST_RESERVE_MOVES_WHEN_LOW_BOOSTERS = 99;

/// How one history is stored.
struct HistoryKeys {
    // Writes the count, then the items under the prefix plus 0, 1, 2 and so on, oldest first. Load
    // reads no further than the count.
    void Save(KRTIStorageWriter& argWriter, const std::vector<float>& argEntries) const {
        argWriter.SetInt(count, static_cast<int>(argEntries.size()));
        for (size_t i = 0; i < argEntries.size(); ++i) {
            argWriter.SetFloat(itemPrefix + std::to_string(i), argEntries[i]);
        }
    }

    // The stored count sizes the vector, hence the limits asked for on it. An item without a
    // stored value defaults to 0, which means exactly par.
    std::vector<float> Load(KRTIStorageReader& argReader) const {
        std::vector<float> entries(
            argReader.GetInt(count, 0, 0, LumDynamicDifficultyManager::MAX_HANDICAP_HISTORY_COUNT));
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string key = itemPrefix + std::to_string(i);
            entries[i] = argReader.GetFloat(key, 0, -MOST_HANDICAP_ENTRY, MOST_HANDICAP_ENTRY);
        }
        return entries;
    }

    const char* count;
    const char* itemPrefix;
};

using Keys = LumDynamicDifficultyManager;
constexpr HistoryKeys LOW_STREAK_KEYS{Keys::KEY_LOW_WIN_STREAK_HANDICAP_HISTORY_COUNT_KEY,
                                      Keys::KEY_LOW_WIN_STREAK_HANDICAP_HISTORY_ITEM_KEY_PREFIX};
constexpr HistoryKeys HIGH_STREAK_KEYS{Keys::KEY_HIGH_WIN_STREAK_HANDICAP_HISTORY_COUNT_KEY,
                                       Keys::KEY_HIGH_WIN_STREAK_HANDICAP_HISTORY_ITEM_KEY_PREFIX};

// The single lookup behind both HasRemoteTunedParForLevel and GetRemoteTunedParForForLevel, so the
// two agree on key, range and the mark for no value.
int ReadRemotePar(const std::string& argFilename) {
    return LumFirebaseRemoteConfig::current()
        .FindRemoteConfigValueInt(
            LumFirebaseRemoteConfig::KeyForLevel(Keys::PAR_FOR_LEVEL_X_TUNING_DATA_KEY_TEMPLATE, argFilename),
            LumGameLogic::MIN_STARTING_MOVE_COUNT, LumGameLogic::MAX_MOVE_COUNT)
        .value_or(NO_REMOTE_PAR);
}

// Keeps the order of the history, oldest entry first, since new entries are pushed at the back.
std::string JoinEntries(const std::vector<float>& argEntries) {
    std::vector<std::string> texts;
    std::ranges::transform(argEntries, std::back_inserter(texts), [](float argEntry) { return ToText(argEntry); });
    return Strings::Join(texts, ", ");
}

}  // namespace

// Only the tuning values are visited here. The histories, the current par and the current reserve
// are player state and go through SaveMyData and LoadMyData.
void LumDynamicDifficultyManager::Fields(FieldVisitor& argField) {
    KRTSingletonManagerBehaviour::Fields(argField);
    argField("historyWindowSize", historyWindowSize);
    argField("minimumHistoryNeededToCalculateHandicap", minimumHistoryNeededToCalculateHandicap);
    argField("highWinStreakHandicapThreshold", highWinStreakHandicapThreshold);
    argField("defaultHandicapWhenNotEnoughHistory", defaultHandicapWhenNotEnoughHistory);
    argField("handicapMinimumValue", handicapMinimumValue);
    argField("handicapMaximumValue", handicapMaximumValue);
    argField("reserveMoves", reserveMoves);
    argField("lowBoosterThreshold", lowBoosterThreshold);
    argField("numLowBoostersForMoreReserve", numLowBoostersForMoreReserve);
    argField("reserveMovesWhenLowBoosters", reserveMovesWhenLowBoosters);
    argField("challengeLevelMoveAdjustment", challengeLevelMoveAdjustment);
    argField("easyLevelMoveAdjustment", easyLevelMoveAdjustment);
    argField("forceStartMoveCountOnLevel", forceStartMoveCountOnLevel);
    argField("excludeLevelFromHandicapCalculation", excludeLevelFromHandicapCalculation);
}

void LumDynamicDifficultyManager::SaveMyData(KRTIStorageWriter& argWriter) {
    LOW_STREAK_KEYS.Save(argWriter, recentLowWinStreakHandicapEntries);
    HIGH_STREAK_KEYS.Save(argWriter, recentHighWinStreakHandicapEntries);
    argWriter.SetInt(KEY_CURRENT_RESERVE_MOVES_KEY, currentReserveMoves);
    argWriter.SetInt(KEY_CURRENT_LEVEL_PAR_KEY, currentLevelPar);
}

// Needs the tuning fields in place first: the minimum history and default handicap drive the
// padding below, and reserveMoves is the fallback for a save without a reserve.
void LumDynamicDifficultyManager::LoadMyData(KRTIStorageReader& argReader) {
    recentLowWinStreakHandicapEntries = LOW_STREAK_KEYS.Load(argReader);
    // Pads a short history up to the minimum. With the defaults an empty save gives six entries of
    // 5, so the median starts at 5 and real results shift it gradually.
    while (std::ssize(recentLowWinStreakHandicapEntries) < minimumHistoryNeededToCalculateHandicap) {
        recentLowWinStreakHandicapEntries.push_back(defaultHandicapWhenNotEnoughHistory);
    }
    // Not padded. An empty high streak history is what makes GetPlayerHandicap copy the low streak
    // one when a level starts.
    recentHighWinStreakHandicapEntries = HIGH_STREAK_KEYS.Load(argReader);
    // As far as the remote values may take them; a par of -1 is none yet.
    currentReserveMoves = argReader.GetInt(KEY_CURRENT_RESERVE_MOVES_KEY, reserveMoves, FEWEST_RESERVE_MOVES,
                                           MOST_RESERVE_MOVES + MOST_RESERVE_MOVES_WHEN_LOW_BOOSTERS);
    // The present value is the fallback, so a save without this key leaves the par as it was.
    currentLevelPar = argReader.GetInt(KEY_CURRENT_LEVEL_PAR_KEY, currentLevelPar, -1, LumGameLogic::MAX_MOVE_COUNT);
}

// Changes the tuning fields in place. A new reserve does not touch currentReserveMoves until
// CacheReserveMoves runs again.
void LumDynamicDifficultyManager::LoadFirebaseRemoteConfigData() {
    LumFirebaseRemoteConfig& remote = LumFirebaseRemoteConfig::current();
    remote.Tune(RESERVE_MOVES_TUNING_DATA_KEY, reserveMoves, FEWEST_RESERVE_MOVES, MOST_RESERVE_MOVES);
    remote.Tune(LOW_BOOSTER_THRESHOLD_TUNING_DATA_KEY, lowBoosterThreshold, 0, 98);
    // The lowest value is 1 because at 0 IsLowOnBoosters would be true whatever the player holds.
    remote.Tune(NUM_LOW_BOOSTERS_FOR_MORE_RESERVE_TUNING_DATA_KEY, numLowBoostersForMoreReserve, 1, NUM_BOOSTERS);
    remote.Tune(RESERVE_MOVES_WHEN_LOW_BOOSTERS_TUNING_DATA_KEY, reserveMovesWhenLowBoosters, 0,
                MOST_RESERVE_MOVES_WHEN_LOW_BOOSTERS);
    remote.Tune(CHALLENGE_LEVEL_MOVE_ADJUSTMENT_TUNING_DATA_KEY, challengeLevelMoveAdjustment, -10, 99);
    remote.Tune(EASY_LEVEL_MOVE_ADJUSTMENT_TUNING_DATA_KEY, easyLevelMoveAdjustment, -10, 99);
}

// The list holds level numbers from 1 while the argument is an index from 0, hence the added 1. A
// listed level gives false.
bool LumDynamicDifficultyManager::ShouldUseDynamicDifficultyOnLevel(int argLevelIndex) const {
    return std::ranges::count(forceStartMoveCountOnLevel, argLevelIndex + 1) == 0;
}

// For example, par 25, handicap 2.6, reserve 4 and a challenge adjustment of -4 give 27.6, which
// rounds to 28. Fractions of the handicap are kept until this last rounding.
int LumDynamicDifficultyManager::GetMovesForLevel(int argLevelIndex, int argWinStreak) {
    const float par = GetParForLevel(argLevelIndex);
    currentLevelPar = ToInt(par);
    const float handicap = GetPlayerHandicap(argWinStreak, true);
    // Must come before the sum, which reads the currentReserveMoves set here.
    CacheReserveMoves();
    return RoundToInt(GetAdjustmentForLevel(argLevelIndex) + (par + handicap + currentReserveMoves));
}

// Tries the sources in order: the par already settled for the level in play, the remote par, the
// median from the level's analysis, and last the level's own start move count.
float LumDynamicDifficultyManager::GetParForLevel(int argLevelIndex) const {
    const LumGameLogic& logic = *LumGameLogic::instance();
    const bool isCurrent = LumGameLogic::AreTheSameLevelIndex(argLevelIndex, logic.currentLevelIndex());
    // Both 0 and the reset value -1 count as not settled.
    if (isCurrent && currentLevelPar > 0) {
        return currentLevelPar;
    }
    // The level in play is already held by the game logic; another level has to be loaded to be
    // asked.
    const auto level = isCurrent ? logic.currentLevelState() : logic.LoadLevelState(argLevelIndex);
    if (HasRemoteTunedParForLevel(level->filename)) {
        return GetRemoteTunedParForForLevel(level->filename);
    }
    // The level in play carries its analysis in the save, where the median may have any size: a par is never more than
    // the moves that a level can start with.
    const float median = level->analysisData ? level->analysisData->medianMovesUsed : 0.f;
    const int par = RoundToInt(platform::Ranges::Clamped(median, 0.f, float(LumGameLogic::MAX_MOVE_COUNT)));
    // A missing analysis counts as median 0, and a median such as 0.3 also rounds to 0; both fall
    // through to the start move count.
    return par > 0 ? par : level->startMoveCount;
}

bool LumDynamicDifficultyManager::HasRemoteTunedParForLevel(const std::string& argFilename) {
    return ReadRemotePar(argFilename) != NO_REMOTE_PAR;
}

int LumDynamicDifficultyManager::GetRemoteTunedParForForLevel(const std::string& argFilename) {
    return ReadRemotePar(argFilename);
}

// If index 14 is a challenge level and 15 is not, the defaults give -4 for 14 and +1 for 15, a
// little relief after the hard one. Of two challenge levels in a row, the second still gets the
// challenge value, as that test comes first.
int LumDynamicDifficultyManager::GetAdjustmentForLevel(int argLevelIndex) const {
    // This early return also keeps the look at the previous level below from going under index 0.
    if (argLevelIndex + 1 < FIRST_ADJUSTED_LEVEL_NUMBER) {
        return 0;
    }
    if (LumGameLogic::IsChallengeLevel(argLevelIndex)) {
        return challengeLevelMoveAdjustment;
    }
    return LumGameLogic::IsChallengeLevel(argLevelIndex - 1) ? easyLevelMoveAdjustment : 0;
}

// Stores the result so that GetReserveMoves keeps reporting the reserve last worked out, even
// after booster counts change. With the defaults it is 4, or 4 + 4 = 8 when boosters are low.
void LumDynamicDifficultyManager::CacheReserveMoves() {
    currentReserveMoves = reserveMoves + (IsLowOnBoosters() ? reserveMovesWhenLowBoosters : 0);
}

// Counts booster types, not boosters: with the defaults, six flagged types must each be down to 2
// or fewer. Types not flagged for the reserve don't count.
bool LumDynamicDifficultyManager::IsLowOnBoosters() const {
    const auto isLow = [this](LumBoosterType argType) {
        return LumInventoryItemDefinitions::instance()->GetBoosterInfoForType(argType)->usedForLowBoostersReserve &&
               LumInventoryManager::instance()->GetCountForBoosterType(argType) <= lowBoosterThreshold;
    };
    return std::ranges::count_if(ALL_BOOSTER_TYPES, isLow) >= numLowBoostersForMoreReserve;
}

void LumDynamicDifficultyManager::RecordLoss(int argLevelIndex, int argWinStreak, float argMovesUsed,
                                             float argFractionFinished) {
    // Being at least half finished keeps the estimate to at most twice the moves used, and rules
    // out dividing by zero.
    if (argMovesUsed >= 5 && argFractionFinished >= 0.5f) {
        // Rounds to one decimal: 20 moves at 0.6 finished is 33.33, then 333 tenths, stored as
        // 33.3.
        const double tenths = std::nearbyint(double{argMovesUsed / argFractionFinished} * 10);
        RecordMovesNeeded(argLevelIndex, argWinStreak, static_cast<float>(tenths / 10));
    }
}

void LumDynamicDifficultyManager::RecordWin(int argLevelIndex, int argWinStreak, float argMovesUsed) {
    RecordMovesNeeded(argLevelIndex, argWinStreak, argMovesUsed);
}

// A positive entry means the player needed more moves than par, a negative one fewer. Excluded
// levels, listed by number from 1, leave no entry.
void LumDynamicDifficultyManager::RecordMovesNeeded(int argLevelIndex, int argWinStreak, float argMovesNeeded) {
    if (std::ranges::count(excludeLevelFromHandicapCalculation, argLevelIndex + 1) != 0) {
        return;
    }
    std::vector<float>& history = GetRecentHandicapEntriesForWinStreak(argWinStreak);
    // Kept to the range that the next start reads, so that a level's moves made past all a level gives (a loss far
    // from its goals, or a save's count at its most) are not told as out of range then.
    history.push_back(platform::Ranges::Clamped(argMovesNeeded - GetParForLevel(argLevelIndex), -MOST_HANDICAP_ENTRY,
                                                MOST_HANDICAP_ENTRY));
    // Drops the oldest entries from the front, so with a window of 10 an eleventh entry pushes out
    // the first. A window of 1 or less turns trimming off.
    if (historyWindowSize > 1 && std::ssize(history) > historyWindowSize) {
        history.erase(history.begin(), history.end() - historyWindowSize);
    }
}

// Leaves no padding behind, so GetPlayerHandicap gives the default until enough results are
// recorded or a load pads the low streak history. The current par and reserve stay.
void LumDynamicDifficultyManager::ClearHistory() {
    recentLowWinStreakHandicapEntries.clear();
    recentHighWinStreakHandicapEntries.clear();
}

// Returns the member itself, so callers can append to it or replace it. With the default
// threshold, streaks 0 and 1 use the low history and 2 upward the high one.
std::vector<float>& LumDynamicDifficultyManager::GetRecentHandicapEntriesForWinStreak(int argWinStreak) {
    return argWinStreak < highWinStreakHandicapThreshold ? recentLowWinStreakHandicapEntries
                                                         : recentHighWinStreakHandicapEntries;
}

bool LumDynamicDifficultyManager::HasEnoughHistory(int argWinStreak) {
    return std::ssize(GetRecentHandicapEntriesForWinStreak(argWinStreak)) >= minimumHistoryNeededToCalculateHandicap;
}

float LumDynamicDifficultyManager::GetPlayerHandicap(int argWinStreak, bool argCopyHistoryIfEmpty) {
    std::vector<float>& history = GetRecentHandicapEntriesForWinStreak(argWinStreak);
    // Lets a player who first reaches the other streak group start from the history they have. It
    // is a copy, so the two then grow apart.
    if (argCopyHistoryIfEmpty && history.empty()) {
        history = &history == &recentLowWinStreakHandicapEntries ? recentHighWinStreakHandicapEntries
                                                                 : recentLowWinStreakHandicapEntries;
    }
    return HasEnoughHistory(argWinStreak) ? GetHandicapAsMedian(argWinStreak) : defaultHandicapWhenNotEnoughHistory;
}

float LumDynamicDifficultyManager::GetHandicapAsMedian(int argWinStreak) {
    // Sorts a copy, because RecordMovesNeeded relies on the real history staying in order of play.
    std::vector<float> sorted = GetRecentHandicapEntriesForWinStreak(argWinStreak);
    // Reached when the minimum history is set to 0. Without this check, size() - 1 would wrap
    // around and index far outside the vector.
    if (sorted.empty()) {
        return defaultHandicapWhenNotEnoughHistory;
    }
    std::ranges::stable_sort(sorted);
    // The two indices meet on an odd size and straddle the middle on an even one: 1, 2, 3, 5, 8, 9
    // takes indices 2 and 3, giving (3 + 5) / 2 = 4.
    return Clamp((sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]) / 2, handicapMinimumValue,
                 handicapMaximumValue);
}

// Asks for the handicap without the copy option, so producing this text never alters a history.
// The prefix marks a value that is the default and not the player's own.
std::string LumDynamicDifficultyManager::GetPlayerHandicapOrEmptyString(int argWinStreak) {
    return Format(HasEnoughHistory(argWinStreak) ? "{0:N1}" : "Default: {0:N1}", GetPlayerHandicap(argWinStreak));
}

std::string LumDynamicDifficultyManager::GetPlayerLowWinStreakHandicapHistoryString() const {
    return JoinEntries(recentLowWinStreakHandicapEntries);
}

std::string LumDynamicDifficultyManager::GetPlayerHighWinStreakHandicapHistoryString() const {
    return JoinEntries(recentHighWinStreakHandicapEntries);
}

}  // namespace Lumara
