#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Callback.h"
#include "platform/base/Math.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace platform {

class Routine;

/// One behaviour of a scene object. The scene owns it; others hold a `Ref`. It must be default
/// constructible, and is not attached yet in its constructor: set it up in `OnCreate`.
class Component : public Object {
public:
    /// Lists the authored fields. An override calls its base first.
    virtual void Fields(FieldVisitor& field);

    // Called by the scene only. What one throws is logged, and the frame goes on.

    /// Once, when the whole new tree has its fields, whether or not it is active. Children come before
    /// their parent and siblings in order; then the active ones get `OnEnable`.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first `OnFrame`.
    virtual void OnStart() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    /// After every component's `OnFrame`.
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    /// The tree is still whole, and `Ref`s to it still hold.
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}
    /// The object's rectangle changed its size or pivot.
    virtual void OnRectChanged() {}
    /// The object or one of its ancestors got another parent.
    virtual void OnParentChanged() {}
    /// A child was added, removed, moved among its siblings, activated or deactivated.
    virtual void OnChildrenChanged() {}

    /// Lets a clip drive a property such as "alpha" (in x) or "color". False if there is no such property.
    virtual bool SetAnimatedProperty(std::string_view /*property*/, const Vector4& /*value*/) { return false; }

    // These three stay usable in a completion that runs after the component was destroyed.
    SceneObject& sceneObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    RectTransform& rectTransform() const { return object_->rectTransform(); }
    const std::string& name() const { return object_->name(); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// True between `OnEnable` and `OnDisable`.
    bool isActiveAndEnabled() const { return running_; }
    /// False on a template's prototype, which gets no callbacks.
    bool isCreated() const { return created_; }

    template <typename T>
    Ref<T> GetComponent() const {
        return object_->GetComponent<T>();
    }
    template <typename T>
    Ref<T> GetComponentInParent() const {
        return object_->GetComponentInParent<T>();
    }
    template <typename T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return object_->GetComponentInChildren<T>(includeInactive);
    }
    template <typename T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return object_->GetComponentsInChildren<T>(includeInactive);
    }

    /// Calls `step` on each later frame, after `OnFrame`, for as long as it answers true. A component's
    /// routines end when its object is deactivated or destroyed, so they may capture `this` unbound.
    Routine StartRoutine(Callback<bool()> step);
    /// A routine that acts once, after that much scaled time; on the next frame for 0.
    Routine RunAfter(float seconds, Action action);
    void StopAllRoutines() { ++routineEpoch_; }

    /// Removes this component, not its object, at the end of the frame.
    void DestroyComponent();

private:
    friend class SceneObject;
    friend class SceneState;

    void Create();
    void SyncRunning();

    SceneObject* object_ = nullptr;
    std::shared_ptr<const void> destroyedObject_;
    const ComponentType* type_ = nullptr;
    unsigned routineEpoch_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool scheduled_ = false;
    bool dying_ = false;
};

/// A handle on a running routine. Dropping it does not stop the routine.
class Routine {
public:
    Routine() = default;
    explicit Routine(std::shared_ptr<Callback<bool()>> step) : step_(std::move(step)) {}

    bool isRunning() const { return step_ && *step_; }
    void Stop() {
        if (step_) {
            *step_ = nullptr;
        }
    }

private:
    std::shared_ptr<Callback<bool()>> step_;
};

/// How to make a component class, and whether it needs the per-frame callbacks.
struct ComponentType {
    template <typename T>
    static const ComponentType& Of() {
        using Inherited = void (Component::*)();
        constexpr bool idle = requires {
            { &T::OnStart } -> std::same_as<Inherited>;
            { &T::OnFixedStep } -> std::same_as<Inherited>;
            { &T::OnFrame } -> std::same_as<Inherited>;
            { &T::OnLateFrame } -> std::same_as<Inherited>;
        };
        static constexpr ComponentType TYPE{[]() -> std::shared_ptr<Component> { return std::make_shared<T>(); },
                                            !idle};
        return TYPE;
    }
    static bool Register(std::string_view name, const ComponentType& type);
    static const ComponentType* Find(std::string_view name);

    std::shared_ptr<Component> (*create)();
    bool needsFrames;
};

template <typename T>
Ref<T> SceneObject::AddComponent() {
    Ref<T> component = static_cast<T*>(&Attach(ComponentType::Of<T>()));
    Awaken();
    return component;
}

}  // namespace platform

/// Lets templates name a component class. Write it once, in the class's .cpp, inside its namespace.
#define REGISTER_COMPONENT(Type)                                        \
    static const bool PLATFORM_JOIN(componentRegistered, __COUNTER__) = \
        ::platform::ComponentType::Register(#Type, ::platform::ComponentType::Of<Type>())

#include "platform/scene/Transform.h"
