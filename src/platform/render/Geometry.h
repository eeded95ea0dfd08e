#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Color32.h"

namespace platform {

struct Sprite;

struct Vertex {
    Vector3 position{0};
    Vector2 uv{0};
    /// With straight alpha.
    Color32 color = Color32::WHITE;
    /// With a distance-field texture: the value (0 to 1) at which the shape ends. Lower is bolder, as for an outline.
    float edge = 0.5f;
    /// How far to either side of `edge` the shape fades, on top of the one pixel that always smooths it.
    float softness = 0;
};

/// Triangles. Both of their sides show.
struct Geometry {
    void Clear();
    bool empty() const { return indices.empty(); }
    /// The rectangle around the vertices.
    Rect Extent() const;

    /// The corners go round the quad, in either direction.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void AddRect(const Rect& area, const Rect& uv, Color32 color = Color32::WHITE);
    /// Stretches the sprite's middle over `area`. A design pixel of its border measures `borderScale`, or less where
    /// the borders would not fit.
    void AddSliced(const Sprite& sprite, const Rect& area, float borderScale, Color32 color = Color32::WHITE,
                   bool fillCenter = true);
    /// Repeats the sprite from the bottom left of `area`, cutting the last row and column short.
    void AddTiled(const Sprite& sprite, const Rect& area, Vector2 tileSize, Color32 color = Color32::WHITE);

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace platform
