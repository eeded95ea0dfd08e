/*
 * Holds the game logic's pairing of specials to a table of pairs, codes and results. The table
 * pass checks that a code is the bitwise OR of its pair and that swapping the two specials changes
 * nothing, and it marks the code in an array. The sweep over all codes then reads those marks, so
 * it has to come after the table pass.
 */
#include <gtest/gtest.h>

#include <bit>

#include "game/logic/LumGameLogic.h"

namespace {

using namespace Lumara;
using enum LumSpecialType;
using Super = LumSuperSpecialType;

// The game logic's codes of two specials, each the union of their flags, and the super special it makes; every other
// code makes none.
TEST(SuperSpecialCodes, EachNamedCodeIsItsPairAndMakesItsSuperSpecial) {
    // A pair of one kind has the code of its single flag, since a flag OR itself is that flag.
    const struct {
        int code;
        LumSpecialType a, b;
        Super made;
    } codes[] = {
        {LumGameLogic::flyerFlyerSuperSpecialMatch, Flyer, Flyer, Super::FlyerFlyer},
        {LumGameLogic::horizArrowHorizArrowSuperSpecialMatch, Arrow_Horiz, Arrow_Horiz, Super::ArrowArrow},
        {LumGameLogic::flyerHorizArrowSuperSpecialMatch, Flyer, Arrow_Horiz, Super::FlyerArrow},
        {LumGameLogic::vertArrowVertArrowSuperSpecialMatch, Arrow_Vert, Arrow_Vert, Super::ArrowArrow},
        {LumGameLogic::flyerVertArrowSuperSpecialMatch, Flyer, Arrow_Vert, Super::FlyerArrow},
        {LumGameLogic::horizArrowVertArrowSuperSpecialMatch, Arrow_Horiz, Arrow_Vert, Super::ArrowArrow},
        {LumGameLogic::bombBombSuperSpecialMatch, Bomb, Bomb, Super::BombBomb},
        {LumGameLogic::bombFlyerSuperSpecialMatch, Bomb, Flyer, Super::BombFlyer},
        {LumGameLogic::horizArrowBombSuperSpecialMatch, Arrow_Horiz, Bomb, Super::ArrowBomb},
        {LumGameLogic::vertArrowBombSuperSpecialMatch, Arrow_Vert, Bomb, Super::ArrowBomb},
        {LumGameLogic::rainbowRainbowSuperSpecialMatch, Rainbow, Rainbow, Super::RainbowRainbow},
        {LumGameLogic::flyerRainbowSuperSpecialMatch, Flyer, Rainbow, Super::FlyerRainbow},
        {LumGameLogic::horizArrowRainbowSuperSpecialMatch, Arrow_Horiz, Rainbow, Super::ArrowRainbow},
        {LumGameLogic::vertArrowRainbowSuperSpecialMatch, Arrow_Vert, Rainbow, Super::ArrowRainbow},
        {LumGameLogic::bombRainbowSuperSpecialMatch, Bomb, Rainbow, Super::BombRainbow},
    };
    // Indexed by code, so 32 entries cover the combinations of five flags; a sixth flag would need
    // a larger array and a longer sweep.
    bool named[32] = {};
    for (const auto& each : codes) {
        EXPECT_EQ(each.code, static_cast<int>(each.a) | static_cast<int>(each.b)) << each.code;
        EXPECT_EQ(LumGameLogic::GetSuperSpecialForSpecialCombination(each.a, each.b), each.made) << each.code;
        EXPECT_EQ(LumGameLogic::GetSuperSpecialForSpecialCombination(each.b, each.a), each.made) << each.code;
        named[each.code] = true;
    }
    // Any pair of flags, as a pair of two kinds (one may be none), makes a super special exactly when its code is
    // named.
    for (int code = 0; code < 32; ++code) {
        // code & -code keeps the lowest set bit: 12 (01100) splits into 4 and 8, while 8 splits
        // into 8 and 0.
        const auto low = static_cast<LumSpecialType>(code & -code);
        const auto rest = static_cast<LumSpecialType>(code & ~(code & -code));
        // Codes of three or more bits, such as 7, are left out, because rest would then hold two
        // flags and be no single kind.
        if (std::popcount(static_cast<unsigned>(code)) <= 2) {
            EXPECT_EQ(LumGameLogic::GetSuperSpecialForSpecialCombination(low, rest) != Super::Invalid, named[code])
                << code;
        }
    }
}

}  // namespace
