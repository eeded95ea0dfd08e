#include "engine/logic/LumEngineLogicMatching.h"

#include "core/collections/ListExtensions.h"
#include "engine/logic/LumEngineCascadeInfo.h"

namespace Lumara {
namespace {

using enum LumMatchType;

/// Offsets from the shape's first cell in reading order.
struct Shape {
    LumMatchType type;
    std::vector<Vector2Int> offsets;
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

/// The colours of the gems that can match, inside a margin that lets searches look past the board's edge.
class ColorTable {
public:
    static constexpr int NO_COLOR = -1;

    ColorTable(const LumLevelState& argLevelState, bool argIncludeCoveredGems) {
        colors.fill(NO_COLOR);
        for (int y = 0; y < argLevelState.height(); ++y) {
            for (int x = 0; x < argLevelState.width(); ++x) {
                const LumLevelStateObjectPositionCache& cell = argLevelState.GetCell({x, y});
                const LumObjectGem* gem = cell.gemObject();
                if (gem && !gem->detachedFromGrid && (argIncludeCoveredGems || !cell.isCovered())) {
                    colors[IndexOf({x, y})] = static_cast<std::int8_t>(gem->colorIndex());
                }
            }
        }
    }

    int operator[](Vector2Int argCell) const { return colors[IndexOf(argCell)]; }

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

    /// Leaves only the colours that match somewhere, which spares most of the search for chunks.
    void DropColorsWithoutMatch() {
        std::array<bool, SCANNED> startsMatch;
        for (int i = 0; i < SCANNED; ++i) {
            startsMatch[i] = StartsBasicMatch(STRIDE + i);
        }
        std::array<std::int8_t, 256> kept;
        kept.fill(NO_COLOR);
        for (int i = 0; i < SCANNED; ++i) {
            if (startsMatch[i]) {
                kept[static_cast<std::uint8_t>(colors[STRIDE + i])] = colors[STRIDE + i];
            }
        }
        for (std::int8_t& color : colors) {
            color = kept[static_cast<std::uint8_t>(color)];
        }
    }

private:
    static constexpr int STRIDE = LumEngineConstants::DEFAULT_LEVEL_WIDTH + 1;
    /// Every cell of the board, rounded up to whole vector registers.
    static constexpr int SCANNED = (STRIDE * LumEngineConstants::DEFAULT_LEVEL_HEIGHT + 15) / 16 * 16;

    static int IndexOf(Vector2Int argCell) { return (argCell.y + 1) * STRIDE + argCell.x + 1; }

