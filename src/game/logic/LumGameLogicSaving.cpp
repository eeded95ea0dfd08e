#include <set>
#include <tuple>

#include "core/util/KRTUtilText.h"
#include "engine/objects/LumObjectBase.h"
#include "engine/records/ILumSerializable.h"
#include "engine/records/LumLevelSagaData.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Crypto.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Range.h"
#include "platform/base/Strings.h"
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
constexpr std::string_view KEY_UNSENT_LEVEL_WON_EVENTS = "UnsentLevelWonEvents";
/// For saves from before the star meter.
constexpr int LEGACY_STARS_FOR_PRIZE_BOX = 50;

static_assert(LumGameLogic::MAX_LEVEL_INDEX == LumLevelSagaData::MOST_LEVEL_INDEX);
/// A level's text is a few KB.
constexpr size_t MOST_LEVEL_TEXT_BYTES = 1 << 20;
static_assert(LumGameLogic::MAX_MOVE_COUNT == LumEngineConstants::MOST_MOVE_COUNT);

/// What a loaded number may be, for Ranges::KeepInRange.
struct Range {
    int lowest = INT32_MIN;
    int highest = INT32_MAX;
};
constexpr Range COUNT{.lowest = 0, .highest = Ranges::MOST_COUNT};
/// A level played for a month, which no player nears: the clock of a level runs only while it is in front.
constexpr float MOST_SECONDS_OF_A_LEVEL = 30 * 24 * 60 * 60;
/// A continue gives no more moves than a level may start with.
constexpr Range MOVES{.lowest = 0, .highest = LumGameLogic::MAX_MOVE_COUNT};

/// Writes each value that it is shown.
struct Saving {
    void operator()(std::string_view argKey, bool argValue, bool) const { writer.SetBool(argKey, argValue); }
    void operator()(std::string_view argKey, int argValue, int, Range = {}) const { writer.SetInt(argKey, argValue); }
    void operator()(std::string_view argKey, float argValue, float) const { writer.SetFloat(argKey, argValue); }
    void operator()(std::string_view argKey, const std::string& argValue, size_t) const {
        writer.SetString(argKey, argValue);
    }

    KRTIStorageWriter& writer;
};

/// Reads each value that it is shown, given its default.
struct Loading {
    void operator()(std::string_view argKey, bool& argValue, bool argDefault) const {
        argValue = reader.GetBool(argKey, argDefault);
    }
    void operator()(std::string_view argKey, int& argValue, int argDefault, Range argRange = {}) const {
        argValue = reader.GetInt(argKey, argDefault, argRange.lowest, argRange.highest);
    }
    /// The only one is the time that the level in play has been played.
    void operator()(std::string_view argKey, float& argValue, float argDefault) const {
        argValue = reader.GetFloat(argKey, argDefault, 0.f, MOST_SECONDS_OF_A_LEVEL);
    }
    void operator()(std::string_view argKey, std::string& argValue, size_t argMostBytes) const {
        argValue = reader.GetText(argKey, "", argMostBytes);
    }

    KRTIStorageReader& reader;
};

