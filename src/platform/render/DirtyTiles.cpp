#include "platform/render/DirtyTiles.h"

#include <bit>
#include <cstring>

#include "platform/assets/Material.h"
#include "platform/render/DrawList.h"

namespace platform {
namespace {

/// Changes are gathered on tiles of this many pixels a side. On the idle map, tiles of 16 draw a quarter fewer pixels
/// again than tiles of 32, in about as many rectangles; tiles of 8 save less again and come near `MOST_RECTANGLES`.
constexpr int TILE = 16;
/// More rectangles than this are drawn as the one that holds them all: each costs a walk through every draw list.
constexpr size_t MOST_RECTANGLES = 32;
/// Past this share of the screen, the whole is drawn in one go.
constexpr float MOST_SHARE = 0.6f;

class Hash {
public:
    explicit Hash(uint64_t seed = 0) : value_(seed) {}

    template <typename T>
    Hash& Add(const T& plain) {
        static_assert(std::is_standard_layout_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &plain, sizeof(T));
        for (size_t at = 0; at < sizeof(T); at += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + at, std::min<size_t>(8, sizeof(T) - at));
            Mix(word);
        }
        return *this;
    }

    /// Needs no mixing of its own at the end: every key takes one more word, its occurrence, after all that the
    /// piece holds, and two steps carry each bit down to the lowest.
    uint64_t value() const { return value_; }

private:
    void Mix(uint64_t word) {
        value_ = (value_ ^ word) * 0x9E3779B97F4A7C15ull;
        value_ ^= value_ >> 29;
    }

