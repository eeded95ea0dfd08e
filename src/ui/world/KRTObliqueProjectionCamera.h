#pragma once

#include "core/Prelude.h"
#include "platform/render/Camera.h"

/// Gives its object's camera an oblique projection: depth shifts the picture along the receding angle, and whatever
/// is at the centre distance stays where a plain camera shows it.
class KRTObliqueProjectionCamera : public Component {
public:
    void Fields(FieldVisitor& argField) override;
    void OnStart() override { ApplyObliqueProjection(); }
    void OnFrame() override { RecalculateProjectionIfNeeded(); }

    void ApplyObliqueProjection();
    void RecalculateProjectionIfNeeded();
    void SetObliqueRecedingAngle(float argRecedingAngleDegrees);
    void SetObliqueScale(float argObliqueScale);

    /// x and y run from 0 to 1; z is the distance from the camera.
    Vector3 ViewportToWorldPoint(Vector3 argViewportPosition);
    /// From the near plane.
    Ray ScreenPointToRay(Vector2 argScreenPosition);

private:
    /// What the projection was made for.
    struct CameraValues {
        bool operator==(const CameraValues&) const = default;

        float orthographicSize;
        int pixelWidth;
        float aspect;
        float nearPlane;
        float farPlane;
    };

    Camera& camera();
    CameraValues ReadCameraValues();
    /// Each of the three runs from 0 to 1 across the camera's view.
    Vector3 ViewToWorld(Vector3 argFractions);

    float camObliqueAngle = 45;
    float camObliqueScale = 0.4f;
    float camObliqueCenterDistance = 0;
    Ref<Camera> _camera;
    std::optional<CameraValues> lastValues;
};
