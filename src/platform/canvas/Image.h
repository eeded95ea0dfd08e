#pragma once

#include "platform/assets/Sprite.h"
#include "platform/canvas/Graphic.h"
#include "platform/canvas/Layout.h"

namespace platform {

/// Shows a sprite, or without one a plain colour. A sprite with a border is sliced. A rectangle of no size takes the
/// sprite's own when the image is created.
class Image : public Graphic, public LayoutSource {
public:
    /// How much of the image `fillAmount` shows: from an edge, or swept round from the top.
    enum class Fill { None, FromLeft, FromRight, FromBottom, FromTop, Clockwise, Anticlockwise };

    void Fields(FieldVisitor& field) override;
    void OnCreate() override;
    /// Also "fillAmount".
    bool SetAnimatedProperty(std::string_view property, const Vector4& value) override;
    const Texture* mainTexture() const override;
    LayoutSize layoutSize(int axis) const override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(const std::shared_ptr<Sprite>& sprite);
    /// Shown in place of `sprite` while it is set.
    void setOverrideSprite(const std::shared_ptr<Sprite>& sprite) { SetMeshProperty(overrideSprite_, sprite); }

    /// Fits the whole sprite into the rectangle without stretching it.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool preserve) { SetMeshProperty(preserveAspect_, preserve); }
    Fill fill() const { return fill_; }
    void setFill(Fill fill) { SetMeshProperty(fill_, fill); }
    /// Scales the borders of a sliced sprite.
    void setBorderScale(float scale) { SetMeshProperty(borderScale_, scale); }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { SetMeshProperty(fillAmount_, Clamp01(amount)); }

    void SetNativeSize();

protected:
    void OnPopulateMesh(Geometry& mesh) override;

private:
    const Sprite* shownSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }
    Rect DrawnArea() const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    bool preserveAspect_ = false;
    bool tiled_ = false;
    bool fillCenter_ = true;
    float borderScale_ = 1;
    Fill fill_ = Fill::None;
    float fillAmount_ = 1;
};

/// Shows a part of a texture, such as a download or what a camera drew.
class RawImage : public Graphic {
public:
    void Fields(FieldVisitor& field) override;
    const Texture* mainTexture() const override { return texture_.get(); }

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    const Rect& uvRect() const { return uvRect_; }
    void setUvRect(const Rect& uv) { SetMeshProperty(uvRect_, uv); }

    void SetNativeSize();

protected:
    void OnPopulateMesh(Geometry& mesh) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace platform
