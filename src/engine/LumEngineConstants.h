#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <utility>

/// Board defaults, and the keys of the objects that rules single out.
namespace Lumara::LumEngineConstants {

inline constexpr int DEFAULT_LEVEL_WIDTH = 9;
inline constexpr int DEFAULT_LEVEL_HEIGHT = 11;
inline constexpr int DEFAULT_NUM_GEM_COLORS = 5;
inline constexpr int MIN_NUM_GEM_COLORS = 3;
inline constexpr int DEFAULT_START_MOVE_COUNT = 50;
/// The most moves that a level starts with, whatever eases it, and so the most it can have left.
inline constexpr int MOST_MOVE_COUNT = 99;
/// A level that starts with no move can never be played.
inline constexpr int FEWEST_START_MOVE_COUNT = 1;
inline constexpr int DEFAULT_RANDOM_GEM_CLEAR_COUNT = 25;
inline constexpr int HOPPER_ROW_Y = -1;

inline constexpr std::array SPECIALS_KEYS{50, 51, 52, 53, 54};
inline constexpr int STANDARD_CARD_BOX_X_KEY = 500;
inline constexpr int TINTED_CARD_BOX_X_KEY = 511;
inline constexpr std::array STANDARD_CARD_BOX_KEYS{501, 502, 503, 504, 505, 506, 507, 508, 509};
inline constexpr std::array TINTED_CARD_BOX_KEYS{512, 513, 514, 515, 516, 517, 518, 519, 520};
inline constexpr int IRON_CHEST_OPEN_KEY = 571;
inline constexpr int IRON_CHEST_CLOSED_KEY = 572;
inline constexpr std::array SMALL_CHEST_KEYS{551, 552, 553};
inline constexpr std::array LARGE_CHEST_KEYS{561, 562, 563, 564, 565};
inline constexpr int BAD_BOX_KEY = 851;
inline constexpr int GOOD_BOX_KEY = 852;
inline constexpr int MYSTERY_BOX_KEY = 853;
inline constexpr std::array SURPRISE_BOX_KEYS{BAD_BOX_KEY, GOOD_BOX_KEY, MYSTERY_BOX_KEY};
inline constexpr int EDGE_BLOCKING_DRAWBAR_KEY = 5001;
inline constexpr int MINI_CARD_PACK_KEY = 1060;
inline constexpr std::array SPAWNING_MACHINE_KEYS{1070, 1071, 1072, 1073, 1074, 1075, 1076};
inline constexpr int CASTLE_GATE_KEY = 1090;

/// Each standard obstacle with its tinted twin. Reference data for level tools; no rule reads it.
inline constexpr std::array<std::pair<int, int>, 45> OBSTACLE_PAIR_TINT_DATA{{
    {101, 111}, {102, 112}, {103, 113}, {121, 131}, {122, 132}, {123, 133}, {201, 211}, {202, 212}, {203, 213},
    {251, 261}, {252, 262}, {253, 263}, {281, 271}, {282, 272}, {283, 273}, {301, 311}, {302, 312}, {303, 313},
    {500, 511}, {501, 512}, {502, 513}, {503, 514}, {504, 515}, {505, 516}, {506, 517}, {507, 518}, {508, 519},
    {509, 520}, {601, 611}, {602, 612}, {603, 613}, {604, 614}, {605, 615}, {701, 761}, {702, 762}, {703, 763},
    {711, 771}, {712, 772}, {713, 773}, {721, 781}, {722, 782}, {723, 783}, {725, 785}, {726, 786}, {727, 787},
}};

constexpr bool IsKeyIn(int argKey, std::span<const int> argKeys) {
    return std::ranges::find(argKeys, argKey) != argKeys.end();
}

constexpr bool IsCardBoxXKey(int argKey) {
    return argKey == STANDARD_CARD_BOX_X_KEY || argKey == TINTED_CARD_BOX_X_KEY;
}

}  // namespace Lumara::LumEngineConstants
