/*
 * Keeps root canvases fitted to their cameras and hands drawing and touch lookup to a CanvasTree.
 * Enabled canvases are listed in one shared vector, which the layout phase of each frame walks to
 * resize them before pending layouts are rebuilt. A nested canvas takes its camera, scale and
 * world-space setting from its root, found by following `above()` upwards.
 */
#include "platform/canvas/Canvas.h"

#include "platform/base/Statics.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/CanvasTree.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/RectUtility.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

Static<std::vector<Canvas*>> enabledCanvases;

const FrameHook UPDATE_CANVASES{FramePhase::Layout, &Canvas::ForceUpdateCanvases};

Vector2 PixelsOf(const Ref<Camera>& camera) {
    return camera ? Vector2(camera->pixelWidth(), camera->pixelHeight()) : Vector2(Screen::width(), Screen::height());
}

}  // namespace

REGISTER_COMPONENT(Canvas);

std::span<Canvas* const> Canvas::all() {
    return *enabledCanvases;
}

void Canvas::ForceUpdateCanvases() {
    // Resizing runs listeners, which may switch canvases.
    for (size_t i = 0; i < all().size(); ++i) {
        // The list is read afresh on each turn, because a canvas switched by a listener adds to or
        // erases from it, which would invalidate a kept span or iterator.
        all()[i]->FitToCamera();
    }
    Layout::RebuildDirty();
}

Canvas::Canvas() : tree_(std::make_unique<CanvasTree>(*this)) {}

Canvas::~Canvas() = default;

void Canvas::Fields(FieldVisitor& field) {
    Drawable::Fields(field);
    field("camera", camera_, Optional);
    field("overrideSorting", overrideSorting_);
    field("planeDistance", planeDistance);
    field("zoomsCamera", zoomsCamera);
    field("worldSpace", worldSpace);
}

void Canvas::OnEnable() {
    enabledCanvases->push_back(this);
    FitToCamera();
}

void Canvas::OnDisable() {
    std::erase(*enabledCanvases, this);
}

void Canvas::Draw(DrawList& list, const Camera& camera) {
    tree_->Draw(list, camera);
}

// Only a canvas that forms its own group is drawn by itself. In world space the root's own
// visibility test decides, also for nested canvases; otherwise just the root's camera sees it.
bool Canvas::IsSeenBy(const Camera& camera) const {
    return isGroup() && isShown() && (root().worldSpace ? root().Drawable::IsSeenBy(camera) : worldCamera() == &camera);
}

const Canvas* Canvas::above() const {
    return above_.Get([this]() -> Canvas* {
        const SceneObject* parent = sceneObject().parentObject();
        return parent ? parent->GetComponentInParent<Canvas>().get() : nullptr;
    });
}

// One disabled canvas anywhere above is enough to hide this one.
bool Canvas::isShown() const {
    const Canvas* canvas = above();
    return enabled() && (!canvas || canvas->isShown());
}

bool Canvas::isRootCanvas() const {
    return !above();
}

const Canvas& Canvas::root() const {
    const Canvas* canvas = above();
    return canvas ? canvas->root() : *this;
}

Ref<Canvas> Canvas::rootCanvas() {
    return root().GetComponent<Canvas>();
}

Ref<Camera> Canvas::worldCamera() const {
    const Canvas& top = root();
    return top.camera_ ? top.camera_ : RectUtility::CameraShowingLayer(top.sceneObject().layer());
}

void Canvas::setWorldCamera(const Ref<Camera>& camera) {
    camera_ = camera;
    FitToCamera();
}

// A root without a CanvasScaler is measured by a default one.
float Canvas::scaleFactor() const {
    static const CanvasScaler DEFAULT_SCALER;
    const Ref<CanvasScaler> scaler = root().GetComponent<CanvasScaler>();
    return (scaler ? *scaler : DEFAULT_SCALER).ScaleFactorFor(PixelsOf(worldCamera()));
}

void Canvas::setOverrideSorting(bool overrides) {
    // The exchange stores the new value before the switching below, so the regrouping sees it;
    // setting the same value again does nothing.
    if (std::exchange(overrideSorting_, overrides) != overrides && enabled()) {
        // Cameras and canvases regroup when a component is switched.
        setEnabled(false);
        setEnabled(true);
    }
}

// With the default scaler, a 1024 x 2048 view on a portrait screen has a scale factor of 0.5, so
// the canvas becomes 2048 x 4096 units. Nested and world-space canvases keep their own size and
// place.
void Canvas::FitToCamera() {
    if (worldSpace || !isRootCanvas()) {
        return;
    }
    const Ref<Camera> camera = worldCamera();
    const Vector2 size = PixelsOf(camera) / scaleFactor();
    RectTransform& area = rectTransform();
    area.setAnchorMin(Vector2(0.5f));
    area.setAnchorMax(Vector2(0.5f));
    area.setSizeDelta(size);
    // Without a camera the canvas is still sized, from the screen, but not scaled or moved.
    if (!camera) {
        return;
    }
    // This has to come before the scale is worked out from `orthographicSize`. Zoomed, the world
    // scale comes to 1; left alone at an orthographic size of 5, a canvas 2000 units high gets 10
    // / 2000 = 0.005.
    if (zoomsCamera) {
        camera->orthographicSize = size.y / 2;
    }
    const Ref<Transform> parent = area.parent();
    // Dividing by the parent's world scale cancels it, as the result is set as a local scale.
    const Vector3 scale = Vector3(2 * camera->orthographicSize / size.y) / (parent ? parent->worldScale() : Vector3(1));
    const Vector3 position = camera->transform().position() + Vector3(0, 0, planeDistance);
    if (area.localScale() != scale) {
        area.setLocalScale(scale);
    }
    if (area.position() != position) {
        area.setPosition(position);
    }
}

Ref<SceneObject> Canvas::Raycast(Vector2 worldPoint) {
    return tree_->Raycast(worldPoint);
}

}  // namespace platform
