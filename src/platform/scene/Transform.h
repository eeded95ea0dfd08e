#pragma once

#include <array>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

/// An object's pose and its place in the hierarchy. y is up and z points away from the viewer.
/// Sibling order is draw and hit order on a canvas.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 position);
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 scale);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& rotation);
    /// Degrees, each in [0, 360).
    Vector3 localEulerAngles() const { return ToEuler(localRotation_); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(FromEuler(degrees)); }

    Vector3 position() const { return localToWorld()[3]; }
    void setPosition(Vector3 position);
    Quaternion rotation() const;
    void setRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return ToEuler(rotation()); }
    void setEulerAngles(Vector3 degrees) { setRotation(FromEuler(degrees)); }
    /// The product of the local scales from the root down.
    Vector3 worldScale() const;

    const Matrix4& localToWorld() const {
        if (worldIsStale_) {
            RefreshWorld();
        }
        return localToWorld_;
    }
    /// Asks the processor for the memory of `localToWorld`, as `SceneObject::Prefetch` does.
    void PrefetchWorld() const {
        __builtin_prefetch(&worldIsStale_);
        __builtin_prefetch(&localToWorld_[0]);
        __builtin_prefetch(&localToWorld_[3]);
    }
    /// Differs from the last reading whenever `localToWorld` may.
    unsigned worldVersion() const {
        localToWorld();
        return worldVersion_;
    }
    Vector3 TransformPoint(Vector3 local) const { return localToWorld() * Vector4(local, 1); }
    Vector3 TransformVector(Vector3 local) const { return localToWorld() * Vector4(local, 0); }
    /// An axis scaled to zero gives 0.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    Ref<Transform> parent() const;
    /// Becomes the parent's last child. Without `keepWorldPose` it keeps its anchored position and local pose.
    void SetParent(const Ref<Transform>& parent, bool keepWorldPose = true);
    /// True for itself too.
    bool IsChildOf(const Transform& ancestor) const;
    int childCount() const { return static_cast<int>(sceneObject().childObjects().size()); }
    Transform& GetChild(int index) const { return sceneObject().childObjects().at(index)->transform(); }
    /// A snapshot.
    std::vector<Ref<Transform>> children() const;

    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    std::shared_ptr<const void> KeepAlive() const override { return sceneObject().KeepAlive(); }

private:
    friend class RectTransform;
    friend class SceneObject;

    Transform() = default;
    void InvalidateWorld();
    void RefreshWorld() const;

    Vector3 localPosition_{0};
    Vector3 localScale_{1};
    Quaternion localRotation_;
    mutable Matrix4 localToWorld_;
    mutable unsigned worldVersion_ = 0;
    mutable bool worldIsStale_ = true;
};

/// A rectangle placed in its parent's. The anchors are fractions of the parent's rectangle, the size
/// is the anchors' span plus `sizeDelta`, and the pivot sits `anchoredPosition` from the anchors.
class RectTransform final : public Transform {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 anchor) { Set(anchorMin_, anchor); }
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 anchor) { Set(anchorMax_, anchor); }
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 pivot) { Set(pivot_, pivot); }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vector2 position) { Set(anchoredPosition_, position); }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 size) { Set(sizeDelta_, size); }

    /// The lower left corner from the lower left anchor, and the upper right from the upper right one.
    Vector2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    void setOffsetMin(Vector2 offset) { SetOffsets(offset, offsetMax()); }
    Vector2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (1.f - pivot_); }
    void setOffsetMax(Vector2 offset) { SetOffsets(offsetMin(), offset); }
    void SetOffsets(Vector2 min, Vector2 max);

    /// In the object's own space, where the pivot is the origin.
    const Rect& rect() const { return rect_; }
    /// Sets the real width (axis 0) or height (axis 1), whatever the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void StretchToParent();

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    /// "position", "anchoredPosition" (each also with ".x" or ".y"), "scale" (also ".x", ".y"), "size",
    /// "rotation" (degrees about z), "eulerAngles" and "active".
    bool SetAnimatedProperty(std::string_view property, const Vector4& value) override;

private:
    friend class Transform;
    friend class SceneObject;

    void Set(Vector2& field, Vector2 value);
    Rect parentRect() const;
    Vector2 anchorPoint() const;
    void Place();
    void CopyPose(const RectTransform& source);

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 anchoredPosition_{0};
    Vector2 sizeDelta_{0};
    Rect rect_;
};

inline Transform& SceneObject::transform() const {
    return *transform_;
}

}  // namespace platform
