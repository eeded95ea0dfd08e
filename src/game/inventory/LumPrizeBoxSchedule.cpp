/*
 * Decides which level indexes carry a prize box and what is in it. A table is filled on demand,
 * first with the boxes placed by hand and then with generated positions, whose empty value means
 * that the contents are drawn when asked for. Filled entries are never recomputed, so remote
 * tuning has to be loaded before the first query to affect them all.
 */
#include "game/inventory/LumPrizeBoxSchedule.h"

#include "game/app/LumFirebaseRemoteConfig.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Random.h"

namespace Lumara {

REGISTER_ASSET(LumPrizeBoxSchedule);

namespace {

constexpr int LEVELS_SCHEDULED_AHEAD = 500;
constexpr int MAX_REMOTE_LEVEL = 99999;

}  // namespace

void LumPrizeBoxDataEvent::Fields(FieldVisitor& argField) {
    argField("levelNumber", levelNumber);
    argField("visible", visible);
    argField("prizeBoxData", prizeBoxData, Required);
}

void LumPrizeBoxSchedule::Fields(FieldVisitor& argField) {
    argField("startLevelIndex", startLevelIndex);
    argField("levelRangeBetweenPrizeBoxes", levelRangeBetweenPrizeBoxes);
    argField("generationSeed", generationSeed);
    argField("explicitPrizeBoxSchedule", explicitPrizeBoxSchedule);
}

void LumPrizeBoxSchedule::LoadFirebaseRemoteConfigData() {
    // Generated boxes must start after the last one placed by hand. If that is at level number 30,
    // its index is 29 and the tuned start may be no lower than 30.
    int lastExplicitIndex = 1;
    for (const LumPrizeBoxDataEvent& event : explicitPrizeBoxSchedule) {
        lastExplicitIndex = std::max(lastExplicitIndex, event.levelIndex());
    }
    LumFirebaseRemoteConfig& remote = LumFirebaseRemoteConfig::current();
    Vector2Int& gaps = levelRangeBetweenPrizeBoxes;
    remote.Tune(START_LEVEL_INDEX_TUNING_DATA_KEY, startLevelIndex, lastExplicitIndex + 1, MAX_REMOTE_LEVEL);
    remote.Tune(LEVEL_RANGE_BETWEEN_PRIZE_BOXES_MIN_TUNING_DATA_KEY, gaps.x, 1, MAX_REMOTE_LEVEL);
    // Tuned after the least gap, since the lower bound uses the value just set.
    remote.Tune(LEVEL_RANGE_BETWEEN_PRIZE_BOXES_MAX_TUNING_DATA_KEY, gaps.y, gaps.x + 1, MAX_REMOTE_LEVEL);
}

bool LumPrizeBoxSchedule::IsPrizeBoxAtLevelIndex(int argLevelIndex) {
    if (prizeBoxScheduleTable.empty()) {
        for (const LumPrizeBoxDataEvent& event : explicitPrizeBoxSchedule) {
            prizeBoxScheduleTable.emplace(event.levelIndex(), event.prizeBoxData);
        }
    }
    if (argLevelIndex >= startLevelIndex && argLevelIndex > highestScheduledIndex()) {
        // Generating well past the requested level spares the next 500 levels a new run.
        GenerateScheduleUpToLevelIndex(argLevelIndex + LEVELS_SCHEDULED_AHEAD);
    }
    return prizeBoxScheduleTable.contains(argLevelIndex);
}

// Says nothing about whether there is a box: any level without one placed by hand counts as
// visible.
bool LumPrizeBoxSchedule::IsPrizeBoxVisibleAtLevelIndex(int argLevelIndex) const {
    const auto event = std::ranges::find(explicitPrizeBoxSchedule, argLevelIndex, &LumPrizeBoxDataEvent::levelIndex);
    return event == explicitPrizeBoxSchedule.end() || event->visible;
}

std::optional<LumPrizeBoxData> LumPrizeBoxSchedule::GetPrizeBoxAtLevelIndex(int argLevelIndex) {
    if (!IsPrizeBoxAtLevelIndex(argLevelIndex)) {
        return std::nullopt;
    }
    const std::optional<LumPrizeBoxData>& placed = prizeBoxScheduleTable.at(argLevelIndex);
    return placed ? placed : LumPrizeBoxData::GeneratePrizeBoxDataForMapBox();
}

int LumPrizeBoxSchedule::highestScheduledIndex() const {
    return prizeBoxScheduleTable.empty() ? -1 : prizeBoxScheduleTable.rbegin()->first;
}

// Continues from the highest entry until one lies at or beyond the requested index, so the table
// then covers it. From an empty table and a start of 34, the first step is 35 from -1, before any
// adjustment for challenge levels.
void LumPrizeBoxSchedule::GenerateScheduleUpToLevelIndex(int argLevelIndex) {
    const Vector2Int gaps = levelRangeBetweenPrizeBoxes;
    for (int index = highestScheduledIndex(); index < argLevelIndex;) {
        int step =
            index < startLevelIndex ? startLevelIndex - index : Random(index + generationSeed).Next(gaps.x, gaps.y + 1);
        if (LumGameLogic::IsChallengeLevel(index)) {
            step += step == gaps.y ? -1 : 1;
        }
        // A step of at least 1 keeps the loop moving forward.
        index += std::max(step, 1);
        prizeBoxScheduleTable.emplace(index, std::nullopt);
    }
}

}  // namespace Lumara
