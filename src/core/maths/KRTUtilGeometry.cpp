/*
 * Stateless maths for ranges, rectangles, camera framing and turning vectors. The two camera
 * functions undo each other, since both treat half the plane's height over the distance as the
 * tangent of half the field of view.
 */
#include "core/maths/KRTUtilGeometry.h"

float KRTUtil::TranslateRange(float argValue, float argFromMin, float argFromMax, float argToMin, float argToMax) {
    const float span = argFromMax - argFromMin;
    // Mapping 5 from 0..10 onto 100..200 gives 5 * 100 / 10 + 100 = 150, and 15 gives 250.
    return span == 0 ? argToMin : (argValue - argFromMin) * (argToMax - argToMin) / span + argToMin;
}

float KRTUtil::DistPointRect(Vector2 argPoint, const Rect& argRect) {
    // Clamping yields the rectangle's nearest point, which inside it is the point itself.
    return glm::distance(argPoint, glm::clamp(argPoint, argRect.min(), argRect.max()));
}

void KRTUtil::ExpandRectToContainRect(Rect& argRectA, const Rect& argRectB) {
    argRectA = Rect::FromMinMax(glm::min(argRectA.min(), argRectB.min()), glm::max(argRectA.max(), argRectB.max()));
}

float KRTUtil::CalculateCameraVerticalFieldOfView(float argDistance, float argPlaneHeight) {
    return 2 * std::atan(argPlaneHeight / (2 * argDistance)) * RAD_TO_DEG;
}

float KRTUtil::CalculateCameraDistance(float argVFov, float argPlaneHeight) {
    return argPlaneHeight / (2 * std::tan(argVFov * 0.5f * DEG_TO_RAD));
}

Vector2 KRTVector2Util::Rotate(Vector2 argVector, float argDegrees) {
    const float sine = std::sin(argDegrees * DEG_TO_RAD);
    const float cosine = std::cos(argDegrees * DEG_TO_RAD);
    return {argVector.x * cosine - argVector.y * sine, argVector.x * sine + argVector.y * cosine};
}
