/*
 * Arranges the header's widgets for one layout: fields split the stats container evenly, buttons
 * sit in slots, and the objective can stand in for the fields. A change in which fields are
 * visible leads to CheckLabelLayout, which counts them again and places each through LayOutField.
 * A change of button visibility, handedness or layout leads to UpdateButtonPositions, which moves
 * buttons between slots. Both work from the present state alone, so repeating them does no harm.
 * The objective's intro is a tween that shifts pivots and leaves positions alone.
 */
#include "metaui/header/WBNHeaderElements.h"

#include "core/logging/KRTLogger.h"
#include "metaui/WBNWidgets.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectUtility.h"
#include "platform/render/ParticleSystem.h"
#include "ui/assets/KRTStringBackedAsset.h"
#include "ui/tween/KRTValueTweeners.h"
#include "ui/widgets/KRTBadge.h"
#include "ui/widgets/KRTToggleableContainer.h"

REGISTER_COMPONENT(WBNHeaderField);
REGISTER_COMPONENT(WBNHeaderElements);

namespace {

constexpr float INTRO_DURATION = 0.75f;
constexpr float INTRO_DELAY = 0.1f;
/// In widths of the part that slides.
constexpr float INTRO_DISTANCE = 1.5f;
constexpr int MIN_ACHIEVED_PARTICLES = 50;
constexpr int ACHIEVED_PARTICLES_LIMIT = 80;

// Pins the rect to a share of its parent, with argLeft and argRight as insets towards the middle.
// The right one is negated because offsets count along the axis: insets of 5 and 8 become offsets
// of 5 and -8.
void Place(RectTransform& argRect, Vector2 argAnchorMin, Vector2 argAnchorMax, float argLeft, float argRight) {
    argRect.setAnchorMin(argAnchorMin);
    argRect.setAnchorMax(argAnchorMax);
    argRect.SetOffsets({argLeft, 0}, {-argRight, 0});
}

void PlaceLabel(const Ref<Text>& argLabel, Vector2 argAnchorMin, Vector2 argAnchorMax, float argLeft, float argRight,
                Alignment argAlignment) {
    if (argLabel) {
        Place(argLabel->rectTransform(), argAnchorMin, argAnchorMax, argLeft, argRight);
        argLabel->setAlignment(argAlignment);
    }
}

// Both must exist, or the button stays where it is. Passing false keeps the button's local values
// rather than its place on screen; zeroing the position then brings it to the slot.
void MoveToSlot(const Ref<Button>& argButton, const Ref<RectTransform>& argSlot) {
    if (argButton && argSlot) {
        argButton->transform().SetParent(argSlot, false);
        argButton->transform().setLocalPosition(Vector3(0));
    }
}

// A missing button counts as inactive. Only the button's own switch is read, so hiding a parent
// does not change which slots are taken.
bool IsActive(const Ref<Button>& argButton) {
    return argButton && argButton->sceneObject().activeSelf();
}

// Flips the rect left to right within its parent. Anchors from 0.1 to 0.3 become 0.7 to 0.9, a
// pivot x of 0 becomes 1 and a position x of 20 becomes -20.
void Mirror(RectTransform& argRect) {
    // Both are read before either is set, since the new minimum comes from the old maximum.
    const Vector2 min = argRect.anchorMin(), max = argRect.anchorMax();
    argRect.setAnchorMin({1 - max.x, min.y});
    argRect.setAnchorMax({1 - min.x, max.y});
    argRect.setPivot({1 - argRect.pivot().x, argRect.pivot().y});
    argRect.setAnchoredPosition(argRect.anchoredPosition() * Vector2(-1, 1));
}

void Decorate(const Ref<Image>& argImage, const KRTStringBackedTextureAsset& argPicture) {
    if (argImage) {
        argImage->setSprite(argPicture.LoadFromResources<Sprite>());
        // Without a sprite it would draw a white box.
        argImage->setEnabled(argImage->sprite() != nullptr);
    }
}

}  // namespace

void WBNHeaderField::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("hasManualLayout", hasManualLayout);
    argField("nameLabel", nameLabel, Optional);
    argField("valueLabel", valueLabel, Optional);
}

