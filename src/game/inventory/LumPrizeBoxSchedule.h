#pragma once

#include <map>
#include <optional>
#include <vector>

#include "game/inventory/LumPrizeBoxData.h"
#include "platform/scene/DataAsset.h"

namespace Lumara {

/// A prize box placed by hand.
struct LumPrizeBoxDataEvent {
    void Fields(FieldVisitor& argField);
    int levelIndex() const { return levelNumber - 1; }

    int levelNumber = 1;
    bool visible = true;
    LumPrizeBoxData prizeBoxData;
};

/// The levels on which the saga map has a prize box: some placed by hand, then one every so many levels.
/// Nothing of it is saved, since the same tuning always gives the same schedule.
class LumPrizeBoxSchedule : public DataAsset {
public:
    static constexpr const char* START_LEVEL_INDEX_TUNING_DATA_KEY = "prize_box_schedule_start_level_index";
    static constexpr const char* LEVEL_RANGE_BETWEEN_PRIZE_BOXES_MIN_TUNING_DATA_KEY =
        "level_range_between_prize_boxes_min";
    static constexpr const char* LEVEL_RANGE_BETWEEN_PRIZE_BOXES_MAX_TUNING_DATA_KEY =
        "level_range_between_prize_boxes_max";

    void Fields(FieldVisitor& argField) override;
    void LoadFirebaseRemoteConfigData();

    bool IsPrizeBoxAtLevelIndex(int argLevelIndex);
    bool IsPrizeBoxVisibleAtLevelIndex(int argLevelIndex) const;
    /// A box that was not placed by hand is drawn anew on every call.
    std::optional<LumPrizeBoxData> GetPrizeBoxAtLevelIndex(int argLevelIndex);

    int startLevelIndex = 34;
    /// The least and the greatest gap.
    Vector2Int levelRangeBetweenPrizeBoxes{15, 20};
    int generationSeed = 1;
    std::vector<LumPrizeBoxDataEvent> explicitPrizeBoxSchedule;

private:
    int highestScheduledIndex() const;
    void GenerateScheduleUpToLevelIndex(int argLevelIndex);

    std::map<int, std::optional<LumPrizeBoxData>> prizeBoxScheduleTable;
};

}  // namespace Lumara
