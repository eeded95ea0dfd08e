/*
 * Builds the geometry of sprites and textures drawn on a canvas, and sizes their elements to
 * match. An image is first meshed whole, as tiles, slices or one rectangle, by `OnPopulateMesh`.
 * If only part of it is to show, `KeepFilledPart` then takes that mesh apart and clips each
 * triangle against half planes. Clipping works on finished triangles, so it needs no knowledge of
 * how they were made.
 */
#include "platform/canvas/Image.h"

namespace platform {
namespace {

/// The points p for which dot(p, normal) >= distance.
struct HalfPlane {
    Vector2 normal;
    float distance;

    float DepthOf(const Vertex& vertex) const { return glm::dot(Vector2(vertex.position), normal) - distance; }
};

// Walks the edges in order, keeping corners inside the half plane and adding a point where an edge
// crosses its border. A convex polygon stays convex and gains at most one corner. An empty polygon
// stays empty.
std::vector<Vertex> Cut(const std::vector<Vertex>& polygon, const HalfPlane& kept) {
    std::vector<Vertex> result;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& from = polygon[i];
        const Vertex& to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = kept.DepthOf(from);
        const float toDepth = kept.DepthOf(to);
        if (fromDepth >= 0) {
            result.push_back(from);
        }
        if ((fromDepth >= 0) != (toDepth >= 0)) {
            // The depths lie on different sides of zero here, so the divisor cannot be 0. Depths
            // of 3 and -1 give t = 0.75, three quarters of the way to `to`.
            const float t = fromDepth / (fromDepth - toDepth);
            result.push_back({Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t), from.color});
        }
    }
    return result;
}

/// Adds the part of `whole` that lies in all the half planes.
void AddPart(Geometry& mesh, const Geometry& whole, std::initializer_list<HalfPlane> region) {
    for (size_t i = 0; i < whole.indices.size(); i += 3) {
        std::vector<Vertex> polygon{whole.vertices[whole.indices[i]], whole.vertices[whole.indices[i + 1]],
                                    whole.vertices[whole.indices[i + 2]]};
        for (const HalfPlane& kept : region) {
            polygon = Cut(polygon, kept);
        }
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), polygon.begin(), polygon.end());
        // Splits the convex polygon into a fan round its first corner: four corners give the
        // triangles 0 1 2 and 0 2 3. With fewer than three corners no triangle is added.
        for (uint32_t corner = 2; corner < polygon.size(); ++corner) {
            mesh.indices.insert(mesh.indices.end(), {first, first + corner - 1, first + corner});
        }
    }
}

// Keeps the sector that starts at the top of `center` and spans `turns` of a full circle; a
// `direction` of 1 goes clockwise, -1 the other way. Each side of the sector is a line through the
// centre. A clockwise quarter turn keeps x >= center.x and y >= center.y, the upper right.
void AddSweep(Geometry& mesh, const Geometry& whole, Vector2 center, float turns, float direction) {
    const auto side = [&](float turn, float sign) {
        const float angle = 2 * PI * turn;
        const Vector2 normal = sign * Vector2(direction * std::cos(angle), -std::sin(angle));
        return HalfPlane{normal, glm::dot(center, normal)};
    };
    // More than half a turn is not convex.
    AddPart(mesh, whole, {side(0, 1), side(std::min(turns, 0.5f), -1)});
    // The first half turn is already added, so this adds only what lies beyond it. At 0.75
    // clockwise that is the lower left quarter.
    if (turns > 0.5f) {
        AddPart(mesh, whole, {side(0, -1), side(turns, -1)});
    }
}

void KeepFilledPart(Geometry& mesh, const Rect& area, Image::Fill fill, float amount) {
    // The mesh is emptied first because the parts that are kept get appended to it.
    const Geometry whole = std::exchange(mesh, {});
    const Vector2 reach = area.size() * amount;
    switch (fill) {
        case Image::Fill::FromLeft:
            // An upper limit is written as a lower one by negating both sides. With x = 10, a
            // width of 100 and an amount of 0.25, -p.x >= -35 keeps everything up to x = 35.
            return AddPart(mesh, whole, {{{-1, 0}, -area.x - reach.x}});
        case Image::Fill::FromRight:
            return AddPart(mesh, whole, {{{1, 0}, area.xMax() - reach.x}});
        case Image::Fill::FromBottom:
            return AddPart(mesh, whole, {{{0, -1}, -area.y - reach.y}});
        case Image::Fill::FromTop:
            return AddPart(mesh, whole, {{{0, 1}, area.yMax() - reach.y}});
        default:
            return AddSweep(mesh, whole, area.center(), amount, fill == Image::Fill::Clockwise ? 1.f : -1.f);
    }
}

void Resize(RectTransform& element, Vector2 size) {
    element.SetSizeWithCurrentAnchors(0, size.x);
    element.SetSizeWithCurrentAnchors(1, size.y);
}

}  // namespace

