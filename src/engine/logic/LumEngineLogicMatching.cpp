#include "engine/logic/LumEngineLogicMatching.h"

#include <bit>
#include <cstring>
#include <span>

#include "engine/logic/LumEngineCascadeInfo.h"

namespace Lumara {
namespace {

using enum LumMatchType;

/// Tables of cells keep a free column between rows and a free row above and below the board, so that a step in any
/// direction from a cell stays inside the table.
constexpr int STRIDE = LumEngineConstants::DEFAULT_LEVEL_WIDTH + 1;

int IndexOf(Vector2Int argCell) {
    return (argCell.y + 1) * STRIDE + argCell.x + 1;
}

Vector2Int CellAt(int argIndex) {
    return {argIndex % STRIDE - 1, argIndex / STRIDE - 1};
}

/// Cells as bits at their index in a colour table. The free column between rows keeps a step sideways from reaching
/// another row.
class CellSet {
public:
    CellSet() = default;
    static CellSet FromWords(std::uint64_t argLow, std::uint64_t argHigh) {
        return CellSet(static_cast<Bits>(argHigh) << 64 | argLow);
    }

    void Insert(int argIndex) { bits |= Bit(argIndex); }
    void InsertAll(const CellSet& argOther) { bits |= argOther.bits; }
    void KeepOnly(const CellSet& argOther) { bits &= argOther.bits; }
    void RemoveAll(const CellSet& argOther) { bits &= ~argOther.bits; }
    /// The cells from which the step leads into this set.
    CellSet StepsInto(int argStep) const { return CellSet(argStep >= 0 ? bits >> argStep : bits << -argStep); }
    void Clear() { bits = 0; }
    bool Contains(int argIndex) const { return (bits & Bit(argIndex)) != 0; }
    bool Contains(Vector2Int argCell) const {
        return LumCellGrid<bool>::HasRoomFor(argCell) && Contains(IndexOf(argCell));
    }
    bool IsEmpty() const { return bits == 0; }
    /// The first in reading order, of a set that is not empty.
    int First() const {
        const auto low = static_cast<std::uint64_t>(bits);
        return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(bits >> 64));
    }
    int Size() const {
        return std::popcount(static_cast<std::uint64_t>(bits)) + std::popcount(static_cast<std::uint64_t>(bits >> 64));
    }
    /// With the cells beside them.
    CellSet Grown() const { return CellSet(bits | bits << 1 | bits >> 1 | bits << STRIDE | bits >> STRIDE); }
    /// Whether a cell of one is a cell of the other or beside one.
    bool Touches(const CellSet& argOther) const { return (Grown().bits & argOther.bits) != 0; }
    bool operator==(const CellSet&) const = default;

    /// In reading order.
    template <class Visit>
    void ForEach(Visit argVisit) const {
        for (CellSet rest = *this; !rest.IsEmpty(); rest.bits &= rest.bits - 1) {
            argVisit(rest.First());
        }
    }

private:
    using Bits = unsigned __int128;
    static_assert(LumEngineConstants::DEFAULT_LEVEL_HEIGHT * STRIDE + LumEngineConstants::DEFAULT_LEVEL_WIDTH <
                  static_cast<int>(sizeof(Bits) * 8));

    explicit CellSet(Bits argBits) : bits(argBits) {}
    static Bits Bit(int argIndex) { return Bits{1} << argIndex; }

    Bits bits = 0;
};

/// Offsets from the shape's first cell in reading order.
struct Shape {
    Shape(LumMatchType argType, std::vector<Vector2Int> argOffsets) : type(argType), offsets(std::move(argOffsets)) {
        for (const Vector2Int cell :
             LumCellRange({0, 0}, LumCellGrid<bool>::WIDTH, LumCellGrid<bool>::HEIGHT, LumCellRange::Order::ByRows)) {
            if (std::ranges::all_of(offsets, [&](Vector2Int argOffset) {
                    return LumCellGrid<bool>::HasRoomFor({cell.x + argOffset.x, cell.y});
                })) {
                firstCells.Insert(IndexOf(cell));
            }
        }
        for (const Vector2Int& offset : offsets) {
            steps.push_back(offset.y * STRIDE + offset.x);
        }
    }

