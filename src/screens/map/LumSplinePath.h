#pragma once

#include <optional>
#include <vector>

#include "core/Prelude.h"
#include "core/maths/KRTBezierPath.h"
#include "platform/scene/Component.h"

namespace Lumara {

/// A smooth curve through the places where some objects are now, in the world.
class LumSplinePath : public Component {
public:
    static KRTBezierCurve HermiteSplineToCubicBezierCurve(Vector3 argStartPoint, Vector3 argStartTangent,
                                                          Vector3 argEndTangent, Vector3 argEndPoint);

    void Fields(FieldVisitor& argField) override;

    // With fewer than two points there are no tangents and no path.
    std::vector<Vector3> CalculateHermiteTangents() const;
    std::optional<KRTBezierPath> GetBezierSplinePath() const;

    std::vector<Ref<Transform>> points;
    float curvature = 0.5f;
};

}  // namespace Lumara
