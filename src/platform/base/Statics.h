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

/// A mutable static list that constants at namespace scope declare their entries in as the program starts, as in
/// `const Check LEVELS{...};`. What was declared is its first value: a reset keeps that and drops whatever was added
/// since. Like a `Static`, it is never destroyed.
template <typename T>
class StaticTable {
public:
    StaticTable() {
        OnResetStatics([this] { *value_ = *declared_; });
    }
    StaticTable(const StaticTable&) = delete;
    StaticTable& operator=(const StaticTable&) = delete;

    void Declare(const typename T::value_type& entry) {
        declared_->push_back(entry);
        value_->push_back(entry);
    }

    T& operator*() const { return *value_; }
    T* operator->() const { return value_; }

private:
    T* declared_ = new T;
    T* value_ = new T;
};

}  // namespace platform
