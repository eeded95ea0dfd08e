#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/base/Ref.h"

namespace platform {

/// Who a callback belongs to, and which of its methods it is.
struct CallbackOwner {
    using MethodId = std::array<std::byte, 2 * sizeof(void*)>;

    template <typename Pointer>
    static MethodId IdOf(Pointer pointer) {
        MethodId id{};
        std::memcpy(id.data(), &pointer, sizeof pointer);
        return id;
    }

    const void* address = nullptr;
    MethodId method{};
    std::weak_ptr<const void> memory;
    bool isShared = false;
    std::shared_ptr<const bool> alive;
};

/// What `Bind` gives: it converts to any `Callback` that its function fits.
template <typename Function>
struct Binding {
    CallbackOwner owner;
    Function function;
};

/// Ties a method, or a lambda that captures `this`, to its owner: `Bind(this, &View::OnTap)`,
/// `Bind(this, [this] { ... })`. A lambda that captures `this` and may run later must be bound.
///
/// The callback keeps the owner's memory alive and still runs after the owner is destroyed, so a chain
/// of completions never stalls. That takes an owner held by a `shared_ptr`, as every component is;
/// for any other `Object` the call is skipped once it is gone.
template <typename Owner, typename Function>
auto Bind(Owner* owner, Function function) {
    CallbackOwner info{.address = owner};
    if constexpr (std::is_polymorphic_v<Owner>) {
        info.address = dynamic_cast<const void*>(owner);
        if (const auto* object = dynamic_cast<const Object*>(owner)) {
            info.alive = object->aliveFlag();
            info.memory = object->KeepAlive();
        }
    }
    if constexpr (!std::derived_from<Owner, Object> && requires { owner->weak_from_this(); }) {
        info.memory = owner->weak_from_this();
    }
    info.isShared = !info.memory.expired();

    if constexpr (std::is_member_function_pointer_v<Function>) {
        info.method = CallbackOwner::IdOf(function);
        auto call = [owner,
                     function]<typename... Args>(Args&&... args) -> std::invoke_result_t<Function, Owner*, Args...> {
            return (owner->*function)(std::forward<Args>(args)...);
        };
        return Binding<decltype(call)>{std::move(info), call};
    } else {
        return Binding<Function>{std::move(info), std::move(function)};
    }
}

template <typename Owner, typename Function>
auto Bind(const Ref<Owner>& owner, Function function) {
    return Bind(&*owner, std::move(function));
}

template <typename Owner, typename Function>
auto Bind(const std::shared_ptr<Owner>& owner, Function function) {
    return Bind(owner.get(), std::move(function));
}

template <typename Signature>
class Callback;

/// A function to call later. Copying one allocates nothing, and it may be replaced or destroyed while
/// it runs. Calling an empty one does nothing and gives a default result.
template <typename Result, typename... Args>
class Callback<Result(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <typename Function>
    requires std::is_invocable_r_v<Result, Function&, Args...> Callback(Binding<Function> binding)
        : pin_(binding.owner.memory.lock()),
          target_(std::make_shared<Target>(std::move(binding.owner), std::move(binding.function))) {}

    template <typename Function>
    requires(!std::same_as<Function, Callback> && std::is_invocable_r_v<Result, Function&, Args...>)
        Callback(Function function) {
        CallbackOwner owner;
        if constexpr (std::is_pointer_v<Function>) {
            owner.method = CallbackOwner::IdOf(function);
        }
        target_ = std::make_shared<Target>(std::move(owner), std::move(function));
    }

    explicit operator bool() const { return target_ != nullptr; }

    Result operator()(Args... args) const {
        if (!target_ || isExpired()) {
            return Result();
        }
        const auto target = target_;
        const auto memory = target->owner.memory.lock();
        return target->function(std::forward<Args>(args)...);
    }

    /// The form that event subscriptions hold: it does not keep its owner alive, and expires with it.
    Callback Weak() const {
        Callback weak;
        weak.target_ = target_;
        return weak;
    }

    /// Undoes `Weak`, unless the owner is gone already.
    Callback Strong() const {
        Callback strong = *this;
        if (target_ && !isExpired()) {
            strong.pin_ = target_->owner.memory.lock();
        }
        return strong;
    }

    /// Whether the owner is gone, so that a call would do nothing.
    bool isExpired() const {
        if (!target_ || pin_) {
            return false;
        }
        const CallbackOwner& owner = target_->owner;
        return (owner.alive && !*owner.alive) || (owner.isShared && owner.memory.expired());
    }

    /// Copies are equal, and so are two bindings of one method to one owner.
    bool operator==(const Callback& other) const {
        if (target_ == other.target_ || !target_ || !other.target_) {
            return target_ == other.target_;
        }
        const CallbackOwner& mine = target_->owner;
        const CallbackOwner& theirs = other.target_->owner;
        return mine.method != CallbackOwner::MethodId{} && mine.method == theirs.method &&
               mine.address == theirs.address && isExpired() == other.isExpired();
    }

private:
    struct Target {
        CallbackOwner owner;
        std::function<Result(Args...)> function;
    };

    std::shared_ptr<const void> pin_;
    std::shared_ptr<const Target> target_;
};

using Action = Callback<void()>;

}  // namespace platform
