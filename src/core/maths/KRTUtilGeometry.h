#pragma once

#include "core/Prelude.h"

namespace KRTUtil {

/// Maps a value from one range onto another, without clamping. An empty source range gives `argToMin`.
float TranslateRange(float argValue, float argFromMin, float argFromMax, float argToMin, float argToMax);
/// 0 inside the rectangle.
float DistPointRect(Vector2 argPoint, const Rect& argRect);
void ExpandRectToContainRect(Rect& argRectA, const Rect& argRectB);
inline Rect CreateRectWithSizeAndCenter(Vector2 argSize, Vector2 argCenter) {
    return Rect::FromCenter(argCenter, argSize);
}

/// In degrees: the angle under which a plane of that height appears at that distance.
float CalculateCameraVerticalFieldOfView(float argDistance, float argPlaneHeight);
float CalculateCameraDistance(float argVFov, float argPlaneHeight);

}  // namespace KRTUtil

namespace KRTVector2Util {

/// Anticlockwise.
Vector2 Rotate(Vector2 argVector, float argDegrees);

}  // namespace KRTVector2Util

/// Copies with some coordinates replaced.
namespace Vector3Extensions {

[[nodiscard]] inline Vector3 SetX(Vector3 argVector, float argX) {
    return {argX, argVector.y, argVector.z};
}
[[nodiscard]] inline Vector3 SetY(Vector3 argVector, float argY) {
    return {argVector.x, argY, argVector.z};
}
[[nodiscard]] inline Vector3 SetZ(Vector3 argVector, float argZ) {
    return {argVector.x, argVector.y, argZ};
}
[[nodiscard]] inline Vector3 SetXY(Vector3 argVector, Vector2 argXY) {
    return {argXY, argVector.z};
}
[[nodiscard]] inline Vector3 SetXY(Vector3 argVector, float argX, float argY) {
    return {argX, argY, argVector.z};
}

}  // namespace Vector3Extensions

namespace ColorExtensions {

[[nodiscard]] inline Color SetAlpha(const Color& argColor, float argAlpha) {
    return argColor.WithAlpha(argAlpha);
}

}  // namespace ColorExtensions
