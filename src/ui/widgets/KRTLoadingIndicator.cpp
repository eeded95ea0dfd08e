/*
 * Tracks running operations in a map from id to callback, and shows or hides by whether the map is
 * empty. The first start blocks input at once and sets a timer that asks the owner to show the
 * view; ViewWillBeShown then turns the visuals on. The last stop, or a cancel, goes through Hide,
 * which undoes both.
 */
#include "ui/widgets/KRTLoadingIndicator.h"

#include "core/timers/KRTTimer.h"
#include "platform/canvas/Button.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(KRTLoadingIndicator);

void KRTLoadingIndicator::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("inputBlocker", inputBlocker);
    argField("visuals", visuals);
    argField("safeAreaContainer", safeAreaContainer, Optional);
    argField("cancelButton", cancelButton);
    argField("presentationTarget", presentationTarget, Optional);
    argField("presentationParams", presentationParams, Optional);
}

void KRTLoadingIndicator::OnCreate() {
    cancelButton->onClick += Bind(this, &KRTLoadingIndicator::CancelLoading);
    SetVisualsActive(false);
    SetInputBlockerActive(false);
}

unsigned KRTLoadingIndicator::StartLoading(OnLoadingCancelled argOnCancelled, float argShowDelay, bool argCancelable) {
    sceneObject().SetActive(true);
    transform().SetAsLastSibling();
    if (cancellationCallbacks.empty()) {
        // Only the first operation's delay counts; one that joins later neither restarts nor
        // shortens the wait.
        showDelayTimer = KRTCountdownTimer::StartNew(argShowDelay, Bind(this, [this] { setVisibilityDelegate(true); }));
        SetInputBlockerActive(true);
    }
    cancellationCallbacks[operationId] = std::move(argOnCancelled);
    if (!argCancelable) {
        cancelDisabledOperationIds.insert(operationId);
        cancelButton->sceneObject().SetActive(false);
    }
    return operationId++;
}

void KRTLoadingIndicator::StopLoading(unsigned argOperationId) {
    const auto operation = cancellationCallbacks.extract(argOperationId);
    if (!operation) {
        return;
    }
    // Hiding comes before the callback, or it would also take down an operation that the callback
    // starts.
    if (cancellationCallbacks.empty()) {
        Hide();
    }
    operation.mapped()();
    // If operations 1 and 2 both forbid cancelling, stopping 1 leaves the button hidden and
    // stopping 2 brings it back.
    if (cancelDisabledOperationIds.erase(argOperationId) > 0 && cancelable()) {
        cancelButton->sceneObject().SetActive(true);
    }
}

void KRTLoadingIndicator::CancelLoading() {
    if (!cancelable()) {
        return;
    }
    // Taken out first, because a callback may stop its own operation or start another.
    const auto operations = std::exchange(cancellationCallbacks, {});
    Hide();
    for (const auto& [id, onCancelled] : operations) {
        onCancelled();
    }
}

void KRTLoadingIndicator::Hide() {
    // Keeps an operation that ends within the delay from being shown afterwards. The owner then
    // gets a false with no true before it.
    if (const auto timer = std::exchange(showDelayTimer, nullptr)) {
        timer->Stop();
    }
    setVisibilityDelegate(false);
    SetInputBlockerActive(false);
}

void KRTLoadingIndicator::ViewWillBeShown() {
    if (safeAreaContainer) {
        KRTUIManager::instance()->UpdateFullscreenRectTransformToSafeAreaSize(safeAreaContainer);
    }
    SetVisualsActive(true);
}

void KRTLoadingIndicator::ViewWillBeDismissed() {
    SetVisualsActive(false);
    SetInputBlockerActive(false);
}

bool KRTLoadingIndicator::HandleBackButtonPressed() {
    CancelLoading();
    // True even when a running operation forbids the cancel.
    return true;
}