void WBNHeaderField::Init(const std::string& argName, const std::string& argValue) {
    SetName(argName);
    SetValue(argValue);
}

void WBNHeaderField::SetName(const std::string& argName) {
    WBNWidgets::SetText(nameLabel, argName);
}

void WBNHeaderField::SetValue(const std::string& argValue) {
    WBNWidgets::SetText(valueLabel, argValue);
}

void WBNHeaderElements::Fields(FieldVisitor& argField) {
    WBNHeaderElementsBase::Fields(argField);
    argField("visibleLabelsForVerticalTextLayout", visibleLabelsForVerticalTextLayout);
    argField("horizontalSpacing", horizontalSpacing);
    argField("labelHorizontalValueSpacing", labelHorizontalValueSpacing);
    argField("labelToValueHorizontal", labelToValueHorizontal);
    argField("labelToValueVertical", labelToValueVertical);
    argField("secondToThirdHorizontalFudgeSpacing", secondToThirdHorizontalFudgeSpacing);
    argField("buttonsSwapWithHandedness", buttonsSwapWithHandedness);
    argField("bannerBG", bannerBG, Optional);
    argField("sizeTransform", sizeTransform, Optional);
    argField("statsContainer", statsContainer, Optional);
    argField("floatingButtonsContainer", floatingButtonsContainer, Optional);
    argField("fieldTemplate", fieldTemplate, Optional);
    argField("headerToggleContainer", headerToggleContainer, Optional);
    argField("statsToggleContainer", statsToggleContainer, Optional);
    argField("leftButtonPosition", leftButtonPosition, Optional);
    argField("rightButtonPosition", rightButtonPosition, Optional);
    argField("midLeftButtonPosition", midLeftButtonPosition, Optional);
    argField("midRightButtonPosition", midRightButtonPosition, Optional);
    argField("leftButton", leftButton, Optional);
    argField("rightButton", rightButton, Optional);
    argField("midLeftButton", midLeftButton, Optional);
    argField("midRightButton", midRightButton, Optional);
    argField("objectiveContainer", objectiveContainer, Optional);
    argField("objectiveTextCanvasGroup", objectiveTextCanvasGroup, Optional);
    argField("objectiveDescriptionContainer", objectiveDescriptionContainer, Optional);
    argField("objectiveDescriptionLabel", objectiveDescriptionLabel, Optional);
    argField("objectiveStatContainer", objectiveStatContainer, Optional);
    argField("objectiveStatHeader", objectiveStatHeader, Optional);
    argField("objectiveStatLabel", objectiveStatLabel, Optional);
    argField("objectiveStatImage", objectiveStatImage, Optional);
    argField("defaultObjectiveLabelMaterial", defaultObjectiveLabelMaterial, Optional);
    argField("achievedObjectiveLabelMaterial", achievedObjectiveLabelMaterial, Optional);
    argField("achievedObjectiveParticles", achievedObjectiveParticles, Optional);
    argField("objectiveLeftDecoration", objectiveLeftDecoration, Optional);
    argField("objectiveRightDecoration", objectiveRightDecoration, Optional);
}

void WBNHeaderElements::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    WBNHeaderElementsBase::HandleLayoutChanged(argCurrentLayout);
    // Applies the remembered state again, without animation, so that the stats match it at once in
    // the new layout.
    SetStatsVisible(toggleStatsVisible, false);
    UpdateButtonPositions();
}

void WBNHeaderElements::HandleHandednessChanged(KRTHandedness argUpdatedHandedness) {
    // The exchange stores the new hand and yields the old one, so buttons move only on a real
    // change. As the stored value starts as Right, a first call with Right moves nothing.
    if (std::exchange(currentHandedness, argUpdatedHandedness) != argUpdatedHandedness) {
        UpdateButtonPositions();
    }
}

