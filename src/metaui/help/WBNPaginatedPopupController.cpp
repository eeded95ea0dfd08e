/*
 * Connects the popup's buttons, back key and dimmer to its layouts and to the caller's actions. A
 * press or swipe in one layout comes here as an action, and the page turn then goes out to every
 * layout, which keeps their page indices in step when the layout on display changes. Whether the
 * popup can close or turn a page is judged from the displayed layout alone.
 */
#include "metaui/help/WBNPaginatedPopupController.h"

#include "metaui/audio/WBNAudioHooks.h"
#include "platform/canvas/CanvasGroup.h"
#include "ui/widgets/KRTButton.h"

void WBNPaginatedPopupController::Fields(FieldVisitor& argField) {
    KRTDimmableMultiLayoutUI::Fields(argField);
    argField("rootGroup", rootGroup, Optional);
}

void WBNPaginatedPopupController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTDimmableMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout(&Elements::Init, Bind(this, &WBNPaginatedPopupController::OnCloseButtonPressed),
                  Bind(this, &WBNPaginatedPopupController::OnNextButtonPressed),
                  Bind(this, &WBNPaginatedPopupController::OnPreviousButtonPressed));
}

void WBNPaginatedPopupController::ViewWasDismissed() {
    sceneObject().Destroy();
}

bool WBNPaginatedPopupController::HandleBackButtonPressed() {
    OnCloseButtonPressed();
    return true;
}

void WBNPaginatedPopupController::OnCloseButtonPressed() {
    if (CanBeDismissed()) {
        onCloseButtonPressed.Trigger();
    }
}

void WBNPaginatedPopupController::OnNextButtonPressed() {
    TurnPage(&Elements::ShowNextPage, onNextButtonPressed);
}

void WBNPaginatedPopupController::OnPreviousButtonPressed() {
    TurnPage(&Elements::ShowPreviousPage, onPrevButtonPressed);
}

void WBNPaginatedPopupController::TurnPage(void (Elements::*argTurn)(), const Action& argAfter) {
    // Hidden layouts swap pages without a fade and would accept a turn that the displayed one
    // refuses. Returning here keeps them from running ahead, and also holds back the action and
    // the sound.
    if (currentlyDisplayedElement()->IsAnimatingNextPage()) {
        return;
    }
    ForEachLayout(argTurn);
    // `argAfter` refers to a member that the action may replace through its setter, so a copy is
    // run to keep the callable alive until it returns.
    if (const Action after = argAfter) {
        after();
    }
    WBNAudioHooks::Play(&WBNAudioHooks::defaultButtonTapSound);
}

void WBNPaginatedPopupController::SetCloseButtonInteractable(bool argInteractable) {
    ForEachLayout(&Elements::SetCloseButtonInteractable, argInteractable);
}

void WBNPaginatedPopupController::SetHeader(const std::string& argText) {
    ForEachLayout(&Elements::SetHeaderText, argText);
}

void WBNPaginatedPopupController::SetOnCloseButtonPressed(const Action& argAction) {
    onCloseButtonPressed += argAction;
}

void WBNPaginatedPopupController::ShowPage(int argPageIndex) {
    ForEachLayout(&Elements::ShowPage, argPageIndex);
}

bool WBNPaginatedPopupController::CanBeDismissed() const {
    const auto& close = currentlyDisplayedElement()->GetCloseButton();
    // The dimmer, the back key and the close button all rely on this one test, so disabling the
    // button blocks all three.
    return !close || close->interactable();
}
