#pragma once

#include <deque>
#include <map>
#include <typeindex>

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "metaui/toasts/WBNIGameToastBehavior.h"
#include "metaui/toasts/WBNToastBaseConfig.h"
#include "platform/scene/Template.h"

class WBNToastController;

/// Shows short notices one at a time, oldest first. It needs `Init`, and `AddToastSupport` for each class of request.
class WBNToastSystem : public Component, public KRTISingletonManager {
public:
    enum class ToastState { Done, AnimateIn, Showing, AnimateOut };
    using Config = std::shared_ptr<WBNToastBaseConfig>;

    void Init(Ref<WBNIGameToastBehavior> argGameBehavior) { toastGameProvider = std::move(argGameBehavior); }
    /// Classes whose templates have the same class of controller share one view.
    template <std::derived_from<WBNToastBaseConfig> T>
    void AddToastSupport(const Template<WBNToastController>& argControllerPrefab) {
        AddToastSupport(typeid(T), argControllerPrefab);
    }

    /// False if the game refuses the request or its class has no view.
    bool EnqueueToast(Config argConfig);
    /// Drops the oldest waiting request.
    void DequeueNextToast();
    /// Only a toast that is fully shown can be dismissed.
    void DismissCurrentToast(bool argForceEarlyDismissal = false);
    /// Drops the waiting requests of exactly that class, and dismisses the one on screen without force.
    template <std::derived_from<WBNToastBaseConfig> T>
    void DismissToastsOfType() {
        DismissToastsOfType(typeid(T));
    }

    void DoUpdate(KRTTimeVals argTimeVals) override;
    ToastState currentState() const { return state; }

protected:
    virtual bool CanShowToast() { return toastGameProvider->CanDisplayToast(); }

private:
    /// What a state lasts beyond its tween, so that the tween ends first.
    static float bufferTime();

    void AddToastSupport(const std::type_info& argType, const Template<WBNToastController>& argControllerPrefab);
    void DismissToastsOfType(const std::type_info& argType);
    void TryToShowNextToast();
    void Show(Config argConfig, const Ref<WBNToastController>& argView);
    void OnToastShown();
    void StartDismissal();
    void OnToastDismissed();

    ToastState state = ToastState::Done;
    Ref<WBNIGameToastBehavior> toastGameProvider;
    std::vector<Ref<WBNToastController>> toastInstanceLibrary;
    std::map<std::type_index, Ref<WBNToastController>> instanceLookup;
    std::deque<Config> toastQueue;
    Config currentToastConfig;
    Ref<WBNToastController> currentToastInstance;
    float currentToastShowDuration = 0;
};
