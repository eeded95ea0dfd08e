/*
 * Declares a header layout made up of optional widgets, and the field widget that it creates from
 * a template. The protected members are settings and widget references, listed in Fields; the
 * private ones are the state that builds up at run time. The overrides change that state and then
 * call CheckLabelLayout or UpdateButtonPositions to bring the widgets into line with it. A
 * subclass can place the buttons differently by overriding UpdateButtonPositions.
 */
#pragma once

#include <map>

#include "metaui/header/WBNHeaderElementsBase.h"
#include "platform/text/TextStyle.h"

namespace platform {
class CanvasGroup;
class Image;
class ParticleSystem;
class RawImage;
class Text;
}  // namespace platform
class KRTToggleableContainer;
class KRTTweenerBase;

/// A named value in the header. Both of its labels are optional.
class WBNHeaderField : public Component {
public:
    void Fields(FieldVisitor& argField) override;

    void Init(const std::string& argName, const std::string& argValue);
    void SetName(const std::string& argName);
    void SetValue(const std::string& argValue);
    void SetVisible(bool argVisible) { sceneObject().SetActive(argVisible); }
    // Reads the field's own switch, so a field still counts as visible while the container around
    // it is hidden.
    bool isVisible() const { return sceneObject().activeSelf(); }

    /// The header then places the field but leaves its labels alone.
    bool hasManualLayout = false;
    Ref<Text> nameLabel;
    Ref<Text> valueLabel;
};

/// The standard layout of the header. Every widget is optional, and what needs a missing one does nothing.
class WBNHeaderElements : public WBNHeaderElementsBase {
public:
    void Fields(FieldVisitor& argField) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void HandleHandednessChanged(KRTHandedness argUpdatedHandedness) override;

    void SetFloatingButtonPosition(Vector2 argWorldUIPosition, PivotPreset argPivot,
                                   const Action& argOnRepositioned) override;
    void AddField(int argId, const std::string& argName, const std::string& argValue) override;
    void SetFieldValue(int argId, const std::string& argValue) override;
    void SetFieldVisibility(int argId, bool argVisible) override;
    void SetButtonVisible(HeaderButton argButton, bool argVisible) override;
    void SetButtonCallback(HeaderButton argButton, const Action& argCallback) override;
    void AttachButtonBadge(HeaderButton argButton, const Template<KRTBadge>& argBadgePrefab) override;
    void RemoveButtonBadge(HeaderButton argButton) override;
    void SetButtonImage(HeaderButton argButton, const std::shared_ptr<Sprite>& argSprite) override;
    Ref<Button> GetButton(HeaderButton argButton) const override;
    void SetAllButtonsInteractable(bool argInteractable) override;
    void SetStatsVisible(bool argShow, bool argAnimate) override;
    void SetVisibility(bool argShow, bool argAnimated, const Action& argOnComplete) override;
    float GetHeight() const override;
    float GetWidth() const override;
    bool BlocksScreenPoint(Vector2 argScreenPoint, const Camera& argUICamera) override;
    void SwapHeaderButtonLocations() override;
    void CheckLabelLayout() override;
    void SetHeaderContentMode(HeaderContentMode argMode) override;
    void SetObjectiveDescriptionText(const std::string& argText) override;
    void SetObjectiveStatHeaderImage(const std::shared_ptr<Texture>& argTexture) override;
    void SetObjectiveStatHeaderText(const std::string& argText) override;
    void SetObjectiveStatText(const std::string& argText) override;
    void SetObjectiveStatVisibility(bool argVisible) override;
    void SetObjectiveDescriptionAchievedState(bool argAchieved) override;
    void SetObjectiveDecorationImages(const KRTStringBackedTextureAsset& argLeft,
                                      const KRTStringBackedTextureAsset& argRight) override;
    void PlayObjectiveAchievedEffect() override;
    void PlayObjectiveIntroAnimation() override;
    void SetObjectiveTextAlpha(float argAlpha) override;

    /// Puts each button in its slot.
    virtual void UpdateButtonPositions();

protected:
    /// From this many visible fields on, names stand above their values. Negative turns the automatic layout off.
    int visibleLabelsForVerticalTextLayout = -1;
    // The gap between neighbouring fields. Half of it is kept free at either side of each field,
    // so 20 insets the labels by 10.
    float horizontalSpacing = 0;
    // Kept free between the name's right end and the split when the two stand side by side; the
    // value starts right at the split.
    float labelHorizontalValueSpacing = 0;
    /// The name's share of a field, beside and above the value.
    float labelToValueHorizontal = 0.5f;
    float labelToValueVertical = 0.5f;
    // Moves the third visible field sideways, to the right if positive, while names stand beside
    // values. Fields with a manual layout are exempt.
    float secondToThirdHorizontalFudgeSpacing = 0;
    Ref<Image> bannerBG;
    Ref<RectTransform> sizeTransform;
    // The parent of new fields, which divide its width among them. Without it AddField does
    // nothing.
    Ref<RectTransform> statsContainer;
    Ref<RectTransform> floatingButtonsContainer;
    Template<WBNHeaderField> fieldTemplate;
    Ref<KRTToggleableContainer> headerToggleContainer;
    Ref<KRTToggleableContainer> statsToggleContainer;
    // Buttons become children of these slots, so moving a slot moves the button in it.
    Ref<RectTransform> leftButtonPosition, rightButtonPosition, midLeftButtonPosition, midRightButtonPosition;
    Ref<Button> leftButton, rightButton, midLeftButton, midRightButton;
    // When off, UpdateButtonPositions does nothing, not even when a button is hidden.
    bool buttonsSwapWithHandedness = true;
    Ref<RectTransform> objectiveContainer;
    Ref<CanvasGroup> objectiveTextCanvasGroup;
    // The intro needs this and objectiveStatContainer, and slides the two in from opposite sides.
    Ref<RectTransform> objectiveDescriptionContainer;
    Ref<Text> objectiveDescriptionLabel;
    Ref<RectTransform> objectiveStatContainer;
    Ref<Text> objectiveStatHeader;
    Ref<Text> objectiveStatLabel;
    Ref<RawImage> objectiveStatImage;
    TextStylePtr defaultObjectiveLabelMaterial;
    TextStylePtr achievedObjectiveLabelMaterial;
    Ref<ParticleSystem> achievedObjectiveParticles;
    Ref<Image> objectiveLeftDecoration, objectiveRightDecoration;

private:
    void LayOutField(WBNHeaderField& argField, int argIndex, int argCount, TextLayout argLayout) const;

    // In the order of adding, hidden ones included. That order decides the places from left to
    // right.
    std::vector<Ref<WBNHeaderField>> fields;
    // The same widgets by id. Both collections must be filled together, or a field could be placed
    // but not found.
    std::map<int, Ref<WBNHeaderField>> fieldsById;
    // Working space for BlocksScreenPoint, refilled at each call; kept as a member so that its
    // memory is reused.
    std::vector<Ref<RectTransform>> blockingRectTransforms;
    KRTHandedness currentHandedness = KRTHandedness::Right;
    // The state last given to SetStatsVisible, for use after a change of layout.
    bool toggleStatsVisible = false;
    // Null until the first intro. It is kept so that a new intro can remove the one before.
    std::shared_ptr<KRTTweenerBase> objectiveIntro;
};
