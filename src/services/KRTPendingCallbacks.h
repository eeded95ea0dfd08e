#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/Prelude.h"

/// Callbacks that wait for one answer, and each runs once. An answer may never come, and the one that would give it
/// is often a waiter's owner, so like an event's listeners they do not keep their owners alive: a destroyed owner's
/// callback is dropped without a call.
template <typename... Args>
class KRTPendingCallbacks {
public:
    using Waiter = Callback<void(Args...)>;

    /// An empty callback, or one whose owner is gone, is ignored; one that already waits moves to the end.
    void Add(const Waiter& argCallback) {
        std::erase_if(waiting,
                      [&](const Waiter& argWaiter) { return argWaiter.isExpired() || argWaiter == argCallback; });
        if (argCallback && !argCallback.isExpired()) {
            waiting.push_back(argCallback.Weak());
        }
    }

    /// Takes the list first, so a callback added meanwhile waits for the next answer. One that throws ends the batch.
    void Answer(Args... argValues) {
        for (const Waiter& waiter : std::exchange(waiting, {})) {
            waiter(argValues...);
        }
    }

    /// Answers only the one that has waited longest, and says whether there was one. Each is taken off the list
    /// before it runs, so it may add itself again.
    bool AnswerFirst(Args... argValues) {
        while (!waiting.empty()) {
            const Waiter waiter = waiting.front();
            waiting.erase(waiting.begin());
            if (!waiter.isExpired()) {
                waiter(argValues...);
                return true;
            }
        }
        return false;
    }

    bool isEmpty() const {
        return std::ranges::all_of(waiting, [](const Waiter& argWaiter) { return argWaiter.isExpired(); });
    }

private:
    std::vector<Waiter> waiting;
};
