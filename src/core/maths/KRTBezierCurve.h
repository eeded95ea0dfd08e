#pragma once

#include <array>

#include "core/Prelude.h"

/// One linear, quadratic or cubic Bezier segment. Normalised time runs from 0 at its start to 1 at its end.
class KRTBezierCurve {
public:
    static constexpr int LENGTH_CALCULATION_STEPS = 10;

    /// A curve that stays at the origin.
    KRTBezierCurve() = default;
    KRTBezierCurve(Vector3 argStartPoint, Vector3 argEndPoint);
    KRTBezierCurve(Vector3 argStartPoint, Vector3 argControlPoint, Vector3 argEndPoint);
    KRTBezierCurve(Vector3 argStartPoint, Vector3 argControlPointA, Vector3 argControlPointB, Vector3 argEndPoint);

    Vector3 GetStartPoint() const { return points[0]; }
    Vector3 GetEndPoint() const { return points[degree]; }
    /// The point at a time clamped to the curve.
    Vector3 operator[](float argNormalizedTime) const;
    /// Extrapolates outside 0 to 1.
    Vector3 GetPointAlongCurve(float argNormalizedTime) const;
    /// The derivative, not normalised.
    Vector3 GetTangentAlongCurve(float argNormalizedTime) const;
    /// Measured along that many chords.
    float GetLengthOfCurve(int argNumSteps = LENGTH_CALCULATION_STEPS) const;

private:
    std::array<Vector3, 4> points{};
    int degree = 1;
};
