#pragma once

#include "core/Prelude.h"
#include "platform/scene/Component.h"

class KRTButton;
class KRTInternalBannerAdDefinition;
namespace platform {
class Image;
class LayoutElement;
}  // namespace platform

/// The room that a layout keeps free for the library's banner, with the house banner in it. The template
/// "ads/banner_slot" is one.
class KRTBannerAd : public Component {
public:
    static constexpr float INTERNAL_BANNER_SCALE = 0.8f;
    static constexpr float INTERNAL_BANNER_ASPECT_RATIO = 6.4f;

    /// The banner's height in canvas units.
    static int GetUIAdjustedHeight();

    /// The house banner may be null.
    void Show(std::shared_ptr<KRTInternalBannerAdDefinition> argDefinition);
    /// The slot keeps its height unless it is reset.
    void Hide(bool argResetHeight);
    void OnInternalAdButtonPressed();

    void Fields(FieldVisitor& argField) override;

private:
    Ref<LayoutElement> spacer;
    Ref<KRTButton> internalAdButton;
    Ref<Image> internalAdImage;
    std::shared_ptr<KRTInternalBannerAdDefinition> internalAdDefinition;
};
