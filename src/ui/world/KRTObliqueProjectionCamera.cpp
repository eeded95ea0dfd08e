/*
 * Shears the camera's plain projection by depth, and converts viewport and screen points through
 * the inverse of the result. The camera values behind the matrix are kept in `lastValues` and
 * compared on each frame and before each conversion. Angle and scale are not among them, so their
 * setters rebuild the matrix at once.
 */
#include "ui/world/KRTObliqueProjectionCamera.h"

REGISTER_COMPONENT(KRTObliqueProjectionCamera);

void KRTObliqueProjectionCamera::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("camObliqueAngle", camObliqueAngle);
    argField("camObliqueScale", camObliqueScale);
    argField("camObliqueCenterDistance", camObliqueCenterDistance);
}

void KRTObliqueProjectionCamera::ApplyObliqueProjection() {
    lastValues = ReadCameraValues();
    // Dropping the custom matrix brings back the plain one; otherwise the shear would add up with
    // each call.
    camera().setProjection(std::nullopt);
    Matrix4 projection = camera().projection();
    // View z is negative ahead of the camera, and the half turn cancels that sign. With scale 0.4,
    // angle 0 and centre distance 10, a point at depth 15 shifts right by 0.4 * (15 - 10) = 2.
    const float angle = (camObliqueAngle + 180) * DEG_TO_RAD;
    // A matrix is indexed by column first.
    const Vector4 shear(projection[0][0] * camObliqueScale * std::cos(angle),
                        projection[1][1] * camObliqueScale * std::sin(angle), 0, 0);
    projection[2] += shear;
    projection[3] += camObliqueCenterDistance * shear;
    camera().setProjection(projection);
}

void KRTObliqueProjectionCamera::RecalculateProjectionIfNeeded() {
    // Before the first build `lastValues` is empty and equals nothing, so a conversion made early
    // still gets its matrix.
    if (lastValues != ReadCameraValues()) {
        ApplyObliqueProjection();
    }
}

void KRTObliqueProjectionCamera::SetObliqueRecedingAngle(float argRecedingAngleDegrees) {
    camObliqueAngle = argRecedingAngleDegrees;
    ApplyObliqueProjection();
}

void KRTObliqueProjectionCamera::SetObliqueScale(float argObliqueScale) {
    camObliqueScale = argObliqueScale;
    ApplyObliqueProjection();
}

Vector3 KRTObliqueProjectionCamera::ViewportToWorldPoint(Vector3 argViewportPosition) {
    const float nearPlane = camera().nearClipPlane;
    // With planes at 1 and 101, a distance of 51 becomes 0.5.
    const float depth = (argViewportPosition.z - nearPlane) / (camera().farClipPlane - nearPlane);
    return ViewToWorld({argViewportPosition.x, argViewportPosition.y, depth});
}

Ray KRTObliqueProjectionCamera::ScreenPointToRay(Vector2 argScreenPosition) {
    const Vector2 viewport = argScreenPosition / Vector2(camera().pixelWidth(), camera().pixelHeight());
    const Vector3 start = ViewToWorld({viewport, 0});
    // The shear slants the line of sight, so the direction is taken from the same pixel on the
    // near and far planes.
    return {start, Normalized(ViewToWorld({viewport, 1}) - start)};
}

Camera& KRTObliqueProjectionCamera::camera() {
    if (!_camera) {
        _camera = GetComponent<Camera>();
    }
    return *_camera;
}

KRTObliqueProjectionCamera::CameraValues KRTObliqueProjectionCamera::ReadCameraValues() {
    const Camera& source = camera();
    return {source.orthographicSize, source.pixelWidth(), source.aspect(), source.nearClipPlane, source.farClipPlane};
}

Vector3 KRTObliqueProjectionCamera::ViewToWorld(Vector3 argFractions) {
    RecalculateProjectionIfNeeded();
    // Fractions become clip coordinates from -1 to 1, so 0.75 becomes 0.5.
    const Vector3 seen = glm::inverse(camera().projection()) * Vector4((argFractions - 0.5f) * 2.f, 1);
    return transform().TransformPoint({seen.x, seen.y, -seen.z});
}
