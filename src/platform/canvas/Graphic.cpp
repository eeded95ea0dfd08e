/*
 * Builds a graphic's mesh when it is first needed after a change and adds it to a draw list. A
 * canvas calls Submit with its own matrix and alpha; outside one, Draw works both out and calls
 * the same Submit.
 */
#include "platform/canvas/Graphic.h"

#include "platform/assets/Material.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Layout.h"

namespace platform {

void Graphic::Fields(FieldVisitor& field) {
    Drawable::Fields(field);
    field("color", color_);
    field("material", material_, Optional);
    field("maskInteraction", maskInteraction_);
    field("raycastTarget", raycastTarget_);
}

bool Graphic::SetAnimatedProperty(std::string_view property, const Vector4& value) {
    if (property == "color") {
        setColor(Color(value));
    } else if (property == "alpha") {
        // Only the first component is read for alpha.
        SetAlpha(value.x);
    } else {
        return false;
    }
    return true;
}

void Graphic::Draw(DrawList& list, const Camera&) {
    const auto& groups = groups_.Get([this] { return CanvasGroup::ChainAt(sceneObject()); });
    Submit(list, transform().localToWorld(), CanvasGroup::EffectOf(groups).alpha);
}

bool Graphic::IsSeenBy(const Camera& camera) const {
    // Cameras ask only about graphics that no canvas draws, so a canvas above this one is switched off.
    if (!Drawable::IsSeenBy(camera)) {
        return false;
    }
    const Canvas* above = canvasAbove();
    return !above || above->IsSeenBy(camera);
}

void Graphic::setColor(const Color& color) {
    SetMeshProperty(color_, color);
}

Ref<Canvas> Graphic::canvas() const {
    return canvasAbove();
}

Canvas* Graphic::canvasAbove() const {
    return canvas_.Get([this] { return GetComponentInParent<Canvas>().get(); });
}

const Geometry& Graphic::mesh() {
    // The flag is cleared before the mesh is filled, so marking it dirty while filling leads to
    // another build next time.
    if (std::exchange(isMeshStale_, false)) {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
    }
    return mesh_;
}

void Graphic::SetLayoutDirty() const {
    Layout::MarkDirty(rectTransform());
}

void Graphic::Submit(DrawList& list, const Matrix4& toWorld, float alpha) {
    // Tests the graphic's own colour only; when that is fully transparent, a stale mesh is not
    // even built.
    if (color().a > 0) {
        list.Add(mesh(), toWorld, PaintWith(mainTexture(), alpha));
    }
}

void Graphic::OnPopulateMesh(Geometry& mesh) {
    mesh.AddRect(rectTransform().rect(), {0, 0, 1, 1}, Color32::From(color()));
}

Paint Graphic::PaintWith(const Texture* texture, float alpha) const {
    // Tint and inherited alpha go into the paint, not the vertices, so fading doesn't make the
    // mesh stale.
    return {texture, material_.get(), tint() * Color::WHITE.WithAlpha(alpha), maskInteraction_};
}

}  // namespace platform
