#pragma once

#include "platform/base/EnumNames.h"

namespace Lumara {

/// What a tutorial level teaches. The ranges carry meaning: specials from 10, boosters from 20, obstacles from 30; a
/// variant of an obstacle may stand 100 past it.
enum class InstructionPromptType {
    None = 0,
    Match = 1,
    Arrow = 10,
    Bomb = 11,
    Flyer = 12,
    Rainbow = 13,
    Hammer = 20,
    RowBreaker = 21,
    ColumnBreaker = 22,
    ColorMatcher = 23,
    Shuffle = 24,
    Box = 30,
    Box_Tinted = 31,
    LargeBox = 32,
    LargeBox_Tinted = 33,
    Grass = 34,
    Grass_Tinted = 35,
    Vine = 36,
    TallVine = 37,
    Bottle = 38,
    Bottle_Tinted = 39,
    Bottle_Arrow = 40,
    Bottle_Bomb = 41,
    Bottle_Bomb_Tinted = 141,
    Bottle_Flyer = 42,
    Bottle_ColorMatcher = 43,
    LargeBottle = 44,
    LargeBottle_Tinted = 45,
    Cover = 46,
    Cover_Tinted = 47,
    LargeCover = 48,
    LargeCover_Tinted = 49,
    Coin = 50,
    Coin_Arrow = 51,
    Coin_Bomb = 52,
    Coin_Flyer = 53,
    Coin_ColorMatcher = 54,
    Coin_Mystery = 55,
    Wall = 56,
    LargeWall = 57,
    Wall_Arrow = 58,
    LockAndKey = 59,
    TallBar = 60,
    WideBar = 61,
    CrystalBall = 62,
    CardBox = 63,
    WoodChest = 64,
    IronChest_Open = 65,
    IronChest_Closed = 165,
    LargeChest = 66,
    BombBox = 67,
    GoodBox = 68,
    BadBox = 69,
    MysteryBox = 70,
    DragonEgg = 71,
    Stone_Arrow = 72,
    LargeGeode = 73,
    Amber_Arrow = 74,
    Amber_Bomb = 75,
    Amber_Flyer = 76,
    Cover_Flyer = 80,
    Mini_Card_Pack = 81,
    Spawning_Machine = 82,
    Castle_Gate = 83,
};

/// Where the enum table looks for the types: a type added past it widens it.
constexpr platform::EnumValueSpan EnumValuesOf(InstructionPromptType) {
    return {.lowest = 0, .highest = static_cast<long long>(InstructionPromptType::IronChest_Closed)};
}

}  // namespace Lumara
