/*
 * Finds places for rectangles in a bin by tracking the largest empty rectangles that remain.
 * PackRectangles inserts the sizes in their given order and starts again with an empty, larger bin
 * as soon as one does not fit. Each insertion takes the free rectangle with the best score, cuts
 * the used area out of the free list and drops entries that lie within others. Everything is in
 * pixels until the results are normalised at the end.
 */
#include "ui/atlas/KRTTexturePacker.h"

namespace {

bool IsInside(const KRTRect& argInner, const KRTRect& argOuter) {
    // Shared edges count as inside, so a rectangle can fill a free one exactly.
    return argInner.x >= argOuter.x && argInner.y >= argOuter.y && argInner.xMax() <= argOuter.xMax() &&
           argInner.yMax() <= argOuter.yMax();
}

/// Appends what is left below, above, left and right of the used rectangle.
void AddRemainders(const KRTRect& argFree, const KRTRect& argUsed, std::vector<KRTRect>& argPieces) {
    // Each piece spans the full width or height of the free rectangle, so pieces overlap at the
    // corners and stay as large as possible. A free 0, 0, 8, 8 with 0, 0, 3, 2 used leaves 0, 2,
    // 8, 6 and 3, 0, 5, 8.
    if (argUsed.y > argFree.y) {
        argPieces.push_back(Rect::FromMinMax(argFree.min(), {argFree.xMax(), argUsed.y}));
    }
    if (argUsed.yMax() < argFree.yMax()) {
        argPieces.push_back(Rect::FromMinMax({argFree.x, argUsed.yMax()}, argFree.max()));
    }
    if (argUsed.x > argFree.x) {
        argPieces.push_back(Rect::FromMinMax(argFree.min(), {argUsed.x, argFree.yMax()}));
    }
    if (argUsed.xMax() < argFree.xMax()) {
        argPieces.push_back(Rect::FromMinMax({argUsed.xMax(), argFree.y}, argFree.max()));
    }
}

}  // namespace

// Call this once: the bin's sides stay in pixels, so a second call would divide again. In a bin of
// 8 by 16, the place 4, 4, 2, 8 becomes 0.5, 0.25, 0.25, 0.5.
void KRTTexturePackerResults::NormalizePackedRects() {
    for (KRTRect& rect : packedRects) {
        rect = {rect.x / width, rect.y / height, rect.width / width, rect.height / height};
    }
}

std::vector<float> KRTTexturePackerResultsAndroidProxy::Column(float KRTRect::*argComponent) const {
    std::vector<float> values;
    std::ranges::transform(results.packedRects, std::back_inserter(values), argComponent);
    return values;
}

KRTTexturePackerResults KRTTexturePacker::PackRectangles(std::span<const Vector2> argSizes, Bin argBin,
                                                         bool argNormalize) {
    // A side of no length would never grow.
    int width = std::max(argBin.width, 1);
    int height = std::max(argBin.height, 1);
    // The smaller side doubles, the width first when both are equal. While the sides stay within
    // `maxSize`, a start of 4 by 4 goes on to 8 by 4, 8 by 8 and 16 by 8.
    for (; width <= argBin.maxSize || height <= argBin.maxSize; (width <= height ? width : height) *= 2) {
        if (width > argBin.maxSize || height > argBin.maxSize) {
            std::swap(width, height);
        }
        KRTTexturePacker packer(width, height);
        KRTTexturePackerResults results{width, height};
        for (const Vector2& size : argSizes) {
            const std::optional<KRTRect> place = packer.InsertPadded(size, argBin.padding);
            if (!place) {
                break;
            }
            results.packedRects.push_back(*place);
        }
        // An empty list succeeds at once with the starting bin. Its width is at least 1, so
        // hasFailed() does not mistake it for a failure.
        if (results.packedRects.size() == argSizes.size()) {
            if (argNormalize) {
                results.NormalizePackedRects();
            }
            return results;
        }
    }
    return {};
}

KRTTexturePackerResults KRTTexturePacker::PackRectangles(std::span<const float> argWidths,
                                                         std::span<const float> argHeights) {
    // Surplus heights are accepted and ignored.
    if (argHeights.size() < argWidths.size()) {
        throw std::invalid_argument("Every width needs a height");
    }
    std::vector<Vector2> sizes;
    for (size_t i = 0; i < argWidths.size(); ++i) {
        sizes.emplace_back(argWidths[i], argHeights[i]);
    }
    return PackRectangles(sizes, Bin(), false);
}

void KRTTexturePacker::Init(int argWidth, int argHeight) {
    binWidth = argWidth;
    binHeight = argHeight;
    usedRectangles.clear();
    // The whole bin starts as one free rectangle.
    freeRectangles = {{0, 0, float(argWidth), float(argHeight)}};
}

KRTRect KRTTexturePacker::Insert(int argWidth, int argHeight, FreeRectChoiceHeuristic argHeuristic) {
    const KRTRect place = FindPosition({argWidth, argHeight}, argHeuristic);
    // A height of zero is the sign of no fit, so nothing is recorded then. A request for zero
    // height ends the same way.
    if (place.height != 0) {
        SplitFreeRectangles(place);
        // Splitting can leave pieces that lie within other free rectangles, so pruning has to
        // follow it.
        PruneFreeRectangles();
        usedRectangles.push_back(place);
    }
    return place;
}

