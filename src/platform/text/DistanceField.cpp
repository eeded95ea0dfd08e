#include "platform/text/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float FAR = 1e9f;

/// The squared Euclidean distance transform of rows and columns, by the lower envelope of parabolas.
class LineTransform {
public:
    explicit LineTransform(int longest) : heights(longest), vertices(longest), boundaries(longest + 1) {}

    void Apply(float* line, int count, int stride) {
        for (int i = 0; i < count; ++i) {
            heights[i] = line[i * stride];
        }
        int last = 0;
        vertices[0] = 0;
        boundaries[0] = -INFINITY;
        for (int i = 1; i < count; ++i) {
            if (heights[i] >= FAR) {
                continue;
            }
            float crossing = Crossing(i, vertices[last]);
            while (crossing <= boundaries[last]) {
                crossing = Crossing(i, vertices[--last]);
            }
            vertices[++last] = i;
            boundaries[last] = crossing;
        }
        boundaries[last + 1] = INFINITY;
        for (int i = 0, parabola = 0; i < count; ++i) {
            while (boundaries[parabola + 1] < static_cast<float>(i)) {
                ++parabola;
            }
            const int gap = i - vertices[parabola];
            line[i * stride] = heights[vertices[parabola]] + static_cast<float>(gap * gap);
        }
    }

private:
    float Crossing(int a, int b) const {
        return (heights[a] - heights[b] + static_cast<float>(a * a - b * b)) / static_cast<float>(2 * (a - b));
    }

    std::vector<float> heights;
    std::vector<int> vertices;
    std::vector<float> boundaries;
};

/// Signed distances, positive inside, from estimates that need only be right within half a pixel of the edge.
std::vector<float> SignedDistances(const std::vector<float>& estimates, int width, int height) {
    LineTransform transform(std::max(width, height));
    const auto distancesToSide = [&](float side) {
        std::vector<float> squares(estimates.size());
        std::ranges::transform(estimates, squares.begin(), [side](float estimate) {
            const float gap = std::max(0.f, -estimate * side);
            return gap >= 0.5f ? FAR : gap * gap;
        });
        for (int x = 0; x < width; ++x) {
            transform.Apply(&squares[x], height, width);
        }
        for (int y = 0; y < height; ++y) {
            transform.Apply(&squares[static_cast<std::size_t>(y) * width], width, 1);
        }
        return squares;
    };
    std::vector<float> distances = distancesToSide(-1);
    std::ranges::transform(distances, distancesToSide(1), distances.begin(),
                           [](float depth, float gap) { return std::sqrt(depth) - std::sqrt(gap); });
    return distances;
}

/// Shrinks the shape by the radius and grows it again, which rounds its corners.
void RoundCorners(std::vector<float>& distances, int width, int height, float radius) {
    std::vector<float> core(distances.size());
    std::ranges::transform(distances, core.begin(), [radius](float distance) { return distance - radius; });
    core = SignedDistances(core, width, height);
    // No more is cut than a right angle loses, so strokes thinner than the radius survive.
    const float deepestCut = radius * (std::numbers::sqrt2_v<float> - 1);
    std::ranges::transform(distances, core, distances.begin(), [=](float distance, float toCore) {
        return std::max(toCore + radius, distance - deepestCut);
    });
}

}  // namespace

GreyImage MakeDistanceField(const GreyImage& coverage, const DistanceFieldOptions& options) {
    std::vector<float> distances(coverage.pixels.size());
    std::ranges::transform(coverage.pixels, distances.begin(),
                           [](std::uint8_t covered) { return static_cast<float>(covered) / 255 - 0.5f; });
    distances = SignedDistances(distances, coverage.width, coverage.height);
    if (options.rounding > 0) {
        RoundCorners(distances, coverage.width, coverage.height, options.rounding);
    }

    const int step = options.reduction;
    GreyImage field{coverage.width / step, coverage.height / step, {}};
    field.pixels.reserve(static_cast<std::size_t>(field.width) * field.height);
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            float sum = 0;
            for (int sample = 0; sample < step * step; ++sample) {
                sum += distances[(y * step + sample / step) * coverage.width + x * step + sample % step];
            }
            const float level = 0.5f + 0.5f * sum / static_cast<float>(step * step) / options.spread;
            field.pixels.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.f, 1.f) * 255)));
        }
    }
    return field;
}

}  // namespace platform
