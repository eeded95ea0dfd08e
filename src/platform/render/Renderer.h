#pragma once

#include <memory>
#include <vector>

#include "platform/assets/Material.h"
#include "platform/render/Drawable.h"

namespace platform {

/// A box along the axes.
struct Bounds {
    Vector3 center{0};
    Vector3 size{0};

    Vector3 extents() const { return size / 2.f; }
    Vector3 min() const { return center - extents(); }
    Vector3 max() const { return center + extents(); }
};

/// A drawable with a shape and a material. Fields: `sortingOrder`, `material`, `maskInteraction`.
class Renderer : public Drawable {
public:
    void Fields(FieldVisitor& field) override;

    /// Its own copy of `sharedMaterial`, made on first use, which then takes that one's place.
    const std::shared_ptr<Material>& material() { return MakeOwn(sharedMaterial); }

    /// The area it covers in its object's space.
    virtual Rect localRect() const { return {}; }
    /// In the world.
    Bounds bounds() const;

    /// None is plain.
    std::shared_ptr<Material> sharedMaterial;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

protected:
    const std::shared_ptr<Material>& MakeOwn(std::shared_ptr<Material>& slot);
    /// Adds triangles with this renderer's material and mask interaction, or as a mask if it is one.
    void Submit(DrawList& list, const Geometry& geometry, const Matrix4& toWorld, const Texture* texture,
                const Color& tint = Color::WHITE) const;
    /// Empty geometry to fill and submit within one `Draw`, without allocating.
    static Geometry& Scratch();

private:
    std::vector<std::shared_ptr<Material>> ownMaterials_;
};

}  // namespace platform
