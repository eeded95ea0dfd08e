/*
 * Turns pointer events and property changes into one visible state, shown by tinting a graphic and
 * by scaling. The handlers record flags and call RefreshState, which works out the state afresh in
 * selectionState and hands it to the virtual DoStateTransition. RefreshState does nothing while
 * the component is inactive or disabled, so OnEnable catches up, at once and without a fade.
 */
#include "platform/canvas/Selectable.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"

namespace platform {
namespace {

constexpr float SQUASH_SECONDS = 0.06f;
constexpr float RECOVER_SECONDS = 0.1f;

}  // namespace

void ColorBlock::Fields(FieldVisitor& field) {
    field("normalColor", normalColor);
    field("highlightedColor", highlightedColor);
    field("pressedColor", pressedColor);
    field("selectedColor", selectedColor);
    field("disabledColor", disabledColor);
    field("colorMultiplier", colorMultiplier);
    field("fadeDuration", fadeDuration);
}

// The array must keep the order of SelectionState: Pressed is 2 and picks pressedColor. A new
// state needs its colour at the matching place, as an index past the end gives black.
Color ColorBlock::TintFor(SelectionState state) const {
    const std::array tints{normalColor, highlightedColor, pressedColor, selectedColor, disabledColor};
    const auto index = static_cast<size_t>(state);
    return (index < tints.size() ? tints[index] : Color::BLACK) * colorMultiplier;
}

void Selectable::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("interactable", interactable_);
    field("colors", colors_);
    field("targetGraphic", targetGraphic_, Optional);
    field("disabledSprite", disabledSprite_, Optional);
    field("pressedScale", pressedScale_);
}

void Selectable::OnCreate() {
    if (!targetGraphic_) {
        targetGraphic_ = GetComponentInChildren<Graphic>();
    }
    // A text takes no touches by default, but here it is all there is to press.
    if (const Ref<Graphic> own = GetComponent<Graphic>(); own && !own.As<Image>()) {
        own->setRaycastTarget(true);
    }
}

void Selectable::OnEnable() {
    RefreshState(true);
}

// Both flags are cleared so that a control disabled in mid-press does not come back pressed. The
// look is reset by a direct call, since RefreshState depends on the component being active.
void Selectable::OnDisable() {
    isPointerDown_ = isPointerInside_ = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnPointerDown(const PointerEvent&) {
    // A press on a control that is not interactable, itself or through a canvas group, clears both
    // flags, so it never shows as pressed.
    isPointerDown_ = isPointerInside_ = IsInteractable();
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    isPointerDown_ = false;
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEvent&) {
    isPointerInside_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEvent&) {
    isPointerInside_ = false;
    RefreshState();
}

void Selectable::setInteractable(bool interactable) {
    if (std::exchange(interactable_, interactable) != interactable) {
        RefreshState();
    }
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectOn(sceneObject()).interactable;
}

void Selectable::setColors(const ColorBlock& colors) {
    colors_ = colors;
    RefreshState();
}

void Selectable::setTargetGraphic(const Ref<Graphic>& graphic) {
    targetGraphic_ = graphic;
    RefreshState(true);
}

// The order of the checks is the priority. A held pointer that slides off the control drops it to
// Selected or Normal, and sliding back on makes it Pressed again, because isPointerDown_ lasts
// until the pointer goes up.
SelectionState Selectable::selectionState() const {
    if (!interactable_) {
        return SelectionState::Disabled;
    }
    if (isPointerDown_ && isPointerInside_) {
        return SelectionState::Pressed;
    }
    if (isSelected()) {
        return SelectionState::Selected;
    }
    return isPointerInside_ ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    const bool isPressed = state == SelectionState::Pressed;
    // The squash comes before the check for a graphic, so a control without one still reacts to a
    // press.
    squash_.To(isPressed ? pressedScale_ : 1, instant ? 0 : isPressed ? SQUASH_SECONDS : RECOVER_SECONDS);
    if (!targetGraphic_) {
        return;
    }
    Color tint = colors_.TintFor(state);
    if (const Ref<Image> image = targetGraphic_.As<Image>(); image && disabledSprite_) {
        const bool isDisabled = state == SelectionState::Disabled;
        image->setOverrideSprite(isDisabled ? disabledSprite_ : nullptr);
        // The disabled sprite stands in for the disabled tint, so it is drawn in plain white
        // rather than darkened as well.
        tint = isDisabled ? Color::WHITE : tint;
    }
    targetGraphic_->CrossFadeColor(tint, instant ? 0 : colors_.fadeDuration);
}

void Selectable::RefreshState(bool instant) {
    if (isActiveAndEnabled()) {
        DoStateTransition(selectionState(), instant);
    }
}

}  // namespace platform
