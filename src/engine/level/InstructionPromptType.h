#pragma once

namespace Lumara {

/// What a tutorial level teaches. The ranges carry meaning: specials from 10, boosters from 20, obstacles from 30.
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

/// Whether the game has a lesson of the type, or knows it as none.
constexpr bool IsKnownPromptType(InstructionPromptType argType) {
    switch (argType) {
        case InstructionPromptType::None:
        case InstructionPromptType::Match:
        case InstructionPromptType::Arrow:
        case InstructionPromptType::Bomb:
        case InstructionPromptType::Flyer:
        case InstructionPromptType::Rainbow:
        case InstructionPromptType::Hammer:
        case InstructionPromptType::RowBreaker:
        case InstructionPromptType::ColumnBreaker:
        case InstructionPromptType::ColorMatcher:
        case InstructionPromptType::Shuffle:
        case InstructionPromptType::Box:
        case InstructionPromptType::Box_Tinted:
        case InstructionPromptType::LargeBox:
        case InstructionPromptType::LargeBox_Tinted:
        case InstructionPromptType::Grass:
        case InstructionPromptType::Grass_Tinted:
        case InstructionPromptType::Vine:
        case InstructionPromptType::TallVine:
        case InstructionPromptType::Bottle:
        case InstructionPromptType::Bottle_Tinted:
        case InstructionPromptType::Bottle_Arrow:
        case InstructionPromptType::Bottle_Bomb:
        case InstructionPromptType::Bottle_Bomb_Tinted:
        case InstructionPromptType::Bottle_Flyer:
        case InstructionPromptType::Bottle_ColorMatcher:
        case InstructionPromptType::LargeBottle:
        case InstructionPromptType::LargeBottle_Tinted:
        case InstructionPromptType::Cover:
        case InstructionPromptType::Cover_Tinted:
        case InstructionPromptType::LargeCover:
        case InstructionPromptType::LargeCover_Tinted:
        case InstructionPromptType::Coin:
        case InstructionPromptType::Coin_Arrow:
        case InstructionPromptType::Coin_Bomb:
        case InstructionPromptType::Coin_Flyer:
        case InstructionPromptType::Coin_ColorMatcher:
        case InstructionPromptType::Coin_Mystery:
        case InstructionPromptType::Wall:
        case InstructionPromptType::LargeWall:
        case InstructionPromptType::Wall_Arrow:
        case InstructionPromptType::LockAndKey:
        case InstructionPromptType::TallBar:
        case InstructionPromptType::WideBar:
        case InstructionPromptType::CrystalBall:
        case InstructionPromptType::CardBox:
        case InstructionPromptType::WoodChest:
        case InstructionPromptType::IronChest_Open:
        case InstructionPromptType::IronChest_Closed:
        case InstructionPromptType::LargeChest:
        case InstructionPromptType::BombBox:
        case InstructionPromptType::GoodBox:
        case InstructionPromptType::BadBox:
        case InstructionPromptType::MysteryBox:
        case InstructionPromptType::DragonEgg:
        case InstructionPromptType::Stone_Arrow:
        case InstructionPromptType::LargeGeode:
        case InstructionPromptType::Amber_Arrow:
        case InstructionPromptType::Amber_Bomb:
        case InstructionPromptType::Amber_Flyer:
        case InstructionPromptType::Cover_Flyer:
        case InstructionPromptType::Mini_Card_Pack:
        case InstructionPromptType::Spawning_Machine:
        case InstructionPromptType::Castle_Gate:
            return true;
    }
    return false;
}

}  // namespace Lumara
