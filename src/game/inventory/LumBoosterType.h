/*
 * Names the boosters and their categories, with a fixed list of the real ones and a test for the
 * two arrows.
 */
#pragma once

#include <array>

namespace Lumara {

/// The values are stored in saves.
enum class LumBoosterType {
    // Counting on from -1 gives HAMMER 0 and PRE_BOMB 7, so a new value belongs at the end, or
    // saved numbers change their meaning.
    NONE = -1,
    HAMMER,
    HORIZ_ARROW,
    VERT_ARROW,
    COLOR_MATCH,
    SHUFFLE,
    PRE_FLYER,
    PRE_ARROW,
    PRE_BOMB,
};

enum class LumBoosterCategory { IN_GAME, PRE_GAME };

// If this exceeded the entries listed below, the array's tail would be 0, which is HAMMER.
inline constexpr int NUM_BOOSTERS = 8;

inline constexpr std::array<LumBoosterType, NUM_BOOSTERS> ALL_BOOSTER_TYPES{
    LumBoosterType::HAMMER,  LumBoosterType::HORIZ_ARROW, LumBoosterType::VERT_ARROW, LumBoosterType::COLOR_MATCH,
    LumBoosterType::SHUFFLE, LumBoosterType::PRE_FLYER,   LumBoosterType::PRE_ARROW,  LumBoosterType::PRE_BOMB};

constexpr bool IsArrowBooster(LumBoosterType argType) {
    return argType == LumBoosterType::HORIZ_ARROW || argType == LumBoosterType::VERT_ARROW;
}

/// Where the coin refill popup was opened from.
enum class CoinRefillPopupEntryPoint { HeartRefill, BoosterRefill, CoinBalanceRefill };

}  // namespace Lumara
