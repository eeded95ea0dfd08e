#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

namespace platform {

/// Anything a `Ref` can point at: scene objects, components, assets, and plain classes that want
/// their holders and bound callbacks to notice when they are gone.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    bool isDestroyed() const { return !*alive_; }
    std::shared_ptr<const bool> aliveFlag() const { return alive_; }

    /// Keeps this object's memory, even past its destruction. Empty if no `shared_ptr` owns it.
    virtual std::shared_ptr<const void> KeepAlive() const { return weak_from_this().lock(); }

protected:
    void MarkDestroyed() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class EmptyRefError : public std::logic_error {
public:
    using logic_error::logic_error;
};

[[noreturn]] void ThrowEmptyRef(const char* accessor);

/// A pointer that does not own and reads as empty once its target is destroyed. Using an empty one
/// throws. `T` may be incomplete where a `Ref<T>` is only stored, and may be an interface of an `Object`.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <typename U>
    requires std::convertible_to<U*, T*> Ref(U* target) : target_(target) {
        if (!target) {
            return;
        }
        if constexpr (std::derived_from<U, Object>) {
            alive_ = target->aliveFlag();
        } else {
            alive_ = dynamic_cast<const Object&>(*target).aliveFlag();
        }
    }

    template <typename U>
    requires std::convertible_to<U*, T*> Ref(U& target) : Ref(&target) {}

    template <typename U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : target_(other.get()), alive_(other.alive_) {}

    /// The target, or null. Do not keep the pointer beyond the current call.
    T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!get()) [[unlikely]] {
            ThrowEmptyRef(__PRETTY_FUNCTION__);
        }
        return target_;
    }

    /// The same target as another class or interface; empty if it is none.
    template <typename U>
    Ref<U> As() const {
        return dynamic_cast<U*>(get());
    }

    /// Refs compare by identity, which outlasts the target, so a stale entry can still be erased.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return alive_ == other.alive_;
    }
    template <typename U>
    bool operator==(const U* other) const {
        return get() == other;
    }
    bool operator==(std::nullptr_t) const { return !get(); }
    const void* identity() const { return alive_.get(); }

private:
    template <typename>
    friend class Ref;

    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

template <typename T>
Ref(T*) -> Ref<T>;

}  // namespace platform

template <typename T>
struct std::hash<platform::Ref<T>> {
    size_t operator()(const platform::Ref<T>& ref) const { return std::hash<const void*>()(ref.identity()); }
};
