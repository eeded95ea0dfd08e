#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Ref.h"

namespace platform {

class Component;
class Transform;
class RectTransform;
struct ComponentType;

/// A named node of the scene: a transform and a list of components. Include "Component.h" to use it.
class SceneObject final : public Object {
public:
    /// Makes an active, empty object at the parent's origin and on the parent's layer.
    static Ref<SceneObject> Create(std::string name, const Ref<Transform>& parent = nullptr);

    /// Copies this tree: names, flags, transforms and authored fields, with references inside the tree
    /// pointing at the copies. The copy's name ends in "(Clone)". `Instantiate` is the typed form.
    Ref<SceneObject> Clone(const Ref<Transform>& parent = nullptr, bool keepWorldPose = false) const;

    /// Destroys this tree at the end of the frame in which the delay (scaled time) has passed.
    void Destroy(float delaySeconds = 0);
    void DestroyImmediately();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string path() const;

    /// 0 to 31; see "Layers.h".
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    /// Every object has the full rectangle model; in the world its size is simply zero.
    Transform& transform() const;
    /// Asks the processor for the memory of its layer and of where its transform lies, for a walk over many objects
    /// to have them when it comes to them.
    void Prefetch() const {
        __builtin_prefetch(&layer_);
        __builtin_prefetch(&transform_);
    }
    RectTransform& rectTransform() const { return *transform_; }

    /// The transform first, then the others in the order added.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    /// All but the transform: what walks over many objects look through, sparing a cast of each transform.
    std::span<const std::shared_ptr<Component>> addedComponents() const { return std::span(components_).subspan(1); }

    /// The component is created and enabled before this returns.
    template <typename T>
    Ref<T> AddComponent();

    // Lookups take a class, a base class or an interface, and include this object.

    template <typename T>
    Ref<T> GetComponent() const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) {
                return match;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> matches;
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) {
                matches.emplace_back(match);
            }
        }
        return matches;
    }

    /// Looks at inactive objects too.
    template <typename T>
    Ref<T> GetComponentInParent() const {
        Ref<T> match = GetComponent<T>();
        return match || !parent_ ? match : parent_->GetComponentInParent<T>();
    }

    /// Depth first. Branches below this object that are switched off are skipped unless asked for.
    template <typename T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> match = GetComponent<T>();
        for (auto child = children_.begin(); !match && child != children_.end(); ++child) {
            if (includeInactive || (*child)->activeSelf_) {
                match = (*child)->GetComponentInChildren<T>(includeInactive);
            }
        }
        return match;
    }

    template <typename T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> matches = GetComponents<T>();
        for (const auto& child : children_) {
            if (includeInactive || child->activeSelf_) {
                const auto below = child->GetComponentsInChildren<T>(includeInactive);
                matches.insert(matches.end(), below.begin(), below.end());
            }
        }
        return matches;
    }

    /// The shallowest object of that name below this one, active or not. "A/B" is a B below such an A.
    Ref<SceneObject> FindDescendant(std::string_view path) const;

    // For walks that change nothing and must be fast; otherwise use `Transform::parent` and `children`.
    SceneObject* parentObject() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& childObjects() const { return children_; }

private:
    friend class Component;
    friend class SceneState;
    friend class TemplateBuilder;
    friend class Transform;
    friend class RectTransform;

    using Siblings = std::vector<std::shared_ptr<SceneObject>>;
    struct Cloner;

    static std::shared_ptr<SceneObject> Make(std::string name);
    /// The copy that `Clone` makes before it enters the scene: a tree like a template's, with no callbacks.
    std::shared_ptr<SceneObject> CopyOutsideTheScene() const;
    std::shared_ptr<SceneObject> shared() { return std::static_pointer_cast<SceneObject>(shared_from_this()); }

    Component& Attach(const ComponentType& type);
    void Detach(Component& component);
    Siblings& siblings() const;
    void Link(SceneObject* parent);
    void Unlink();
    void Reparent(SceneObject* parent);
    void Awaken();
    void SyncActive();
    void RefreshActiveFlags();
    void Notify(void (Component::*callback)());
    void NotifyParent() const;
    std::vector<std::shared_ptr<Component>> CollectComponents(bool childrenFirst) const;
    void Bury();

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inScene_ = false;
    bool dying_ = false;
    SceneObject* parent_ = nullptr;
    Siblings children_;
    RectTransform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace platform
