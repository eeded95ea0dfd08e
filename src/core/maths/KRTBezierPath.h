#pragma once

#include <vector>

#include "core/maths/KRTBezierCurve.h"

/// A chain of curves, addressed by a fraction of its whole length. A path without curves stays at the origin.
class KRTBezierPath {
public:
    KRTBezierPath() = default;
    explicit KRTBezierPath(const std::vector<KRTBezierCurve>& argBezierCurves);

    void AddBezierCurve(const KRTBezierCurve& argBezierCurve);
    int totalCurves() const { return int(curves.size()); }
    const std::vector<KRTBezierCurve>& bezierCurves() const { return curves; }
    float totalCurveLength() const { return distancesToEnds.empty() ? 0 : distancesToEnds.back(); }

    /// Stops at the path's ends.
    Vector3 GetPointOnPath(float argNormalizedTime) const;
    /// These two extrapolate beyond the ends.
    Vector3 GetTangentAlongPath(float argNormalizedTime) const;
    void GetPointAndTanAlongPath(float argNormalizedTime, Vector3& argPoint, Vector3& argTangent) const;

private:
    struct Place {
        KRTBezierCurve curve;
        float normalizedTime = 0;
    };

    Place Locate(float argNormalizedTime) const;

    std::vector<KRTBezierCurve> curves;
    /// From the start of the path to the end of each curve.
    std::vector<float> distancesToEnds;
};
