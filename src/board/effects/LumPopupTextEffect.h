#pragma once

#include "platform/scene/Animation.h"
#include "ui/tween/KRTTweenerBase.h"

namespace platform {
class Text;
}

namespace Lumara {

/// A short text that pops up at a point of the world, moved as far as it takes to stay on the screen (template
/// `effects/popup_text`).
class LumPopupTextEffect : public Component {
public:
    static constexpr int POPUP_TEXT_POOL_INITIAL_COUNT = 3;
    static constexpr float POPUP_TEXT_OFFSET_Z = -5;

    /// Not started.
    static KRTTweenerPtr GetPopupTextTween(Vector3 argPosition, const std::string& argText, float argDelay = 0);

    void Fields(FieldVisitor& argField) override;
    void SetText(const std::string& argText);

private:
    static void InitializePool();
    void ClampToScreen(Vector2 argPosition);
    Rect GetMaxTextRect() const;

    Ref<Animation> animationComponent;
    Ref<Text> textElement;
    Vector2 screenEdgePadding{0.2f};
    float extraTopPadding = 1;
    float maxTextScaleFactor = 1.2f;
};

}  // namespace Lumara
