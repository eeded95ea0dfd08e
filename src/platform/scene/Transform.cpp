/*
 * Keeps an object's local pose, cached world matrix and rectangle in step with its parent's. A
 * changed pose marks the matrices below it stale, and they are rebuilt when read; a changed
 * rectangle places the children again at once. The local x and y are held twice, as localPosition_
 * and as anchoredPosition_ from the anchor point: setLocalPosition derives the second from the
 * first, and Place the first from the second. A setter that writes an anchor, pivot, offset or
 * size therefore has to end in Place.
 */
#include "platform/scene/Transform.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneState.h"

namespace platform {
namespace {

Vector3 DivideOrZero(Vector3 value, Vector3 divisor) {
    for (int axis = 0; axis < 3; ++axis) {
        value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
    }
    return value;
}

const Transform* ParentOf(const Transform& transform) {
    const SceneObject* parent = transform.sceneObject().parentObject();
    return parent ? &parent->transform() : nullptr;
}

}  // namespace

void Transform::setLocalPosition(Vector3 position) {
    if (position != localPosition_) {
        RectTransform& self = rectTransform();
        // Kept in step so that a later Place arrives at the same position: with the anchor point
        // at (-50, -50), position (10, 0) gives (60, 50).
        self.anchoredPosition_ = Vector2(position) - self.anchorPoint();
        localPosition_ = position;
        InvalidateWorld();
    }
}

void Transform::setLocalScale(Vector3 scale) {
    if (std::exchange(localScale_, scale) != scale) {
        InvalidateWorld();
    }
}

void Transform::setLocalRotation(const Quaternion& rotation) {
    if (std::exchange(localRotation_, rotation) != rotation) {
        InvalidateWorld();
    }
}

void Transform::setPosition(Vector3 position) {
    const Transform* parent = ParentOf(*this);
    setLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    const Transform* parent = ParentOf(*this);
    return parent ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& rotation) {
    const Transform* parent = ParentOf(*this);
    setLocalRotation(parent ? glm::inverse(parent->rotation()) * rotation : rotation);
}

Vector3 Transform::worldScale() const {
    const Transform* parent = ParentOf(*this);
    return parent ? parent->worldScale() * localScale_ : localScale_;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return InverseTransformVector(world - position());
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    const Transform* parent = ParentOf(*this);
    // Ancestors are undone first, from the root down, then this rotation and last this scale, the
    // reverse of RefreshWorld. With scale 2 and a quarter turn about z, local (1, 0, 0) is (0, 2,
    // 0) in the parent; turning back gives (2, 0, 0), and dividing gives (1, 0, 0).
    const Vector3 inParent = parent ? parent->InverseTransformVector(world) : world;
    return DivideOrZero(glm::inverse(localRotation_) * inParent, localScale_);
}

// A stale transform has only stale descendants, so the walk can stop at one.
void Transform::InvalidateWorld() {
    if (!std::exchange(worldIsStale_, true)) {
        for (const auto& child : sceneObject().childObjects()) {
            child->transform().InvalidateWorld();
        }
    }
}

void Transform::RefreshWorld() const {
    const glm::mat3 turn = glm::mat3_cast(localRotation_);
    const Matrix4 local(Vector4(turn[0] * localScale_.x, 0), Vector4(turn[1] * localScale_.y, 0),
                        Vector4(turn[2] * localScale_.z, 0), Vector4(localPosition_, 1));
    const Transform* parent = ParentOf(*this);
    // Reading the parent's matrix refreshes stale ancestors first, so clearing the flag here does
    // not leave a fresh transform below a stale one. InvalidateWorld relies on that when it stops
    // early.
    localToWorld_ = parent ? parent->localToWorld() * local : local;
    worldIsStale_ = false;
    ++worldVersion_;
}

Ref<Transform> Transform::parent() const {
    SceneObject* parent = sceneObject().parentObject();
    return parent ? &parent->transform() : nullptr;
}

void Transform::SetParent(const Ref<Transform>& parent, bool keepWorldPose) {
    const auto object = sceneObject().shared();
    const Ref<SceneObject> oldParent = object->parent_;
    SceneObject* newParent = parent ? &parent->sceneObject() : nullptr;
    if (isDestroyed() || newParent == object->parent_) {
        return;
    }
    // IsChildOf is true for the transform itself, so it cannot become its own parent either.
    // Checked before any change, so a throw leaves the tree as it was.
    if (parent && parent->IsChildOf(*this)) {
        throw std::invalid_argument("Cannot put " + object->path() + " below itself");
    }

    // Read before Reparent, since afterwards these getters go through the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 scale = worldScale();
    object->Reparent(newParent);
    // The anchors now refer to another rectangle, so the local position and size are worked out
    // again.
    rectTransform().Place();
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // World scale 2 below a parent of world scale 4 gives 0.5; an axis on which the parent is
        // 0 gets 0.
        setLocalScale(parent ? DivideOrZero(scale, parent->worldScale()) : scale);
    }

