#pragma once

#include "game/inventory/LumBoosterType.h"
#include "screens/prompts/LumPromptFader.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Lumara {

class LumBoosterItemInfo;

/// The armed booster's name, picture and instruction, for one layout.
class LumBoosterSelectedPromptElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;

    void SetBooster(const LumBoosterItemInfo& argBooster);
    /// Puts the text box where the header is, except beside a landscape board.
    void HandleLayoutChanged(const KRTLayout& argLayout);

private:
    Ref<RectTransform> textBoxContainer;
    Ref<Text> headerLabel;
    Ref<Text> bodyLabel;
    Ref<Image> boosterImage;
};

/// Says how to use the booster that the player has armed.
class LumBoosterSelectedPromptController : public KRTMultiLayoutUI<LumBoosterSelectedPromptElements> {
public:
    void Fields(FieldVisitor& argField) override;
    /// It starts hidden.
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;

    void SetBoosterType(LumBoosterType argType);
    void Show();
    void Hide() { fader.Hide(); }

private:
    LumPromptFader fader;
};

}  // namespace Lumara
