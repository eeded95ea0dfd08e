#pragma once

#include <utility>
#include <vector>

#include "core/Prelude.h"

/// Callbacks that wait for one answer. Unlike an event's listeners they keep their owners alive, and each runs once.
template <typename... Args>
class KRTPendingCallbacks {
public:
    using Waiter = Callback<void(Args...)>;

    /// An empty callback is ignored; one that already waits moves to the end.
    void Add(Waiter argCallback) {
        if (argCallback) {
            std::erase(waiting, argCallback);
            waiting.push_back(std::move(argCallback));
        }
    }

    /// Takes the list first, so a callback added meanwhile waits for the next answer. One that throws ends the batch.
    void Answer(Args... argValues) {
        for (const Waiter& waiter : std::exchange(waiting, {})) {
            waiter(argValues...);
        }
    }

private:
    std::vector<Waiter> waiting;
};