    object->SyncActive();
    for (const auto& component : object->CollectComponents(false)) {
        if (component->isCreated() && !component->isDestroyed()) {
            Log::Guarded([&] { component->OnParentChanged(); });
        }
    }
    if (oldParent) {
        oldParent->Notify(&Component::OnChildrenChanged);
    }
    object->NotifyParent();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    const Transform* parent = ParentOf(*this);
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

std::vector<Ref<Transform>> Transform::children() const {
    std::vector<Ref<Transform>> snapshot;
    for (const auto& child : sceneObject().childObjects()) {
        snapshot.emplace_back(child->transform());
    }
    return snapshot;
}

int Transform::siblingIndex() const {
    const auto& siblings = sceneObject().siblings();
    return static_cast<int>(std::ranges::find(siblings, sceneObject().shared()) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (isDestroyed()) {
        return;
    }
    const auto object = sceneObject().shared();
    auto& siblings = object->siblings();
    index = Clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (siblings[index] != object) {
        // The index counts places after the removal: moving A to 2 in A B C D leaves B C D, then
        // gives B C A D. The shared pointer holds the object while it is out of the list.
        object->Unlink();
        siblings.insert(siblings.begin() + index, object);
        object->NotifyParent();
    }
}

void RectTransform::Set(Vector2& field, Vector2 value) {
    if (std::exchange(field, value) != value) {
        Place();
    }
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // The inverse of offsetMin and offsetMax: offsets 10 and -10 with pivot 0.5 give sizeDelta -20
    // and anchored position 10 - 10 = 0.
    sizeDelta_ = max - min;
    anchoredPosition_ = min + sizeDelta_ * pivot_;
    Place();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 delta = sizeDelta_;
    // Solves the size formula in Place for sizeDelta: width 80 in a parent 200 wide with anchors
    // 0.25 and 0.75 needs 80 - 100 = -20.
    delta[axis] = size - parentRect().size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    setSizeDelta(delta);
}

void RectTransform::StretchToParent() {
    anchorMin_ = Vector2(0);
    anchorMax_ = Vector2(1);
    SetOffsets({}, {});
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    return {Vector3(rect_.min(), 0), Vector3(rect_.xMin(), rect_.yMax(), 0), Vector3(rect_.max(), 0),
            Vector3(rect_.xMax(), rect_.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) {
        corner = TransformPoint(corner);
    }
    return corners;
}

bool RectTransform::SetAnimatedProperty(std::string_view property, const Vector4& value) {
    const int axis = property.ends_with(".x") ? 0 : property.ends_with(".y") ? 1 : -1;
    property.remove_suffix(axis < 0 ? 0 : 2);
    // A single axis takes its number from value.x, even for ".y". Without a suffix x and y are
    // replaced, and a Vector3 keeps its z.
    const auto changed = [&](auto vector) {
        if (axis < 0) {
            vector.x = value.x;
            vector.y = value.y;
        } else {
            vector[axis] = value.x;
        }
        return vector;
    };

    if (property == "position") {
        setLocalPosition(changed(localPosition_));
    } else if (property == "anchoredPosition") {
        setAnchoredPosition(changed(anchoredPosition_));
    } else if (property == "scale") {
        setLocalScale(changed(localScale_));
    } else if (property == "size") {
        setSizeDelta(changed(sizeDelta_));
    } else if (property == "rotation") {
        setLocalEulerAngles({0, 0, value.x});
    } else if (property == "eulerAngles") {
        setLocalEulerAngles(value);
    } else if (property == "active") {
        sceneObject().SetActive(value.x >= 0.5f);
    } else {
        return false;
    }
    return true;
}

Rect RectTransform::parentRect() const {
    const SceneObject* parent = sceneObject().parentObject();
    return parent ? parent->rectTransform().rect_ : Rect();
}

Vector2 RectTransform::anchorPoint() const {
    const Rect parent = parentRect();
    // The pivot picks the point between the two anchors: in a parent from -100 to 100 with anchors
    // 0.25 and 0.75, pivot 0 gives -50 and pivot 0.5 gives 0.
    return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Place() {
    const Vector3 position(anchorPoint() + anchoredPosition_, localPosition_.z);
    if (std::exchange(localPosition_, position) != position) {
        InvalidateWorld();
    }

    const Vector2 size = parentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Rect rect{-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
    // The rectangle is relative to the pivot, so a mere move ends here without placing the
    // children. It is stored before the loop because each child reads it through parentRect.
    if (std::exchange(rect_, rect) != rect) {
        const auto object = sceneObject().shared();
        // A child's Place can run OnRectChanged handlers, which may alter this list, so it is
        // walked by index and its size read on each turn.
        for (size_t i = 0; i < object->children_.size(); ++i) {
            object->children_[i]->transform_->Place();
        }
        object->Notify(&Component::OnRectChanged);
    }
}

void RectTransform::CopyPose(const RectTransform& source) {
    // Plain copies: nothing is placed or notified, and the cached world matrix keeps its stale
    // flag. That fits a target whose matrix is still stale, as a new transform's is.
    localPosition_ = source.localPosition_;
    localScale_ = source.localScale_;
    localRotation_ = source.localRotation_;
    anchorMin_ = source.anchorMin_;
    anchorMax_ = source.anchorMax_;
    pivot_ = source.pivot_;
    anchoredPosition_ = source.anchoredPosition_;
    sizeDelta_ = source.sizeDelta_;
    rect_ = source.rect_;
}

}  // namespace platform
