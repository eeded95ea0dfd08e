#pragma once

#include "core/Prelude.h"

class KRTBezierCurve;

/// Marks for a scene editor to show. The game itself draws none of them, so calls may stay in its code at no cost.
namespace KRTDebugDraw {

struct Stroke {
    Color color = Color::WHITE;
    float duration = 0;
    float lineThickness = 1;
    /// For curves.
    int segments = 32;
};

/// The plane that a round shape lies in.
struct Facing {
    Vector3 forward{0, 0, 1};
    Vector3 up{0, 1, 0};
};

inline void DrawLine(Vector3 /*argStart*/, Vector3 /*argEnd*/, const Stroke& = {}) {}
inline void DrawRect(const Rect&, float /*argZ*/ = 0, const Stroke& = {}) {}
inline void DrawCircle(Vector3 /*argPosition*/, float /*argRadius*/, const Stroke& = {}, const Facing& = {}) {}
inline void DrawEllipse(Vector3 /*argPosition*/, Vector2 /*argRadii*/, const Stroke& = {}, const Facing& = {}) {}
inline void DrawBezierCurve(const KRTBezierCurve&, const Stroke& = {}) {}

}  // namespace KRTDebugDraw

namespace KRTUtil {

inline void DebugDrawRect(const Rect& argRect, const Color& argColor, float argDuration, float argZCoord) {
    KRTDebugDraw::DrawRect(argRect, argZCoord, {argColor, argDuration});
}

}  // namespace KRTUtil
