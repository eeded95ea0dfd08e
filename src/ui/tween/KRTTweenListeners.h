#pragma once

#include <vector>

#include "core/Prelude.h"

/// How an animation holds its callbacks. While it runs it keeps their owners alive, so that a chain of completions
/// never stalls. Once it has ended it must not, since those owners often hold the animation.
enum class KRTCallbackHold { Strong, Weak, None };

template <typename Signature>
void Rehold(Callback<Signature>& argCallback, KRTCallbackHold argHold) {
    argCallback = argHold == KRTCallbackHold::Strong ? argCallback.Strong()
                  : argHold == KRTCallbackHold::Weak ? argCallback.Weak()
                                                     : nullptr;
}

/// The listeners of an animation. Unlike a `Signal`'s, they are still called after their owner was destroyed.
template <typename... Args>
class KRTTweenListeners {
public:
    using Listener = Callback<void(Args...)>;

    KRTTweenListeners& operator+=(Listener argListener) {
        if (argListener) {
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
        for (Listener& listener : listeners) {
            Rehold(listener, argHold);
        }
        std::erase_if(listeners, [](const Listener& argListener) { return !argListener; });
    }

private:
    std::vector<Listener> listeners;
};

/// What a tweener calls on every step. Its owner is the tween's target: kept in memory while the tween runs, and no
/// longer written to once it is destroyed.
template <typename... Args>
class KRTTweenStep {
public:
    KRTTweenStep& operator=(const Callback<void(Args...)>& argStep) {
        held = argStep;
        call = argStep.Weak();
        return *this;
    }

    explicit operator bool() const { return bool(call); }
    void operator()(Args... argValues) const { call(argValues...); }

    void Hold(KRTCallbackHold argHold) {
        Rehold(held, argHold);
        call = held.Weak();
    }

private:
    Callback<void(Args...)> held;
    Callback<void(Args...)> call;
};