/// The size of the board of a level text, or nothing when it does not read.
std::optional<Vector2Int> SizeOfLevel(const std::string& argLevelText) {
    try {
        LumLevelState level;
        level.LoadData(Json::Parse(argLevelText));
        return Vector2Int(level.width(), level.height());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// What keeps a level in play from standing: a size that is not that of the level it was dealt from, a goal for no
/// kind of piece, which could never be met, or a piece off the board or where another of its layer stands.
/// The reading of a level text passes over pieces it cannot place, as a level file may hold them; in the level in play
/// that would leave a board other than the one saved, which may never be won.
std::optional<std::string> FaultOfPieces(const Json& argText) {
    const Json& pieces = argText.Get("LEVEL_OBJECTS");
    if (!pieces.isArray()) {
        return "its pieces are not a list";
    }
    for (const Json& piece : pieces.AsArray()) {
        if (LumObjectBase::GetObjectDefinitionKeyFromDictionary(piece) < 0) {
            return Format("a piece names no kind: {0}", Strings::Excerpt(piece.ToString()));
        }
    }
    return std::nullopt;
}

std::optional<std::string> FaultOfLevelInPlay(const LumLevelState& argLevel, std::optional<Vector2Int> argDealtSize) {
    if (argDealtSize && *argDealtSize != Vector2Int(argLevel.width(), argLevel.height())) {
        return Format("its board is {0} by {1} cells, and its level's {2} by {3}", argLevel.width(), argLevel.height(),
                      argDealtSize->x, argDealtSize->y);
    }
    for (const LumLevelGoal& goal : argLevel.levelGoals) {
        if (goal.objectToClearDefinitionKey < 0) {
            return Format("a goal names no kind of piece: {0}", goal.objectToClearDefinitionKey);
        }
    }
    std::set<std::tuple<int, int, LumLevelLayer>> taken;
    for (const LumObjectPtr& object : argLevel.levelObjects()) {
        for (const Vector2Int cell : LumLevelState::GetObjectPositions(*object)) {
            if (!argLevel.IsPositionBoundsValid(cell)) {
                return Format("a piece of kind {0} lies off the board, at {1}, {2}", object->definition()->uniqueKey,
                              object->position().x, object->position().y);
            }
            if (!taken.emplace(cell.x, cell.y, object->definition()->layer).second) {
                return Format("a piece of kind {0} stands where another of its layer does, at {1}, {2}",
                              object->definition()->uniqueKey, cell.x, cell.y);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

template <typename Storage>
void LumGameLogic::TransferProgress(Storage&& argTransfer) {
    argTransfer("GameInProgress", _isGameInProgress, false);
    argTransfer("DynamicDifficultyEnabled", _dynamicDifficultyEnabled, true);
    argTransfer(KEY_LEVEL_INDEX, _currentLevelIndex, 0);
    argTransfer(KEY_HIGHEST_LEVEL_INDEX, highestUnlockedLevelIndex, 0);
    argTransfer("OriginalLevelData", _originalLevelData, MOST_LEVEL_TEXT_BYTES);
    argTransfer("CurrentAttemptId", _currentAttemptID, Ranges::MOST_NAME_BYTES);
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
    argTransfer("RVRewardMoves", _rvRewardMoves, _rvRewardMoves, MOVES);
    argTransfer("RVRewardDetails", _rvRewardDetails, MOST_RV_REWARD_DETAILS_BYTES);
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
    SaveUnsentLevelWonEvents(argWriter);
}

void LumGameLogic::LoadMyData(KRTIStorageReader& argReader) {
    const std::string levelText = argReader.GetString(KEY_CURRENT_LEVEL_STATE, "");
    screenController()->LoadMyData(argReader);
    _score = {};
    _scoreBeforeGameWonCascade.reset();
    _score.LoadMyData(argReader);
    _levelSagaData.LoadMyData(argReader);
    _gameplayActionHistoryInfo.LoadMyData(argReader);
    TransferProgress(Loading{argReader});
    KeepLevelsInReach();
    // Read once the level that it was dealt from is known, since it is checked against that.
    const bool hasLevel = LoadSavedLevel(levelText);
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
            // A number that names no booster is left out.
            if (const auto type = static_cast<LumBoosterType>(number); std::ranges::count(ALL_BOOSTER_TYPES, type)) {
                pendingPreLevelBoosters.insert(type);
            }
        }
    }
    shouldShowNewFeaturePopup = argReader.GetBool(KEY_SHOULD_SHOW_NEW_FEATURE_POPUP, shouldShowNewFeaturePopup);
    LumInventoryManager::instance()->LoadMyData(argReader);
    previousBoosterClaimLevel = argReader.GetInt(KEY_PREVIOUS_BOOSTER_CLAIM_LEVEL, -1, -1, MAX_LEVEL_INDEX);
    LoadStarMeter(argReader);
    LoadDuePrizeBoxes(argReader);
    LoadUnsentLevelWonEvents(argReader);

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
    if (argLevelText.empty()) {
        return false;
    }
    const std::optional<Vector2Int> dealtSize = SizeOfLevel(_originalLevelData);
    auto level = std::make_shared<LumLevelState>();
    std::optional<std::string> fault;
    {
        Ranges::RangeReport report("The level in play");
        try {
            const Json text = Json::Parse(argLevelText);
            fault = FaultOfPieces(text);
            if (!fault) {
                level->LoadData(text);
                fault = FaultOfLevelInPlay(*level, dealtSize);
            }
        } catch (const std::exception& exception) {
            fault = exception.what();
        }
        if (fault) {
            report.Discard();
        }
    }
    if (fault) {
        // As if no level was in play: the map shows, and the level is dealt afresh from its file when played.
        Log::Warning(Format("The level in play cannot stand ({0}): it is set aside, and the level starts afresh",
                            Strings::Excerpt(*fault)));
        return false;
    }
    _currentLevelState = std::move(level);
    _currentLevelState->RemoveAllDestroyedObjects();
    _currentLevelState->ResetAllDetachedObjects();
    return !_currentLevelState->levelGoals.empty();
}

void LumGameLogic::KeepLevelsInReach() {
    // The records are the fuller account: a won level stays won, and the one after it open.
    Ranges::RangeReport report("The save");
    const int pastLastWon = std::min(_levelSagaData.GetLastWonLevel() + 1, MAX_LEVEL_INDEX);
    highestUnlockedLevelIndex =
        Ranges::KeepInRange(KEY_HIGHEST_LEVEL_INDEX, highestUnlockedLevelIndex, pastLastWon, MAX_LEVEL_INDEX);
    _currentLevelIndex = Ranges::KeepInRange(KEY_LEVEL_INDEX, _currentLevelIndex, 0, highestUnlockedLevelIndex);
}

void LumGameLogic::LoadStarMeter(KRTIStorageReader& argReader) {
    using Scoring = LumScoringParameters;
    const int starsNeeded =
        argReader.HasKey(KEY_LEVEL_INDEX) ? LEGACY_STARS_FOR_PRIZE_BOX : lumScoringParameters->starCountPerPrizeBox;
    _starCountForNextPrizeBox =
        argReader.GetInt(KEY_STAR_COUNT_FOR_NEXT_PRIZE_BOX, starsNeeded, Scoring::FEWEST_STARS_PER_PRIZE_BOX,
                         Scoring::MOST_STARS_PER_PRIZE_BOX);
    // The meter holds only stars that were earned.
    SetStarMeterCount(argReader.GetInt(KEY_STARS_IN_METER, StarsBeyondFullMeters(_starCountForNextPrizeBox), 0,
                                       GetTotalStarCountForAllLevels()));
}

int LumGameLogic::StarsBeyondFullMeters(int argStarsPerMeter) const {
    return argStarsPerMeter == 0 ? GetTotalStarCountForAllLevels() : GetTotalStarCountForAllLevels() % argStarsPerMeter;
}

namespace {

/// The wins sent since the save that keeps them, one MD5 of a kept event a line. A kill or a power cut after they are
/// sent and before the next save drops them from the save finds them here, and they are not sent again. Added to in the
/// frame they are sent, once the services hold them on the disk, and on the disk itself before the frame goes on: so
/// after a power cut a win noted here is one the services still hold. The next load that finds none of them in the
/// save deletes it.
std::string SentLevelWonEventsPath() {
    return Paths::Join(Paths::persistentDataPath(), "SentLevelWonEvents.txt");
}

/// What the note says; nothing when it is missing, as it is through a folder that the data folder's door refuses (where
/// the save is missing too). One that stands there but cannot be read is said, once, and is not `readable`: any win
/// of the save may be one that it names.
struct SentLevelWonEvents {
    bool there = false;
    bool readable = true;
    std::vector<std::string> wins;
};

SentLevelWonEvents ReadSentLevelWonEvents() {
    const std::string path = SentLevelWonEventsPath();
    std::string why;
    if (const Files::Kind kind = Files::KindOf(path); kind == Files::Kind::Missing) {
        return {};
    } else if (kind != Files::Kind::File) {
        why = Format("it is {0}", Files::Describe(kind));
    } else {
        try {
            return {.there = true, .wins = Strings::Split(Files::Read(path), '\n')};
        } catch (const FileError& failure) {
            if (failure.IsMissing()) {
                return {};
            }
            why = failure.code().message();
        }
    }
    Log::Warning(
        Format("{0} cannot be read ({1}): no win that the save keeps is reported, and the save keeps them "
               "until a start can read it",
               path, why));
    return {.there = true, .readable = false};
}

}  // namespace

// A win's event waits in the save until the services take it, so that a game ended before then reports the win once.
void LumGameLogic::SaveUnsentLevelWonEvents(KRTIStorageWriter& argWriter) const {
    JsonArray events;
    for (const std::string& event : _unsentLevelWonEvents) {
        events.push_back(Json::Parse(event));
    }
    for (const std::string& event : _levelWonEventsInDoubt) {
        events.push_back(Json::Parse(event));
    }
    argWriter.SetString(KEY_UNSENT_LEVEL_WON_EVENTS, Json(std::move(events)).ToTypedString());
}

void LumGameLogic::LoadUnsentLevelWonEvents(KRTIStorageReader& argReader) {
    _unsentLevelWonEvents.clear();
    _levelWonEventsInDoubt.clear();
    const std::optional<Json> events = Json::TryParse(argReader.GetString(KEY_UNSENT_LEVEL_WON_EVENTS, "[]"));
    if (!events || !events->isArray()) {
        Log::Warning("The save's unsent wins cannot be read, and are not reported");
        return;
    }
    const SentLevelWonEvents sent = ReadSentLevelWonEvents();
    _sentLevelWonNoteUnreadable = !sent.readable;
    bool anySent = false;
    for (const Json& event : events->AsArray()) {
        if (std::string text = event.ToTypedString(); !LumAnalyticsEvents::KeptLevelEvent::FromJson(event)) {
            Log::Warning("An unsent win of the save cannot be read, and is not reported");
        } else if (!sent.readable) {
            _levelWonEventsInDoubt.push_back(std::move(text));
        } else if (std::ranges::count(sent.wins, Crypto::ToHex(Crypto::Md5(text)))) {
            anySent = true;
        } else {
            _unsentLevelWonEvents.push_back(std::move(text));
        }
    }
    if (sent.there && sent.readable && !anySent) {
        // A save since has dropped them.
        Log::Guarded([] { Files::Delete(SentLevelWonEventsPath()); });
    }
}

void LumGameLogic::SendUnsentLevelWonEvents() {
    // What is sent could not be noted, and would be sent again after a kill: the wins of this run wait with the
    // others, in the save, for a start that can read the note.
    if (_sentLevelWonNoteUnreadable) {
        return;
    }
    std::string sent;
    // One that the services refuse, as a table on a full disk does, stays unsent: the next save keeps it, and the next
    // start tries again.
    std::erase_if(_unsentLevelWonEvents, [&](const std::string& event) {
        auto kept = LumAnalyticsEvents::KeptLevelEvent::FromJson(Json::Parse(event));
        if (kept && !KRTAnalyticsManager::instance()->LogEvent(
                        std::make_shared<LumAnalyticsEvents::KeptLevelEvent>(std::move(*kept)))) {
            return false;
        }
        sent += Crypto::ToHex(Crypto::Md5(event)) + '\n';
        return true;
    });
    if (sent.empty()) {
        return;
    }
    // The wins themselves are in the save already, and the next save drops their events: rather than a save of its own
    // here, where much else comes up, what was sent is noted. The services have the events on the disk by now, and the
    // note follows them there, so that a power cut never leaves it naming a win they lost.
    Log::Guarded([&] { Files::Append(SentLevelWonEventsPath(), sent, Files::Durability::Synced); });
}

}  // namespace Lumara
