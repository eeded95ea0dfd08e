#include "core/scene/RectTransformExtensions.h"

#include "core/logging/KRTLogger.h"

namespace RectTransformExtensions {
namespace {

std::optional<Vector2> FractionOf(PivotPreset argPreset) {
    const int index = static_cast<int>(argPreset);
    return index >= 0 && index < 9 ? std::optional(Vector2(index % 3, 2 - index / 3) / 2.f) : std::nullopt;
}

std::optional<Rect> AnchorsOf(AnchorPreset argPreset) {
    using enum AnchorPreset;
    switch (argPreset) {
        case VerticalStretchLeft:
            return Rect{0, 0, 0, 1};
        case VerticalStretchCenter:
            return Rect{0.5f, 0, 0, 1};
        case VerticalStretchRight:
            return Rect{1, 0, 0, 1};
        case HorizontalStretchTop:
            return Rect{0, 1, 1, 0};
        case HorizontalStretchMiddle:
            return Rect{0, 0.5f, 1, 0};
        case HorizontalStretchBottom:
        case BottomStretch:
            return Rect{0, 0, 1, 0};
        case StretchAll:
            return Rect{0, 0, 1, 1};
        default:
            // The nine points are numbered like the pivots.
            const auto point = FractionOf(static_cast<PivotPreset>(argPreset));
            return point ? std::optional(Rect::FromMinMax(*point, *point)) : std::nullopt;
    }
}

Vector3 WorldPointOf(const RectTransform& argTransform, PivotPreset argPreset) {
    const auto fraction = FractionOf(argPreset);
    if (!fraction) {
        KRTLogger::LogErrorFormat("Unable to find PivotPreset: {0}", argPreset);
    }
    const Rect& area = argTransform.rect();
    return argTransform.TransformPoint({area.min() + area.size() * fraction.value_or(Vector2(0.5f)), 0});
}

}  // namespace

void SetAnchor(RectTransform& argTransform, AnchorPreset argAlign) {
    if (const auto anchors = AnchorsOf(argAlign)) {
        argTransform.setAnchorMin(anchors->min());
        argTransform.setAnchorMax(anchors->max());
    }
}

void SetPivot(RectTransform& argTransform, PivotPreset argPreset) {
    argTransform.setPivot(FractionOf(argPreset).value_or(argTransform.pivot()));
}

Vector3 AlignToContainer(const RectTransform& argTransform, const RectTransform& argContainer,
                         PivotPreset argLocalPivot, PivotPreset argContainerPivot) {
    return WorldPointOf(argContainer, argContainerPivot) - WorldPointOf(argTransform, argLocalPivot);
}

}  // namespace RectTransformExtensions
