#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "core/Prelude.h"

/// The part of an event that does not depend on its arguments.
class KRTEventBase {
public:
    /// Switch this off for an event that the same listener routinely subscribes to twice.
    bool logMultipleSubscribes = true;

protected:
    void ReportRepeatedSubscription() const;
    static void ReportEmptyListener(size_t argIndex);
    static void ReportDeadListener();
};

/// A set of listeners, called in the order they subscribed: `event += Bind(this, &View::OnChanged)`. KRTEvent<> has no
/// arguments. A subscription does not keep its owner alive, and raising the event allocates nothing.
///
/// A listener may do anything to the event, even destroy it. One that is unsubscribed while the event is being raised
/// is not called any more; one that is subscribed meanwhile waits for the next time.
template <class... Args>
class KRTEvent : public KRTEventBase {
public:
    using Listener = Callback<void(Args...)>;

    KRTEvent() = default;
    /// A copy starts with the same listeners and then goes its own way.
    KRTEvent(const KRTEvent& argOther)
        : KRTEventBase(argOther), state(argOther.state ? std::make_shared<State>(*argOther.state) : nullptr) {}
    KRTEvent& operator=(const KRTEvent& argOther) { return *this = KRTEvent(argOther); }
    KRTEvent(KRTEvent&&) = default;
    KRTEvent& operator=(KRTEvent&&) = default;

    void Subscribe(const Listener& argListener) {
        if (IsSubscribed(argListener)) {
            ReportRepeatedSubscription();
            return;
        }
        if (!state) {
            state = std::make_shared<State>();
        }
        state->Edit().push_back(argListener.Weak());
    }

    void Unsubscribe(const Listener& argListener) {
        if (state) {
            // An owner that unsubscribes in its destructor no longer equals its subscription, which has expired.
            std::erase_if(state->Edit(),
                          [&](const Listener& argOther) { return argOther == argListener || argOther.isExpired(); });
        }
    }

    KRTEvent& operator+=(const Listener& argListener) {
        Subscribe(argListener);
        return *this;
    }

    KRTEvent& operator-=(const Listener& argListener) {
        Unsubscribe(argListener);
        return *this;
    }

    void ClearAll() {
        if (state) {
            state->Edit().clear();
        }
    }

    bool IsSubscribed(const Listener& argListener) const { return state && state->Holds(argListener); }
    int listenerCount() const { return state ? int(state->registeredDelegates->size()) : 0; }

    /// What a listener throws reaches the caller, and the listeners after it are not called.
    void Trigger(Args... argValues) const {
        if (!state) {
            return;
        }
        const auto live = state;
        const auto snapshot = live->registeredDelegates;
        for (size_t i = 0; i < snapshot->size(); ++i) {
            const Listener& listener = (*snapshot)[i];
            if (live->registeredDelegates != snapshot && !live->Holds(listener)) {
                continue;
            }
            if (!listener) {
                ReportEmptyListener(i);
            } else if (listener.isExpired()) {
                ReportDeadListener();
                std::erase(live->Edit(), listener);
            } else {
                listener(argValues...);
            }
        }
    }

private:
    struct State {
        bool Holds(const Listener& argListener) const {
            return std::ranges::find(*registeredDelegates, argListener) != registeredDelegates->end();
        }

        /// Copies the list first if a trigger is walking it.
        std::vector<Listener>& Edit() {
            if (registeredDelegates.use_count() > 1) {
                registeredDelegates = std::make_shared<std::vector<Listener>>(*registeredDelegates);
            }
            return *registeredDelegates;
        }

        std::shared_ptr<std::vector<Listener>> registeredDelegates = std::make_shared<std::vector<Listener>>();
    };

    std::shared_ptr<State> state;
};
