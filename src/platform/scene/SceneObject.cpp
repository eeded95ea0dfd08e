/*
 * Keeps the object tree: builds, copies, links, switches and destroys objects, and tells their
 * components about it. A new object is made with its transform, linked, placed and only then
 * awakened, which refreshes the active flags, creates the components and syncs their running
 * state. Callbacks may change or destroy parts of the tree, so they are called from snapshots or
 * by index, with shared pointers holding what is in use. Changes of structure raise
 * SceneState::structureVersion, on which caches rely.
 */
#include "platform/scene/SceneObject.h"

#include <ranges>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneState.h"

namespace platform {

/// Copies a tree, then points the copied references at the copies.
struct SceneObject::Cloner {
    std::shared_ptr<SceneObject> CopyTree(const SceneObject& source, SceneObject* parent) {
        std::shared_ptr<SceneObject> copy = Make(source.name_);
        copy->layer_ = source.layer_;
        copy->activeSelf_ = source.activeSelf_;
        // The root copy stays unlinked, so it is outside the scene until Clone links it.
        if (parent) {
            copy->Link(parent);
        }
        copy->transform_->CopyPose(*source.transform_);
        clones[&source] = copy.get();
        // The loop below does not cover the transform, so references to it need their own entry.
        clones[source.transform_] = copy->transform_;

        for (const auto& component : source.addedComponents()) {
            Component& twin = copy->Attach(*component->type_);
            // Components live on the heap, so the visitor's pointers into the twin hold while more
            // are attached. Members that `Fields` does not list are not copied by it.
            fields.push_back(FieldVisitor::Of(twin));
            fields.back().CopyFrom(FieldVisitor::Of(*component));
            twin.enabled_ = component->enabled_;
            clones[component.get()] = &twin;
        }
        for (const auto& child : source.children_) {
            CopyTree(*child, copy.get());
        }
        return copy;
    }

    void RemapReferences() const {
        // Runs after the whole tree is copied, as a reference may point to something copied later.
        // References to things outside the tree have no entry in `clones` and stay as they are.
        for (const FieldVisitor& visitor : fields) {
            visitor.Remap(clones);
        }
    }

    CloneMap clones;
    std::vector<FieldVisitor> fields;
};

std::shared_ptr<SceneObject> SceneObject::Make(std::string name) {
    auto object = std::make_shared<SceneObject>();
    object->name_ = std::move(name);
    // Attached first, because Notify and Bury expect the transform at index 0.
    object->transform_ = &static_cast<RectTransform&>(object->Attach(ComponentType::Of<RectTransform>()));
    return object;
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent) {
    const std::shared_ptr<SceneObject> object = Make(std::move(name));
    object->layer_ = parent ? parent->sceneObject().layer_ : 0;
    object->Link(parent ? &parent->sceneObject() : nullptr);
    object->transform_->Place();
    object->transform_->setLocalPosition({});
    object->Awaken();
    object->NotifyParent();
    return *object;
}

std::shared_ptr<SceneObject> SceneObject::CopyOutsideTheScene() const {
    Cloner cloner;
    std::shared_ptr<SceneObject> copy = cloner.CopyTree(*this, nullptr);
    cloner.RemapReferences();
    return copy;
}

Ref<SceneObject> SceneObject::Clone(const Ref<Transform>& parent, bool keepWorldPose) const {
    const std::shared_ptr<SceneObject> copy = CopyOutsideTheScene();
    copy->name_ += "(Clone)";
    copy->Link(parent ? &parent->sceneObject() : nullptr);
    copy->transform_->Place();
    if (keepWorldPose) {
        copy->transform_->setPosition(transform_->position());
        copy->transform_->setRotation(transform_->rotation());
    }
    // Comes after the name, parent and pose are set, so that components find them final when they
    // are created.
    copy->Awaken();
    copy->NotifyParent();
    return *copy;
}

void SceneObject::Destroy(float delaySeconds) {
    SceneState::current().DestroyLater(this, delaySeconds);
}

void SceneObject::DestroyImmediately() {
    if (std::exchange(dying_, true)) {
        return;
    }
    // Unlink drops the owning pointer among the siblings; this one keeps the object until the end.
    const auto self = shared();
    RefreshActiveFlags();
    const auto components = CollectComponents(false);
    // All components are synced before the first OnDestroy, so no such callback meets a neighbour
    // that has yet to be stopped.
    for (const auto& component : components) {
        component->SyncRunning();
    }
    for (const auto& component : components) {
        if (!std::exchange(component->dying_, true) && component->created_) {
            Log::Guarded([&] { component->OnDestroy(); });
        }
    }
    // One of those callbacks may have destroyed an ancestor, and this tree with it.
    if (!isDestroyed()) {
        // Taken now because Bury clears parent_. Unlink must also precede Bury, as it finds the
        // siblings through parent_.
        const Ref<SceneObject> parent = parent_;
        Unlink();
        Bury();
        if (parent) {
            parent->Notify(&Component::OnChildrenChanged);
        }
    }
}

// Work in flight may keep a component's memory. It in turn keeps its emptied object and the transform.
void SceneObject::Bury() {
    for (const auto& child : std::exchange(children_, {})) {
        child->Bury();
    }
    for (const auto& component : components_) {
        component->MarkDestroyed();
        component->dying_ = true;
        component->running_ = false;
        // The object keeps its transform, so a pointer back from it would form a cycle that never
        // frees either.
        if (component.get() != transform_) {
            component->destroyedObject_ = shared();
        }
    }
    MarkDestroyed();
    dying_ = true;
    inScene_ = false;
    parent_ = nullptr;
    components_.resize(1);
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) != active) {
        // Held because a callback may destroy the object while it is being switched.
        const auto self = shared();
        SyncActive();
        NotifyParent();
    }
}

