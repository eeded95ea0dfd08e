#pragma once

#include <vector>

#include "core/Prelude.h"

/// How an animation holds its callbacks. While it runs it keeps their owners alive, so that a chain of completions
/// never stalls. Before it starts and once it has ended it must not, since those owners often hold the animation.
/// `None` drops them; what is added afterwards is held weakly again.
enum class KRTCallbackHold { Strong, Weak, None };

/// What a callback added now is held as.
constexpr KRTCallbackHold HoldForNewCallbacks(KRTCallbackHold argHold) {
    return argHold == KRTCallbackHold::Strong ? KRTCallbackHold::Strong : KRTCallbackHold::Weak;
}

template <typename Signature>
void Rehold(Callback<Signature>& argCallback, KRTCallbackHold argHold) {
    argCallback = argHold == KRTCallbackHold::Strong ? argCallback.Strong()
                  : argHold == KRTCallbackHold::Weak ? argCallback.Weak()
                                                     : nullptr;
}

/// The listeners of an animation. Held strongly, they are still called after their owner was destroyed, unlike a
/// `Signal`'s. Work that is not running from the start holds them weakly until it starts.
template <typename... Args>
class KRTTweenListeners {
public:
    using Listener = Callback<void(Args...)>;

    KRTTweenListeners() = default;
    explicit KRTTweenListeners(KRTCallbackHold argHold) : hold(HoldForNewCallbacks(argHold)) {}

    KRTTweenListeners& operator+=(Listener argListener) {
        if (argListener) {
            Rehold(argListener, hold);
            listeners.push_back(std::move(argListener));
        }
        return *this;
    }

    /// Removes the first equal listener, if any.
    KRTTweenListeners& operator-=(const Listener& argListener) {
        if (const auto found = std::ranges::find(listeners, argListener); found != listeners.end()) {
            listeners.erase(found);
        }
        return *this;
    }

    /// A listener may change the list without affecting this call.
    void Trigger(Args... argValues) const {
        for (const Listener& listener : std::vector(listeners)) {
            listener(argValues...);
        }
    }

    void Clear() { listeners.clear(); }

    void Hold(KRTCallbackHold argHold) {
        hold = HoldForNewCallbacks(argHold);
        for (Listener& listener : listeners) {
            Rehold(listener, argHold);
        }
        std::erase_if(listeners, [](const Listener& argListener) { return !argListener; });
    }

private:
    std::vector<Listener> listeners;
    KRTCallbackHold hold = KRTCallbackHold::Strong;
};

/// What a tweener calls on every step. Its owner is the tween's target: kept in memory while the tween runs, and no
/// longer written to once it is destroyed.
template <typename... Args>
class KRTTweenStep {
public:
    KRTTweenStep& operator=(const Callback<void(Args...)>& argStep) {
        call = argStep.Weak();
        pin = hold == KRTCallbackHold::Strong ? argStep.Strong() : nullptr;
        return *this;
    }

    explicit operator bool() const { return bool(call); }
    void operator()(Args... argValues) const { call(argValues...); }

    void Hold(KRTCallbackHold argHold) {
        hold = HoldForNewCallbacks(argHold);
        if (argHold == KRTCallbackHold::None) {
            call = nullptr;
        }
        pin = hold == KRTCallbackHold::Strong ? call.Strong() : nullptr;
    }

private:
    Callback<void(Args...)> call;
    /// Only keeps the owner's memory.
    Callback<void(Args...)> pin;
    KRTCallbackHold hold = KRTCallbackHold::Weak;
};
