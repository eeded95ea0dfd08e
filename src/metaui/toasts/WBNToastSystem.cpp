/*
 * Queues toast requests and takes one at a time through `AnimateIn`, `Showing`, `AnimateOut` and
 * `Done`. `DoUpdate` starts the next toast when no view is in use and counts the time of the one
 * on show, while countdown timers end the two animated states. Views are made in
 * `AddToastSupport`, kept inactive between toasts and found again by the request's exact class.
 * Once queued, a request gets `UnloadResources` whether it is dropped from the queue or dismissed.
 */
#include "metaui/toasts/WBNToastSystem.h"

#include "core/logging/KRTLogger.h"
#include "core/timers/KRTTimer.h"
#include "metaui/toasts/WBNToastController.h"
#include "platform/scene/FrameTime.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNToastSystem);

float WBNToastSystem::bufferTime() {
    // At a steady 60 frames a second this is 0.05 s, so a tween of 0.35 s is given 0.4 s.
    return 3 * FrameTime::current().smoothDeltaTime;
}

void WBNToastSystem::AddToastSupport(const std::type_info& argType,
                                     const Template<WBNToastController>& argControllerPrefab) {
    if (instanceLookup.contains(argType)) {
        return;
    }
    const std::type_info& viewType = typeid(*argControllerPrefab.prototype());
    const auto existing = std::ranges::find_if(
        toastInstanceLibrary, [&](const auto& argView) { return argView && typeid(*argView) == viewType; });
    Ref<WBNToastController> view = existing != toastInstanceLibrary.end() ? *existing : nullptr;
    if (!view) {
        view = toastInstanceLibrary.emplace_back(argControllerPrefab.Instantiate(transform()));
        view->Init(KRTUIManager::currentLayout(), KRTUIManager::instance()->supportedLayouts());
        view->sceneObject().SetActive(false);
    }
    view->DoFirstUpdate();
    instanceLookup[argType] = view;
}

bool WBNToastSystem::EnqueueToast(Config argConfig) {
    if (!argConfig || !toastGameProvider || toastGameProvider->CanEnqueueToast(*argConfig) ||
        !instanceLookup.contains(typeid(*argConfig))) {
        return false;
    }
    toastQueue.push_back(std::move(argConfig));
    return true;
}

void WBNToastSystem::DequeueNextToast() {
    if (!toastQueue.empty()) {
        toastQueue.front()->UnloadResources();
        toastQueue.pop_front();
    }
}

void WBNToastSystem::DismissCurrentToast(bool argForceEarlyDismissal) {
    if (currentToastConfig && currentToastInstance && state == ToastState::Showing &&
        (argForceEarlyDismissal || currentToastConfig->canBeDismissedEarly)) {
        StartDismissal();
    }
}

void WBNToastSystem::DismissToastsOfType(const std::type_info& argType) {
    // Goes from back to front, so that erasing an entry doesn't shift those still to be visited.
    // The signed index lets an empty queue start at -1 and skip the loop.
    for (auto i = std::ssize(toastQueue) - 1; i >= 0; --i) {
        if (WBNToastBaseConfig& config = *toastQueue[i]; typeid(config) == argType) {
            config.UnloadResources();
            toastQueue.erase(toastQueue.begin() + i);
        }
    }
    if (currentToastConfig && typeid(*currentToastConfig) == argType) {
        DismissCurrentToast(false);
    }
}

void WBNToastSystem::DoUpdate(KRTTimeVals argTimeVals) {
    if (!currentToastInstance) {
        TryToShowNextToast();
    } else if (state == ToastState::Showing && toastGameProvider->PerUpdateCanDismissToast()) {
        // Time counts only in frames in which the game allows it: a toast of 2 s that is held for
        // 1 s stays for 3 s.
        currentToastShowDuration += argTimeVals.deltaGameTime();
        if (!currentToastConfig || currentToastShowDuration >= currentToastConfig->showDuration) {
            StartDismissal();
        }
    }
}

// Requests that have gone stale are skipped within one call, and the game is asked again before
// each. The first valid one ends the loop, whether or not a view is found for it.
void WBNToastSystem::TryToShowNextToast() {
    while (!toastQueue.empty() && CanShowToast()) {
        const Config config = std::move(toastQueue.front());
        toastQueue.pop_front();
        if (!config->IsStillValid()) {
            config->UnloadResources();
            continue;
        }
        if (const auto view = instanceLookup[typeid(*config)]) {
            Show(config, view);
        } else {
            KRTLogger::LogErrorFormat("WBNToastSystem - Unable to get toast instance for type: {0}",
                                      TypeName(typeid(*config)));
            config->UnloadResources();
        }
        return;
    }
}

// The view must take up the current layout before `AnimateIn`, since the slide moves only the
// layout on display. `showingCB` runs last, when the state is already `AnimateIn` and the timer is
// started.
void WBNToastSystem::Show(Config argConfig, const Ref<WBNToastController>& argView) {
    argView->sceneObject().SetActive(true);
    argView->transform().SetAsLastSibling();
    argView->HandleLayoutChanged(KRTUIManager::currentLayout());
    argView->ConfigToast(*argConfig);

    currentToastConfig = argConfig;
    currentToastInstance = argView;
    currentToastShowDuration = 0;
    state = ToastState::AnimateIn;
    argView->AnimateIn();
    KRTCountdownTimer::StartNew(argView->tweenDuration() + bufferTime(), Bind(this, &WBNToastSystem::OnToastShown));
    argConfig->showingCB();
}

void WBNToastSystem::OnToastShown() {
    if (state == ToastState::AnimateIn && currentToastInstance) {
        currentToastInstance->OnToastViewShown();
        state = ToastState::Showing;
    }
}

// Both callers require `Showing`. Leaving that state at once keeps a second dismissal from
// starting another slide and timer.
void WBNToastSystem::StartDismissal() {
    state = ToastState::AnimateOut;
    currentToastInstance->AnimateOut();
    KRTCountdownTimer::StartNew(currentToastInstance->tweenDuration() + bufferTime(),
                                Bind(this, &WBNToastSystem::OnToastDismissed));
}

void WBNToastSystem::OnToastDismissed() {
    if (state != ToastState::AnimateOut) {
        return;
    }
    // The view, the state and `currentToastConfig` are all reset before `dismissedCB`, so the
    // callback finds the system idle and can queue another toast for a later `DoUpdate`. The icon
    // is unloaded only after the callback.
    if (const auto view = std::exchange(currentToastInstance, nullptr)) {
        view->sceneObject().SetActive(false);
        view->OnToastViewDismissed();
    }
    state = ToastState::Done;
    if (const Config config = std::exchange(currentToastConfig, nullptr)) {
        config->dismissedCB();
        config->UnloadResources();
    }
}
