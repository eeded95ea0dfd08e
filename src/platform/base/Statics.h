#pragma once

#include <functional>
#include <utility>

namespace platform {

/// Puts every `Static` back to its first value, so that one process can boot the game again.
void ResetStatics();

/// Adds a step to `ResetStatics`, for state that is not a `Static`.
void OnResetStatics(std::function<void()> reset);

/// A mutable static, as in `inline static Static<int> nextId{1};`. Reach the value with `*` and `->`.
/// It is never destroyed, so the order in which the process ends does not matter.
template <typename T>
class Static {
public:
    template <typename... Args>
    explicit Static(Args... args) : value_(new T(args...)) {
        OnResetStatics([this, args...] { delete std::exchange(value_, new T(args...)); });
    }
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;

    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }

private:
    T* value_;
};

}  // namespace platform
