/*
 * Turns a row of points into a textured, coloured ribbon of triangles and submits it to a draw
 * list. Lines pass their stored positions; trails record where their transform has been in
 * `OnLateFrame` and pass those points when drawn. Both end in `DrawRibbon`, which sets width,
 * colour and texture by the share of the length covered.
 */
#include "platform/render/LineRenderer.h"

#include "platform/scene/FrameTime.h"

namespace platform {

REGISTER_COMPONENT(LineRenderer);
REGISTER_COMPONENT(TrailRenderer);

void RibbonRenderer::Fields(FieldVisitor& field) {
    Renderer::Fields(field);
    field("sprite", sprite, Optional);
    field("width", width);
    field("widthCurve", widthCurve);
    field("colorGradient", colorGradient);
    field("actsAsMask", actsAsMask);
}

void RibbonRenderer::DrawRibbon(DrawList& list, std::span<const Vector3> points, const Matrix4& toWorld) const {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        length += glm::distance(points[i - 1], points[i]);
    }
    // Also true for no points, one point, or points that all coincide; it keeps the division by
    // `length` below from being by zero.
    if (length == 0) {
        return;
    }

    const Rect uv = sprite ? sprite->uv : Rect{0, 0, 1, 1};
    Geometry& geometry = Scratch();
    float covered = 0;
    for (uint32_t i = 0; i < points.size(); ++i) {
        const Vector3& before = points[i == 0 ? 0 : i - 1];
        // The direction runs from the previous point to the next, so a corner gets the average of
        // its two segments; the end points use their single neighbour.
        const Vector3 heading = Normalized(points[std::min<size_t>(i + 1, points.size() - 1)] - before);
        covered += glm::distance(before, points[i]);
        const float along = covered / length;
        // A quarter turn in the XY plane, half the width long: heading (1, 0, 0) at width 2 and
        // curve 1 gives (0, 1, 0).
        const Vector3 side = Vector3(-heading.y, heading.x, 0) * (width * widthCurve.Evaluate(along) / 2);
        const Color32 color = Color32::From(colorGradient.Evaluate(along));
        geometry.vertices.push_back({points[i] - side, {uv.x + uv.width * along, uv.yMin()}, color});
        geometry.vertices.push_back({points[i] + side, {uv.x + uv.width * along, uv.yMax()}, color});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1, so i = 1 joins 0, 1, 2 and 2, 1, 3. Numbering
            // from zero needs the geometry to start out empty.
            geometry.indices.insert(geometry.indices.end(), {2 * i - 2, 2 * i - 1, 2 * i, 2 * i, 2 * i - 1, 2 * i + 1});
        }
    }
    const Texture* texture = sprite           ? sprite->texture.get()
                             : sharedMaterial ? sharedMaterial->mainTexture.get()
                                              : nullptr;
    Submit(list, geometry, toWorld, texture);
}

void LineRenderer::Fields(FieldVisitor& field) {
    RibbonRenderer::Fields(field);
    field("positions", positions);
    field("useWorldSpace", useWorldSpace);
}

void LineRenderer::Draw(DrawList& list, const Camera&) {
    DrawRibbon(list, positions, useWorldSpace ? Matrix4(1) : transform().localToWorld());
}

void TrailRenderer::Fields(FieldVisitor& field) {
    RibbonRenderer::Fields(field);
    field("time", time);
    field("minVertexDistance", minVertexDistance);
    field("emitting", emitting);
}

void TrailRenderer::OnLateFrame() {
    const double now = FrameTime::current().time;
    // New points go in at the front, so the oldest is at the back and the loop may stop at the
    // first one young enough.
    while (!points_.empty() && now - points_.back().bornAt > time) {
        points_.pop_back();
    }
    const Vector3 head = transform().position();
    if (emitting && (points_.empty() || glm::distance(points_.front().position, head) >= minVertexDistance)) {
        points_.push_front({head, now});
    }
}

void TrailRenderer::Draw(DrawList& list, const Camera&) {
    std::vector<Vector3> points;
    // Joins the ribbon to the present position, which may lie less than `minVertexDistance` from
    // the last recorded point.
    if (emitting && !points_.empty() && points_.front().position != transform().position()) {
        points.push_back(transform().position());
    }
    std::ranges::transform(points_, std::back_inserter(points), &Point::position);
    // Recorded positions are already in world space, hence the identity matrix.
    DrawRibbon(list, points, Matrix4(1));
}

}  // namespace platform