void WBNHeaderElements::AddField(int argId, const std::string& argName, const std::string& argValue) {
    // An id that is already known keeps its first field, name and value. Without this test the map
    // entry would be replaced while the earlier widget stayed in the vector and kept its share of
    // the width.
    if (fieldsById.contains(argId) || !fieldTemplate || !statsContainer) {
        return;
    }
    // The vector holds the order from left to right, the map finds a field by its id, and both
    // refer to the same widget.
    const auto field = fieldsById[argId] = fields.emplace_back(fieldTemplate.Instantiate(statsContainer));
    field->Init(argName, argValue);
    // A newcomer changes the share of the others: two visible fields with a half each go down to a
    // third.
    CheckLabelLayout();
}

// An unknown id is ignored. No new layout pass is needed, because the shares do not depend on the
// text.
void WBNHeaderElements::SetFieldValue(int argId, const std::string& argValue) {
    if (const auto found = fieldsById.find(argId); found != fieldsById.end()) {
        found->second->SetValue(argValue);
    }
}

void WBNHeaderElements::SetFieldVisibility(int argId, bool argVisible) {
    // A field that already has the wanted state costs no layout pass. Otherwise the shares change:
    // hide one of four fields and the remaining three get a third each.
    if (const auto found = fieldsById.find(argId);
        found != fieldsById.end() && found->second->isVisible() != argVisible) {
        found->second->SetVisible(argVisible);
        CheckLabelLayout();
    }
}

// Places the visible fields afresh. Hidden ones get no index, so the others close up. A negative
// setting leaves the fields' own rects untouched too, not just their labels.
void WBNHeaderElements::CheckLabelLayout() {
    if (visibleLabelsForVerticalTextLayout < 0) {
        return;
    }
    const int count = std::ranges::count_if(fields, &WBNHeaderField::isVisible);
    // With a setting of 3, two visible fields have their names beside the values, and a third
    // turns all of them vertical. A setting of 0 is vertical for any number.
    const TextLayout layout =
        count >= visibleLabelsForVerticalTextLayout ? TextLayout::Vertical : TextLayout::Horizontal;
    int index = 0;
    for (const auto& field : fields) {
        if (field->isVisible()) {
            LayOutField(*field, index++, count, layout);
        }
    }
}

void WBNHeaderElements::LayOutField(WBNHeaderField& argField, int argIndex, int argCount, TextLayout argLayout) const {
    // Only the third visible field is shifted, and only while names stand beside values. That
    // takes a visibleLabelsForVerticalTextLayout of at least 4, since with 3 the third field
    // already makes the layout vertical.
    const bool isFudged = argIndex == 2 && argLayout == TextLayout::Horizontal && !argField.hasManualLayout;
    const float shift = isFudged ? secondToThirdHorizontalFudgeSpacing : 0;
    // Index 1 of 4 gets anchors from 0.25 to 0.5; the casts keep integer division from cutting
    // that down to 0. Passing shift and -shift moves both edges the same way, so the field slides
    // and keeps its width. argCount is at least 1, as only visible fields get here.
    Place(argField.rectTransform(), {float(argIndex) / argCount, 0}, {float(argIndex + 1) / argCount, 1}, shift,
          -shift);
    if (argField.hasManualLayout) {
        return;
    }
    const float inset = horizontalSpacing / 2;
    if (argLayout == TextLayout::Horizontal) {
        // A lone field is split in the middle, whatever labelToValueHorizontal says. The name is
        // aligned right and the value left, so that the two meet at the split.
        const float split = argCount < 2 ? 0.5f : labelToValueHorizontal;
        PlaceLabel(argField.nameLabel, {0, 0}, {split, 1}, inset, labelHorizontalValueSpacing, Alignment::Right);
        PlaceLabel(argField.valueLabel, {split, 0}, {1, 1}, 0, inset, Alignment::Left);
    } else {
        // Anchors count from the bottom, so the name's share is taken off the top: 0.4 puts the
        // split at 0.6. The name sits just above it and the value just below.
        const float split = 1 - labelToValueVertical;
        PlaceLabel(argField.nameLabel, {0, split}, {1, 1}, inset, inset, Alignment::Bottom);
        PlaceLabel(argField.valueLabel, {0, 0}, {1, split}, inset, inset, Alignment::Top);
    }
}

