/*
 * Keeps the header's layouts in step, so that whichever comes on display already has what the
 * setters passed on. Setters go through ForEachLayout to the layout objects, which do the work on
 * the widgets; measurements, one-off effects and the floating button's position concern the
 * displayed layout alone. The content mode is the one setting that is also stored here. When the
 * floating button has been moved, the layout's callback comes back out as
 * onFloatingButtonRepositioned.
 */
#include "metaui/header/WBNHeaderController.h"

#include "ui/assets/KRTStringBackedAsset.h"

REGISTER_COMPONENT(WBNHeaderController);

void WBNHeaderController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    // The base goes first, as the calls below walk its layouts.
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout(&Elements::CheckLabelLayout);
    SetStatsContainerVisiblity(false, false);
}

void WBNHeaderController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    ForEachLayout(&Elements::HandleLayoutChanged, argCurrentLayout);
}

// Mirroring is its own inverse, so a second call puts the slots back. Layouts of another
// orientation are left as they are.
void WBNHeaderController::SwapPortraitButtonPositions() {
    ForEachLayout([](Elements& argLayout) {
        if (argLayout.layoutType().orientation == LayoutOrientations::Portrait) {
            argLayout.SwapHeaderButtonLocations();
        }
    });
}

// With no layout on display nothing moves and the event does not fire, so a listener must not
// count on an answer to each call.
void WBNHeaderController::SetFloatingButtonPosition(Vector2 argWorldUIPosition, PivotPreset argPivot) {
    if (const auto layout = currentlyDisplayedElement()) {
        layout->SetFloatingButtonPosition(argWorldUIPosition, argPivot,
                                          Bind(this, [this] { onFloatingButtonRepositioned.Trigger(); }));
    }
}

// Needs a layout on display, like the getters in the header.
bool WBNHeaderController::BlocksScreenPoint(Vector2 argScreenPoint, const Camera& argUICamera) const {
    return currentlyDisplayedElement()->BlocksScreenPoint(argScreenPoint, argUICamera);
}

void WBNHeaderController::SetHeaderContentMode(HeaderContentMode argMode) {
    // Stored because the layouts are never asked for it: currentHeaderContentMode answers from
    // here, even if a layout lacks one of the two containers and so does not switch.
    contentMode = argMode;
    ForEachLayout(&Elements::SetHeaderContentMode, argMode);
}

void WBNHeaderController::PlayObjectiveIntroAnimation() {
    // Full alpha goes out to all layouts first. This undoes PrepareForObjectiveIntroAnimation, so
    // the text also shows in a displayed layout that lacks the parts for the intro and returns
    // early.
    SetObjectiveTextAlpha(1);
    currentlyDisplayedElement()->PlayObjectiveIntroAnimation();
}

void WBNHeaderController::HandleHandednessChanged(KRTHandedness argUpdatedHandedness) {
    ForEachLayout(&Elements::HandleHandednessChanged, argUpdatedHandedness);
}

// Each layout makes a widget of its own for the id, so the later calls with that id reach one
// field per layout.
void WBNHeaderController::AddField(int argId, const std::string& argName, const std::string& argValue) {
    ForEachLayout(&Elements::AddField, argId, argName, argValue);
}

void WBNHeaderController::SetFieldValue(int argId, const std::string& argValue) {
    ForEachLayout(&Elements::SetFieldValue, argId, argValue);
}

void WBNHeaderController::SetFieldVisibility(int argId, bool argVisible) {
    ForEachLayout(&Elements::SetFieldVisibility, argId, argVisible);
}

void WBNHeaderController::SetStatsContainerVisiblity(bool argShow, bool argAnimate) {
    ForEachLayout(&Elements::SetStatsVisible, argShow, argAnimate);
}

void WBNHeaderController::SetButtonVisible(HeaderButton argButton, bool argVisible) {
    ForEachLayout(&Elements::SetButtonVisible, argButton, argVisible);
}

void WBNHeaderController::SetButtonCallback(HeaderButton argButton, const Action& argCallback) {
    ForEachLayout(&Elements::SetButtonCallback, argButton, argCallback);
}

void WBNHeaderController::SetButtonSprite(HeaderButton argButton, const std::shared_ptr<Sprite>& argSprite) {
    ForEachLayout(&Elements::SetButtonImage, argButton, argSprite);
}

void WBNHeaderController::AttachButtonBadge(HeaderButton argButton, const Template<KRTBadge>& argBadgePrefab) {
    ForEachLayout(&Elements::AttachButtonBadge, argButton, argBadgePrefab);
}

void WBNHeaderController::RemoveButtonBadge(HeaderButton argButton) {
    ForEachLayout(&Elements::RemoveButtonBadge, argButton);
}

void WBNHeaderController::SetAllButtonsInteractable(bool argInteractable) {
    ForEachLayout(&Elements::SetAllButtonsInteractable, argInteractable);
}

// A layout without a toggle container completes during this call, so argOnComplete may run before
// it returns. With two layouts it runs twice.
void WBNHeaderController::SetVisibility(bool argShow, bool argAnimated, const Action& argOnComplete) {
    ForEachLayout(&Elements::SetVisibility, argShow, argAnimated, argOnComplete);
}

void WBNHeaderController::SetObjectiveDescriptionText(const std::string& argText) {
    ForEachLayout(&Elements::SetObjectiveDescriptionText, argText);
}

void WBNHeaderController::SetObjectiveStatHeaderText(const std::string& argText) {
    ForEachLayout(&Elements::SetObjectiveStatHeaderText, argText);
}

void WBNHeaderController::SetObjectiveStatText(const std::string& argText) {
    ForEachLayout(&Elements::SetObjectiveStatText, argText);
}

void WBNHeaderController::SetObjectiveStatHeaderImage(const std::shared_ptr<Texture>& argTexture) {
    ForEachLayout(&Elements::SetObjectiveStatHeaderImage, argTexture);
}

void WBNHeaderController::SetObjectiveStatVisibility(bool argVisible) {
    ForEachLayout(&Elements::SetObjectiveStatVisibility, argVisible);
}

void WBNHeaderController::SetObjectiveDescriptionAchievedState(bool argAchieved) {
    ForEachLayout(&Elements::SetObjectiveDescriptionAchievedState, argAchieved);
}

void WBNHeaderController::SetObjectiveDecorationImages(const KRTStringBackedTextureAsset& argLeft,
                                                       const KRTStringBackedTextureAsset& argRight) {
    ForEachLayout(&Elements::SetObjectiveDecorationImages, argLeft, argRight);
}

// Reaches the hidden layouts too, while PrepareForObjectiveIntroAnimation dims only the one on
// display.
void WBNHeaderController::SetObjectiveTextAlpha(float argAlpha) {
    ForEachLayout(&Elements::SetObjectiveTextAlpha, argAlpha);
}
