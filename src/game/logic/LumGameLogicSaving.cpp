#include "core/util/KRTUtilText.h"
#include "engine/records/ILumSerializable.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumScreenController.h"

namespace Lumara {
namespace {

constexpr std::string_view KEY_CURRENT_LEVEL_STATE = "CurrentLevelState";
constexpr std::string_view KEY_LEVEL_INDEX = "LevelIndex";
constexpr std::string_view KEY_HIGHEST_LEVEL_INDEX = "HighestLevelIndex";
constexpr std::string_view KEY_ELAPSED_TIME = "CurrGameElapsedTime";
constexpr std::string_view KEY_PREVIOUS_BOOSTER_CLAIM_LEVEL = "PrevBoosterClaimLevel";
constexpr std::string_view KEY_SHOW_PRE_LEVEL_BOOSTER_FTUE = "ShowPreLevelBoosterFTUE";
constexpr std::string_view KEY_PRE_LEVEL_BOOSTERS_UNLOCKED = "PreLevelBoostersUnlocked";
constexpr std::string_view KEY_PENDING_PRE_LEVEL_BOOSTERS = "PendingPreLevelBoosters";
constexpr std::string_view KEY_STARS_IN_METER = "StarsInMeter";
constexpr std::string_view KEY_STAR_COUNT_FOR_NEXT_PRIZE_BOX = "StarCountForNextPrizeBox";
constexpr std::string_view KEY_SHOULD_SHOW_NEW_FEATURE_POPUP = "ShouldShowNewFeaturePopup";
constexpr std::string_view KEY_LAST_COIN_REFILL_TIMES = "LastCoinRefillTimes";
/// For saves from before the star meter.
constexpr int LEGACY_STARS_FOR_PRIZE_BOX = 50;

/// What a loaded number may be.
struct Range {
    int lowest = INT32_MIN;
    int highest = INT32_MAX;
};
constexpr Range COUNT{.lowest = 0};

/// Writes each value that it is shown.
struct Saving {
    void operator()(std::string_view argKey, bool argValue, bool) const { writer.SetBool(argKey, argValue); }
    void operator()(std::string_view argKey, int argValue, int, Range = {}) const { writer.SetInt(argKey, argValue); }
    void operator()(std::string_view argKey, float argValue, float) const { writer.SetFloat(argKey, argValue); }
    void operator()(std::string_view argKey, const std::string& argValue) const { writer.SetString(argKey, argValue); }

    KRTIStorageWriter& writer;
};

/// Reads each value that it is shown, given its default.
struct Loading {
    void operator()(std::string_view argKey, bool& argValue, bool argDefault) const {
        argValue = reader.GetBool(argKey, argDefault);
    }
    void operator()(std::string_view argKey, int& argValue, int argDefault, Range argRange = {}) const {
        argValue = KRTUtil::KeepInRange(argKey, reader.GetInt(argKey, argDefault), argRange.lowest, argRange.highest);
    }
    void operator()(std::string_view argKey, float& argValue, float argDefault) const {
        argValue = reader.GetFloat(argKey, argDefault);
    }
    void operator()(std::string_view argKey, std::string& argValue) const { argValue = reader.GetString(argKey, ""); }