Ref<Button> WBNHeaderElements::GetButton(HeaderButton argButton) const {
    // A value outside the enum matches no case and falls through to the warning. Null also comes
    // back, without a warning, for a button that this layout lacks, so callers must test the
    // result.
    switch (argButton) {
        case HeaderButton::Left:
            return leftButton;
        case HeaderButton::Right:
            return rightButton;
        case HeaderButton::MidLeft:
            return midLeftButton;
        case HeaderButton::MidRight:
            return midRightButton;
    }
    Log::Warning(Format("Tried to get an invalid header button: {0}.", static_cast<int>(argButton)));
    return nullptr;
}

void WBNHeaderElements::SetButtonVisible(HeaderButton argButton, bool argVisible) {
    if (const auto button = GetButton(argButton)) {
        // This has to come before UpdateButtonPositions, which reads the active state to choose
        // the slots.
        button->sceneObject().SetActive(argVisible);
        UpdateButtonPositions();
    }
}

void WBNHeaderElements::SetButtonCallback(HeaderButton argButton, const Action& argCallback) {
    if (const auto button = GetButton(argButton)) {
        // Without this, the new callback would run in addition to the earlier ones.
        button->onClick.Clear();
        button->onClick += argCallback;
    }
}

void WBNHeaderElements::AttachButtonBadge(HeaderButton argButton, const Template<KRTBadge>& argBadgePrefab) {
    if (const auto button = GetButton(argButton)) {
        KRTBadge::Attach(argBadgePrefab, button);
    }
}

void WBNHeaderElements::RemoveButtonBadge(HeaderButton argButton) {
    if (const auto button = GetButton(argButton)) {
        KRTBadge::Remove(button);
    }
}

void WBNHeaderElements::SetButtonImage(HeaderButton argButton, const std::shared_ptr<Sprite>& argSprite) {
    if (const auto button = GetButton(argButton)) {
        button->GetComponentInChildren<Image>()->setSprite(argSprite);
    }
}

void WBNHeaderElements::SetAllButtonsInteractable(bool argInteractable) {
    for (const auto& button : {leftButton, rightButton, midLeftButton, midRightButton}) {
        if (button) {
            button->setInteractable(argInteractable);
        }
    }
}

void WBNHeaderElements::UpdateButtonPositions() {
    if (!buttonsSwapWithHandedness) {
        return;
    }
    // Each pair goes by its first button, so that the two never share a slot.
    const bool outerCrossed = IsActive(leftButton) != (currentHandedness == KRTHandedness::Right);
    // For the right hand, an active leftButton takes the left slot and rightButton the right one;
    // hide leftButton and rightButton crosses to the left slot. For the left hand both cases are
    // the other way round.
    MoveToSlot(leftButton, outerCrossed ? rightButtonPosition : leftButtonPosition);
    MoveToSlot(rightButton, outerCrossed ? leftButtonPosition : rightButtonPosition);
    // In the inner pair only the state of midLeftButton counts, not the hand.
    const bool innerCrossed = IsActive(midLeftButton);
    MoveToSlot(midLeftButton, innerCrossed ? midRightButtonPosition : midLeftButtonPosition);
    MoveToSlot(midRightButton, innerCrossed ? midLeftButtonPosition : midRightButtonPosition);
}

void WBNHeaderElements::SwapHeaderButtonLocations() {
    // The outer slots are required, the inner ones are not. Testing before the loop means that a
    // refused call has changed nothing.
    if (!leftButtonPosition || !rightButtonPosition) {
        KRTLogger::LogError("SwapHeaderButtonLocations: one or both buttons positions are null");
        return;
    }
    // The slots are mirrored, not the buttons. A button parented to a slot goes along, and later
    // calls to UpdateButtonPositions keep to the mirrored places.
    for (const auto& slot : {leftButtonPosition, rightButtonPosition, midLeftButtonPosition, midRightButtonPosition}) {
        if (slot) {
            Mirror(*slot);
        }
    }
}

