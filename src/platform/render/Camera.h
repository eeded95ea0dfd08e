#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace platform {

class DrawList;

struct Ray {
    Vector3 origin{0};
    /// Of length 1.
    Vector3 direction{0, 0, 1};
};

/// An orthographic view along its object's z axis, filling the screen or a texture. It draws everything on its layers,
/// however near or far. Screen points are pixels from the bottom left; viewport points run from 0 to 1; the z of both
/// is the distance in front of the camera.
class Camera : public Component {
public:
    void Fields(FieldVisitor& field) override;

    /// The enabled cameras in the order they draw.
    static std::vector<Ref<Camera>> all();
    /// The first enabled one with `isMain`.
    static Ref<Camera> main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// With -z ahead, as projections expect.
    Matrix4 worldToCamera() const;
    Matrix4 projection() const;
    /// Replaces the projection that follows from the fields; none goes back to it.
    void setProjection(const std::optional<Matrix4>& projection) { projection_ = projection; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const { return ScreenToWorldPoint(Vector3(screen, 0)); }

    /// Whether a rectangle placed in the world by `toWorld` reaches into the view across or up. One wholly beside the
    /// view draws nothing, however near or far.
    bool Reaches(const Rect& area, const Matrix4& toWorld) const;

    /// Adds what the camera sees.
    void Collect(DrawList& list) const;
    /// Draws now, whether enabled or not, into `targetTexture`, or without one into `screen` (null is the window).
    void Render(const RenderTexture* screen = nullptr) const;

    /// Half the height of the view, in world units.
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Higher ones draw later, on top.
    float depth = 0;
    LayerMask cullingMask;
    /// Without one, the camera draws over what the cameras before it left.
    std::optional<Color> backgroundColor;
    bool isMain = false;
    std::shared_ptr<RenderTexture> targetTexture;

private:
    std::optional<Matrix4> projection_;
    /// From the world to the clip space of the view while the camera collects what it sees: asked of every sprite,
    /// and the same for all of them.
    mutable std::optional<Matrix4> collectingToClip_;
};

/// Draws every enabled camera; those without a target texture into `screen` (null is the window).
void RenderCameras(const RenderTexture* screen);
/// What the screen shows now, `superSize` times as large.
Bitmap CaptureScreen(int superSize = 1);

}  // namespace platform