REGISTER_COMPONENT(Image);
REGISTER_COMPONENT(RawImage);

void Image::Fields(FieldVisitor& field) {
    Graphic::Fields(field);
    field("sprite", sprite_, Optional);
    field("preserveAspect", preserveAspect_);
    field("tiled", tiled_);
    field("fillCenter", fillCenter_);
    field("borderScale", borderScale_);
    field("fill", fill_);
    field("fillAmount", fillAmount_);
}

void Image::OnCreate() {
    const RectTransform& element = rectTransform();
    // A zero `sizeDelta` stands for an empty rectangle only while the anchors coincide; with
    // anchors apart the element can still stretch with its parent.
    if (element.sizeDelta() == Vector2(0) && element.anchorMin() == element.anchorMax()) {
        SetNativeSize();
    }
}

bool Image::SetAnimatedProperty(std::string_view property, const Vector4& value) {
    if (property != "fillAmount") {
        return Graphic::SetAnimatedProperty(property, value);
    }
    setFillAmount(value.x);
    return true;
}

const Texture* Image::mainTexture() const {
    return shownSprite() ? shownSprite()->texture.get() : nullptr;
}

// Goes by `sprite_` even while an override is shown. The -1 leaves the answer to the object's
// other components, as do `min` and `flexible`, which are not set here.
LayoutSize Image::layoutSize(int axis) const {
    // A sliced image is a background, which has no size of its own.
    return {.preferred = sprite_ && !sprite_->hasBorder() ? sprite_->size[axis] : -1};
}

void Image::setSprite(const std::shared_ptr<Sprite>& sprite) {
    // Setting the same sprite again must not cause a layout rebuild.
    if (sprite_ != sprite) {
        SetMeshProperty(sprite_, sprite);
        SetLayoutDirty();
    }
}

void Image::SetNativeSize() {
    if (sprite_) {
        Resize(rectTransform(), sprite_->size);
    }
}

Rect Image::DrawnArea() const {
    const Rect& area = rectTransform().rect();
    if (!preserveAspect_ || !shownSprite()) {
        return area;
    }
    // The smaller ratio fits both axes. A 50 by 50 sprite in a 200 by 100 area gives ratios 4 and
    // 2, so it is drawn 100 by 100 in the middle.
    const Vector2 fits = area.size() / shownSprite()->size;
    return Rect::FromCenter(area.center(), shownSprite()->size * std::min(fits.x, fits.y));
}

void Image::OnPopulateMesh(Geometry& mesh) {
    const Sprite* shown = shownSprite();
    const Rect area = DrawnArea();
    const Color32 shade = Color32::From(color());
    if (shown && tiled_) {
        mesh.AddTiled(*shown, area, shown->size * borderScale_, shade);
    } else if (shown && shown->hasBorder() && !preserveAspect_) {
        // Borders shrink alike on both axes, which keeps corners round. Where a sprite stretches only one way, they
        // follow its other side.
        const Vector2 borders(shown->border.x + shown->border.z, shown->border.y + shown->border.w);
        float scale = borderScale_;
        for (int axis = 0; axis < 2; ++axis) {
            // An axis without borders multiplies the scale by its own stretch. A sprite 60 high
            // with only left and right borders, drawn 120 high, gets them twice as wide.
            scale *= borders[axis] == 0 ? std::abs(area.size()[axis]) / shown->size[axis] : 1;
        }
        for (int axis = 0; axis < 2; ++axis) {
            // Opposite borders may meet but not overlap: 20 units of border in a width of 30 limit
            // the scale to 1.5. Testing for > 0 also avoids dividing by zero.
            scale = borders[axis] > 0 ? std::min(scale, std::abs(area.size()[axis]) / borders[axis]) : scale;
        }
        mesh.AddSliced(*shown, area, scale, shade, fillCenter_);
    } else {
        mesh.AddRect(area, shown ? shown->uv : Rect{0, 0, 1, 1}, shade);
    }
    // Runs last, so that it cuts tiled, sliced and plain meshes alike. `KeepFilledPart` treats any
    // fill it has no edge for as a sweep, so `None` must not reach it.
    if (fill_ != Fill::None && fillAmount_ < 1) {
        KeepFilledPart(mesh, area, fill_, fillAmount_);
    }
}

void RawImage::Fields(FieldVisitor& field) {
    Graphic::Fields(field);
    field("texture", texture_, Optional);
    field("uvRect", uvRect_);
}

void RawImage::SetNativeSize() {
    if (texture_) {
        // Counts only the visible part: half the width of a 512 by 256 texture gives 256 by 256.
        Resize(rectTransform(), Vector2(texture_->width(), texture_->height()) * uvRect_.size());
    }
}

void RawImage::OnPopulateMesh(Geometry& mesh) {
    mesh.AddRect(rectTransform().rect(), uvRect_, Color32::From(color()));
}

}  // namespace platform
