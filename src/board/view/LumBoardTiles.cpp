/*
 * Dresses the pieces of the board's backdrop, each of which pairs a visible sprite with a mask. A
 * border tile needs its edge type before its style, since the style looks up its own border sprite
 * by the stored type.
 */
#include "board/view/LumBoardTiles.h"

namespace Lumara {

REGISTER_COMPONENT(LumBoardTileView);
REGISTER_COMPONENT(LumBoardBorderTile);

void LumBoardPiece::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("spriteRenderer", spriteRenderer);
    argField("maskSpriteRenderer", maskSpriteRenderer);
}

void LumBoardTileView::SetTileSprite(const std::shared_ptr<Sprite>& argSprite) {
    spriteRenderer->sprite = maskSpriteRenderer->sprite = argSprite;
}

void LumBoardTileView::SetStyle(const LumBoardStyleDefinition& argStyle, Vector2Int argCell) {
    spriteRenderer->sharedMaterial = argStyle.boardTileMaterial;
    // This gives a checkerboard: cell (3, 4) has the sum 7 and takes color 1, and its four direct
    // neighbours take color 0. Coordinates must not be negative, as -1 % 2 is -1.
    spriteRenderer->color = argStyle.tileColors[(argCell.x + argCell.y) % 2];
}

void LumBoardBorderTile::SetBorderEdgeType(GridBorderEdgeType argType) {
    const LumBoardViewDefinitions& definitions = LumBoardViewDefinitions::instance();
    borderEdgeType = argType;
    spriteRenderer->sprite = definitions.GetSpriteForBorderEdgeType(argType);
    // Both renderers are switched on or off at every call, so a tile reused after an empty corner
    // shows again.
    spriteRenderer->setEnabled(spriteRenderer->sprite != nullptr);
    maskSpriteRenderer->sprite = definitions.GetMaskSpriteForBorderEdgeType(argType);
    maskSpriteRenderer->setEnabled(maskSpriteRenderer->sprite != nullptr);
}

void LumBoardBorderTile::SetStyle(const LumBoardStyleDefinition& argStyle) {
    spriteRenderer->sharedMaterial = argStyle.borderTileMaterial;
    if (argStyle.borderSpriteDefinitions) {
        spriteRenderer->sprite = argStyle.borderSpriteDefinitions->GetSpriteForBorderEdgeType(borderEdgeType);
    }
}

}  // namespace Lumara