void WBNHeaderElements::SetFloatingButtonPosition(Vector2 argWorldUIPosition, PivotPreset argPivot,
                                                  const Action& argOnRepositioned) {
    if (floatingButtonsContainer) {
        // The pivot goes first: a position is that of the pivot, so setting it afterwards lands
        // the chosen pivot on the point. The depth stays as it was.
        RectTransformExtensions::SetPivot(*floatingButtonsContainer, argPivot);
        floatingButtonsContainer->setPosition({argWorldUIPosition, floatingButtonsContainer->position().z});
        UpdateButtonPositions();
        // Switching it makes whatever is in it lay itself out again.
        SceneObject& container = floatingButtonsContainer->sceneObject();
        // Each of the two calls inverts the state it finds, so the container ends as it began,
        // whether on or off.
        container.SetActive(!container.activeSelf());
        container.SetActive(!container.activeSelf());
    }
    // Runs without a container as well, so that whoever waits for it gets an answer.
    argOnRepositioned();
}

void WBNHeaderElements::SetStatsVisible(bool argShow, bool argAnimate) {
    if (statsToggleContainer) {
        // Remembered only where there is a container to apply it to; HandleLayoutChanged reads it
        // back.
        toggleStatsVisible = argShow;
        statsToggleContainer->SetVisibility(argShow, argAnimate);
    }
}

void WBNHeaderElements::SetVisibility(bool argShow, bool argAnimated, const Action& argOnComplete) {
    if (headerToggleContainer) {
        headerToggleContainer->SetVisibility(argShow, argAnimated, argOnComplete);
    } else {
        // With nothing to animate, the completion runs before this call returns.
        argOnComplete();
    }
}

float WBNHeaderElements::GetHeight() const {
    float height = 0;
    // The tallest part decides: 90, 80 and 100 give 100, and no parts give 0. sizeDelta equals the
    // height only while a part's anchors are not stretched vertically.
    for (const Ref<Component>& part : std::array<Ref<Component>, 4>{sizeTransform, bannerBG, leftButton, rightButton}) {
        if (part) {
            height = std::max(height, part->rectTransform().sizeDelta().y);
        }
    }
    return height;
}

float WBNHeaderElements::GetWidth() const {
    // rect is the actual size, so this also holds for a banner stretched between its anchors,
    // where sizeDelta would be only the difference from them.
    return bannerBG ? bannerBG->rectTransform().rect().width : 0;
}

bool WBNHeaderElements::BlocksScreenPoint(Vector2 argScreenPoint, const Camera& argUICamera) {
    // The list is built anew for each question, because buttons come and go. The banner counts
    // whenever it exists, a button only while it is active, and an empty list blocks nothing.
    blockingRectTransforms.clear();
    if (bannerBG) {
        blockingRectTransforms.push_back(bannerBG->rectTransform());
    }
    for (const auto& button : {leftButton, rightButton, midLeftButton, midRightButton}) {
        if (IsActive(button)) {
            blockingRectTransforms.push_back(button->rectTransform());
        }
    }
    return std::ranges::any_of(blockingRectTransforms, [&](const Ref<RectTransform>& argRect) {
        return RectUtility::ContainsScreenPoint(*argRect, argScreenPoint, argUICamera);
    });
}

void WBNHeaderElements::SetHeaderContentMode(HeaderContentMode argMode) {
    // A layout with just one of the containers keeps it as it is, so a switch of mode cannot hide
    // its only content.
    if (statsContainer && objectiveContainer) {
        WBNWidgets::SetActive(statsContainer, argMode == HeaderContentMode::Stats);
        WBNWidgets::SetActive(objectiveContainer, argMode == HeaderContentMode::Objective);
    }
}

void WBNHeaderElements::SetObjectiveDescriptionText(const std::string& argText) {
    WBNWidgets::SetText(objectiveDescriptionLabel, argText);
}

void WBNHeaderElements::SetObjectiveStatHeaderText(const std::string& argText) {
    WBNWidgets::SetText(objectiveStatHeader, argText);
}

void WBNHeaderElements::SetObjectiveStatText(const std::string& argText) {
    WBNWidgets::SetText(objectiveStatLabel, argText);
}

