/*
 * Evaluates Bezier segments of degree 1 to 3 from a fixed array of four points, of which the first
 * degree + 1 count. Points and tangents share one evaluator, and the length is summed from sampled
 * points.
 */
#include "core/maths/KRTBezierCurve.h"

namespace {

/// The point of the curve of that degree over the first `argDegree + 1` points.
Vector3 Evaluate(const Vector3* argPoints, int argDegree, float argT) {
    // The weights add up to 1 for any t, so values outside 0 to 1 extrapolate. With points (0,0),
    // (1,0), (1,1) and t = 0.5 the quadratic case gives (0.75, 0.25).
    const float t = argT;
    const float u = 1 - t;
    switch (argDegree) {
        case 0:
            return argPoints[0];
        case 1:
            return u * argPoints[0] + t * argPoints[1];
        case 2:
            return u * u * argPoints[0] + 2 * u * t * argPoints[1] + t * t * argPoints[2];
        default:
            return u * u * u * argPoints[0] + 3 * u * u * t * argPoints[1] + 3 * u * t * t * argPoints[2] +
                   t * t * t * argPoints[3];
    }
}

}  // namespace

KRTBezierCurve::KRTBezierCurve(Vector3 argStartPoint, Vector3 argEndPoint) : points{argStartPoint, argEndPoint} {}

KRTBezierCurve::KRTBezierCurve(Vector3 argStartPoint, Vector3 argControlPoint, Vector3 argEndPoint)
    : points{argStartPoint, argControlPoint, argEndPoint}, degree(2) {}

KRTBezierCurve::KRTBezierCurve(Vector3 argStartPoint, Vector3 argControlPointA, Vector3 argControlPointB,
                               Vector3 argEndPoint)
    : points{argStartPoint, argControlPointA, argControlPointB, argEndPoint}, degree(3) {}

Vector3 KRTBezierCurve::operator[](float argNormalizedTime) const {
    return GetPointAlongCurve(Clamp01(argNormalizedTime));
}

Vector3 KRTBezierCurve::GetPointAlongCurve(float argNormalizedTime) const {
    return Evaluate(points.data(), degree, argNormalizedTime);
}

Vector3 KRTBezierCurve::GetTangentAlongCurve(float argNormalizedTime) const {
    // The derivative is a curve of one degree less over the differences of the points.
    const Vector3 differences[] = {points[1] - points[0], points[2] - points[1], points[3] - points[2], {}};
    return float(degree) * Evaluate(differences, degree - 1, argNormalizedTime);
}

float KRTBezierCurve::GetLengthOfCurve(int argNumSteps) const {
    // One chord measures a straight line exactly. For the other degrees the chords cut the bends,
    // so the sum does not exceed the true length beyond rounding, and a step count of 0 or less
    // gives 0.
    const int chords = degree == 1 ? 1 : argNumSteps;
    float length = 0;
    Vector3 from = GetStartPoint();
    for (int i = 1; i <= chords; ++i) {
        const Vector3 to = GetPointAlongCurve(float(i) / float(chords));
        length += glm::distance(from, to);
        from = to;
    }
    return length;
}
