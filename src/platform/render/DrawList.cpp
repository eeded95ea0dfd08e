/*
 * Gathers shapes into one triangle buffer and a list of draw calls, each a range of its indices.
 * Append moves vertices to world space, bakes the tint into them and extends the last call if its
 * state is equal, so shapes are drawn in the order they were added. Add reads the clip and mask
 * stacks, so pushes and pops must be paired around it.
 */
#include "platform/render/DrawList.h"

#include "platform/assets/Material.h"

namespace platform {
namespace {

// TintOf already puts the whole effect of such a material into the vertices, so Add can drop it
// and more neighbours share a call.
bool OnlyTints(const Material& material) {
    return material.shader == Shader::Plain && material.GetColor("_ColorAdd").WithAlpha(0) == Color::CLEAR;
}

Color TintOf(const Paint& paint) {
    if (!paint.material) {
        return paint.tint;
    }
    const Color color = paint.material->color();
    // For Recolor just the alpha goes into the vertices; its red, green and blue reach the shader
    // as a uniform.
    return paint.tint * (paint.material->shader == Shader::Recolor ? Color::WHITE.WithAlpha(color.a) : color);
}

Color32 Multiply(Color32 a, Color32 b) {
    // Adding 127 rounds to the nearest: 128 and 127 give 16383 / 255 = 64, not 63.
    const auto scale = [](int x, int y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {scale(a.r, b.r), scale(a.g, b.g), scale(a.b, b.b), scale(a.a, b.a)};
}

}  // namespace

void DrawList::Clear() {
    triangles_.Clear();
    calls_.clear();
    clips_.clear();
    masks_.clear();
}

void DrawList::Add(const Geometry& geometry, const Matrix4& toWorld, const Paint& paint) {
    const Color tint = TintOf(paint);
    if (geometry.empty() || tint.a <= 0) {
        return;
    }
    Append(geometry, toWorld, tint,
           {.texture = paint.texture,
            .material = paint.material && !OnlyTints(*paint.material) ? paint.material : nullptr,
            .maskInteraction = paint.maskInteraction,
            .maskDepth = static_cast<int>(masks_.size()),
            .clip = clip()});
}

void DrawList::PushClip(const Rect& worldRect) {
    const Rect outer = clip().value_or(worldRect);
    const Vector2 min = glm::max(outer.min(), worldRect.min());
    // Rectangles that do not meet leave an empty clip, not a negative size: 0 to 10 with 20 to 30
    // gives 20 to 20.
    clips_.push_back(Rect::FromMinMax(min, glm::max(min, glm::min(outer.max(), worldRect.max()))));
}

void DrawList::PopClip() {
    clips_.pop_back();
}

std::optional<Rect> DrawList::clip() const {
    return clips_.empty() ? std::nullopt : std::optional(clips_.back());
}

void DrawList::PushMask(const Geometry& geometry, const Matrix4& toWorld, const Texture* texture) {
    const Batch::State state{.action = Action::PushMask, .texture = texture, .maskDepth = int(masks_.size())};
    masks_.push_back(Append(geometry, toWorld, Color::WHITE, state));
}

void DrawList::PopMask() {
    Batch undo = masks_.back();
    masks_.pop_back();
    undo.state.action = Action::PopMask;
    // The first mask is pushed at depth 0 and raises its pixels to 1, so drawing the same indices
    // again must test for 1 to lower them.
    ++undo.state.maskDepth;
    calls_.push_back(undo);
}

void DrawList::AddSpriteMask(const Geometry& geometry, const Matrix4& toWorld, const Texture* texture) {
    Append(geometry, toWorld, Color::WHITE, {.action = Action::MarkSpriteMask, .texture = texture});
}

DrawList::Batch DrawList::Append(const Geometry& geometry, const Matrix4& toWorld, const Color& tint,
                                 const Batch::State& state) {
    const Batch added{state, static_cast<uint32_t>(triangles_.indices.size()),
                      static_cast<uint32_t>(geometry.indices.size())};
    const auto firstVertex = static_cast<uint32_t>(triangles_.vertices.size());
    for (const uint32_t index : geometry.indices) {
        triangles_.indices.push_back(firstVertex + index);
    }
    const Color32 factor = Color32::From(tint);
    for (Vertex vertex : geometry.vertices) {
        vertex.position = toWorld * Vector4(vertex.position, 1);
        vertex.color = Multiply(vertex.color, factor);
        triangles_.vertices.push_back(vertex);
    }

    // The last call's indices end where the new ones begin, so a larger count covers both. A
    // PopMask call reuses older indices, but no state passed here equals its own.
    if (!calls_.empty() && calls_.back().state == state) {
        calls_.back().indexCount += added.indexCount;
    } else {
        calls_.push_back(added);
    }
    return added;
}

}  // namespace platform