    uint64_t value_;
};

/// A key of plain memory, from a seed: its words go in turn into two keys that are worked out side by side, each
/// step waiting only on the last of its own, and then into one.
uint64_t KeyOfMemory(uint64_t seed, const void* memory, size_t bytes) {
    Hash even(seed);
    Hash odd(~seed);
    const auto* at = static_cast<const unsigned char*>(memory);
    for (; bytes >= 16; at += 16, bytes -= 16) {
        uint64_t words[2];
        std::memcpy(words, at, 16);
        even.Add(words[0]);
        odd.Add(words[1]);
    }
    uint64_t rest[2] = {};
    std::memcpy(rest, at, bytes);
    return even.Add(rest[0]).Add(odd.value()).Add(rest[1]).value();
}

/// All that decides how a batch's triangles fill their pixels, besides their corners.
void AddLook(Hash& hash, const auto& look) {
    hash.Add(look.action).Add(look.maskInteraction).Add(look.maskDepth).Add(look.clearsStencil);
    hash.Add(look.texture).Add(look.textureVersion).Add(look.wrapMode);
    hash.Add(look.material).Add(look.shader).Add(look.addsColor).Add(look.uniforms);
    if (look.clip) {
        hash.Add(*look.clip).Add(look.worldToClip);
    }
    if (look.fill) {
        hash.Add(*look.fill);
    }
}

bool UsesStencil(const DrawList& list) {
    return std::ranges::any_of(list.batches(), [](const DrawList::Batch& batch) {
        return batch.state.action != DrawList::Action::Draw ||
               batch.state.maskInteraction != SpriteMaskInteraction::None;
    });
}

Vector2 ToPixels(const Vector4& clip, Vector2 size) {
    return (Vector2(clip) / clip.w * 0.5f + 0.5f) * size;
}

/// Whether the batch fills every pixel with a colour of its own, whatever was below, when it covers the screen.
bool PaintsOver(const DrawList::Batch::State& state) {
    // A picture without a transparent pixel hides what is below as a plain fill does, such as the scenery behind a
    // notice that fills the screen.
    return state.action == DrawList::Action::Draw &&
           (!state.texture || state.texture == Texture::White().get() || state.texture->isOpaque()) &&
           !state.material && state.maskInteraction == SpriteMaskInteraction::None && state.maskDepth == 0 &&
           !state.clip;
}

/// Whether the two triangles from that index make one opaque rectangle over the whole screen.
bool CoversScreen(const DrawList& list, uint32_t at, const Matrix4& worldToClip, Vector2 size) {
    Vector2 corners[6];
    for (uint32_t corner = 0; corner < 6; ++corner) {
        const Vertex& vertex = list.vertices()[list.indices()[at + corner]];
        const Vector4 clip = worldToClip * Vector4(vertex.position, 1);
        if (vertex.color.a != 255 || clip.w <= 0 || std::abs(clip.z) > clip.w) {
            return false;
        }
        corners[corner] = ToPixels(clip, size);
    }
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    if (low.x > 0 || low.y > 0 || high.x < size.x || high.y < size.y) {
        return false;
    }
    // Every corner on a corner of the box, and the two halves of equal area with none left over: the box itself.
    float area = 0;
    for (int triangle = 0; triangle < 2; ++triangle) {
        const Vector2* t = corners + 3 * triangle;
        area += std::abs((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / 2;
    }
    const bool onCorners = std::ranges::all_of(corners, [&](const Vector2& corner) {
        return (corner.x == low.x || corner.x == high.x) && (corner.y == low.y || corner.y == high.y);
    });
    const Vector2 box = high - low;
    return onCorners && std::abs(area - box.x * box.y) <= 1e-3f * box.x * box.y;
}

}  // namespace

DirtyTiles::Place DirtyTiles::FirstShown(std::span<const Pass> passes, Vector2 size) {
    for (size_t index = passes.size(); index-- > 0;) {
        const DrawList& list = *passes[index].list;
        for (auto batch = list.batches().rbegin(); batch != list.batches().rend(); ++batch) {
            if (!PaintsOver(batch->state)) {
                continue;
            }
            for (uint32_t at = batch->firstIndex + batch->indexCount; at >= batch->firstIndex + 6; at -= 3) {
                if (CoversScreen(list, at - 6, passes[index].pass.worldToClip, size)) {
                    return {index, at - 6};
                }
            }
        }
    }
    return {};
}

void DirtyTiles::Collect(std::span<const Pass> passes, Vector2 size) {
    current_.Clear();
    firstShown_ = FirstShown(passes, size);
    // At most a piece for each triangle and each pass's fill.
    size_t most = 0;
    for (size_t index = firstShown_.pass; index < passes.size(); ++index) {
        most += passes[index].list->indices().size() / 3 + 1;
    }
    occurrences_.Reset(most);
    current_.byKey.Reset(most);
    current_.firstBox.assign(passes.size() + 1, 0);
    for (size_t index = 0; index < passes.size(); ++index) {
        current_.firstBox[index + 1] =
            current_.firstBox[index] + (index < firstShown_.pass ? 0 : passes[index].list->indices().size() / 3);
    }
    current_.boxes.resize(current_.firstBox.back());
    const PixelRect whole{{0, 0}, Vector2Int(size)};
    // Keyed at first by all that they hold, and numbered once all are found.
    const auto add = [&](uint64_t key, const PixelRect& box, size_t pass, size_t batch, uint32_t corners,
                         uint64_t shape) {
        current_.pieces.push_back(
            {key, box, uint32_t(pass), uint32_t(batch), uint32_t(current_.looks.size() - 1), corners, 0, shape});
    };
    for (size_t index = firstShown_.pass; index < passes.size(); ++index) {
        const Pass& pass = passes[index];
        const uint32_t firstIndex = index == firstShown_.pass ? firstShown_.index : 0;
        if (pass.pass.clearColor && firstIndex == 0) {
            current_.looks.push_back({.pass = index, .fill = pass.pass.clearColor});
            Hash hash(index);
            AddLook(hash, current_.looks.back());
            add(hash.value(), whole, index, 0, NONE, 0);
        }
        const bool clearsStencil = UsesStencil(*pass.list);
        const std::span<const Vertex> vertices = pass.list->vertices();
        const std::span<const uint32_t> indices = pass.list->indices();
        for (size_t batchIndex = 0; batchIndex < pass.list->batches().size(); ++batchIndex) {
            const DrawList::Batch& batch = pass.list->batches()[batchIndex];
            const DrawList::Batch::State& state = batch.state;
            Look& look = current_.looks.emplace_back(Look{.pass = index,
                                                          .action = state.action,
                                                          .maskInteraction = state.maskInteraction,
                                                          .maskDepth = state.maskDepth,
                                                          .clearsStencil = clearsStencil,
                                                          .texture = state.texture,
                                                          .material = state.material,
                                                          .clip = state.clip});
            if (state.texture) {
                look.textureVersion = state.texture->contentVersion();
                look.wrapMode = state.texture->wrapMode;
            }
            if (state.material) {
                look.shader = int(state.material->shader);
                look.addsColor = state.material->HasProperty("_ColorAdd");
                look.uniforms = UniformsOf(*state.material, size);
            }
            if (state.clip) {
                look.worldToClip = pass.pass.worldToClip;
            }
            Hash lookHash(index);
            AddLook(lookHash, look);
            const uint64_t lookKey = lookHash.value();
            // What marks the stencil under a cover still decides where the masked pieces after the cover show.
            const uint32_t from =
                state.action == DrawList::Action::Draw ? std::max(batch.firstIndex, firstIndex) : batch.firstIndex;
            const std::span<PixelRect> boxes =
                std::span(current_.boxes).subspan(current_.firstBox[index], indices.size() / 3);
            // Those under the cover are not compared, yet drawn.
            for (uint32_t at = batch.firstIndex; at < from && at + 3 <= batch.firstIndex + batch.indexCount; at += 3) {
                const auto clip = [&](uint32_t corner) {
                    return pass.pass.worldToClip * Vector4(vertices[indices[at + corner]].position, 1);
                };
                boxes[at / 3] = TriangleBox(clip(0), clip(1), clip(2), size);
            }
            for (uint32_t at = from; at + 3 <= batch.firstIndex + batch.indexCount; at += 3) {
                Hash shape(lookKey);
                const auto corners = uint32_t(current_.corners.size());
                for (uint32_t corner = at; corner < at + 3; ++corner) {
                    const Vertex& vertex = vertices[indices[corner]];
                    const Vector4 clip = pass.pass.worldToClip * Vector4(vertex.position, 1);
                    current_.corners.push_back({clip, vertex.uv, vertex.color, vertex.edge, vertex.softness});
                    shape.Add(vertex.uv);
                }
                const Corner* corner = &current_.corners[corners];
                const PixelRect& box = boxes[at / 3] =
                    TriangleBox(corner[0].clip, corner[1].clip, corner[2].clip, size);
                add(KeyOfMemory(lookKey, corner, 3 * sizeof(Corner)), box, index, batchIndex, corners, shape.value());
            }
        }
    }
    NumberPieces();
}

void DirtyTiles::NumberPieces() {
    // Thousands of pieces, each in a place of its own in two tables too large for the cache: what the pieces a few
    // ahead look up is fetched while these are numbered.
    constexpr size_t AHEAD = 8;
    const auto found = [&](uint64_t key, uint32_t seen) { return Hash(key).Add(seen).value() & keyMask_; };
    std::vector<Piece>& pieces = current_.pieces;
    current_.nextWithKey.assign(pieces.size(), NONE);
    for (size_t index = 0; index < pieces.size(); ++index) {
        if (index + AHEAD < pieces.size()) {
            const uint64_t ahead = pieces[index + AHEAD].key;
            occurrences_.Prefetch(ahead);
            // Mostly the first of its kind.
            current_.byKey.Prefetch(found(ahead, 0));
        }
        Piece& piece = pieces[index];
        // The same triangle drawn twice is two pieces.
        piece.occurrence = occurrences_.Add(piece.key).first++;
        piece.key = found(piece.key, piece.occurrence);
        KeyedPieces& withKey = current_.byKey.Add(piece.key).first;
        if (withKey.first == NONE) {
            withKey.first = uint32_t(index);
        } else {
            current_.nextWithKey[withKey.last] = uint32_t(index);
        }
        withKey.last = uint32_t(index);
    }
}

bool DirtyTiles::Same(const Piece& now, const Piece& before) {
    ++comparisons_;
    if (now.key != before.key || now.occurrence != before.occurrence ||
        (now.corners == NONE) != (before.corners == NONE)) {
        return false;
    }
    // Neighbours mostly share their looks, which are then compared once.
    const std::pair looks(now.look, before.look);
    if (!lastLooks_ || lastLooks_->first != looks) {
        lastLooks_ = {looks, current_.looks[now.look] == previous_.looks[before.look]};
    }
    // Corners alike to the bit are drawn alike; a zero of the other sign is taken for a change.
    static_assert(sizeof(Corner) == sizeof(Vector4) + sizeof(Vector2) + sizeof(Color32) + 2 * sizeof(float),
                  "a corner has no padding to compare");
    return lastLooks_->second &&
           (now.corners == NONE ||
            std::memcmp(&current_.corners[now.corners], &previous_.corners[before.corners], 3 * sizeof(Corner)) == 0);
}

void DirtyTiles::Mark(std::vector<bool>& tiles, const PixelRect& box) const {
    if (box.size.x <= 0 || box.size.y <= 0) {
        return;
    }
    const Vector2Int first = box.min / TILE;
    const Vector2Int last = glm::min((box.min + box.size - 1) / TILE, tiles_ - 1);
    for (int row = first.y; row <= last.y; ++row) {
        for (int column = first.x; column <= last.x; ++column) {
            tiles[size_t(row) * tiles_.x + column] = true;
        }
    }
}

std::vector<PixelRect> DirtyTiles::Rectangles(Vector2Int screenSize) const {
    // Runs of marked tiles along each row, joined with the run just below when they span the same columns.
    std::vector<PixelRect> rectangles;
    std::vector<size_t> endingOnRowBelow;
    for (int row = 0; row < tiles_.y; ++row) {
        std::vector<size_t> endingHere;
        for (int column = 0; column < tiles_.x;) {
            if (!marked_[size_t(row) * tiles_.x + column]) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < tiles_.x && marked_[size_t(row) * tiles_.x + column]) {
                ++column;
            }
            const PixelRect run{{start * TILE, row * TILE}, {(column - start) * TILE, TILE}};
            const auto below = std::ranges::find_if(endingOnRowBelow, [&](size_t index) {
                return rectangles[index].min.x == run.min.x && rectangles[index].size.x == run.size.x;
            });
            if (below != endingOnRowBelow.end()) {
                rectangles[*below].size.y += TILE;
                endingHere.push_back(*below);
            } else {
                endingHere.push_back(rectangles.size());
                rectangles.push_back(run);
            }
        }
        endingOnRowBelow = std::move(endingHere);
    }

    long area = 0;
    Vector2Int min(screenSize);
    Vector2Int max(0);
    for (PixelRect& rectangle : rectangles) {
        rectangle.size = glm::min(rectangle.min + rectangle.size, screenSize) - rectangle.min;
        area += long(rectangle.size.x) * rectangle.size.y;
        min = glm::min(min, rectangle.min);
        max = glm::max(max, rectangle.min + rectangle.size);
    }
    if (float(area) > MOST_SHARE * float(screenSize.x) * float(screenSize.y)) {
        return {{{0, 0}, screenSize}};
    }
    if (rectangles.size() > MOST_RECTANGLES) {
        return {{min, max - min}};
    }
    return rectangles;
}

float DirtyTiles::FarthestMove(std::span<const uint32_t> added, const std::vector<bool>& kept, Vector2 size) {
    if (added.empty()) {
        return 0;
    }
    // Of each shape, the first piece gone and one past its number; none once found again.
    const auto gone = size_t(std::ranges::count(kept, false));
    goneByShape_.Reset(gone + added.size());
    for (uint32_t index = 0; index < previous_.pieces.size(); ++index) {
        if (!kept[index] && previous_.pieces[index].corners != NONE) {
            const auto [first, made] = goneByShape_.Add(previous_.pieces[index].shape);
            if (made) {
                first = index + 1;
            }
        }
    }
    float farthest = 0;
    for (const uint32_t index : added) {
        const Piece& now = current_.pieces[index];
        if (now.corners == NONE) {
            continue;
        }
        uint32_t& first = goneByShape_.Add(now.shape).first;
        if (first == 0) {
            continue;
        }
        const Piece& before = previous_.pieces[first - 1];
        // How far its middle went, as far as the piece where it moves; or half as far as its farthest corner, about
        // as far as the soft edge of a glow where it grows, whose middle goes only two thirds as far as that edge.
        Vector2 shift(0);
        float cornerMoved = 0;
        bool seen = true;
        for (uint32_t corner = 0; corner < 3; ++corner) {
            const Vector4& to = current_.corners[now.corners + corner].clip;
            const Vector4& from = previous_.corners[before.corners + corner].clip;
            seen = seen && to.w > 0 && from.w > 0;
            const Vector2 step = ToPixels(to, size) - ToPixels(from, size);
            shift += step / 3.f;
            cornerMoved = std::max(cornerMoved, glm::length(step));
        }
        const float moved = seen ? std::max(glm::length(shift), cornerMoved / 2) : 0;
        if (moved > 0) {
            Mark(moved_, now.box);
            Mark(moved_, before.box);
        }
        farthest = std::max(farthest, moved);
        // Found again once: the next of its shape is another.
        first = 0;
    }
    return farthest;
}

DirtyTiles::Boundary DirtyTiles::StillUntil(std::span<const Pass> passes) {
    const std::vector<Piece>& now = current_.pieces;
    size_t same = 0;
    while (same < now.size() && same < previous_.pieces.size() && Same(now[same], previous_.pieces[same])) {
        ++same;
    }
    samePrefix_ = same;
    if (same == now.size()) {
        return {passes.size(), 0, same};
    }
    Boundary still{now[same].pass, now[same].batch, 0};
    // The pass's stencil must be as it is at the pass's start.
    const std::span<const DrawList::Batch> batches = passes[still.pass].list->batches();
    const auto marks = std::ranges::find_if(batches.first(still.batch), [](const DrawList::Batch& batch) {
        return batch.state.action != DrawList::Action::Draw;
    });
    still.batch = size_t(marks - batches.begin());
    while (same > 0 &&
           std::pair<size_t, size_t>(now[same - 1].pass, now[same - 1].batch) >= std::pair(still.pass, still.batch)) {
        --same;
    }
    still.pieces = same;
    return still;
}

bool DirtyTiles::FollowsOn(const Boundary& boundary) const {
    // The last update's pieces are kept as the ones to compare the next with.
    const std::vector<Piece>& last = previous_.pieces;
    const std::pair<size_t, size_t> place(boundary.pass, boundary.batch);
    const auto at = [&](size_t index) { return std::pair<size_t, size_t>(last[index].pass, last[index].batch); };
    return boundary.pieces <= last.size() && (boundary.pieces == 0 || at(boundary.pieces - 1) < place) &&
           (boundary.pieces == last.size() || at(boundary.pieces) >= place);
}

std::vector<PixelRect> DirtyTiles::Update(std::span<const Pass> passes, Vector2Int screenSize, bool onlyWhatMoves) {
    const bool whole = previous_.pieces.empty() || screenSize != previousSize_;
    previousSize_ = screenSize;
    lastLooks_.reset();
    Collect(passes, Vector2(screenSize));
    samePrefix_ = 0;
    stillUntil_ = whole ? Boundary{firstShown_.pass, 0, 0} : StillUntil(passes);
    // Only those made in finding the pieces again are told: those found in place from the first on are among them.
    comparisons_ = samePrefix_;
    farthestMove_ = 0;
    if (whole) {
        std::swap(previous_, current_);
        waiting_.clear();
        return {{{0, 0}, screenSize}};
    }

    tiles_ = (screenSize + TILE - 1) / TILE;
    marked_.assign(size_t(tiles_.x) * tiles_.y, false);
    moved_.assign(marked_.size(), false);
    waiting_.resize(marked_.size(), false);
    std::vector<bool>& kept = kept_;
    std::vector<uint32_t>& added = added_;
    kept.assign(previous_.pieces.size(), false);
    added.clear();
    // What is kept must keep its order: a pixel covered only by kept pieces is then drawn exactly as before.
    std::fill_n(kept.begin(), samePrefix_, true);
    long lastKept = long(samePrefix_) - 1;
    bool reordered = false;
    // A piece that is the last one's is found only once, as each holds something its others with its key do not: mostly
    // the one after the last found, or in place of one that changed, which is tried before its key is looked up.
    auto next = uint32_t(samePrefix_);
    for (auto index = uint32_t(samePrefix_); index < current_.pieces.size(); ++index) {
        const Piece& piece = current_.pieces[index];
        uint32_t match = NONE;
        if (next < previous_.pieces.size() && previous_.pieces[next].key == piece.key &&
            Same(piece, previous_.pieces[next])) {
            match = next;
        } else {
            const KeyedPieces* found = previous_.byKey.Find(piece.key);
            match = found ? found->first : NONE;
            while (match != NONE && !Same(piece, previous_.pieces[match])) {
                match = previous_.nextWithKey[match];
            }
        }
        next = match == NONE ? next + 1 : match + 1;
        if (match == NONE) {
            Mark(piece.box);
            added.push_back(index);
            continue;
        }
        reordered = reordered || long(match) < lastKept;
        lastKept = match;
        kept[match] = true;
    }
    for (size_t index = 0; index < previous_.pieces.size(); ++index) {
        if (!kept[index]) {
            Mark(previous_.pieces[index].box);
        }
    }
    farthestMove_ = FarthestMove(added, kept, Vector2(screenSize));
    std::swap(previous_, current_);
    lastLooks_.reset();
    if (reordered) {
        waiting_.clear();
        return {{{0, 0}, screenSize}};
    }
    // A tile is drawn whole from the pieces of now, so that one drawn for what moves no longer waits.
    for (size_t tile = 0; tile < marked_.size(); ++tile) {
        const bool changed = marked_[tile] || waiting_[tile];
        marked_[tile] = onlyWhatMoves ? changed && moved_[tile] : changed;
        waiting_[tile] = changed && !marked_[tile];
    }
    return Rectangles(screenSize);
}

}  // namespace platform
