#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/Callback.h"

namespace platform {

/// A list of listeners. It does not keep their owners alive, and is raised over a snapshot, so a
/// listener may change the list or destroy its holder. Raising it allocates nothing.
template <typename... Args>
class Signal {
public:
    using Listener = Callback<void(Args...)>;

    Signal& operator+=(const Listener& listener) {
        if (listener) {
            Edit().push_back(listener.Weak());
        }
        return *this;
    }

    /// Removes the first equal listener, if any.
    Signal& operator-=(const Listener& listener) {
        std::vector<Listener>& listeners = Edit();
        if (const auto found = std::ranges::find(listeners, listener); found != listeners.end()) {
            listeners.erase(found);
        }
        return *this;
    }

    void Trigger(Args... args) const {
        if (const auto snapshot = listeners_) {
            for (const Listener& listener : *snapshot) {
                listener(args...);
            }
        }
    }

    bool Contains(const Listener& listener) const {
        return listeners_ && std::ranges::find(*listeners_, listener) != listeners_->end();
    }
    int count() const { return listeners_ ? std::ranges::count_if(*listeners_, std::not_fn(&Listener::isExpired)) : 0; }
    void Clear() { listeners_.reset(); }

private:
    std::vector<Listener>& Edit() {
        if (listeners_.use_count() != 1) {
            listeners_ = std::make_shared<std::vector<Listener>>(listeners_ ? *listeners_ : std::vector<Listener>());
        }
        std::erase_if(*listeners_, std::mem_fn(&Listener::isExpired));
        return *listeners_;
    }

    std::shared_ptr<std::vector<Listener>> listeners_;
};

}  // namespace platform