    /// How far before a cell the matches that include it may start.
    static constexpr int NUM_STARTS_NEAR = 6;
    static constexpr std::array<int, NUM_STARTS_NEAR> STARTS_NEAR{0, 1, 2, STRIDE, 2 * STRIDE, STRIDE + 1};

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

void Flood(LumMatchChunk& argChunk, const ColorTable& argColors, Vector2Int argCell) {
    if (argColors[argCell] != argChunk.chunkColorIndex || ListExtensions::Contains(argChunk.gemPositions, argCell)) {
        return;
    }
    argChunk.gemPositions.push_back(argCell);
    Flood(argChunk, argColors, GetRight(argCell));
    Flood(argChunk, argColors, GetBottom(argCell));
    if (argCell.y > argChunk.rootPos.y) {
        Flood(argChunk, argColors, GetLeft(argCell));
        Flood(argChunk, argColors, GetTop(argCell));
    }
}

std::vector<LumMatchChunk> FindChunks(const LumLevelState& argLevelState, const ColorTable& argColors) {
    std::vector<LumMatchChunk> chunks;
    LumCellGrid<bool> isAssigned;
    LumMatchChunk chunk;
    for (const Vector2Int root : argLevelState.CellsByRows()) {
        if (argColors[root] == ColorTable::NO_COLOR || isAssigned[root]) {
            continue;
        }
        chunk.rootPos = root;
        chunk.chunkColorIndex = argColors[root];
        chunk.gemPositions.clear();
        Flood(chunk, argColors, root);
        for (const Vector2Int& cell : chunk.gemPositions) {
            isAssigned[cell] = true;
        }
        if (chunk.gemPositions.size() >= MIN_GEMS_IN_MATCH) {
            std::ranges::sort(chunk.gemPositions, {},
                              [](Vector2Int argCell) { return std::pair(argCell.y, argCell.x); });
            chunks.push_back(chunk);
        }
    }
    return chunks;
}

std::vector<LumMatchChunk> FindChunksThatMayMatch(const LumLevelState& argLevelState, bool argIncludeCoveredGems) {
    ColorTable colors(argLevelState, argIncludeCoveredGems);
    colors.DropColorsWithoutMatch();
    return FindChunks(argLevelState, colors);
}

void AppendAll(std::vector<LumMatchGroup>& argGroups, std::vector<LumMatchGroup> argMore) {
    std::ranges::move(argMore, std::back_inserter(argGroups));
}

void AppendFits(std::vector<LumMatchGroup>& argGroups, const LumMatchChunk& argChunk,
                const LumLevelState& argLevelState, std::span<const Shape> argShapes) {
    for (const Shape& shape : argShapes) {
        AppendAll(argGroups, argChunk.CreateMatchGroupsFromChunk(argLevelState, shape.type, shape.offsets));
    }
}

/// Visits each swap that the player may make, until the visitor answers true.
template <class Visit>
bool FindAllowedSwap(const LumLevelState& argLevelState, Visit argVisit) {
    using LumEngineLogicMatching::AnyObjectsAtPosPreventSwapping;
    for (const Vector2Int cell : argLevelState.CellsByRows()) {
        if (AnyObjectsAtPosPreventSwapping(argLevelState, cell)) {
            continue;
        }
        for (const Vector2Int& other : {GetRight(cell), GetBottom(cell)}) {
            const bool movesSomething = argLevelState.PeekBaseObjectAt(cell) || argLevelState.PeekBaseObjectAt(other);
            if (movesSomething && !AnyObjectsAtPosPreventSwapping(argLevelState, other) && argVisit(cell, other)) {
                return true;
            }
        }
    }
    return false;
}

template <class Question>
auto AskAfterSwap(LumLevelState& argLevelState, Vector2Int argPosA, Vector2Int argPosB, Question argQuestion) {
    argLevelState.SwapObjectsAt(argPosA, argPosB);
    auto answer = argQuestion();
    argLevelState.SwapObjectsAt(argPosA, argPosB);
    return answer;
}

/// Tries the swaps of one board for matches, keeping the board's colours between trials so that each trial looks
/// only around its two cells. A trial still swaps the pieces there and back, as CanMakeMatchFromSwap does.
class SwapTrials {
public:
    /// Without real swaps, a trial of two plain cells only imagines the swap.
    explicit SwapTrials(LumLevelState& argLevelState, bool argSwapsForReal = true)
        : level(argLevelState),
          colors(argLevelState, false),
          numMatchStarts(colors.CountBasicMatchStarts()),
          swapsForReal(argSwapsForReal) {}

    bool CanMakeMatch(Vector2Int argPosA, Vector2Int argPosB) {
        if (std::exchange(isStale, false)) {
            colors = ColorTable(level, false);
            numMatchStarts = colors.CountBasicMatchStarts();
        }
        const LumLevelStateObjectPositionCache& cellA = level.GetCell(argPosA);
        const LumLevelStateObjectPositionCache& cellB = level.GetCell(argPosB);
        if (!IsPlain(cellA) || !IsPlain(cellB)) {
            // Swapping such cells there and back, here or by the caller, may leave their colours changed.
            isStale = true;
            return LumEngineLogicMatching::CanMakeMatchFromSwap(level, argPosA, argPosB);
        }
        const int colorAtA = ColorArriving(cellB, cellA);
        const int colorAtB = ColorArriving(cellA, cellB);
        const auto hasMatch = [&] {
            return colors.HasBasicMatchWith(argPosA, colorAtA, argPosB, colorAtB, numMatchStarts);
        };
        return swapsForReal ? AskAfterSwap(level, argPosA, argPosB, hasMatch) : hasMatch();
    }

private:
    /// A cell whose gem, if any, is its Base object, which covers only it: a swap moves its colour whole.
    static bool IsPlain(const LumLevelStateObjectPositionCache& argCell) {
        const LumObjectBase* base = argCell.OnLayer(LumLevelLayer::Base);
        const LumObjectBase* gem = argCell.gemObject();
        return (!base || base->size() == LumObjectSize::_1x1) && gem == (base && base->IsGem() ? base : nullptr);
    }

