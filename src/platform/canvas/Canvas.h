#pragma once

#include <memory>
#include <span>

#include "platform/render/Drawable.h"
#include "platform/scene/Scene.h"

namespace platform {

class CanvasTree;

/// The root of a user interface. It draws what is below it in the order of the hierarchy, and finds what a touch
/// lands on in the reverse order. Switching it off hides all of that.
///
/// A root canvas fills the view of its camera, which it zooms so that a canvas unit is a world unit. A canvas below
/// another is part of that one, unless it overrides the sorting and so takes its own place by `sortingOrder`.
class Canvas : public Drawable {
public:
    /// Those that are active and enabled.
    static std::span<Canvas* const> all();
    /// Resizes every canvas and rebuilds pending layouts now, as happens anyway before each frame is drawn.
    static void ForceUpdateCanvases();

    Canvas();
    ~Canvas() override;

    void Fields(FieldVisitor& field) override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(DrawList& list, const Camera& camera) override;
    bool IsSeenBy(const Camera& camera) const override;
    bool isGroup() const override { return overrideSorting_ || isRootCanvas(); }
    bool joinsGroup() const override { return !overrideSorting_; }

    bool isRootCanvas() const;
    Ref<Canvas> rootCanvas();
    /// The root's camera: unless one was given, the front-most that shows the root's layer. May be empty.
    Ref<Camera> worldCamera() const;
    void setWorldCamera(const Ref<Camera>& camera);
    /// Screen pixels to a canvas unit.
    float scaleFactor() const;

    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool overrides);

    /// Sizes and places a root canvas for its camera.
    void FitToCamera();
    /// The front-most object of this canvas that takes touches at a point of the world; may be empty.
    Ref<SceneObject> Raycast(Vector2 worldPoint);

    /// How far in front of the camera a root canvas lies.
    float planeDistance = 100;
    /// False leaves the camera's zoom alone and scales the canvas instead, as suits a camera that shows the world too.
    bool zoomsCamera = true;
    /// True leaves the canvas where its transform puts it, for any camera to see.
    bool worldSpace = false;

private:
    /// The nearest canvas above its object's parent.
    const Canvas* above() const;
    const Canvas& root() const;
    bool isShown() const;

    mutable Scene::StructureCache<Canvas*> above_;
    Ref<Camera> camera_;
    bool overrideSorting_ = false;
    std::unique_ptr<CanvasTree> tree_;
};

}  // namespace platform
