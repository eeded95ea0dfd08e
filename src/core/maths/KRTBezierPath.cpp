/*
 * Joins curves into one path addressed by distance. Adding a curve extends a running list of end
 * distances, and lookups search that list for the curve and the time within it.
 */
#include "core/maths/KRTBezierPath.h"

KRTBezierPath::KRTBezierPath(const std::vector<KRTBezierCurve>& argBezierCurves) {
    for (const KRTBezierCurve& curve : argBezierCurves) {
        AddBezierCurve(curve);
    }
}

void KRTBezierPath::AddBezierCurve(const KRTBezierCurve& argBezierCurve) {
    // curves and distancesToEnds must grow together, since Locate uses one index for both.
    distancesToEnds.push_back(totalCurveLength() + argBezierCurve.GetLengthOfCurve());
    curves.push_back(argBezierCurve);
}

Vector3 KRTBezierPath::GetPointOnPath(float argNormalizedTime) const {
    const Place place = Locate(Clamp01(argNormalizedTime));
    return place.curve.GetPointAlongCurve(place.normalizedTime);
}

Vector3 KRTBezierPath::GetTangentAlongPath(float argNormalizedTime) const {
    const Place place = Locate(argNormalizedTime);
    return place.curve.GetTangentAlongCurve(place.normalizedTime);
}

void KRTBezierPath::GetPointAndTanAlongPath(float argNormalizedTime, Vector3& argPoint, Vector3& argTangent) const {
    const Place place = Locate(argNormalizedTime);
    argPoint = place.curve.GetPointAlongCurve(place.normalizedTime);
    argTangent = place.curve.GetTangentAlongCurve(place.normalizedTime);
}

KRTBezierPath::Place KRTBezierPath::Locate(float argNormalizedTime) const {
    // The search below steps back from end(), which needs at least one entry.
    if (curves.empty()) {
        return {};
    }
    const float distance = argNormalizedTime * totalCurveLength();
    // Leaving the last entry out of the search makes the last curve take whatever lies beyond the
    // others, so the index stays valid even past the end. With curves of length 10 and 30, time
    // 0.5 is distance 20, which is index 1 at (20 - 10) / 30, a third of the way.
    const size_t index =
        std::lower_bound(distancesToEnds.begin(), distancesToEnds.end() - 1, distance) - distancesToEnds.begin();
    const float start = index == 0 ? 0 : distancesToEnds[index - 1];
    const float length = distancesToEnds[index] - start;
    return {curves[index], length > 0 ? (distance - start) / length : 0};
}
