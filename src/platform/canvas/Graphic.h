#pragma once

#include <memory>
#include <optional>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Fade.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Scene.h"

namespace platform {

class Canvas;

/// Something that fills its object's rectangle with a mesh of its own making. The mesh is kept until it is marked
/// dirty. On a canvas it takes touches; outside one, cameras draw it by `sortingOrder` like any sprite.
class Graphic : public Drawable {
public:
    void Fields(FieldVisitor& field) override;
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }
    void OnRectChanged() override { SetVerticesDirty(); }
    /// "color" and "alpha".
    bool SetAnimatedProperty(std::string_view property, const Vector4& value) override;
    void Draw(DrawList& list, const Camera& camera) override;
    bool IsSeenBy(const Camera& camera) const override;

    Color color() const { return color_ ? *color_ : defaultColor(); }
    void setColor(const Color& color);
    void SetAlpha(float alpha) { setColor(color().WithAlpha(alpha)); }

    /// A second colour, multiplied in without a new mesh. Controls show their state with it.
    Color tint() const { return tint_.value(); }
    /// Moves the tint there over that much unscaled time.
    void CrossFadeColor(const Color& target, float seconds) { tint_.To(target, seconds); }

    /// None is plain.
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool isTarget) { raycastTarget_ = isTarget; }

    /// The nearest one above it; empty in the world.
    Ref<Canvas> canvas() const;

    /// Null is white.
    virtual const Texture* mainTexture() const { return nullptr; }
    /// In the object's own space, built afresh if it is dirty.
    const Geometry& mesh();
    virtual void SetVerticesDirty() { isMeshStale_ = true; }
    void SetLayoutDirty() const;

    /// Adds the mesh as a canvas places and fades it.
    virtual void Submit(DrawList& list, const Matrix4& toWorld, float alpha);

protected:
    explicit Graphic(bool raycastTarget = true) : raycastTarget_(raycastTarget) {}

    /// Fills the empty mesh; by default with the rectangle in `color`.
    virtual void OnPopulateMesh(Geometry& mesh);
    virtual Color defaultColor() const { return Color::WHITE; }
    Paint PaintWith(const Texture* texture, float alpha) const;

    template <typename T>
    void SetMeshProperty(T& field, const std::type_identity_t<T>& value) {
        if (field != value) {
            field = value;
            SetVerticesDirty();
        }
    }

private:
    Canvas* canvasAbove() const;

    std::optional<Color> color_;
    Fade<Color> tint_{Color::WHITE};
    std::shared_ptr<Material> material_;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
    bool raycastTarget_;
    bool isMeshStale_ = true;
    Geometry mesh_;
    // What lies above, which cameras ask about on every drawing.
    mutable Scene::StructureCache<Canvas*> canvas_;
    Scene::StructureCache<CanvasGroup::Chain> groups_;
};

}  // namespace platform
