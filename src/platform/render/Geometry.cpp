/*
 * Builds quads for plain, sliced and tiled rectangles, appending to whatever the geometry already
 * holds. The shapes all end in AddQuad, which numbers its indices from the current vertex count,
 * so several can share one geometry. Slicing first cuts each axis into three spans and then pairs
 * them into up to nine quads.
 */
#include "platform/render/Geometry.h"

#include "platform/assets/Sprite.h"

namespace platform {
namespace {

/// Where the four lines that slice one axis lie, on screen and in the texture.
struct Cuts {
    std::array<float, 4> place;
    std::array<float, 4> uv;
};

// Borders that do not fit shrink together until they meet. With borders 10 and 20 at scale 2, a
// length of 100 is cut at 0, 20, 60 and 100, but a length of 15 lowers the scale to 0.5 and gives
// 0, 5, 5 and 15. A negative length makes the scale negative too, so the cuts still run from start
// to end.
Cuts Cut(float start, float length, float uvStart, float uvLength, Vector2 border, float spriteLength, float scale) {
    const float borders = border.x + border.y;
    if (borders > 0) {
        scale = std::copysign(std::min(scale, std::abs(length) / borders), length);
    }
    // The texture is cut at the full borders even when they are squeezed on screen. The sprite's
    // length must not be zero.
    const float uvScale = uvLength / spriteLength;
    return {{start, start + border.x * scale, start + length - border.y * scale, start + length},
            {uvStart, uvStart + border.x * uvScale, uvStart + uvLength - border.y * uvScale, uvStart + uvLength}};
}

}  // namespace

void Geometry::Clear() {
    vertices.clear();
    indices.clear();
}

Rect Geometry::Extent() const {
    if (vertices.empty()) {
        return {};
    }
    // Starting from a vertex rather than zero keeps the origin out of the box.
    Vector2 low(vertices.front().position);
    Vector2 high = low;
    for (const Vertex& vertex : vertices) {
        low = glm::min(low, Vector2(vertex.position));
        high = glm::max(high, Vector2(vertex.position));
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Geometry::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto first = uint32_t(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // Both triangles share the diagonal from a to c, which is why the corners must go round.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void Geometry::AddRect(const Rect& area, const Rect& uv, Color32 color) {
    const auto corner = [&](float x, float y) {
        return Vertex{
            {area.x + x * area.width, area.y + y * area.height, 0}, {uv.x + x * uv.width, uv.y + y * uv.height}, color};
    };
    AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

void Geometry::AddSliced(const Sprite& sprite, const Rect& area, float borderScale, Color32 color, bool fillCenter) {
    const Vector4& border = sprite.border;
    const Cuts xs =
        Cut(area.x, area.width, sprite.uv.x, sprite.uv.width, {border.x, border.z}, sprite.size.x, borderScale);
    const Cuts ys =
        Cut(area.y, area.height, sprite.uv.y, sprite.uv.height, {border.y, border.w}, sprite.size.y, borderScale);
    const auto corner = [&](int x, int y) {
        return Vertex{{xs.place[x], ys.place[y], 0}, {xs.uv[x], ys.uv[y]}, color};
    };
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // A missing border or a squeezed middle leaves spans of no width. A sprite without
            // borders thus yields just the centre quad, or nothing when the centre is not filled.
            const bool hasArea = xs.place[x] != xs.place[x + 1] && ys.place[y] != ys.place[y + 1];
            if (hasArea && (fillCenter || x != 1 || y != 1)) {
                AddQuad(corner(x, y), corner(x, y + 1), corner(x + 1, y + 1), corner(x + 1, y));
            }
        }
    }
}

void Geometry::AddTiled(const Sprite& sprite, const Rect& area, Vector2 tileSize, Color32 color) {
    constexpr float MAX_TILES_A_SIDE = 256;
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    // Bounds the number of quads, and keeps a zero tile size from dividing by zero: an area 1024
    // wide gets tiles at least 4 wide.
    tileSize = glm::max(tileSize, Vector2(area.width, area.height) / MAX_TILES_A_SIDE);
    const Vector2 count = Vector2(area.width, area.height) / tileSize;
    for (float row = 0; row < count.y; ++row) {
        for (float column = 0; column < count.x; ++column) {
            // A width of 250 with tiles of 100 counts 2.5, so the third column has a share of 0.5
            // and shows half the sprite at half the width, unsquashed.
            const Vector2 share = glm::min(count - Vector2(column, row), 1.f);
            AddRect(
                {area.x + column * tileSize.x, area.y + row * tileSize.y, share.x * tileSize.x, share.y * tileSize.y},
                {sprite.uv.x, sprite.uv.y, share.x * sprite.uv.width, share.y * sprite.uv.height}, color);
        }
    }
}

}  // namespace platform
