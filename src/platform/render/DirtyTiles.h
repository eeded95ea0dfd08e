#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/GraphicsDevice.h"

namespace platform {

/// Finds the tiles of the screen that the next picture draws differently from the last one, from what would be
/// drawn: each triangle, with all that decides its pixels, is compared with those of the last picture. Where only
/// triangles cover that are drawn exactly as before, and in the same order, the pixels stay as they are. A picture
/// that repeats the last one has nothing to draw again, and costs no fill at all.
class DirtyTiles {
public:
    /// One draw list as it goes onto the screen. The pass's target is not looked at.
    struct Pass {
        const DrawList* list = nullptr;
        RenderPass pass;
    };

    /// Whether to draw the whole of the next picture, as after a change of size.
    void Reset() { previous_.clear(); }

    /// The rectangles to draw again, which do not overlap: none when the picture is the same as the last, the whole
    /// screen when much has changed.
    std::vector<PixelRect> Update(std::span<const Pass> passes, Vector2Int screenSize);
    /// The first pass of the last update that shows at all: those before it lie wholly under an opaque fill of the
    /// whole screen, such as the plain background of a full-screen page, and need not be drawn.
    size_t firstPassShown() const { return firstShown_.pass; }

    /// A place between two batches, in the order of drawing.
    struct Boundary {
        bool operator==(const Boundary&) const = default;

        size_t pass = 0;
        size_t batch = 0;
        /// Of those compared, before it.
        size_t pieces = 0;
    };
    /// How far the last update's picture is drawn exactly as the one before it, from the first pass shown on: up to the
    /// batch of the first triangle that differs, or to before the first that marks a mask in that batch's pass, so that
    /// what follows may be drawn over a picture of all before it as over a picture drawn whole.
    Boundary stillUntil() const { return stillUntil_; }
    /// Whether all that the last update draws after the boundary's number of pieces comes at or after its batch, as
    /// when nothing was added in front of it.
    bool FollowsOn(const Boundary& boundary) const;

private:
    struct Place {
        size_t pass = 0;
        /// Of the pass's first index to show.
        uint32_t index = 0;
    };

    struct Piece {
        uint64_t key = 0;
        PixelRect box;
        uint32_t pass = 0;
        uint32_t batch = 0;
    };

    static Place FirstShown(std::span<const Pass> passes, Vector2 size);
    void Collect(std::span<const Pass> passes, Vector2 size);
    Boundary StillUntil(std::span<const Pass> passes) const;
    std::vector<PixelRect> Rectangles(Vector2Int screenSize) const;
    void Mark(const PixelRect& box);

    std::vector<Piece> previous_;
    std::vector<Piece> current_;
    std::unordered_map<uint64_t, uint32_t> previousIndex_;
    std::unordered_map<uint64_t, uint32_t> occurrences_;
    Vector2Int tiles_{0};
    std::vector<bool> marked_;
    Vector2Int previousSize_{0};
    Place firstShown_;
    Boundary stillUntil_;
};

}  // namespace platform