    LumMatchType type;
    std::vector<Vector2Int> offsets;
    /// The same offsets between table indices.
    std::vector<int> steps;
    /// Where the shape may start without leaving the board's columns. Its rows may leave the board: no chunk is there.
    CellSet firstCells;
};

const Shape BASIC_MATCH_SHAPES[] = {
    {Match3_Horiz, {{0, 0}, {1, 0}, {2, 0}}},
    {Match3_Vert, {{0, 0}, {0, 1}, {0, 2}}},
    {Match4_Square, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
};

const Shape MERGED_MATCH_SHAPES[] = {
    {Match5_InARow, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
    {Match5_InARow, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
    {Match5_TorL, {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {1, 2}}},    // T, bar on top
    {Match5_TorL, {{0, 0}, {0, 1}, {-1, 1}, {-2, 1}, {0, 2}}},  // T, bar on the right
    {Match5_TorL, {{0, 0}, {0, 1}, {0, 2}, {-1, 2}, {1, 2}}},   // T, bar at the bottom
    {Match5_TorL, {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}}},    // T, bar on the left
    {Match5_TorL, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},    // L, corner bottom left
    {Match5_TorL, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}},    // L, corner top left
    {Match5_TorL, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},    // L, corner top right
    {Match5_TorL, {{0, 0}, {0, 1}, {0, 2}, {-1, 2}, {-2, 2}}},  // L, corner bottom right
    {Match5_TorL, {{0, 0}, {0, 1}, {-1, 1}, {1, 1}, {0, 2}}},   // plus
    {Match4_InARow_Horiz, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {Match4_InARow_Vert, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    {Match4_Square, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
};

constexpr std::size_t MIN_GEMS_IN_MATCH = 3;
constexpr std::size_t TYPICAL_NUM_SWAPS = 16;

/// The colours of the gems that can match, inside a margin that lets searches look past the board's edge.
class ColorTable {
public:
    static constexpr int NO_COLOR = -1;

    /// Without colours.
    ColorTable() { colors.fill(NO_COLOR); }

    ColorTable(const LumLevelState& argLevelState, bool argIncludeCoveredGems) : ColorTable() {
        for (int y = 0; y < argLevelState.height(); ++y) {
            for (int x = 0; x < argLevelState.width(); ++x) {
                const LumLevelStateObjectPositionCache& cell = argLevelState.GetCell({x, y});
                const LumObjectGem* gem = cell.gemObject();
                if (gem && !gem->detachedFromGrid() && (argIncludeCoveredGems || !cell.isCovered())) {
                    colors[IndexOf({x, y})] = static_cast<std::int8_t>(gem->colorIndex());
                }
            }
        }
    }

    int operator[](Vector2Int argCell) const { return colors[IndexOf(argCell)]; }
    void Set(int argIndex, int argColor) { colors[argIndex] = static_cast<std::int8_t>(argColor); }
    /// Also for the cells of the margin.
    int At(int argIndex) const { return colors[argIndex]; }

    bool HasBasicMatch() const { return CountBasicMatchStarts() > 0; }

    int CountBasicMatchStarts() const {
        int count = 0;
        for (int i = STRIDE; i < STRIDE + SCANNED; ++i) {
            count += StartsBasicMatch(i) ? 1 : 0;
        }
        return count;
    }

    /// Whether the board would hold a match with the two cells' colours replaced, given CountBasicMatchStarts. Only
    /// the matches that could start near the two cells are looked at again.
    bool HasBasicMatchWith(Vector2Int argCellA, int argColorA, Vector2Int argCellB, int argColorB,
                           int argNumMatchStarts) {
        if (argNumMatchStarts == 0) {
            // As on most boards in play: then the board holds no match before the swap, and any after it holds one of
            // the two cells.
            const std::int8_t oldA = std::exchange(colors[IndexOf(argCellA)], static_cast<std::int8_t>(argColorA));
            const std::int8_t oldB = std::exchange(colors[IndexOf(argCellB)], static_cast<std::int8_t>(argColorB));
            const bool found = IsInBasicMatch(IndexOf(argCellA)) || IsInBasicMatch(IndexOf(argCellB));
            colors[IndexOf(argCellB)] = oldB;
            colors[IndexOf(argCellA)] = oldA;
            return found;
        }
        std::array<int, 2 * NUM_STARTS_NEAR> starts;
        std::size_t numStarts = 0;
        for (const int changed : {IndexOf(argCellA), IndexOf(argCellB)}) {
            for (const int offset : STARTS_NEAR) {
                const int start = changed - offset;
                if (start >= STRIDE && start < STRIDE + SCANNED &&
                    std::find(starts.begin(), starts.begin() + numStarts, start) == starts.begin() + numStarts) {
                    starts[numStarts++] = start;
                }
            }
        }
        const auto countStarts = [&] {
            int count = 0;
            for (std::size_t i = 0; i < numStarts; ++i) {
                count += StartsBasicMatch(starts[i]) ? 1 : 0;
            }
            return count;
        };
        const int before = countStarts();
        const std::int8_t oldA = std::exchange(colors[IndexOf(argCellA)], static_cast<std::int8_t>(argColorA));
        const std::int8_t oldB = std::exchange(colors[IndexOf(argCellB)], static_cast<std::int8_t>(argColorB));
        const int after = countStarts();
        colors[IndexOf(argCellB)] = oldB;
        colors[IndexOf(argCellA)] = oldA;
        return argNumMatchStarts - before + after > 0;
    }

    CellSet ColoredCells() const { return CellsNotOf(NO_COLOR); }

    /// The cells of the cell's colour that a path of them joins to it; none for a cell without colour.
    CellSet Joined(int argIndex) const {
        if (colors[argIndex] == NO_COLOR) {
            return {};
        }
        CellSet sameColor = CellSet::FromWords(~std::uint64_t{0}, ~std::uint64_t{0});
        sameColor.RemoveAll(CellsNotOf(colors[argIndex]));
        CellSet joined;
        joined.Insert(argIndex);
        for (CellSet last; joined != last;) {
            last = joined;
            joined = joined.Grown();
            joined.KeepOnly(sameColor);
        }
        return joined;
    }

    /// Leaves only the colours that match somewhere, which spares most of the search for chunks.
    void DropColorsWithoutMatch() {
        std::array<std::int8_t, SCANNED> startColors;
        for (int i = 0; i < SCANNED; ++i) {
            startColors[i] = StartsBasicMatch(STRIDE + i) ? colors[STRIDE + i] : static_cast<std::int8_t>(NO_COLOR);
        }
        // Few cells start a match, and few colours do.
        std::array<bool, 256> isKept{};
        std::array<std::int8_t, 256> keptColors;
        std::size_t numKept = 0;
        for (const std::int8_t color : startColors) {
            if (color != NO_COLOR && !std::exchange(isKept[static_cast<std::uint8_t>(color)], true)) {
                keptColors[numKept++] = color;
            }
        }
        // Masks rather than branches, so that the loops run a vector register at a time. NO_COLOR has every bit set.
        std::array<std::int8_t, std::tuple_size_v<decltype(colors)>> dropped;
        dropped.fill(NO_COLOR);
        for (std::size_t k = 0; k < numKept; ++k) {
            for (std::size_t i = 0; i < colors.size(); ++i) {
                dropped[i] &= colors[i] == keptColors[k] ? 0 : NO_COLOR;
            }
        }
        for (std::size_t i = 0; i < colors.size(); ++i) {
            colors[i] |= dropped[i];
        }
    }

private:
    /// Every cell of the board, rounded up to whole vector registers.
    static constexpr int SCANNED = (STRIDE * LumEngineConstants::DEFAULT_LEVEL_HEIGHT + 15) / 16 * 16;

    /// How far before a cell the matches that include it may start.
    static constexpr int NUM_STARTS_NEAR = 6;
    static constexpr std::array<int, NUM_STARTS_NEAR> STARTS_NEAR{0, 1, 2, STRIDE, 2 * STRIDE, STRIDE + 1};

    /// Found eight entries at a time: a byte of an entry's difference from the colour is zero only where they are
    /// equal.
    CellSet CellsNotOf(int argColor) const {
        constexpr std::uint64_t LOW_BITS = 0x7f7f7f7f7f7f7f7f;
        // Brings the top bit of each byte, shifted down to its lowest bit, into the top byte in the same order.
        constexpr std::uint64_t GATHER = 0x0102040810204080;
        static_assert(std::endian::native == std::endian::little && sizeof(colors) >= 128);
        const std::uint64_t spread = std::uint64_t{0x0101010101010101} * static_cast<std::uint8_t>(argColor);
        std::array<std::uint64_t, 2> words{};
        for (int i = 0; i < 128; i += 8) {
            std::uint64_t entries;
            std::memcpy(&entries, &colors[i], sizeof(entries));
            const std::uint64_t difference = entries ^ spread;
            const std::uint64_t nonZero = (((difference & LOW_BITS) + LOW_BITS) | difference) & ~LOW_BITS;
            words[i / 64] |= ((nonZero >> 7) * GATHER >> 56) << (i % 64);
        }
        return CellSet::FromWords(words[0], words[1]);
    }

    /// Whether a row or column of three or a square holds the cell of the board, in its colour. Each line and square
    /// through the cell is looked at once, which is what a hint search asks of both cells of every possible swap.
    [[gnu::always_inline]] bool IsInBasicMatch(int argIndex) const {
        const std::int8_t color = colors[argIndex];
        const auto is = [&](int argOther) { return colors[argOther] == color; };
        // Above the top row only the margin's one row: a step further is no cell.
        const bool up = is(argIndex - STRIDE);
        const bool up2 = up && argIndex >= 2 * STRIDE && is(argIndex - 2 * STRIDE);
        const bool left = is(argIndex - 1);
        const bool right = is(argIndex + 1);
        const bool down = is(argIndex + STRIDE);
        const bool row = (left & right) | (left & is(argIndex - 2)) | (right & is(argIndex + 2));
        const bool column = (up & down) | up2 | (down & is(argIndex + 2 * STRIDE));
        const bool square = (up & ((left & is(argIndex - STRIDE - 1)) | (right & is(argIndex - STRIDE + 1)))) |
                            (down & ((left & is(argIndex + STRIDE - 1)) | (right & is(argIndex + STRIDE + 1))));
        return (color != NO_COLOR) & (row | column | square);
    }

    /// Hint searches ask this of every cell for every possible swap, so it is written without branches.
    [[gnu::always_inline]] bool StartsBasicMatch(int argIndex) const {
        const std::int8_t color = colors[argIndex];
        const bool right = colors[argIndex + 1] == color;
        const bool below = colors[argIndex + STRIDE] == color;
        const bool row = right & (colors[argIndex + 2] == color);
        const bool column = below & (colors[argIndex + 2 * STRIDE] == color);
        const bool square = right & below & (colors[argIndex + STRIDE + 1] == color);
        return (color != NO_COLOR) & (row | column | square);
    }

    std::array<std::int8_t, SCANNED + 3 * STRIDE> colors;
};

/// A chunk as a set of cells.
struct ChunkCells {
    int root = 0;
    CellSet cells;
    int numCells = 0;
};

/// From the root's row on down, the search may turn left and up as well as right and down.
CellSet Flood(const ColorTable& argColors, int argRoot) {
    const int color = argColors.At(argRoot);
    const int firstBelowRootRow = (argRoot / STRIDE + 1) * STRIDE;
    CellSet cells;
    std::array<int, LumCellGrid<bool>::WIDTH * LumCellGrid<bool>::HEIGHT> pending;
    std::size_t numPending = 0;
    const auto reach = [&](int argIndex) {
        // Off the board there is no colour, so only cells of the board reach the set.
        if (argColors.At(argIndex) == color && !cells.Contains(argIndex)) {
            cells.Insert(argIndex);
            pending[numPending++] = argIndex;
        }
    };
    reach(argRoot);
    while (numPending > 0) {
        const int cell = pending[--numPending];
        reach(cell + 1);
        reach(cell + STRIDE);
        if (cell >= firstBelowRootRow) {
            reach(cell - 1);
            reach(cell - STRIDE);
        }
    }
    return cells;
}

/// Visits the chunks of three cells or more, by their roots in reading order: those of roots among the cells given,
/// which are the coloured ones unless said.
template <class Visit>
void ForEachChunk(const ColorTable& argColors, Visit argVisit, std::optional<CellSet> argRoots = std::nullopt) {
    for (CellSet matchSearchRemainingGemPositions = argRoots.value_or(argColors.ColoredCells());
         !matchSearchRemainingGemPositions.IsEmpty();) {
        const int root = matchSearchRemainingGemPositions.First();
        ChunkCells chunk{root, Flood(argColors, root)};
        chunk.numCells = chunk.cells.Size();
        matchSearchRemainingGemPositions.RemoveAll(chunk.cells);
        if (chunk.numCells >= static_cast<int>(MIN_GEMS_IN_MATCH)) {
            argVisit(chunk);
        }
    }
}

ColorTable ColorsThatMayMatch(const LumLevelState& argLevelState, bool argIncludeCoveredGems) {
    ColorTable colors(argLevelState, argIncludeCoveredGems);
    colors.DropColorsWithoutMatch();
    return colors;
}

/// Two cells whose pieces trade places in the mind only: the board keeps them where they are.
struct ImaginedSwap {
    int first = -1;
    int second = -1;

    bool IsSwapping() const { return first >= 0; }
    /// The cell whose piece would come to the one given.
    int Origin(int argIndex) const { return argIndex == first ? second : argIndex == second ? first : argIndex; }
};

/// A match group by its cells, cheap to copy and merge; its gems are looked up once it is final.
struct CellGroup {
    LumMatchType type = Invalid;
    CellSet cells;
    std::uint8_t numCells = 0;
    /// Colour table indices in the order of the group's gems.
    std::array<std::uint8_t, LumCellGrid<bool>::WIDTH * LumCellGrid<bool>::HEIGHT> order;

    void Add(int argIndex) {
        cells.Insert(argIndex);
        order[numCells++] = static_cast<std::uint8_t>(argIndex);
    }
    /// Takes the cells that it lacks, in the other's order.
    void Merge(const CellGroup& argOther) {
        for (std::uint8_t i = 0; i < argOther.numCells; ++i) {
            if (!cells.Contains(argOther.order[i])) {
                Add(argOther.order[i]);
            }
        }
    }
    void Clear() {
        cells.Clear();
        numCells = 0;
    }
    /// With a swap, the group of the board as it would be after it.
    LumMatchGroup ToMatchGroup(const LumLevelState& argLevelState, const ImaginedSwap& argSwap = {}) const {
        LumGemList gems;
        gems.reserve(numCells);
        for (std::uint8_t i = 0; i < numCells; ++i) {
            gems.push_back(argLevelState.GetGemAt(CellAt(argSwap.Origin(order[i]))));
        }
        LumMatchGroup group(type, std::move(gems));
        if (argSwap.IsSwapping()) {
            // Where the gems would stand, which is where they do after a real swap.
            group.position = CellAt(cells.First());
        }
        return group;
    }
};

/// Every place in the chunk where the shape fits, in reading order of its first cell, each a group of the shape's
/// type whose cells follow the shape's offsets.
void CreateMatchGroupsFromChunk(std::vector<CellGroup>& argFits, const ChunkCells& argChunk, const Shape& argShape) {
    // Most chunks are too small for most shapes.
    if (std::ssize(argShape.steps) > argChunk.numCells) {
        return;
    }
    CellSet firstCells = argShape.firstCells;
    for (const int step : argShape.steps) {
        firstCells.KeepOnly(argChunk.cells.StepsInto(step));
    }
    firstCells.ForEach([&](int argFirst) {
        CellGroup& fit = argFits.emplace_back();
        fit.type = argShape.type;
        for (const int step : argShape.steps) {
            fit.Add(argFirst + step);
        }
    });
}

/// Every place where each shape fits: shape by shape, and each in reading order.
void AppendFits(std::vector<CellGroup>& argFits, const ChunkCells& argChunk, std::span<const Shape> argShapes) {
    for (const Shape& shape : argShapes) {
        CreateMatchGroupsFromChunk(argFits, argChunk, shape);
    }
}

/// The chunk's final groups: the fits of all shapes, merged until none touches another, each typed with the best shape
/// in it. The candidates are scratch space.
void CreateBestMatchGroupsFromChunk(std::vector<LumMatchGroup>& argGroups, const LumLevelState& argLevelState,
                                    const ImaginedSwap& argSwap, const ChunkCells& argChunk,
                                    std::vector<CellGroup>& argCandidates) {
    argCandidates.clear();
    AppendFits(argCandidates, argChunk, BASIC_MATCH_SHAPES);
    if (argCandidates.empty()) {
        return;  // Every larger shape contains a basic one.
    }
    AppendFits(argCandidates, argChunk, MERGED_MATCH_SHAPES);

    // A merged group takes the slot of the last candidate that it absorbed, and is examined again when its turn comes.
    // That decides the order of a group's gems, and with it where damage and specials land.
    for (auto current = argCandidates.begin(); current != argCandidates.end(); ++current) {
        if (current->cells.IsEmpty()) {
            continue;
        }
        CellGroup merged = *current;
        CellGroup* lastAbsorbed = nullptr;
        for (CellGroup& other : std::ranges::subrange(current + 1, argCandidates.end())) {
            if (current->cells.Touches(other.cells)) {
                merged.Merge(other);
                merged.type = std::max(merged.type, other.type);
                other.Clear();
                lastAbsorbed = &other;
            }
        }
        if (lastAbsorbed) {
            *lastAbsorbed = merged;
        } else {
            argGroups.push_back(merged.ToMatchGroup(argLevelState, argSwap));
        }
    }
}

/// The colours are the board's, or with a swap what they would be after it. The chunks grow from roots as
/// ForEachChunk's.
void AppendAllMatches(std::vector<LumMatchGroup>& argGroups, const LumLevelState& argLevelState,
                      const ColorTable& argColors, const ImaginedSwap& argSwap = {},
                      std::optional<CellSet> argRoots = std::nullopt) {
    std::vector<CellGroup> candidates;
    ForEachChunk(
        argColors,
        [&](const ChunkCells& argChunk) {
            CreateBestMatchGroupsFromChunk(argGroups, argLevelState, argSwap, argChunk, candidates);
        },
        argRoots);
}

template <class Question>
auto AskAfterSwap(LumLevelState& argLevelState, Vector2Int argPosA, Vector2Int argPosB, Question argQuestion) {
    argLevelState.SwapObjectsAt(argPosA, argPosB);
    auto answer = argQuestion();
    argLevelState.SwapObjectsAt(argPosA, argPosB);
    return answer;
}

bool PreventsSwapping(const LumObjectDefinition& argDefinition) {
    return argDefinition.locked || (argDefinition.layer >= LumLevelLayer::Base && !argDefinition.swap);
}

/// What the trials of swaps ask of each cell, gathered in one look at its pieces rather than in one for every swap
/// that the cell takes part in.
struct SwapCells {
    /// Playable, with nothing there that keeps the pieces from swapping.
    CellSet allowed;
    CellSet withBase;
    /// Whose gem, if any, is its Base object, which covers only it: a swap moves its colour whole.
    CellSet plain;
    CellSet covered;
    /// The board's colours, as the search for matches sees them.
    ColorTable colors;
    /// The colours that a swap takes out of each cell, also from under a Cover.
    ColorTable leavingColors;

    explicit SwapCells(const LumLevelState& argLevelState) {
        for (const Vector2Int cell : argLevelState.CellsByRows()) {
            const int index = IndexOf(cell);
            const LumLevelStateObjectPositionCache& pieces = argLevelState.GetCell(cell);
            const LumObjectGem* gem = pieces.gemObject();
            const int color = gem && !gem->detachedFromGrid() ? gem->colorIndex() : ColorTable::NO_COLOR;
            leavingColors.Set(index, color);
            if (pieces.isCovered()) {
                covered.Insert(index);
            } else {
                colors.Set(index, color);
            }
            if (!argLevelState.IsPositionPlayable(cell)) {
                continue;
            }
            bool prevents = false;
            pieces.ForEachObject([&prevents](const LumObjectBase& argObject) {
                prevents = prevents || PreventsSwapping(*argObject.definition());
            });
            const LumObjectBase* base = pieces.OnLayer(LumLevelLayer::Base);
            if (!prevents) {
                allowed.Insert(index);
            }
            if (base) {
                withBase.Insert(index);
            }
            if ((!base || base->size() == LumObjectSize::_1x1) && gem == (base && base->IsGem() ? base : nullptr)) {
                plain.Insert(index);
            }
        }
    }

    /// The colour that the cell's table entry takes when the other cell's piece arrives.
    int ColorArriving(int argFrom, int argTo) const {
        return covered.Contains(argTo) ? ColorTable::NO_COLOR : leavingColors.At(argFrom);
    }
};

/// Tries the swaps of one board for matches, keeping the board's colours between trials so that each trial looks
/// only around its two cells. A trial still swaps the pieces there and back, as CanMakeMatchFromSwap does.
class SwapTrials {
public:
    /// Without real swaps, a trial of two plain cells only imagines the swap.
    explicit SwapTrials(LumLevelState& argLevelState, bool argSwapsForReal = true)
        : level(argLevelState),
          cells(argLevelState),
          numMatchStarts(cells.colors.CountBasicMatchStarts()),
          swapsForReal(argSwapsForReal) {}

    /// Visits each swap that the player may make, in reading order, the swap to the right first, until the visitor
    /// answers true. The visitor tries the swap here.
    template <class Visit>
    bool FindAllowedSwap(Visit argVisit) {
        for (const Vector2Int cell : level.CellsByRows()) {
            const int index = IndexOf(cell);
            if (!cells.allowed.Contains(index)) {
                continue;
            }
            for (const Vector2Int& other : {GetRight(cell), GetBottom(cell)}) {
                const bool movesSomething = cells.withBase.Contains(index) || cells.withBase.Contains(other);
                if (movesSomething && cells.allowed.Contains(other) && argVisit(cell, other)) {
                    return true;
                }
                if (std::exchange(isStale, false)) {
                    cells = SwapCells(level);
                    numMatchStarts = cells.colors.CountBasicMatchStarts();
                }
            }
        }
        return false;
    }

    bool CanMakeMatch(Vector2Int argPosA, Vector2Int argPosB) {
        const int indexA = IndexOf(argPosA);
        const int indexB = IndexOf(argPosB);
        if (!cells.plain.Contains(indexA) || !cells.plain.Contains(indexB)) {
            // Swapping such cells there and back, here or by the caller, may leave the board changed.
            isStale = true;
            return LumEngineLogicMatching::CanMakeMatchFromSwap(level, argPosA, argPosB);
        }
        const auto hasMatch = [&] {
            return cells.colors.HasBasicMatchWith(argPosA, cells.ColorArriving(indexB, indexA), argPosB,
                                                  cells.ColorArriving(indexA, indexB), numMatchStarts);
        };
        return swapsForReal ? AskAfterSwap(level, argPosA, argPosB, hasMatch) : hasMatch();
    }

    /// FindAllMatches after the swap, which only imagines a swap that CanMakeMatch would.
    std::vector<LumMatchGroup> FindMatchesAfterSwap(Vector2Int argPosA, Vector2Int argPosB) {
        if (swapsForReal || isStale) {
            return AskAfterSwap(level, argPosA, argPosB, [&] { return LumEngineLogicMatching::FindAllMatches(level); });
        }
        const ImaginedSwap swap{IndexOf(argPosA), IndexOf(argPosB)};
        ColorTable swapped = cells.colors;
        swapped.Set(swap.first, cells.ColorArriving(swap.second, swap.first));
        swapped.Set(swap.second, cells.ColorArriving(swap.first, swap.second));
        std::vector<LumMatchGroup> groups;
        if (numMatchStarts > 0) {
            swapped.DropColorsWithoutMatch();
            AppendAllMatches(groups, level, swapped, swap);
            return groups;
        }
        // Every match then holds one of the two cells, and the chunks of other parts of the board hold none. A chunk
        // grows only among cells joined to its root, so the roots among those joined to the two cells find the same
        // chunks there.
        CellSet roots = swapped.Joined(swap.first);
        roots.InsertAll(swapped.Joined(swap.second));
        AppendAllMatches(groups, level, swapped, swap, roots);
        return groups;
    }

private:
    LumLevelState& level;
    /// Taken again after a trial that may have changed the board.
    SwapCells cells;
    int numMatchStarts;
    bool swapsForReal;
    bool isStale = false;
};

}  // namespace

namespace LumEngineLogicMatching {

void ApplyIdentifyMatchesCascadeStep(LumEngineCascadeInfo& argCascadeInfo) {
    const LumLevelState& levelState = *argCascadeInfo.levelState;
    AppendAllMatches(argCascadeInfo.allMatchGroups, levelState, ColorsThatMayMatch(levelState, false));
}

std::vector<LumMatchChunk> GetAllMatchChunks(const LumLevelState& argLevelState, bool argIncludeCoveredGems) {
    const ColorTable matchSearchGemColorsOnBoard(argLevelState, argIncludeCoveredGems);
    std::vector<LumMatchChunk> chunks;
    ForEachChunk(matchSearchGemColorsOnBoard, [&](const ChunkCells& argChunk) {
        LumMatchChunk& chunk = chunks.emplace_back();
        chunk.rootPos = CellAt(argChunk.root);
        chunk.chunkColorIndex = matchSearchGemColorsOnBoard.At(argChunk.root);
        argChunk.cells.ForEach([&](int argIndex) { chunk.gemPositions.push_back(CellAt(argIndex)); });
    });
    return chunks;
}

std::vector<LumMatchGroup> FindAllMatches(const LumLevelState& argLevelState, bool argIsInitialStateSetup) {
    std::vector<LumMatchGroup> groups;
    AppendAllMatches(groups, argLevelState, ColorsThatMayMatch(argLevelState, argIsInitialStateSetup));
    return groups;
}

std::vector<LumMatchGroup> FindAllBasicMatches(const LumLevelState& argLevelState, bool argIsInitialStateSetup) {
    std::vector<CellGroup> fits;
    ForEachChunk(ColorsThatMayMatch(argLevelState, argIsInitialStateSetup),
                 [&](const ChunkCells& argChunk) { AppendFits(fits, argChunk, BASIC_MATCH_SHAPES); });
    std::vector<LumMatchGroup> groups;
    for (const CellGroup& fit : fits) {
        groups.push_back(fit.ToMatchGroup(argLevelState));
    }
    return groups;
}

bool HasReadyMatch(const LumLevelState& argLevelState) {
    return ColorTable(argLevelState, false).HasBasicMatch();
}

bool AnyObjectsAtPosPreventSwapping(const LumLevelState& argLevelState, Vector2Int argPos) {
    return !argLevelState.IsPositionPlayable(argPos) ||
           argLevelState.CheckForConditionForEachObjectAt(
               argPos, [](const LumObjectBase& argObject) { return PreventsSwapping(*argObject.definition()); });
}

bool CanMakeMatchFromSwap(LumLevelState& argLevelState, Vector2Int argPosA, Vector2Int argPosB) {
    return AskAfterSwap(argLevelState, argPosA, argPosB, [&] { return HasReadyMatch(argLevelState); });
}

bool HasAnyBasicMatch(LumLevelState& argLevelState) {
    SwapTrials trials(argLevelState);
    return trials.FindAllowedSwap(
        [&](Vector2Int argPosA, Vector2Int argPosB) { return trials.CanMakeMatch(argPosA, argPosB); });
}

bool IsLevelStateDeadlocked(const LumLevelState& argLevelState) {
    const bool canTapSpecial = std::ranges::any_of(argLevelState.levelObjects(), [&](const LumObjectPtr& argObject) {
        return argObject->IsSpecial() && !AnyObjectsAtPosPreventSwapping(argLevelState, argObject->position());
    });
    return !canTapSpecial && !HasAnyBasicMatch(*argLevelState.Clone(true));
}

std::vector<LumPotentialSwap> GetPotentialSwapGroupPairs(LumLevelState& argLevelState,
                                                         bool argIncludeAnySwapsWithSpecials,
                                                         bool argImagineSwapsOfPlainGems) {
    std::vector<LumPotentialSwap> swaps;
    // Room for the swaps of most boards, which a hint search lists every turn.
    swaps.reserve(TYPICAL_NUM_SWAPS);
    SwapTrials trials(argLevelState, !argImagineSwapsOfPlainGems);
    trials.FindAllowedSwap([&](Vector2Int argPosA, Vector2Int argPosB) {
        const LumObjectBase* first = argLevelState.PeekBaseObjectAt(argPosA);
        if (trials.CanMakeMatch(argPosA, argPosB)) {
            swaps.push_back({argPosA, argPosB, trials.FindMatchesAfterSwap(argPosA, argPosB)});
        } else if (argIncludeAnySwapsWithSpecials && first && first->IsSpecial()) {
            swaps.push_back({argPosA, argPosB});
        }
        return false;
    });
    return swaps;
}

std::optional<LumMatchGroup> CreateMatchUnderLockedObject(const LumLevelState& argLevelState, LumMatchType argMatchType,
                                                          const LumGemList& argGems) {
    const auto canMatch = [&](const LumGemPtr& argGem) {
        return argGem && !argGem->detachedFromGrid() && argGem->colorIndex() == argGems.front()->colorIndex();
    };
    const auto isHeld = [&](const LumGemPtr& argGem) { return argLevelState.HasOverlayOrCoverAt(argGem->position()); };
    if (argGems.size() < MIN_GEMS_IN_MATCH || !std::ranges::all_of(argGems, canMatch) ||
        std::ranges::none_of(argGems, isHeld)) {
        return std::nullopt;
    }
    return LumMatchGroup(argMatchType, argGems);
}

}  // namespace LumEngineLogicMatching
}  // namespace Lumara
