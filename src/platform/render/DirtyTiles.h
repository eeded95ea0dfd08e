#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/GraphicsDevice.h"

namespace platform {

/// Finds the tiles of the screen that the next picture draws differently from the last one, from what would be
/// drawn: each triangle, with all that decides its pixels, is compared with those of the last picture. Where only
/// triangles cover that are drawn exactly as before, and in the same order, the pixels stay as they are. A picture
/// that repeats the last one has nothing to draw again, and costs no fill at all. Triangles are found again by a key
/// of what they hold, and taken for the same only once all that they hold is, so that two with one key are two.
class DirtyTiles {
public:
    /// One draw list as it goes onto the screen. The pass's target is not looked at.
    struct Pass {
        const DrawList* list = nullptr;
        RenderPass pass;
    };

    /// Whether to draw the whole of the next picture, as after a change of size.
    void Reset() {
        previous_.Clear();
        farthestMove_ = 0;
        waiting_.clear();
    }
    /// Keeps only the lowest bits of each key, so that a test can see that different triangles with one key are told
    /// apart.
    void setKeyBits(int bits) { keyMask_ = bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }

    /// The rectangles to draw again, which do not overlap: none when the picture is the same as the last, the whole
    /// screen when much has changed. With `onlyWhatMoves`, only the tiles of pieces that moved are drawn: those that
    /// changed otherwise (came, went, took other colours) wait for the next update that draws all, and are drawn
    /// then even if they have not changed again.
    std::vector<PixelRect> Update(std::span<const Pass> passes, Vector2Int screenSize, bool onlyWhatMoves = false);
    /// The first pass of the last update that shows at all: those before it lie wholly under an opaque fill of the
    /// whole screen, such as the plain background of a full-screen page, and need not be drawn.
    size_t firstPassShown() const { return firstShown_.pass; }
    /// The box of each triangle of a pass of the last update on the screen, as `RenderPass::triangleBoxes` takes them;
    /// none before the first pass shown.
    std::span<const PixelRect> triangleBoxes(size_t pass) const {
        return pass + 1 < previous_.firstBox.size()
                   ? std::span(previous_.boxes)
                         .subspan(previous_.firstBox[pass], previous_.firstBox[pass + 1] - previous_.firstBox[pass])
                   : std::span<const PixelRect>();
    }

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
    /// Whether the last update draws its first pieces, up to the boundary's number, before the boundary's batch and all
    /// the rest at or after it, as when nothing was added in front of it or moved behind it.
    bool FollowsOn(const Boundary& boundary) const;
    /// How many pieces of the last picture the last update compared whole with those of the new one, in finding them
    /// again by their keys: about as many as it found, unless many pieces share keys.
    size_t comparisons() const { return comparisons_; }
    /// How far, in pixels, the middle of a piece, or half its farthest corner, moved at most in the last update, of the
    /// pieces found again by what they show (their looks and the places on their textures) but no longer where they
    /// were: how fast what moves on screen moves. Pieces that came or went, or changed only their colours, move
    /// nothing.
    float farthestMove() const { return farthestMove_; }

private:
    struct Place {
        size_t pass = 0;
        /// Of the pass's first index to show.
        uint32_t index = 0;
    };

    /// All that decides how a batch fills its pixels, besides the corners of its triangles; or a pass's fill.
    struct Look {
        bool operator==(const Look&) const = default;

        size_t pass = 0;
        DrawList::Action action = DrawList::Action::Draw;
        SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
        int maskDepth = 0;
        bool clearsStencil = false;
        const Texture* texture = nullptr;
        uint64_t textureVersion = 0;
        TextureWrapMode wrapMode = TextureWrapMode::Clamp;
        const Material* material = nullptr;
        int shader = 0;
        bool addsColor = false;
        MaterialUniforms uniforms;
        std::optional<Rect> clip;
        /// Only with a clip, which it places.
        Matrix4 worldToClip{1};
        std::optional<Color> fill;
    };

    /// Compared as plain memory.
    struct Corner {
        Vector4 clip{0};
        Vector2 uv{0};
        Color32 color;
        float edge = 0;
        float softness = 0;
    };

    static constexpr uint32_t NONE = ~uint32_t(0);

    struct Piece {
        uint64_t key = 0;
        PixelRect box;
        uint32_t pass = 0;
        uint32_t batch = 0;
        uint32_t look = 0;
        /// The first of its three, or none for a fill.
        uint32_t corners = NONE;
        /// How many the same came before it.
        uint32_t occurrence = 0;
        /// Of its look and its places on the texture, without its corners on the screen and their colours: a key that
        /// finds it again where it moved.
        uint64_t shape = 0;
    };

