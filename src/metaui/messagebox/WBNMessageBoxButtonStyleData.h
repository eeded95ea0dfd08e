#pragma once

#include "core/Prelude.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/DataAsset.h"
#include "platform/text/TextStyle.h"

enum class WBNMessageBoxButtonColor { Blue, Green, Red, Grey, Gold };

/// One look of a message box's button.
struct WBNMessageBoxButtonStyle {
    void Fields(FieldVisitor& argField);

    std::shared_ptr<Sprite> sprite;
    Color textColor = Color::WHITE;
    TextStylePtr textMaterial;
};

/// The looks of the buttons, listed in the order of their colours.
class WBNMessageBoxButtonStyleData : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    /// Gives both lists an empty style for each colour.
    void Initialize();
    const WBNMessageBoxButtonStyle& styleForColor(WBNMessageBoxButtonColor argColor, bool argTablet) const;

    WBNMessageBoxButtonStyle fallbackStyle;
    std::vector<WBNMessageBoxButtonStyle> phoneStyles;
    std::vector<WBNMessageBoxButtonStyle> tabletStyles;
};
