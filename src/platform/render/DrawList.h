#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Geometry.h"

namespace platform {

class Material;
class Texture;

/// Where something shows, given the sprite masks that its camera sees.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// How triangles are filled. What it points at must live until the frame is drawn.
struct Paint {
    /// White when there is none.
    const Texture* texture = nullptr;
    const Material* material = nullptr;
    /// Multiplies the colours of the vertices.
    Color tint{1, 1, 1, 1};
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
};

/// What one camera draws, back to front, in world space. Neighbours that are filled alike share a draw call. Building
/// one needs no graphics device.
class DrawList {
public:
    enum class Action : uint8_t { Draw, MarkSpriteMask, PushMask, PopMask };

    /// One draw call.
    struct Batch {
        struct State {
            bool operator==(const State&) const = default;

            Action action = Action::Draw;
            const Texture* texture = nullptr;
            /// Null unless the material does more than tint.
            const Material* material = nullptr;
            SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
            /// How many pushed masks a pixel must be inside.
            int maskDepth = 0;
            std::optional<Rect> clip;
        };

        State state;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    void Clear();
    void Add(const Geometry& geometry, const Matrix4& toWorld, const Paint& paint);

    /// Until the matching pop, only what is inside this world rectangle, and those pushed before it, shows.
    void PushClip(const Rect& worldRect);
    void PopClip();
    std::optional<Rect> clip() const;

    /// Until the matching pop, only what is inside the opaque half of this shape, and those pushed before it, shows.
    /// The shape itself is not drawn.
    void PushMask(const Geometry& geometry, const Matrix4& toWorld, const Texture* texture);
    void PopMask();

    /// Adds the opaque half of a shape to the area that Paint::maskInteraction refers to.
    void AddSpriteMask(const Geometry& geometry, const Matrix4& toWorld, const Texture* texture);

    std::span<const Vertex> vertices() const { return triangles_.vertices; }
    std::span<const uint32_t> indices() const { return triangles_.indices; }
    std::span<const Batch> batches() const { return calls_; }

private:
    Batch Append(const Geometry& geometry, const Matrix4& toWorld, const Color& tint, const Batch::State& state);

    Geometry triangles_;
    std::vector<Batch> calls_;
    std::vector<Rect> clips_;
    std::vector<Batch> masks_;
};

}  // namespace platform
