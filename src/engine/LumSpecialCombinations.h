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

constexpr LumSuperSpecialType GetSuperSpecialForSpecialCombination(LumSpecialType argA, LumSpecialType argB) {
    using enum LumSpecialType;
    switch (GetCombinationCode(argA, argB)) {
        case GetCombinationCode(Flyer, Flyer):
            return LumSuperSpecialType::FlyerFlyer;
        case GetCombinationCode(Arrow_Horiz, Arrow_Horiz):
        case GetCombinationCode(Arrow_Vert, Arrow_Vert):
        case GetCombinationCode(Arrow_Horiz, Arrow_Vert):
            return LumSuperSpecialType::ArrowArrow;
        case GetCombinationCode(Flyer, Arrow_Horiz):
        case GetCombinationCode(Flyer, Arrow_Vert):
            return LumSuperSpecialType::FlyerArrow;
        case GetCombinationCode(Bomb, Bomb):
            return LumSuperSpecialType::BombBomb;
        case GetCombinationCode(Bomb, Flyer):
            return LumSuperSpecialType::BombFlyer;
        case GetCombinationCode(Arrow_Horiz, Bomb):
        case GetCombinationCode(Arrow_Vert, Bomb):
            return LumSuperSpecialType::ArrowBomb;
        case GetCombinationCode(Rainbow, Rainbow):
            return LumSuperSpecialType::RainbowRainbow;
        case GetCombinationCode(Flyer, Rainbow):
            return LumSuperSpecialType::FlyerRainbow;
        case GetCombinationCode(Arrow_Horiz, Rainbow):
        case GetCombinationCode(Arrow_Vert, Rainbow):
            return LumSuperSpecialType::ArrowRainbow;
        case GetCombinationCode(Bomb, Rainbow):
            return LumSuperSpecialType::BombRainbow;
        default:
            return LumSuperSpecialType::Invalid;
    }
}

}  // namespace Lumara
