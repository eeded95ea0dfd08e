#pragma once

#include <optional>
#include <vector>

#include "platform/canvas/CanvasGroup.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Scene.h"

namespace platform {

class Graphic;
class Mask;
class RectMask;
class Selectable;

/// What one canvas draws and hit-tests, flattened, and found again only when the scene's structure has changed.
class CanvasTree {
public:
    explicit CanvasTree(const Drawable& canvas) : canvas_(canvas) {}

    void Draw(DrawList& list, const Camera& camera);
    SceneObject* Raycast(Vector2 worldPoint);

private:
    /// An object with at least one enabled component that matters here. Its descendants follow it, up to `end`.
    struct Node {
        SceneObject* object = nullptr;
        size_t end = 0;
        Graphic* graphic = nullptr;
        /// Further graphics, sprites and particles.
        std::vector<Drawable*> extras;
        const CanvasGroup* group = nullptr;
        const Selectable* selectable = nullptr;
        const RectMask* clip = nullptr;
        const Mask* mask = nullptr;
        bool isTouchArea = false;
    };

    /// What a node hands down.
    struct Inherited {
        float alpha = 1;
        std::optional<Matrix4> squash;

        Matrix4 Place(const Transform& transform) const {
            return squash ? *squash * transform.localToWorld() : transform.localToWorld();
        }
    };

    void Refresh();
    void Gather(SceneObject& object);
    void DrawNode(size_t index, Inherited inherited, DrawList& list, const Camera& camera) const;
    static void DrawOwn(const Node& node, const Inherited& inherited, DrawList& list, const Camera& camera);

    const Drawable& canvas_;
    std::optional<Scene::StructureVersion> version_;
    std::vector<Node> nodes_;
    /// Those that fade the whole canvas.
    CanvasGroup::Chain groupsAbove_;
};

}  // namespace platform