    /// The colour that the cell's table entry takes when the other cell's piece arrives.
    static int ColorArriving(const LumLevelStateObjectPositionCache& argFrom,
                             const LumLevelStateObjectPositionCache& argTo) {
        const LumObjectGem* gem = argFrom.gemObject();
        return gem && !gem->detachedFromGrid && !argTo.isCovered() ? gem->colorIndex() : ColorTable::NO_COLOR;
    }

    LumLevelState& level;
    ColorTable colors;
    int numMatchStarts;
    bool swapsForReal;
    bool isStale = false;
};

}  // namespace

std::vector<LumMatchGroup> LumMatchChunk::CreateMatchGroupsFromChunk(const LumLevelState& argLevelState,
                                                                     LumMatchType argMatchType,
                                                                     std::span<const Vector2Int> argOffsets) const {
    std::vector<LumMatchGroup> fits;
    for (std::size_t i = 0; i + argOffsets.size() <= gemPositions.size(); ++i) {
        const Vector2Int anchor = gemPositions[i];
        if (std::ranges::all_of(argOffsets, [&](Vector2Int argOffset) {
                return ListExtensions::Contains(gemPositions, anchor + argOffset);
            })) {
            LumGemList gems;
            gems.reserve(argOffsets.size());
            for (const Vector2Int& offset : argOffsets) {
                gems.push_back(argLevelState.GetGemAt(anchor + offset));
            }
            fits.emplace_back(argMatchType, std::move(gems));
        }
    }
    return fits;
}

std::vector<LumMatchGroup> LumMatchChunk::CreateBestMatchGroupsFromChunk(const LumLevelState& argLevelState) const {
    std::vector<LumMatchGroup> candidates;
    AppendFits(candidates, *this, argLevelState, BASIC_MATCH_SHAPES);
    if (candidates.empty()) {
        return {};  // Every larger shape contains a basic one.
    }
    AppendFits(candidates, *this, argLevelState, MERGED_MATCH_SHAPES);

    // A merged group takes the slot of the last candidate that it absorbed, and is examined again when its turn comes.
    // That decides the order of a group's gems, and with it where damage and specials land.
    std::vector<LumMatchGroup> finished;
    for (auto current = candidates.begin(); current != candidates.end(); ++current) {
        if (current->gemsInMatch.empty()) {
            continue;
        }
        LumMatchGroup merged = *current;
        LumMatchGroup* lastAbsorbed = nullptr;
        for (LumMatchGroup& other : std::ranges::subrange(current + 1, candidates.end())) {
            if (current->IntersectsWith(other)) {
                merged.MergeGroup(other);
                merged.matchType = std::max(merged.matchType, other.matchType);
                other.gemsInMatch.clear();
                lastAbsorbed = &other;
            }
        }
        (lastAbsorbed ? *lastAbsorbed : finished.emplace_back()) = std::move(merged);
    }
    return finished;
}

namespace LumEngineLogicMatching {

void ApplyIdentifyMatchesCascadeStep(LumEngineCascadeInfo& argCascadeInfo) {
    AppendAll(argCascadeInfo.allMatchGroups, FindAllMatches(*argCascadeInfo.levelState));
}

std::vector<LumMatchChunk> GetAllMatchChunks(const LumLevelState& argLevelState, bool argIncludeCoveredGems) {
    return FindChunks(argLevelState, ColorTable(argLevelState, argIncludeCoveredGems));
}

std::vector<LumMatchGroup> FindAllMatches(const LumLevelState& argLevelState, bool argIsInitialStateSetup) {
    std::vector<LumMatchGroup> groups;
    for (const LumMatchChunk& chunk : FindChunksThatMayMatch(argLevelState, argIsInitialStateSetup)) {
        AppendAll(groups, chunk.CreateBestMatchGroupsFromChunk(argLevelState));
    }
    return groups;
}

std::vector<LumMatchGroup> FindAllBasicMatches(const LumLevelState& argLevelState, bool argIsInitialStateSetup) {
    std::vector<LumMatchGroup> groups;
    for (const LumMatchChunk& chunk : FindChunksThatMayMatch(argLevelState, argIsInitialStateSetup)) {
        AppendFits(groups, chunk, argLevelState, BASIC_MATCH_SHAPES);
    }
    return groups;
}

bool HasReadyMatch(const LumLevelState& argLevelState) {
    return ColorTable(argLevelState, false).HasBasicMatch();
}

bool AnyObjectsAtPosPreventSwapping(const LumLevelState& argLevelState, Vector2Int argPos) {
    const auto preventsSwapping = [](const LumObjectBase& argObject) {
        const LumObjectDefinition& definition = *argObject.definition;
        return definition.locked || (definition.layer >= LumLevelLayer::Base && !definition.swap);
    };
    return !argLevelState.IsPositionPlayable(argPos) ||
           argLevelState.GetCell(argPos).CheckForCondition(preventsSwapping);
}

bool CanMakeMatchFromSwap(LumLevelState& argLevelState, Vector2Int argPosA, Vector2Int argPosB) {
    return AskAfterSwap(argLevelState, argPosA, argPosB, [&] { return HasReadyMatch(argLevelState); });
}

bool HasAnyBasicMatch(LumLevelState& argLevelState) {
    SwapTrials trials(argLevelState);
    return FindAllowedSwap(
        argLevelState, [&](Vector2Int argPosA, Vector2Int argPosB) { return trials.CanMakeMatch(argPosA, argPosB); });
}

bool IsLevelStateDeadlocked(const LumLevelState& argLevelState) {
    const bool canTapSpecial = std::ranges::any_of(argLevelState.levelObjects(), [&](const LumObjectPtr& argObject) {
        return argObject->IsSpecial() && !AnyObjectsAtPosPreventSwapping(argLevelState, argObject->position);
    });
    return !canTapSpecial && !HasAnyBasicMatch(*argLevelState.Clone(true));
}

std::vector<LumPotentialSwap> GetPotentialSwapGroupPairs(LumLevelState& argLevelState,
                                                         bool argIncludeAnySwapsWithSpecials,
                                                         bool argImagineSwapsOfPlainGems) {
    std::vector<LumPotentialSwap> swaps;
    SwapTrials trials(argLevelState, !argImagineSwapsOfPlainGems);
    FindAllowedSwap(argLevelState, [&](Vector2Int argPosA, Vector2Int argPosB) {
        const LumObjectBase* first = argLevelState.PeekBaseObjectAt(argPosA);
        if (trials.CanMakeMatch(argPosA, argPosB)) {
            swaps.push_back({argPosA, argPosB, AskAfterSwap(argLevelState, argPosA, argPosB, [&] {
                                 return FindAllMatches(argLevelState);
                             })});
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
        return argGem && !argGem->detachedFromGrid && argGem->colorIndex() == argGems.front()->colorIndex();
    };
    const auto isHeld = [&](const LumGemPtr& argGem) { return argLevelState.HasOverlayOrCoverAt(argGem->position); };
    if (argGems.size() < MIN_GEMS_IN_MATCH || !std::ranges::all_of(argGems, canMatch) ||
        std::ranges::none_of(argGems, isHeld)) {
        return std::nullopt;
    }
    return LumMatchGroup(argMatchType, argGems);
}

}  // namespace LumEngineLogicMatching
}  // namespace Lumara
