#include "platform/text/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float FAR = 1e9f;
/// A pixel's own square below this is a site that no other pixel of its line beats, at it or past it.
constexpr float WALL = 0.25f;

float Square(int length) {
    return static_cast<float>(length * length);
}

/// The squared Euclidean distance transform of columns and then rows, by the lower envelope of parabolas.
///
/// A pixel is a site when its estimate lies within half a pixel of the side sought; its square is then below a
/// quarter. So in a column each pixel's nearest site is the nearest above or the nearest below it, and the crossing
/// of their two parabolas chooses. In a row, a pixel that its column found to be a site is a wall: its own parabola
/// is the lowest at it, and none from one side of it is the lowest on the other, so a row falls into stretches
/// between walls that do not see each other. Each pixel still takes the parabola, with the sums, that the envelope
/// of its whole line gives it, so the shortcuts change no distance by a bit.
class Transform {
public:
    Transform(int width, int height)
        : width_(width),
          height_(height),
          heights_(std::max(width, height)),
          vertices_(width + 1),
          boundaries_(width + 2) {}

    /// The squares of the distances from each pixel to the nearest one whose estimate, times `side`, is above -0.5.
    void ToSide(const float* estimates, float side, float* squares) {
        for (int x = 0; x < width_; ++x) {
            Column(estimates + x, side, squares + x);
        }
        for (int y = 0; y < height_; ++y) {
            Row(squares + static_cast<std::ptrdiff_t>(y) * width_);
        }
    }

private:
    /// Where the parabola of `a` comes below that of an earlier `b`.
    float Crossing(int a, int b) const {
        return (heights_[a] - heights_[b] + static_cast<float>(a * a - b * b)) / static_cast<float>(2 * (a - b));
    }

    float From(int vertex, int i) const { return heights_[vertex] + Square(i - vertex); }

    void Column(const float* estimates, float side, float* line) {
        for (int i = 0; i < height_; ++i) {
            const float gap = std::max(0.f, -estimates[i * width_] * side);
            heights_[i] = gap >= 0.5f ? FAR : gap * gap;
        }
        int above = -1;
        for (int i = 0; i < height_; ++i) {
            if (heights_[i] >= FAR) {
                continue;
            }
            if (above < 0) {
                for (int j = 0; j < i; ++j) {
                    line[j * width_] = From(i, j);
                }
            } else if (i - above > 1) {
                const float crossing = Crossing(i, above);
                for (int j = above + 1; j < i; ++j) {
                    line[j * width_] = From(crossing < static_cast<float>(j) ? i : above, j);
                }
            }
            line[i * width_] = From(i, i);
            above = i;
        }
        // Without a site, all comes from the first pixel.
        for (int j = above + 1; j < height_; ++j) {
            line[j * width_] = From(std::max(above, 0), j);
        }
    }

    void Row(float* line) {
        std::copy_n(line, width_, heights_.begin());
        int start = 0;
        for (int i = 1; i < width_; ++i) {
            if (heights_[i] >= WALL) {
                continue;
            }
            if (i - start > 1 || heights_[start] >= WALL) {
                Stretch(line, start, i);
            } else {
                line[start] = From(start, start);
            }
            start = i;
        }
        Stretch(line, start, width_ - 1);
    }

    /// The envelope of the parabolas from `first` to `last`, written to all of them.
    void Stretch(float* line, int first, int last) {
        int top = 0;
        vertices_[0] = first;
        boundaries_[0] = -INFINITY;
        for (int i = first + 1; i <= last; ++i) {
            if (heights_[i] >= FAR) {
                continue;
            }
            float crossing = Crossing(i, vertices_[top]);
            while (crossing <= boundaries_[top]) {
                crossing = Crossing(i, vertices_[--top]);
            }
            vertices_[++top] = i;
            boundaries_[top] = crossing;
        }
        boundaries_[top + 1] = INFINITY;
        for (int i = first, parabola = 0; i <= last; ++i) {
            while (boundaries_[parabola + 1] < static_cast<float>(i)) {
                ++parabola;
            }
            line[i] = From(vertices_[parabola], i);
        }
    }

    int width_;
    int height_;
    std::vector<float> heights_;
    std::vector<int> vertices_;
    std::vector<float> boundaries_;
};

/// The pictures of one field being made, each a float a pixel.
class Work {
public:
    Work(int width, int height)
        : size_(static_cast<std::size_t>(width) * height), transform_(width, height), pictures_(4 * size_) {}

    float* distances() { return pictures_.data(); }

    /// Turns estimates of signed distances, positive inside, that need only be right within half a pixel of the
    /// edge into true ones, in place.
    void SignedDistances(float* estimates) {
        float* depths = pictures_.data() + 2 * size_;
        float* gaps = depths + size_;
        transform_.ToSide(estimates, -1, depths);
        transform_.ToSide(estimates, 1, gaps);
        for (std::size_t i = 0; i < size_; ++i) {
            estimates[i] = std::sqrt(depths[i]) - std::sqrt(gaps[i]);
        }
    }

    /// Shrinks the shape by the radius and grows it again, which rounds its corners.
    void RoundCorners(float radius) {
        float* distances = pictures_.data();
        float* core = distances + size_;
        for (std::size_t i = 0; i < size_; ++i) {
            core[i] = distances[i] - radius;
        }
        SignedDistances(core);
        // No more is cut than a right angle loses, so strokes thinner than the radius survive.
        const float deepestCut = radius * (std::numbers::sqrt2_v<float> - 1);
        for (std::size_t i = 0; i < size_; ++i) {
            distances[i] = std::max(core[i] + radius, distances[i] - deepestCut);
        }
    }

private:
    std::size_t size_;
    Transform transform_;
    std::vector<float> pictures_;
};

}  // namespace

GreyImage MakeDistanceField(const GreyImage& coverage, const DistanceFieldOptions& options) {
    // The field outlives the work, which a worker's heap then gives back whole: made after it, the field would hold
    // the heap's top above the freed work until whoever takes the field lets it go.
    const int step = options.reduction;
    GreyImage field{coverage.width / step, coverage.height / step, {}};
    field.pixels.reserve(static_cast<std::size_t>(field.width) * field.height);
    Work work(coverage.width, coverage.height);
    float* distances = work.distances();
    std::ranges::transform(coverage.pixels, distances,
                           [](std::uint8_t covered) { return static_cast<float>(covered) / 255 - 0.5f; });
    work.SignedDistances(distances);
    if (options.rounding > 0) {
        work.RoundCorners(options.rounding);
    }

    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            float sum = 0;
            for (int row = y * step; row < (y + 1) * step; ++row) {
                const float* samples = distances + static_cast<std::ptrdiff_t>(row) * coverage.width + x * step;
                for (int column = 0; column < step; ++column) {
                    sum += samples[column];
                }
            }
            const float level = 0.5f + 0.5f * sum / static_cast<float>(step * step) / options.spread;
            field.pixels.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.f, 1.f) * 255)));
        }
    }
    return field;
}

}  // namespace platform
