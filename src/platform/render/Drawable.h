#pragma once

#include <span>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

namespace platform {

class Camera;

/// Something that cameras draw while it is enabled: by rising `sortingOrder`, then from far to near, then in the order
/// of the hierarchy.
class Drawable : public Component {
public:
    void Fields(FieldVisitor& field) override;

    /// Adds its triangles. It must leave the scene as it is.
    virtual void Draw(DrawList& list, const Camera& camera) = 0;
    /// By default, whether its object is on one of the camera's layers.
    virtual bool IsSeenBy(const Camera& camera) const;

    /// A group, such as a canvas, draws the drawables on and below its object itself, and cameras leave them alone.
    virtual bool isGroup() const { return false; }
    /// False for one that cameras draw even below a group.
    virtual bool joinsGroup() const { return !isMask(); }
    /// Masks are drawn before everything else.
    virtual bool isMask() const { return false; }

    int sortingOrder = 0;

protected:
    /// While a group draws: what it is to draw, in the order of the hierarchy. A group among them stands for its own.
    std::span<Drawable* const> members() const { return members_; }
    /// Draws those that the camera sees, in the order described above.
    static void DrawSorted(std::span<Drawable* const> drawables, DrawList& list, const Camera& camera);

private:
    friend class Camera;
    friend class RenderIndex;

    std::vector<Drawable*> members_;
};

/// Sorts everything on and below its object as one thing, so that nothing else comes between.
class SortingGroup : public Drawable {
public:
    void Draw(DrawList& list, const Camera& camera) override { DrawSorted(members(), list, camera); }
    /// Each member's own layer decides.
    bool IsSeenBy(const Camera&) const override { return true; }
    bool isGroup() const override { return true; }
};

}  // namespace platform
