#pragma once

#include "game/inventory/LumBoosterType.h"

namespace Lumara {

/// What each booster is called in reports.
struct LumBoosterColumns {
    LumBoosterType type;
    const char* name;
    const char* inventory;
    const char* used;
    const char* claimed;
};

inline constexpr LumBoosterColumns BOOSTER_COLUMNS[] = {
    {LumBoosterType::HAMMER, "Hammer", "inv_hammer", "parameter_hammer_used", "parameter_hammer_claimed"},
    {LumBoosterType::HORIZ_ARROW, "RowBreaker", "inv_row_breaker", "parameter_row_breaker_used",
     "parameter_row_breaker_claimed"},
    {LumBoosterType::VERT_ARROW, "ColumnBreaker", "inv_column_breaker", "parameter_column_breaker_used",
     "parameter_column_breaker_claimed"},
    {LumBoosterType::COLOR_MATCH, "ColorMatcher", "inv_color_matcher", "parameter_color_matcher_used",
     "parameter_color_matcher_claimed"},
    {LumBoosterType::SHUFFLE, "Shuffle", "inv_shuffle", "parameter_shuffle_used", "parameter_shuffle_claimed"},
    {LumBoosterType::PRE_FLYER, "PreLevelFlyer", "inv_pre_level_flyer", "parameter_pre_level_flyer_used",
     "parameter_pre_level_flyer_claimed"},
    {LumBoosterType::PRE_ARROW, "PreLevelArrow", "inv_pre_level_arrow", "parameter_pre_level_arrow_used",
     "parameter_pre_level_arrow_claimed"},
    {LumBoosterType::PRE_BOMB, "PreLevelBomb", "inv_pre_level_bomb", "parameter_pre_level_bomb_used",
     "parameter_pre_level_bomb_claimed"},
};

struct LumUnlimitedBoosterColumns {
    LumBoosterType type;
    const char* duration;
    const char* timeLeft;
};

inline constexpr LumUnlimitedBoosterColumns UNLIMITED_BOOSTER_COLUMNS[] = {
    {LumBoosterType::PRE_FLYER, "parameter_unlimited_pre_level_flyer_duration",
     "parameter_unlimited_pre_level_flyer_time_left"},
    {LumBoosterType::PRE_ARROW, "parameter_unlimited_pre_level_arrow_duration",
     "parameter_unlimited_pre_level_arrow_time_left"},
    {LumBoosterType::PRE_BOMB, "parameter_unlimited_pre_level_bomb_duration",
     "parameter_unlimited_pre_level_bomb_time_left"},
};

}  // namespace Lumara
