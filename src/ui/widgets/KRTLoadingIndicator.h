#pragma once

#include <map>
#include <memory>
#include <set>

#include "ui/views/KRTIUIView.h"

namespace platform {
class Button;
}
class KRTTimerBase;

/// The waiting overlay, which any number of operations hold at once. It blocks input from the first one on, but shows
/// itself only after a delay.
class KRTLoadingIndicator : public Component, public KRTIPresentableUIView {
public:
    using OnLoadingCancelled = Action;

    static constexpr float DEFAULT_DISPLAY_DELAY = 0.5f;
    static constexpr unsigned OPERATION_ID_START_INDEX = 1;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;

    /// Gives the operation's id. The callback runs when it is cancelled, and also when it is stopped.
    unsigned StartLoading(OnLoadingCancelled argOnCancelled = {}, float argShowDelay = DEFAULT_DISPLAY_DELAY,
                          bool argCancelable = true);
    /// Ignores an id that is not running.
    void StopLoading(unsigned argOperationId);
    /// Ends every operation, unless one forbids it.
    void CancelLoading();
    bool LoadingFrameRateBlocker() const { return !cancellationCallbacks.empty(); }
    void SetVisualsActive(bool argActive) { visuals->SetActive(argActive); }
    void SetInputBlockerActive(bool argActive) { inputBlocker->SetActive(argActive); }

    void ViewWillBeShown() override;
    void ViewWillBeDismissed() override;
    bool HandleBackButtonPressed() override;
    std::shared_ptr<KRTPresentationParams> GetPresentationParams() override { return presentationParams; }
    Ref<Transform> GetPresentationTarget() override { return presentationTarget; }

    /// Set by the owner, which pushes the indicator on the view stack for true and dismisses it for false.
    Callback<void(bool)> setVisibilityDelegate;

private:
    bool cancelable() const { return cancelDisabledOperationIds.empty(); }
    void Hide();

    Ref<SceneObject> inputBlocker;
    Ref<SceneObject> visuals;
    Ref<RectTransform> safeAreaContainer;
    Ref<Button> cancelButton;
    Ref<Transform> presentationTarget;
    std::shared_ptr<KRTPresentationParams> presentationParams;

    unsigned operationId = OPERATION_ID_START_INDEX;
    /// Has an entry for each running operation.
    std::map<unsigned, OnLoadingCancelled> cancellationCallbacks;
    std::set<unsigned> cancelDisabledOperationIds;
    std::shared_ptr<KRTTimerBase> showDelayTimer;
};
