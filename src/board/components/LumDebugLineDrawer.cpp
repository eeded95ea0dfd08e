/*
 * Draws a line through points, with a marker object for each point and an arrow head on the last
 * segment. Both SetPoints overloads end in SetPointsLocalSpace, which stores the positions in the
 * line renderer and fits the list of markers to them. The two lists must stay equally long,
 * because SetPoint and UpdateArrowHead use one index or size for both.
 */
#include "board/components/LumDebugLineDrawer.h"

#include "platform/scene/Template.h"

namespace Lumara {

REGISTER_COMPONENT(LumDebugLineDrawerPoint);
REGISTER_COMPONENT(LumDebugLineDrawer);

namespace {

void Tint(SpriteRenderer& argPicture, Color argColor) {
    argPicture.color = argColor.WithAlpha(argPicture.color.a);
}

}  // namespace

void LumDebugLineDrawerPoint::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("label", label);
    argField("iconSprite", iconSprite);
    argField("backgroundSprite", backgroundSprite);
}

void LumDebugLineDrawerPoint::SetColor(Color argColor) {
    Tint(*iconSprite, argColor);
    Tint(*backgroundSprite, argColor);
}

void LumDebugLineDrawer::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("lineRenderer", lineRenderer);
    argField("referenceLinePoint", referenceLinePoint);
    argField("arrowHeadSprite", arrowHeadSprite);
    argField("tintColor", tintColor);
    argField("drawMode", drawMode);
}

void LumDebugLineDrawer::SetPoints(const std::vector<Vector2>& argPoints, float argZ) {
    std::vector<Vector3> points;
    for (const Vector2& point : argPoints) {
        points.emplace_back(point, argZ);
    }
    SetPoints(points);
}

void LumDebugLineDrawer::SetPoints(const std::vector<Vector3>& argPoints) {
    if (argPoints.empty()) {
        return;
    }
    // The drawer must move before the conversion below, since local points depend on where it
    // stands. The first point thus ends up at the local origin.
    transform().setPosition(argPoints.front());
    std::vector<Vector3> points;
    for (const Vector3& point : argPoints) {
        points.push_back(transform().InverseTransformPoint(point));
    }
    SetPointsLocalSpace(points);
}

void LumDebugLineDrawer::SetPointsLocalSpace(const std::vector<Vector3>& argPoints) {
    if (argPoints.empty()) {
        return;
    }
    // Markers leave and join at the end only, so those that stay keep their numbers.
    for (; linePoints.size() > argPoints.size(); linePoints.pop_back()) {
        linePoints.back()->sceneObject().Destroy();
    }
    while (linePoints.size() < argPoints.size()) {
        AddMarker();
    }
    for (size_t i = 0; i < argPoints.size(); ++i) {
        linePoints[i]->transform().setLocalPosition(argPoints[i]);
    }
    lineRenderer->positions = argPoints;
    UpdateArrowHead();
}

void LumDebugLineDrawer::AddMarker() {
    const auto marker = Instantiate(referenceLinePoint, transform());
    // OnCreate switched the reference point off, so a copy is switched on explicitly.
    marker->sceneObject().SetActive(true);
    // The size before the push is the new marker's index, so numbering starts at 0.
    marker->SetText(std::to_string(linePoints.size()));
    marker->SetColor(tintColor);
    marker->ShowIcon(drawMode == LumDebugLineDrawerMode::Default);
    linePoints.push_back(marker);
}

// Unlike SetPoints, moving point 0 leaves the drawer itself where it is.
void LumDebugLineDrawer::SetPoint(int argIndex, Vector3 argWorldPosition) {
    if (argIndex >= 0 && argIndex < std::ssize(linePoints)) {
        lineRenderer->positions[argIndex] = transform().InverseTransformPoint(argWorldPosition);
        linePoints[argIndex]->transform().setLocalPosition(lineRenderer->positions[argIndex]);
        UpdateArrowHead();
    }
}

void LumDebugLineDrawer::SetColor(Color argColor) {
    // Kept for the markers that AddMarker makes later.
    tintColor = argColor;
    for (Gradient::ColorKey& key : lineRenderer->colorGradient.colorKeys) {
        key.color = argColor;
    }
    for (const auto& marker : linePoints) {
        marker->SetColor(argColor);
    }
    Tint(*arrowHeadSprite, argColor);
}

void LumDebugLineDrawer::SetDrawMode(LumDebugLineDrawerMode argMode) {
    if (std::exchange(drawMode, argMode) == argMode) {
        return;
    }
    for (const auto& marker : linePoints) {
        marker->ShowIcon(drawMode == LumDebugLineDrawerMode::Arrow);
    }
    UpdateArrowHead();
}

// Hidden below two points, where there is no segment to follow. For a last segment from (0, 0) to
// (4, 0) the head sits at (4, 0) in Arrow mode and at (2, 0) otherwise. A segment straight up
// gives 90 degrees, so the unturned picture has to point right.
void LumDebugLineDrawer::UpdateArrowHead() {
    arrowHeadSprite->sceneObject().SetActive(linePoints.size() > 1);
    if (linePoints.size() > 1) {
        const Vector3 last = lineRenderer->positions.back();
        const Vector3 segment = last - lineRenderer->positions[linePoints.size() - 2];
        Transform& head = arrowHeadSprite->transform();
        head.setLocalPosition(drawMode == LumDebugLineDrawerMode::Arrow ? last : last - segment / 2.f);
        head.setLocalEulerAngles({0, 0, std::atan2(segment.y, segment.x) * RAD_TO_DEG});
    }
}

}  // namespace Lumara
