#pragma once

#include <cstdint>
#include <vector>

namespace platform {

/// A single-channel picture, top row first.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

/// Lengths are in pixels of the source picture.
struct DistanceFieldOptions {
    /// The distance from the edge at which the field reaches 0 (outside) or 255 (inside).
    float spread = 1;
    /// The radius that outer corners are rounded to.
    float rounding = 0;
    /// Source pixels a side that make one pixel of the field. The source's sides are multiples of it.
    int reduction = 1;
};

/// Turns a shape's coverage into signed distances, with the edge at half grey.
GreyImage MakeDistanceField(const GreyImage& coverage, const DistanceFieldOptions& options);

}  // namespace platform
