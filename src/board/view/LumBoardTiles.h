#pragma once

#include "board/view/LumBoardViewDefinitions.h"
#include "platform/render/SpriteRenderer.h"

namespace Lumara {

/// A piece of the board's backdrop. Its mask is where entering pieces show.
class LumBoardPiece : public Component {
public:
    void Fields(FieldVisitor& argField) override;

protected:
    Ref<SpriteRenderer> spriteRenderer;
    Ref<SpriteMask> maskSpriteRenderer;
};

/// The background of one cell.
class LumBoardTileView : public LumBoardPiece {
public:
    void SetTileSprite(const std::shared_ptr<Sprite>& argSprite);
    void SetStyle(const LumBoardStyleDefinition& argStyle, Vector2Int argCell);
};

/// The board's outline around one grid corner.
class LumBoardBorderTile : public LumBoardPiece {
public:
    void SetBorderEdgeType(GridBorderEdgeType argType);
    void SetStyle(const LumBoardStyleDefinition& argStyle);

private:
    GridBorderEdgeType borderEdgeType = GridBorderEdgeType::None;
};

}  // namespace Lumara
