#pragma once

#include "platform/scene/Animation.h"
#include "platform/text/TextStyle.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class Text;
}

/// The victory banner: two lines of text, each drawn in up to three layers, and the effects around them. It is the same
/// in every layout. `WBNVictoryAnimationSequence` plays it.
class WBNVictoryAnimation : public Component, public KRTIMultiLayoutUI {
public:
    enum class VictoryColor { Golden, Blue };

    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout&, const KRTLayout&) override {}
    void HandleLayoutChanged(const KRTLayout&) override {}
    bool ShouldDoSafeAreaDim() const { return false; }

    virtual void SetHeaderText(const std::string& argText, VictoryColor argColor, int argMaxFontSize,
                               int argMinFontSize);
    virtual void SetSubheaderText(const std::string& argText, VictoryColor argColor, int argMaxFontSize,
                                  int argMinFontSize);
    /// The material may be null.
    virtual void SetTextFontIfNeeded(Text& argLabel, int argMaxFontSize, int argMinFontSize,
                                     const TextStylePtr& argMaterial);
    void ShowForFullAnimations() { SetEffectsActive(true); }
    /// The texts alone, standing still.
    void ShowForReducedAnimations();

    const std::shared_ptr<AnimationClip>& victoryAnimationClip() const { return _victoryAnimationClip; }
    const Ref<Animation>& victoryAnimation() const { return _victoryAnimation; }
    const Ref<Animation>& iconAnimation() const { return _iconAnimation; }

protected:
    bool shouldOverrideFontMaterialAndSize = true;
    TextStylePtr goldenMaterial, goldenBackMaterial;
    TextStylePtr blueMaterial, blueBackMaterial;
    Ref<Text> headerLabel, headerShadowLabel, headerBackLabel;
    Ref<Text> subheaderLabel, subheaderShadowLabel, subheaderBackLabel;
    Ref<RectTransform> canvasSquare;
    Ref<SceneObject> particleParent, shineCircle, vignette;
    std::vector<Ref<RectTransform>> quadStars;

private:
    /// The labels are the main one, the back and the shadow.
    void SetLine(const std::array<Ref<Text>, 3>& argLabels, const std::string& argText, VictoryColor argColor,
                 int argMaxFontSize, int argMinFontSize);
    void SetEffectsActive(bool argActive);

    std::shared_ptr<AnimationClip> _victoryAnimationClip;
    Ref<Animation> _victoryAnimation;
    Ref<Animation> _iconAnimation;
};
