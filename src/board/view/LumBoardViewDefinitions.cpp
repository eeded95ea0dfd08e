/*
 * Reads the authored look of the board's tiles and border and picks the style for a level. Each
 * Fields method ties the names in the data to members, and the border sprites land in an array
 * indexed by the edge type's number, which is also how they are looked up. The loaded asset is
 * held by the game logic and reached through instance().
 */
#include "board/view/LumBoardViewDefinitions.h"

#include "board/view/LumBoardTiles.h"
#include "engine/level/LumLevelState.h"
#include "game/logic/LumGameLogic.h"

namespace Lumara {

REGISTER_ASSET(LumBoardViewDefinitions);

void BorderSpriteDefinitions::Fields(FieldVisitor& argField) {
    using enum GridBorderEdgeType;
    // The names are keys in the authored data, so renaming one cuts it off from its sprite. None
    // (0) and Invalid (15) have no entry, which leaves their sprites null. EdgeUp is 8 + 4 = 12:
    // both upper cells are playable.
    static constexpr std::pair<std::string_view, GridBorderEdgeType> FIELDS[]{
        {"outerCornerUpLeft", OuterUpLeft},
        {"outerCornerUpRight", OuterUpRight},
        {"outerCornerDownLeft", OuterDownLeft},
        {"outerCornerDownRight", OuterDownRight},
        {"innerCornerUpLeft", InnerUpLeft},
        {"innerCornerUpRight", InnerUpRight},
        {"innerCornerDownLeft", InnerDownLeft},
        {"innerCornerDownRight", InnerDownRight},
        {"edgeUp", EdgeUp},
        {"edgeDown", EdgeDown},
        {"edgeRight", EdgeRight},
        {"edgeLeft", EdgeLeft},
        {"catercornerLeft", CatercornerLeft},
        {"catercornerRight", CatercornerRight},
    };
    for (const auto& [name, type] : FIELDS) {
        argField(name, sprites[static_cast<int>(type)]);
    }
}

void LumBoardStyleDefinition::Fields(FieldVisitor& argField) {
    argField("boardTileMaterial", boardTileMaterial, Optional);
    argField("borderTileMaterial", borderTileMaterial, Optional);
    argField("tileColors", tileColors);
    argField("borderSpriteDefinitions", borderSpriteDefinitions);
}

const LumBoardViewDefinitions& LumBoardViewDefinitions::instance() {
    // Needs a running game logic with its definitions loaded, since neither pointer is checked.
    return *LumGameLogic::instance()->lumBoardViewDefinitions;
}

void LumBoardViewDefinitions::Fields(FieldVisitor& argField) {
    argField("boardTilePrefab", boardTilePrefab);
    argField("borderTilePrefab", borderTilePrefab);
    argField("defaultStyle", defaultStyle);
    argField("challengeLevelStyle", challengeLevelStyle);
    argField("boardTileBackgroundSprite", boardTileBackgroundSprite);
    argField("borderSpriteDefinitions", borderSpriteDefinitions);
    argField("maskBorderSpriteDefinitions", maskBorderSpriteDefinitions);
}

const LumBoardStyleDefinition& LumBoardViewDefinitions::GetStyleForBoard(const LumLevelState& argLevelState) const {
    // The reference points into this asset, so it must not outlive it.
    return argLevelState.isChallengeLevel ? challengeLevelStyle : defaultStyle;
}

}  // namespace Lumara
