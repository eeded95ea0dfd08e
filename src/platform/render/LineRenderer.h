#pragma once

#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/scene/AnimationCurve.h"

namespace platform {

/// A band through a row of points. Its sprite, width curve and gradient run once from the first point to the last.
class RibbonRenderer : public Renderer {
public:
    void Fields(FieldVisitor& field) override;
    bool isMask() const override { return actsAsMask; }

    /// Its left edge lies at the first point.
    std::shared_ptr<Sprite> sprite;
    float width = 0.1f;
    /// Multiplies `width`.
    AnimationCurve widthCurve = AnimationCurve::Constant(1);
    Gradient colorGradient;
    /// Instead of showing, it joins the sprite masks. Read when it is enabled.
    bool actsAsMask = false;

protected:
    void DrawRibbon(DrawList& list, std::span<const Vector3> points, const Matrix4& toWorld) const;
};

class LineRenderer : public RibbonRenderer {
public:
    void Fields(FieldVisitor& field) override;
    void Draw(DrawList& list, const Camera& camera) override;

    std::vector<Vector3> positions;
    bool useWorldSpace = false;
};

/// A ribbon from its object back along the way it came. Its lengths are in world units, whatever the object's scale.
class TrailRenderer : public RibbonRenderer {
public:
    void Fields(FieldVisitor& field) override;
    void OnDisable() override { Clear(); }
    void OnLateFrame() override;
    void Draw(DrawList& list, const Camera& camera) override;

    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    /// Seconds for which a point stays.
    float time = 0.3f;
    float minVertexDistance = 0.1f;
    bool emitting = true;

private:
    struct Point {
        Vector3 position;
        double bornAt;
    };

    /// The newest first.
    std::deque<Point> points_;
};

}  // namespace platform