Ref<SceneObject> SceneObject::FindDescendant(std::string_view path) const {
    const size_t slash = path.find('/');
    // Breadth first. Animations look their targets up every frame, so the queue is a vector with room for a small
    // tree: one allocation, where a deque takes two.
    constexpr size_t SMALL_TREE = 16;
    std::vector<const SceneObject*> open;
    open.reserve(SMALL_TREE);
    open.push_back(this);
    for (size_t next = 0; next < open.size(); ++next) {
        // A push_back may reallocate `open`, but this loop walks the child list of an object,
        // which stays put.
        for (const auto& child : open[next]->children_) {
            // A later name may lie at any depth below the earlier one: "Panel/Title" also finds
            // Panel/Box/Title. A Panel without a Title does not end the search.
            if (child->name_ == path.substr(0, slash)) {
                if (auto found =
                        slash == path.npos ? Ref(child.get()) : child->FindDescendant(path.substr(slash + 1))) {
                    return found;
                }
            }
            open.push_back(child.get());
        }
    }
    return nullptr;
}

// Only constructs and wires the component; creating it and syncing its running state come later,
// as in Awaken.
Component& SceneObject::Attach(const ComponentType& type) {
    if (isDestroyed()) {
        throw EmptyRefError("Added a component to the destroyed object " + name_);
    }
    Component& component = *components_.emplace_back(type.create());
    component.object_ = this;
    component.type_ = &type;
    return component;
}

void SceneObject::Detach(Component& component) {
    if (&component == transform_ || std::exchange(component.dying_, true)) {
        return;
    }
    // The component comes in by reference, and erase_if drops the list's hold on it while it is
    // still in use here.
    const auto memory = component.KeepAlive();
    // Forms a cycle with components_ that lasts until erase_if removes the component.
    component.destroyedObject_ = shared();
    component.SyncRunning();
    Log::Guarded([&] { component.OnDestroy(); });
    component.MarkDestroyed();
    std::erase_if(components_, [&](const auto& other) { return other.get() == &component; });
    ++SceneState::structureVersion;
}

SceneObject::Siblings& SceneObject::siblings() const {
    // No parent means the scene's root list, even for an object outside the scene, which is then
    // simply not in it.
    return parent_ ? parent_->children_ : SceneState::current().roots;
}

// Does not leave the previous siblings; Reparent calls Unlink first for that.
void SceneObject::Link(SceneObject* parent) {
    parent_ = parent;
    siblings().push_back(shared());
    transform_->InvalidateWorld();
    ++SceneState::structureVersion;
}

void SceneObject::Unlink() {
    std::erase(siblings(), shared());
    ++SceneState::structureVersion;
}

void SceneObject::Reparent(SceneObject* parent) {
    const auto self = shared();
    Unlink();
    Link(parent);
}

void SceneObject::Awaken() {
    RefreshActiveFlags();
    if (!inScene_) {
        return;
    }
    // Children come first, and the whole tree is created before SyncActive syncs the first
    // component.
    for (const auto& component : CollectComponents(true)) {
        component->Create();
    }
    SyncActive();
}

void SceneObject::SyncActive() {
    // Raised before the callbacks run, so that a StructureCache they ask searches again.
    ++SceneState::structureVersion;
    RefreshActiveFlags();
    for (const auto& component : CollectComponents(false)) {
        component->SyncRunning();
    }
}

void SceneObject::RefreshActiveFlags() {
    // A prototype's root has no parent and is not among the scene's roots.
    inScene_ = parent_ ? parent_->inScene_ : inScene_ || std::ranges::count(siblings(), shared()) != 0;
    // A parent must be done before its children, which read its flag: below an inactive parent, a
    // child whose activeSelf_ is true still gets false.
    const bool active = activeSelf_ && inScene_ && !dying_ && (!parent_ || parent_->activeInHierarchy_);
    if (std::exchange(activeInHierarchy_, active) && !active) {
        for (const auto& component : components_) {
            component->StopAllRoutines();
        }
    }
    for (const auto& child : children_) {
        child->RefreshActiveFlags();
    }
}

void SceneObject::Notify(void (Component::*callback)()) {
    // Goes by index and copies each pointer, as a callback may add or remove components. Index 0,
    // the transform, is skipped.
    for (size_t i = 1; i < components_.size(); ++i) {
        if (const auto component = components_[i]; component->created_ && !component->dying_) {
            Log::Guarded([&] { ((*component).*callback)(); });
        }
    }
}

void SceneObject::NotifyParent() const {
    if (parent_) {
        parent_->shared()->Notify(&Component::OnChildrenChanged);
    }
}

std::vector<std::shared_ptr<Component>> SceneObject::CollectComponents(bool childrenFirst) const {
    std::vector<std::shared_ptr<Component>> all;
    // The lambda takes itself as an argument in order to recurse. For a root R with a child C it
    // gives the components of R, then C, or with childrenFirst those of C, then R; siblings keep
    // their order either way.
    const auto collect = [&](const auto& self, const SceneObject& object) -> void {
        const auto addOwn = [&] {
            const auto own = object.addedComponents();
            all.insert(all.end(), own.begin(), own.end());
        };
        if (!childrenFirst) {
            addOwn();
        }
        for (const auto& child : object.children_) {
            self(self, *child);
        }
        if (childrenFirst) {
            addOwn();
        }
    };
    collect(collect, *this);
    return all;
}

}  // namespace platform