    KRTIStorageReader& reader;
};

}  // namespace

template <typename Storage>
void LumGameLogic::TransferProgress(Storage&& argTransfer) {
    argTransfer("GameInProgress", _isGameInProgress, false);
    argTransfer("DynamicDifficultyEnabled", _dynamicDifficultyEnabled, true);
    argTransfer(KEY_LEVEL_INDEX, _currentLevelIndex, 0);
    argTransfer(KEY_HIGHEST_LEVEL_INDEX, highestUnlockedLevelIndex, 0);
    argTransfer("OriginalLevelData", _originalLevelData);
    argTransfer("CurrentAttemptId", _currentAttemptID);
    argTransfer("CurrentReplayCount", _currentReplayCount, 0, COUNT);
    argTransfer("CurrentReplayEasingCount", currentReplayEasingCount, 0, COUNT);
    argTransfer("CurrentWinStreakCount", _currentWinStreak, 0, COUNT);
    argTransfer("HighestWinStreakCount", _highestWinStreak, 0, COUNT);
    argTransfer("WinStreakForCurrentLevel", _winStreakForCurrentLevel, 0, COUNT);
    argTransfer("HasWinStreakBonusBeenAwarded", hasWinStreakBonusBeenAwarded, false);
    argTransfer("HasSeenWinStreakFTUE", hasSeenWinStreakFTUE, false);
    argTransfer("WinStreakUnlocked", winStreakUnlocked, false);
    argTransfer("HasSeenAndroidNotificationPrompt", hasSeenAndroidNotificationPrompt, false);
    argTransfer(KEY_ELAPSED_TIME, gameplayTimer->time, 0.f);
    argTransfer("RVRewardMoves", _rvRewardMoves, _rvRewardMoves, COUNT);
    argTransfer("RVRewardDetails", _rvRewardDetails);
    argTransfer("SumGainedRVRewards", _sumOfGainedRVRewards, _sumOfGainedRVRewards, COUNT);
}

void LumGameLogic::SaveMyData(KRTIStorageWriter& argWriter) {
    isLevelSaveDue = false;
    argWriter.SetString(KEY_CURRENT_LEVEL_STATE, _currentLevelState->ToString());
    screenController()->SaveMyData(argWriter);
    _score.SaveMyData(argWriter);
    _levelSagaData.SaveMyData(argWriter);
    _gameplayActionHistoryInfo.SaveMyData(argWriter);
    TransferProgress(Saving{argWriter});
    LumInventoryManager::instance()->SaveMyData(argWriter);

    argWriter.SetInt(KEY_PREVIOUS_BOOSTER_CLAIM_LEVEL, previousBoosterClaimLevel);
    argWriter.SetBool(KEY_SHOW_PRE_LEVEL_BOOSTER_FTUE, isMigratingUserNeedingPreLevelBoosterFTUE);
    argWriter.SetBool(KEY_PRE_LEVEL_BOOSTERS_UNLOCKED, hasPreLevelBoostersUnlocked);
    if (!pendingPreLevelBoosters.empty()) {
        std::vector<int> numbers;
        for (const LumBoosterType booster : pendingPreLevelBoosters) {
            numbers.push_back(static_cast<int>(booster));
        }
        argWriter.SetString(KEY_PENDING_PRE_LEVEL_BOOSTERS, KRTUtil::SerializeIntArrayToString(numbers));
    }
    argWriter.SetInt(KEY_STARS_IN_METER, _starMeterCount);
    argWriter.SetInt(KEY_STAR_COUNT_FOR_NEXT_PRIZE_BOX, _starCountForNextPrizeBox);
    argWriter.SetBool(KEY_SHOULD_SHOW_NEW_FEATURE_POPUP, shouldShowNewFeaturePopup);
    std::string refillTicks;
    for (const DateTime time : lastCoinRefillTimes) {
        refillTicks += std::to_string(time.ticks()) + " ";
    }
    argWriter.SetString(KEY_LAST_COIN_REFILL_TIMES, refillTicks);
    SaveDuePrizeBoxes(argWriter);
}

void LumGameLogic::LoadMyData(KRTIStorageReader& argReader) {
    const bool hasLevel = LoadSavedLevel(argReader.GetString(KEY_CURRENT_LEVEL_STATE, ""));
    screenController()->LoadMyData(argReader);
    _score = {};
    _scoreBeforeGameWonCascade.reset();
    _score.LoadMyData(argReader);
    _levelSagaData.LoadMyData(argReader);
    _gameplayActionHistoryInfo.LoadMyData(argReader);
    TransferProgress(Loading{argReader});
    KeepLevelsInReach();
    // A board that could not be read has no goals, and would count as won.
    _isGameInProgress &= hasLevel;
    if (_isGameInProgress) {
        gameplayTimer->Start();
    } else {
        gameplayTimer->SetTime(0);
    }

    isMigratingUserNeedingPreLevelBoosterFTUE = argReader.GetBool(KEY_SHOW_PRE_LEVEL_BOOSTER_FTUE, false);
    hasPreLevelBoostersUnlocked = argReader.GetBool(KEY_PRE_LEVEL_BOOSTERS_UNLOCKED, false);
    // A save holds the whole choice; one without it leaves the current choice alone.
    if (argReader.HasKey(KEY_PENDING_PRE_LEVEL_BOOSTERS)) {
        pendingPreLevelBoosters.clear();
        for (const int number :
             KRTUtil::DeserializeStringToIntArray(argReader.GetString(KEY_PENDING_PRE_LEVEL_BOOSTERS, ""))) {
            pendingPreLevelBoosters.insert(static_cast<LumBoosterType>(number));
        }
    }
    shouldShowNewFeaturePopup = argReader.GetBool(KEY_SHOULD_SHOW_NEW_FEATURE_POPUP, shouldShowNewFeaturePopup);
    LumInventoryManager::instance()->LoadMyData(argReader);
    previousBoosterClaimLevel = argReader.GetInt(KEY_PREVIOUS_BOOSTER_CLAIM_LEVEL, -1);
    LoadStarMeter(argReader);
    LoadDuePrizeBoxes(argReader);

    lastCoinRefillTimes.clear();
    for (const int64_t ticks :
         KRTUtil::ParseListOfLongsFromString(argReader.GetString(KEY_LAST_COIN_REFILL_TIMES, ""), ' ')) {
        if (ticks >= 0 && ticks <= DateTime::MAX_TICKS) {
            lastCoinRefillTimes.emplace_back(ticks);
        }
    }
}

bool LumGameLogic::LoadSavedLevel(const std::string& argLevelText) {
    _currentLevelState = std::make_shared<LumLevelState>();
    if (argLevelText.empty() || !ILumSerializableExtensions::LoadDataFromJson(*_currentLevelState, argLevelText)) {
        return false;
    }
    _currentLevelState->RemoveAllDestroyedObjects();
    _currentLevelState->ResetAllDetachedObjects();
    return !_currentLevelState->levelGoals.empty();
}

void LumGameLogic::KeepLevelsInReach() {
    // The records are the fuller account: a won level stays won, and the one after it open.
    const int pastLastWon = std::min(_levelSagaData.GetLastWonLevel() + 1, MAX_LEVEL_INDEX);
    highestUnlockedLevelIndex =
        KRTUtil::KeepInRange(KEY_HIGHEST_LEVEL_INDEX, highestUnlockedLevelIndex, pastLastWon, MAX_LEVEL_INDEX);
    _currentLevelIndex = KRTUtil::KeepInRange(KEY_LEVEL_INDEX, _currentLevelIndex, 0, highestUnlockedLevelIndex);
}

void LumGameLogic::LoadStarMeter(KRTIStorageReader& argReader) {
    using Scoring = LumScoringParameters;
    const int starsNeeded =
        argReader.HasKey(KEY_LEVEL_INDEX) ? LEGACY_STARS_FOR_PRIZE_BOX : lumScoringParameters->starCountPerPrizeBox;
    _starCountForNextPrizeBox = KRTUtil::KeepInRange(
        KEY_STAR_COUNT_FOR_NEXT_PRIZE_BOX, argReader.GetInt(KEY_STAR_COUNT_FOR_NEXT_PRIZE_BOX, starsNeeded),
        Scoring::FEWEST_STARS_PER_PRIZE_BOX, Scoring::MOST_STARS_PER_PRIZE_BOX);
    // The meter holds only stars that were earned.
    _starMeterCount = KRTUtil::KeepInRange(
        KEY_STARS_IN_METER, argReader.GetInt(KEY_STARS_IN_METER, StarsBeyondFullMeters(_starCountForNextPrizeBox)), 0,
        GetTotalStarCountForAllLevels());
}

int LumGameLogic::StarsBeyondFullMeters(int argStarsPerMeter) const {
    return argStarsPerMeter == 0 ? GetTotalStarCountForAllLevels() : GetTotalStarCountForAllLevels() % argStarsPerMeter;
}

}  // namespace Lumara
