/*
 * Fills in the victory banner and sets it up for one of two ways of showing it. Header and
 * subheader both go through SetLine, which gives the same text to the main, back and shadow labels
 * and picks the materials by colour. The effects are then switched on for the full animation, or
 * off for the reduced one, where the texts are also put at full scale. Playing the clip and hiding
 * the banner are left to the sequence that owns the showing.
 */
#include "metaui/victory/WBNVictoryAnimation.h"

#include "metaui/WBNWidgets.h"

REGISTER_COMPONENT(WBNVictoryAnimation);

void WBNVictoryAnimation::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("victoryAnimationClip", _victoryAnimationClip);
    argField("victoryAnimation", _victoryAnimation);
    argField("iconAnimation", _iconAnimation, Optional);
    argField("shouldOverrideFontMaterialAndSize", shouldOverrideFontMaterialAndSize);
    argField("goldenMaterial", goldenMaterial, Optional);
    argField("goldenBackMaterial", goldenBackMaterial, Optional);
    argField("blueMaterial", blueMaterial, Optional);
    argField("blueBackMaterial", blueBackMaterial, Optional);
    argField("headerLabel", headerLabel, Optional);
    argField("headerShadowLabel", headerShadowLabel, Optional);
    argField("headerBackLabel", headerBackLabel, Optional);
    argField("subheaderLabel", subheaderLabel, Optional);
    argField("subheaderShadowLabel", subheaderShadowLabel, Optional);
    argField("subheaderBackLabel", subheaderBackLabel, Optional);
    argField("canvasSquare", canvasSquare, Optional);
    argField("particleParent", particleParent, Optional);
    argField("shineCircle", shineCircle, Optional);
    argField("vignette", vignette, Optional);
    argField("quadStars", quadStars);
}

void WBNVictoryAnimation::SetHeaderText(const std::string& argText, VictoryColor argColor, int argMaxFontSize,
                                        int argMinFontSize) {
    SetLine({headerLabel, headerBackLabel, headerShadowLabel}, argText, argColor, argMaxFontSize, argMinFontSize);
}

void WBNVictoryAnimation::SetSubheaderText(const std::string& argText, VictoryColor argColor, int argMaxFontSize,
                                           int argMinFontSize) {
    SetLine({subheaderLabel, subheaderBackLabel, subheaderShadowLabel}, argText, argColor, argMaxFontSize,
            argMinFontSize);
}

// Labels and materials are matched by position, so both arrays must keep the order main, back,
// shadow. A missing label is skipped and the others are still set.
void WBNVictoryAnimation::SetLine(const std::array<Ref<Text>, 3>& argLabels, const std::string& argText,
                                  VictoryColor argColor, int argMaxFontSize, int argMinFontSize) {
    const bool isGolden = argColor == VictoryColor::Golden;
    // The shadow's entry is null for both colours, which makes SetTextFontIfNeeded leave its
    // material as it is.
    const std::array<TextStylePtr, 3> materials{isGolden ? goldenMaterial : blueMaterial,
                                                isGolden ? goldenBackMaterial : blueBackMaterial, nullptr};
    for (size_t i = 0; i < argLabels.size(); ++i) {
        if (argLabels[i]) {
            SetTextFontIfNeeded(*argLabels[i], argMaxFontSize, argMinFontSize, materials[i]);
            argLabels[i]->setText(argText);
        }
    }
}

void WBNVictoryAnimation::SetTextFontIfNeeded(Text& argLabel, int argMaxFontSize, int argMinFontSize,
                                              const TextStylePtr& argMaterial) {
    // With the override off, the labels keep their own sizes and materials, and the colour passed
    // to SetHeaderText or SetSubheaderText has no effect. The text is still replaced.
    if (!shouldOverrideFontMaterialAndSize) {
        return;
    }
    argLabel.setFontSizeMax(argMaxFontSize);
    argLabel.setFontSizeMin(argMinFontSize);
    argLabel.setFontSize(argMaxFontSize);
    if (argMaterial) {
        argLabel.setFontMaterial(argMaterial);
    }
}

void WBNVictoryAnimation::ShowForReducedAnimations() {
    // The flag stays off afterwards, since ShowForFullAnimations does not set it again; the
    // sequence starts the clip through a tweener instead.
    _victoryAnimation->playAutomatically = false;
    SetEffectsActive(false);
    for (const auto& label : {headerLabel, subheaderLabel}) {
        if (label) {
            // No clip is started in this mode, so the scale is set outright, replacing whatever
            // was left there. It is set on the parent, and so reaches whatever else hangs under
            // it.
            label->transform().parent()->setLocalScale(Vector3(1));
        }
    }
}

void WBNVictoryAnimation::SetEffectsActive(bool argActive) {
    for (const auto& effect : {shineCircle, particleParent, vignette}) {
        WBNWidgets::SetActive(effect, argActive);
    }
    for (const auto& star : quadStars) {
        WBNWidgets::SetActive(star, argActive);
    }
}