std::optional<KRTRect> KRTTexturePacker::InsertPadded(Vector2 argSize, int argPadding) {
    const Vector2Int size(ToInt(argSize.x), ToInt(argSize.y));
    // Padding is given up step by step: both sides, right only, above only, none. With padding 1,
    // a 4 by 4 image in an empty 4 by 4 bin is placed by the last try. The padded area is what
    // gets reserved, though the caller receives the bare size.
    for (const Vector2Int& padding : {Vector2Int(argPadding), {argPadding, 0}, {0, argPadding}, {0, 0}}) {
        const KRTRect place = Insert(size.x + padding.x, size.y + padding.y, FreeRectChoiceHeuristic::RectBestAreaFit);
        if (place.height != 0) {
            return KRTRect{place.x, place.y, float(size.x), float(size.y)};
        }
    }
    return std::nullopt;
}

KRTRect KRTTexturePacker::FindPosition(Vector2 argSize, FreeRectChoiceHeuristic argHeuristic) const {
    KRTRect best;
    std::optional<Score> bestScore;
    for (const KRTRect& free : freeRectangles) {
        const KRTRect place{free.x, free.y, argSize.x, argSize.y};
        const std::optional<Score> score = IsInside(place, free) ? Rate(free, place, argHeuristic) : std::nullopt;
        // The comparison is strict, so the earlier free rectangle wins a full tie.
        if (score && (!bestScore || *score < *bestScore)) {
            best = place;
            bestScore = score;
        }
    }
    return best;
}

std::optional<KRTTexturePacker::Score> KRTTexturePacker::Rate(const KRTRect& argFree, const KRTRect& argPlace,
                                                              FreeRectChoiceHeuristic argHeuristic) const {
    // Neither part is negative, because FindPosition rates only places that lie inside the free
    // rectangle.
    const Vector2 leftover = argFree.size() - argPlace.size();
    const auto [shorter, longer] = std::minmax(leftover.x, leftover.y);
    switch (argHeuristic) {
        case FreeRectChoiceHeuristic::RectBestShortSideFit:
            return Score(shorter, longer);
        case FreeRectChoiceHeuristic::RectBestLongSideFit:
            return Score(longer, shorter);
        case FreeRectChoiceHeuristic::RectBestAreaFit:
            // A 5 by 5 place in a free 8 by 6 scores 48 - 25 = 23, with 1 as the tie-breaker. The
            // areas are doubles because a float holds whole numbers exactly only up to 4096 *
            // 4096.
            return Score(double(argFree.width) * argFree.height - double(argPlace.width) * argPlace.height, shorter);
        case FreeRectChoiceHeuristic::RectBottomLeftRule:
            return Score(argPlace.yMax(), argPlace.x);
        case FreeRectChoiceHeuristic::RectContactPointRule:
            // More contact is better but the lowest score wins, hence the minus sign.
            return Score(-ContactLength(argPlace), 0);
    }
    return std::nullopt;
}

float KRTTexturePacker::ContactLength(const KRTRect& argPlace) const {
    float length = 0;
    // Exact comparison works because the coordinates come from whole pixel sizes. A place that
    // touches both opposite borders counts that side once.
    if (argPlace.x == 0 || argPlace.xMax() == binWidth) {
        length += argPlace.height;
    }
    if (argPlace.y == 0 || argPlace.yMax() == binHeight) {
        length += argPlace.width;
    }
    for (const KRTRect& used : usedRectangles) {
        // The overlap of the two ranges on each axis, or zero where they are apart. Heights 0 to 4
        // and 2 to 7 share 2, which counts if the rectangles touch sideways.
        const Vector2 shared =
            glm::max(glm::min(used.max(), argPlace.max()) - glm::max(used.min(), argPlace.min()), 0.f);
        if (used.x == argPlace.xMax() || used.xMax() == argPlace.x) {
            length += shared.y;
        }
        if (used.y == argPlace.yMax() || used.yMax() == argPlace.y) {
            length += shared.x;
        }
    }
    return length;
}

void KRTTexturePacker::SplitFreeRectangles(const KRTRect& argUsed) {
    std::vector<KRTRect> kept;
    std::vector<KRTRect> pieces;
    for (const KRTRect& free : freeRectangles) {
        if (free.Overlaps(argUsed)) {
            // The pieces lie outside the used rectangle, so one pass restores the rule that no
            // free rectangle covers used space.
            AddRemainders(free, argUsed, pieces);
        } else {
            kept.push_back(free);
        }
    }
    kept.insert(kept.end(), pieces.begin(), pieces.end());
    freeRectangles = std::move(kept);
}

void KRTTexturePacker::PruneFreeRectangles() {
    std::vector<KRTRect>& rects = freeRectangles;
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size();) {
            // Of two equal rectangles the first goes and the second stays, so the space is not
            // lost. The next entry then moves to index i and has to be compared with all that
            // follow it.
            if (IsInside(rects[i], rects[j])) {
                rects.erase(rects.begin() + i);
                j = i + 1;
            } else if (IsInside(rects[j], rects[i])) {
                rects.erase(rects.begin() + j);
            } else {
                ++j;
            }
        }
    }
}