void WBNHeaderElements::SetObjectiveStatVisibility(bool argVisible) {
    if (objectiveStatContainer) {
        objectiveStatContainer->sceneObject().SetActive(argVisible);
        CheckLabelLayout();
    }
}

void WBNHeaderElements::SetObjectiveStatHeaderImage(const std::shared_ptr<Texture>& argTexture) {
    WBNWidgets::SetActive(objectiveStatImage, argTexture != nullptr);
    if (!objectiveStatImage || !argTexture) {
        return;
    }
    objectiveStatImage->setTexture(argTexture);
    // The height read next must be current, so pending layout work is done now, after the picture
    // has been switched on and can take part.
    Layout::RebuildDirty();
    // Fits the width to the texture's proportions: a height of 40 and a texture of 200 by 100 give
    // 80.
    const float width = objectiveStatImage->rectTransform().rect().height * argTexture->width() / argTexture->height();
    const auto layout = objectiveStatImage->GetComponent<LayoutElement>();
    layout->setPreferredWidth(width);
    // With the minimum equal to the preferred width, a layout group that is short of space does
    // not squeeze the picture.
    layout->setMinWidth(width);
}

void WBNHeaderElements::SetObjectiveDescriptionAchievedState(bool argAchieved) {
    if (objectiveDescriptionLabel) {
        objectiveDescriptionLabel->setFontMaterial(argAchieved ? achievedObjectiveLabelMaterial
                                                               : defaultObjectiveLabelMaterial);
    }
}

void WBNHeaderElements::SetObjectiveDecorationImages(const KRTStringBackedTextureAsset& argLeft,
                                                     const KRTStringBackedTextureAsset& argRight) {
    Decorate(objectiveLeftDecoration, argLeft);
    Decorate(objectiveRightDecoration, argRight);
}

void WBNHeaderElements::PlayObjectiveAchievedEffect() {
    if (achievedObjectiveParticles && objectiveDescriptionLabel) {
        // Done for each burst, as the label may have moved since the last one.
        achievedObjectiveParticles->transform().setPosition(objectiveDescriptionLabel->transform().position());
        achievedObjectiveParticles->Emit(RandomRange(MIN_ACHIEVED_PARTICLES, ACHIEVED_PARTICLES_LIMIT));
    }
}

void WBNHeaderElements::SetObjectiveTextAlpha(float argAlpha) {
    if (objectiveTextCanvasGroup) {
        objectiveTextCanvasGroup->setAlpha(argAlpha);
    }
}

void WBNHeaderElements::PlayObjectiveIntroAnimation() {
    // Returns before the alpha is touched, so a layout without both parts keeps its text readable.
    if (!objectiveDescriptionContainer || !objectiveStatContainer) {
        return;
    }
    // An intro that is under way has the pivots out of place.
    if (objectiveIntro) {
        objectiveIntro->Remove();
    }
    // The tween starts after a delay. Hiding the text here keeps it from standing in its final
    // place until the first step.
    SetObjectiveTextAlpha(0);
    // The present pivots are where the slide ends. The lambda holds copies, because its steps
    // overwrite the live ones.
    const Vector2 descriptionPivot = objectiveDescriptionContainer->pivot();
    const Vector2 statPivot = objectiveStatContainer->pivot();
    const Callback<void(float)> step = Bind(this, [=, this](float argFactor) {
        // Shrinks from 1.5 widths at factor 0 through 0.75 at 0.5 to nothing at 1. The clamp keeps
        // the parts from sliding past their places if the factor leaves that range.
        const Vector2 away(INTRO_DISTANCE * (1 - Clamp01(argFactor)), 0);
        SetObjectiveTextAlpha(argFactor);
        // A larger pivot x puts the rect further left of its unchanged position. The description
        // therefore comes in from the left and the stat from the right.
        objectiveDescriptionContainer->setPivot(descriptionPivot + away);
        objectiveStatContainer->setPivot(statPivot - away);
    });
    objectiveIntro = KRTGenericTweener::Create(step, {INTRO_DURATION, INTRO_DELAY, TweenEasing::IOSEaseOut});
    objectiveIntro->Start();
}
