/*
 * Turns a row of scene objects into a chain of cubic Bezier curves that passes through each of
 * them. Positions are read on every call, so a path that was returned earlier does not follow
 * objects that move later.
 */
#include "screens/map/LumSplinePath.h"

namespace Lumara {

REGISTER_COMPONENT(LumSplinePath);

void LumSplinePath::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("points", points);
    argField("curvature", curvature);
}

KRTBezierCurve LumSplinePath::HermiteSplineToCubicBezierCurve(Vector3 argStartPoint, Vector3 argStartTangent,
                                                              Vector3 argEndTangent, Vector3 argEndPoint) {
    // A cubic Bezier leaves its start at three times the distance to its first control point,
    // hence the division by 3.
    return {argStartPoint, argStartPoint + argStartTangent / 3.f, argEndPoint - argEndTangent / 3.f, argEndPoint};
}

std::vector<Vector3> LumSplinePath::CalculateHermiteTangents() const {
    std::vector<Vector3> tangents;
    const int last = int(points.size()) - 1;
    for (int i = 0; last > 0 && i <= last; ++i) {
        // Clamping makes an end point its own neighbour. For x positions 0, 2 and 6 and a
        // curvature of 0.5 the tangents are 1, 3 and 2.
        tangents.push_back(curvature *
                           (points[std::min(i + 1, last)]->position() - points[std::max(i - 1, 0)]->position()));
    }
    return tangents;
}

std::optional<KRTBezierPath> LumSplinePath::GetBezierSplinePath() const {
    if (points.size() < 2) {
        return std::nullopt;
    }
    KRTBezierPath path;
    if (points.size() == 2) {
        path.AddBezierCurve({points[0]->position(), points[1]->position()});
        return path;
    }
    const std::vector<Vector3> tangents = CalculateHermiteTangents();
    // Adjoining curves share the tangent at their common point, which keeps the joint smooth.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        path.AddBezierCurve(HermiteSplineToCubicBezierCurve(points[i]->position(), tangents[i], tangents[i + 1],
                                                            points[i + 1]->position()));
    }
    return path;
}

}  // namespace Lumara