    /// Numbers found by a key of 64 bits, in one block of memory kept from one update to the next: an update looks up
    /// and adds some for each of thousands of pieces.
    template <typename Value>
    class KeyTable {
    public:
        /// Empty, with room for that many keys. What it held is let go by a new stamp rather than wiped.
        void Reset(size_t keys) {
            const size_t room = std::bit_ceil(std::max<size_t>(16, keys * 2));
            if (room > slots_.size() || room * 4 < slots_.size() || ++stamp_ == 0) {
                shift_ = 64 - std::countr_zero(room);
                slots_.assign(room, Slot{});
                stamp_ = 1;
            }
        }
        /// The value of the key, or none.
        const Value* Find(uint64_t key) const {
            for (size_t at = Start(key);; at = (at + 1) & (slots_.size() - 1)) {
                if (slots_[at].stamp != stamp_) {
                    return nullptr;
                }
                if (slots_[at].key == key) {
                    return &slots_[at].value;
                }
            }
        }
        /// Has the memory where the key would be fetched, for a lookup soon after.
        void Prefetch(uint64_t key) const { __builtin_prefetch(&slots_[Start(key)]); }
        /// The value of the key, made as `Value{}` where there was none; and whether it was made.
        std::pair<Value&, bool> Add(uint64_t key) {
            for (size_t at = Start(key);; at = (at + 1) & (slots_.size() - 1)) {
                Slot& slot = slots_[at];
                if (slot.stamp != stamp_) {
                    slot = {key, Value{}, stamp_};
                    return {slot.value, true};
                }
                if (slot.key == key) {
                    return {slot.value, false};
                }
            }
        }

    private:
        struct Slot {
            uint64_t key = 0;
            Value value{};
            /// In use while it is the table's.
            uint32_t stamp = 0;
        };

        size_t Start(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }

        std::vector<Slot> slots_;
        int shift_ = 60;
        uint32_t stamp_ = 0;
    };

    /// The first and the last piece with a key.
    struct KeyedPieces {
        uint32_t first = NONE;
        uint32_t last = NONE;
    };

    struct Frame {
        void Clear() {
            pieces.clear();
            looks.clear();
            corners.clear();
            nextWithKey.clear();
            boxes.clear();
            firstBox.clear();
        }

        std::vector<Piece> pieces;
        std::vector<Look> looks;
        std::vector<Corner> corners;
        /// The pieces of each key, first to last: the first with the key, and for each the next with its key.
        KeyTable<KeyedPieces> byKey;
        std::vector<uint32_t> nextWithKey;
        /// Of every triangle of the passes shown, one for every three indices of their lists, and where each pass's
        /// start, with the end after the last.
        std::vector<PixelRect> boxes;
        std::vector<size_t> firstBox;
    };

    static Place FirstShown(std::span<const Pass> passes, Vector2 size);
    void Collect(std::span<const Pass> passes, Vector2 size);
    /// Tells apart the pieces collected that hold the same, and finds them by their keys.
    void NumberPieces();
    Boundary StillUntil(std::span<const Pass> passes);
    std::vector<PixelRect> Rectangles(Vector2Int screenSize) const;
    void Mark(const PixelRect& box) { Mark(marked_, box); }
    void Mark(std::vector<bool>& tiles, const PixelRect& box) const;
    /// The farthest that the middle of a piece now new, or half its farthest corner, moved from one of the same shape
    /// that is gone.
    float FarthestMove(std::span<const uint32_t> added, const std::vector<bool>& kept, Vector2 size);
    /// Whether a piece of the current picture is one of the last, drawn just as it was. It counts the comparison and
    /// keeps its looks' answer for the next.
    bool Same(const Piece& now, const Piece& before);

    Frame previous_;
    Frame current_;
    /// The looks last compared, and whether they were the same.
    std::optional<std::pair<std::pair<uint32_t, uint32_t>, bool>> lastLooks_;
    uint64_t keyMask_ = ~uint64_t(0);
    /// How many pieces of the picture being collected hold exactly the same, by a key of all that they hold.
    KeyTable<uint32_t> occurrences_;
    /// Of the last picture's pieces, those found again; of the new picture's, those not found.
    std::vector<bool> kept_;
    std::vector<uint32_t> added_;
    Vector2Int tiles_{0};
    std::vector<bool> marked_;
    /// The tiles of the pieces that moved in the last update, and those changed that wait to be drawn.
    std::vector<bool> moved_;
    std::vector<bool> waiting_;
    Vector2Int previousSize_{0};
    Place firstShown_;
    Boundary stillUntil_;
    /// How many pieces from the first on the last update found each in its place, the same as before.
    size_t samePrefix_ = 0;
    size_t comparisons_ = 0;
    float farthestMove_ = 0;
    KeyTable<uint32_t> goneByShape_;
};

}  // namespace platform
