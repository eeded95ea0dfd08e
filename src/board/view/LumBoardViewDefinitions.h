#pragma once

#include <array>
#include <optional>

#include "core/Prelude.h"
#include "engine/LumEngineTypes.h"
#include "platform/assets/Material.h"
#include "platform/scene/Template.h"

namespace Lumara {

class LumBoardBorderTile;
class LumBoardTileView;

/// Which of the four cells around a grid corner look playable: up-left 8, up-right 4, down-left 2, down-right 1.
enum class GridBorderEdgeType {
    None,
    OuterDownRight,
    OuterDownLeft,
    EdgeDown,
    OuterUpRight,
    EdgeRight,
    CatercornerRight,
    InnerUpLeft,
    OuterUpLeft,
    CatercornerLeft,
    EdgeLeft,
    InnerUpRight,
    EdgeUp,
    InnerDownLeft,
    InnerDownRight,
    Invalid,
};

/// A sprite for each kind of grid corner that the board's outline passes through.
class BorderSpriteDefinitions {
public:
    void Fields(FieldVisitor& argField);
    /// Null for a corner inside or outside the board.
    const std::shared_ptr<Sprite>& GetSpriteForBorderEdgeType(GridBorderEdgeType argType) const {
        return sprites[static_cast<int>(argType)];
    }

private:
    std::array<std::shared_ptr<Sprite>, 16> sprites;
};

/// How the board of an ordinary level, or of a challenge, is painted.
struct LumBoardStyleDefinition {
    void Fields(FieldVisitor& argField);

    std::shared_ptr<Material> boardTileMaterial;
    std::shared_ptr<Material> borderTileMaterial;
    /// The two shades of the chequerboard.
    std::array<Color, 2> tileColors{Color::WHITE, Color::WHITE};
    /// Takes the place of the common border.
    std::optional<BorderSpriteDefinitions> borderSpriteDefinitions;
};

/// The look of the board's tiles and border, authored in `tuning/board_view`.
class LumBoardViewDefinitions : public DataAsset {
public:
    /// The game logic's.
    static const LumBoardViewDefinitions& instance();

    void Fields(FieldVisitor& argField) override;

    const std::shared_ptr<Sprite>& GetBoardTileBackgroundSprite() const { return boardTileBackgroundSprite; }
    const std::shared_ptr<Sprite>& GetSpriteForBorderEdgeType(GridBorderEdgeType argType) const {
        return borderSpriteDefinitions.GetSpriteForBorderEdgeType(argType);
    }
    const std::shared_ptr<Sprite>& GetMaskSpriteForBorderEdgeType(GridBorderEdgeType argType) const {
        return maskBorderSpriteDefinitions.GetSpriteForBorderEdgeType(argType);
    }
    const LumBoardStyleDefinition& GetStyleForBoard(const LumLevelState& argLevelState) const;

    Template<LumBoardTileView> boardTilePrefab;
    Template<LumBoardBorderTile> borderTilePrefab;

private:
    LumBoardStyleDefinition defaultStyle;
    LumBoardStyleDefinition challengeLevelStyle;
    std::shared_ptr<Sprite> boardTileBackgroundSprite;
    BorderSpriteDefinitions borderSpriteDefinitions;
    BorderSpriteDefinitions maskBorderSpriteDefinitions;
};

}  // namespace Lumara
