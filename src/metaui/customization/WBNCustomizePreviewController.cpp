/*
 * Shows the chosen option of each category and, on apply, puts those choices in force. Configure
 * hands the choices and the button handlers to every layout and keeps the choices for later.
 * OnApplyButtonPressed shows the loading indicator and starts a timer; the timer calls
 * ApplyChoices, which updates the categories, saves, dismisses the view and then reports through
 * the callback.
 */
#include "metaui/customization/WBNCustomizePreviewController.h"

#include "core/app/KRTAppManager.h"
#include "core/timers/KRTTimer.h"
#include "metaui/customization/WBNCustomizationOption.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "ui/views/KRTPresentationParams.h"
#include "ui/widgets/KRTButton.h"

REGISTER_COMPONENT(WBNCustomizePreviewController);

namespace {

// Two objects with the same uniqueId, say 7, count as one option, and so do two nulls; null and an
// option differ.
bool IsSameOption(const std::shared_ptr<WBNCustomizationOption>& argA,
                  const std::shared_ptr<WBNCustomizationOption>& argB) {
    return argA == argB || (argA && argB && argA->uniqueId() == argB->uniqueId());
}

}  // namespace

void WBNCustomizePreviewElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("cancelButton", cancelButton);
    argField("applyButton", applyButton);
}

void WBNCustomizePreviewElements::SetChoices(const WBNCustomizationChoices& argChoices) {
    // CleanupResources also runs in ViewWasDismissed and OnDestroy, and here before anything has
    // loaded, so a subclass must let it be called repeatedly and with nothing to release.
    CleanupResources();
    applyButton->sceneObject().SetActive(true);
    LoadPreviewForChoices(argChoices);
}

void WBNCustomizePreviewElements::SetCancelButtonCB(const Action& argOnCancel) {
    // Cleared first so that configuring again replaces the handler instead of adding a second.
    cancelButton->onClick.Clear();
    cancelButton->onClick += argOnCancel;
}

void WBNCustomizePreviewElements::SetApplyChangesButtonCB(const Action& argOnApply) {
    applyButton->onClick.Clear();
    applyButton->onClick += argOnApply;
}

void WBNCustomizePreviewController::Configure(const WBNCustomizationChoices& argOptionsToPreview) {
    ForEachLayout([&](WBNCustomizePreviewElements& argLayout) {
        argLayout.SetChoices(argOptionsToPreview);
        argLayout.SetCancelButtonCB(Bind(this, &WBNCustomizePreviewController::OnCancelButtonPressed));
        argLayout.SetApplyChangesButtonCB(Bind(this, &WBNCustomizePreviewController::OnApplyButtonPressed));
    });
    displayedOptions = argOptionsToPreview;
}

void WBNCustomizePreviewController::OnApplyButtonPressed() {
    // The operation number travels with the timer so that ApplyChoices dismisses this same
    // indicator.
    const unsigned operation = WBNStandardUIManager::wbnInstance()->ShowLoadingIndicator({}, 0, false);
    applyTimer = KRTCountdownTimer::StartNew(APPLY_DELAY, Bind(this, [this, operation] { ApplyChoices(operation); }));
}

void WBNCustomizePreviewController::ApplyChoices(unsigned argLoadingOperation) {
    applyTimer = nullptr;
    for (const auto& [category, option] : displayedOptions) {
        if (!IsSameOption(category->activeOption(), option)) {
            category->Apply(option);
        }
    }
    // Saving follows the loop so that it takes in every change. Like the dismissal and the
    // callback, it happens even when no option differed.
    KRTAppManager::instance()->SaveApplicationState(true, false);
    KRTUIManager::instance()->DismissView(this, nullptr, {}, true, true, true);
    WBNStandardUIManager::wbnInstance()->DismissLoadingIndicator(argLoadingOperation);
    if (const Action applied = onOptionsAppliedCB) {
        applied();
    }
}

void WBNCustomizePreviewController::OnCancelButtonPressed() {
    KRTUIManager::instance()->DismissView(this, nullptr, {}, true, true, true);
}

void WBNCustomizePreviewController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTPresentableMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    ForEachLayout(&WBNCustomizePreviewElements::HandleLayoutChanged, argCurrentLayout);
}

void WBNCustomizePreviewController::ViewWasDismissed() {
    ForEachLayout(&WBNCustomizePreviewElements::CleanupResources);
    sceneObject().Destroy();
}

bool WBNCustomizePreviewController::HandleBackButtonPressed() {
    OnCancelButtonPressed();
    return true;
}
