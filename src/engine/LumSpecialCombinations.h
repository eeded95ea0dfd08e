#pragma once

#include "engine/LumEngineTypes.h"

namespace Lumara {

constexpr bool IsArrow(LumSpecialType argType) {
    return argType == LumSpecialType::Arrow_Horiz || argType == LumSpecialType::Arrow_Vert;
}

/// The code of two specials is the union of their flags, so their order does not matter.
constexpr int GetCombinationCode(LumSpecialType argA, LumSpecialType argB) {
    return static_cast<int>(argA) | static_cast<int>(argB);
}

/// The super special that two specials swapped together make, by the code of the pair. The game logic carries these
/// as its own (`LumGameLogic::bombRainbowSuperSpecialMatch`); they live here because the hint search needs them too.
struct LumSpecialCombinations {
    static constexpr int flyerFlyerSuperSpecialMatch = 1;
    static constexpr int horizArrowHorizArrowSuperSpecialMatch = 2;
    static constexpr int flyerHorizArrowSuperSpecialMatch = 3;
    static constexpr int vertArrowVertArrowSuperSpecialMatch = 4;
    static constexpr int flyerVertArrowSuperSpecialMatch = 5;
    static constexpr int horizArrowVertArrowSuperSpecialMatch = 6;
    static constexpr int bombBombSuperSpecialMatch = 8;
    static constexpr int bombFlyerSuperSpecialMatch = 9;
    static constexpr int horizArrowBombSuperSpecialMatch = 10;
    static constexpr int vertArrowBombSuperSpecialMatch = 12;
    static constexpr int rainbowRainbowSuperSpecialMatch = 16;
    static constexpr int flyerRainbowSuperSpecialMatch = 17;
    static constexpr int horizArrowRainbowSuperSpecialMatch = 18;
    static constexpr int vertArrowRainbowSuperSpecialMatch = 20;
    static constexpr int bombRainbowSuperSpecialMatch = 24;

    /// Invalid for every other code. A special with one of its own kind and a special alone have the same code.
    static constexpr LumSuperSpecialType GetSuperSpecialForSpecialCombination(LumSpecialType argA,
                                                                              LumSpecialType argB) {
        switch (GetCombinationCode(argA, argB)) {
            case flyerFlyerSuperSpecialMatch:
                return LumSuperSpecialType::FlyerFlyer;
            case horizArrowHorizArrowSuperSpecialMatch:
            case vertArrowVertArrowSuperSpecialMatch:
            case horizArrowVertArrowSuperSpecialMatch:
                return LumSuperSpecialType::ArrowArrow;
            case flyerHorizArrowSuperSpecialMatch:
            case flyerVertArrowSuperSpecialMatch:
                return LumSuperSpecialType::FlyerArrow;
            case bombBombSuperSpecialMatch:
                return LumSuperSpecialType::BombBomb;
            case bombFlyerSuperSpecialMatch:
                return LumSuperSpecialType::BombFlyer;
            case horizArrowBombSuperSpecialMatch:
            case vertArrowBombSuperSpecialMatch:
                return LumSuperSpecialType::ArrowBomb;
            case rainbowRainbowSuperSpecialMatch:
                return LumSuperSpecialType::RainbowRainbow;
            case flyerRainbowSuperSpecialMatch:
                return LumSuperSpecialType::FlyerRainbow;
            case horizArrowRainbowSuperSpecialMatch:
            case vertArrowRainbowSuperSpecialMatch:
                return LumSuperSpecialType::ArrowRainbow;
            case bombRainbowSuperSpecialMatch:
                return LumSuperSpecialType::BombRainbow;
            default:
                return LumSuperSpecialType::Invalid;
        }
    }
};

}  // namespace Lumara
