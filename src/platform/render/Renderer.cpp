/*
 * Common ground of drawables with a material: computes world bounds, gives a renderer its own
 * material copies and passes geometry to the draw list as a mask or as tinted triangles.
 */
#include "platform/render/Renderer.h"

#include "platform/base/Statics.h"

namespace platform {

void Renderer::Fields(FieldVisitor& field) {
    Drawable::Fields(field);
    field("material", sharedMaterial, Optional);
    field("maskInteraction", maskInteraction);
}

Bounds Renderer::bounds() const {
    const Rect rect = localRect();
    // The absolute edge vectors add up to the box around a turned rectangle: 2 by 1, turned 90
    // degrees, has edges (0, 2, 0) and (-1, 0, 0), so its size is (1, 2, 0).
    const Vector3 across = transform().TransformVector({rect.width, 0, 0});
    const Vector3 up = transform().TransformVector({0, rect.height, 0});
    return {transform().TransformPoint({rect.center(), 0}), glm::abs(across) + glm::abs(up)};
}

const std::shared_ptr<Material>& Renderer::MakeOwn(std::shared_ptr<Material>& slot) {
    if (!slot || std::ranges::count(ownMaterials_, slot) == 0) {
        slot = slot ? slot->Clone() : std::make_shared<Material>();
        // A count of one means that only this list still holds the copy, so no slot uses it.
        std::erase_if(ownMaterials_, [](const auto& material) { return material.use_count() == 1; });
        ownMaterials_.push_back(slot);
    }
    return slot;
}

void Renderer::Submit(DrawList& list, const Geometry& geometry, const Matrix4& toWorld, const Texture* texture,
                      const Color& tint) const {
    if (isMask()) {
        list.AddSpriteMask(geometry, toWorld, texture);
    } else {
        list.Add(geometry, toWorld, {texture, sharedMaterial.get(), tint, maskInteraction});
    }
}

Geometry& Renderer::Scratch() {
    static Static<Geometry> scratch;
    // Every caller shares this one object, so a second call empties what the first one filled.
    scratch->Clear();
    return *scratch;
}

}  // namespace platform
