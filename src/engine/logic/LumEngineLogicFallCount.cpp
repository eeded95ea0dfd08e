#include "engine/logic/LumEngineCascadeInfo.h"
#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicFallRounds.h"
#include "engine/logic/LumEngineLogicFalling.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"

namespace Lumara::LumEngineLogicFalling {
namespace {

constexpr int WIDTH = LumCellGrid<bool>::WIDTH;
constexpr int HEIGHT = LumCellGrid<bool>::HEIGHT;

/// One bit a row of a column, the top row's lowest.
using Rows = std::array<std::uint32_t, WIDTH>;

/// How many rows are set. A table, as the baseline instruction set has no instruction for it and the library's
/// count is a call.
int CountRows(std::uint32_t argRows) {
    static_assert(HEIGHT <= 16);
    static constexpr std::array<std::uint8_t, 256> BYTE_COUNTS = [] {
        std::array<std::uint8_t, 256> counts{};
        for (std::size_t i = 1; i < counts.size(); ++i) {
            counts[i] = static_cast<std::uint8_t>(counts[i / 2] + (i & 1U));
        }
        return counts;
    }();
    return BYTE_COUNTS[argRows & 0xFFU] + BYTE_COUNTS[argRows >> 8U & 0xFFU];
}

/// The model of a bit board for the rounds of a fall: a plain copy of the board's cells, on which the fall only
/// follows where the pieces go, for a board without wide pieces. A hint search counts thousands of falls a second.
class FallCounter {
public:
    /// What the count keeps of a piece of one cell, as these bits, with the number of a piece that may leave in the
    /// high byte. A cell that holds something the count does not move keeps none.
    using Piece = std::uint16_t;

    FallCounter(const LumEngineCascadeInfo& argCascadeInfo, bool argCountSpecialsAsFreeGems)
        : level(*argCascadeInfo.levelState),
          countSpecials(argCountSpecialsAsFreeGems),
          numColumns(static_cast<unsigned>(level.width())),
          numRows(static_cast<unsigned>(level.height())) {
        for (int x = 0; x < level.width(); ++x) {
            playable[x] = level.GetPlayableRows(x);
            suspended[x] = level.GetSuspendedRows(x);
            spawnY[x] = level.GetSpawnPointY(x);
            dropOffY[x] = level.GetDropOffPointY(x);
        }
        isCountable = std::ranges::all_of(level.levelObjects(),
                                          [this](const LumObjectPtr& argObject) { return Survey(*argObject); });
        for (const LumSpawnInfoPtr& spawn : argCascadeInfo.allSpawnedObjectsInfo) {
            const LumObjectBase& object = *spawn->spawnedObject;
            if (level.PeekBaseObjectAt(object.position()) == &object) {
                held[object.position().x] |= 1U << object.position().y;
            }
        }
    }

    /// False for a board with a piece that the count cannot follow.
    bool CanCount() const { return isCountable; }

    /// None as soon as a piece would leave through the bottom, which the count does not follow.
    std::optional<LumFallCount> Run() {
        if (FallsOnlyStraight(*this)) {
            CloseUpColumns(*this);
            LumFallCount count = Count();
            count.wasClosedUp = true;
            return count;
        }
        for (int x = 0; x < level.width(); ++x) {
            closed[x] = ~playable[x] | suspended[x] | locked[x];
            for (std::uint32_t rows = ~closed[x] & ~taken[x] & ((1U << numRows) - 1); rows != 0; rows &= rows - 1) {
                vacantColumns[std::countr_zero(rows)] |= 1U << x;
            }
            if (numLeaving > 0 && dropOffY[x] >= 0) {
                exitColumns[dropOffY[x] + 1] |= 1U << x;
            }
        }
        for (int i = 0; i < numLeaving; ++i) {
            NoteLeaverAt(leaverCells[i]);
        }
        FallRounds(*this).Run();
        if (hasLeft) {
            return std::nullopt;
        }
        return Count();
    }

    int numEntered() const { return entered; }

    /// What the fall changes of the work left, which depends on where the pieces that may leave stand.
    int GetGoalValuesChange() const {
        int change = 0;
        for (int i = 0; i < numLeaving; ++i) {
            const LumObjectBase& object = *leavers[i];
            if (leaverCells[i] != object.position()) {
                change += level.GetLevelGoalValuesOfObjectAt(object, leaverCells[i]) -
                          level.GetLevelGoalValuesOfObjectAt(object, object.position());
            }
        }
        return change;
    }

    // The board as the rounds of a fall see it.

    int Width() const { return level.width(); }
    int Height() const { return level.height(); }
    int SpawnY(int argColumn) const { return spawnY[argColumn]; }
    int DropOffY(int argColumn) const { return dropOffY[argColumn]; }
    std::uint32_t PlayableRows(int argColumn) const { return playable[argColumn]; }

    /// The count ends once a piece has left, as what it spawns is not followed.
    bool BeginRound(int /*argRound*/) {
        if (hasLeft) {
            return false;
        }
        for (int x = 0; x < level.width(); ++x) {
            if ((changedColumns >> x & 1U) != 0) {
                filled[x] = GetRowsFilledFromAbove(x);
            }
        }
        changedColumns = 0;
        return true;
    }

    bool HasCellsToFill(int argRow) const { return ColumnsToFill(argRow) != 0; }
    /// A row is visited when it has a vacant cell or an exit by the time the sweep reaches it. An exit is passed over
    /// while no piece that may leave stands above it, as nothing else takes it.
    std::uint32_t ColumnsToFill(int argRow) const {
        return (IsOnBoardRow(argRow) ? vacantColumns[argRow] : 0U) | (exitColumns[argRow] & columnsWithLeaverAtBottom);
    }
    void RowSwept(int /*argRow*/) {}

    bool IsVacant(Vector2Int argCell) const {
        return IsOnBoardRow(argCell.y) && (vacantColumns[argCell.y] >> argCell.x & 1U) != 0;
    }
    bool IsFilledFromAbove(Vector2Int argCell) const { return IsSet(filled, argCell); }
    bool IsSuspended(Vector2Int argCell) const { return IsOnBoard(argCell) && IsSet(suspended, argCell); }
    bool IsLocked(Vector2Int argCell) const {
        return IsOnBoard(argCell) && (IsSet(suspended, argCell) || IsSet(locked, argCell));
    }
    bool MayAnythingLeave() const { return numLeaving > 0; }
    std::uint32_t SuspendedRows(int argColumn) const { return suspended[argColumn]; }
    std::uint32_t LockedRows(int argColumn) const { return locked[argColumn]; }
    std::uint32_t VacantRows(int argColumn) const {
        return playable[argColumn] & ~locked[argColumn] & ~taken[argColumn];
    }

    Piece MovablePieceAt(Vector2Int argCell) const {
        return IsOnBoard(argCell) && IsSet(taken, argCell) && !IsLocked(argCell) ? pieces[Index(argCell)] : Piece{0};
    }
    static bool MayFallDiagonally(Piece argPiece) { return (argPiece & KEY) == 0; }
    static bool MayLeave(Piece argPiece) { return LeaverOf(argPiece) != 0; }
    bool IsHeld(Piece /*argPiece*/, Vector2Int argCell) const { return IsSet(held, argCell); }
    static std::optional<Vector2Int> GetLanding(Piece /*argPiece*/, Vector2Int /*argFrom*/, Vector2Int argTo) {
        return argTo;
    }

    bool Enter(Vector2Int argCell) {
        Place(argCell, MOVABLE | FREE);
        ++entered;
        return true;
    }

    void Move(Piece argPiece, Vector2Int argFrom, Vector2Int argTo) {
        Lift(argFrom);
        vacantColumns[argFrom.y] |= IsSet(closed, argFrom) ? 0U : 1U << argFrom.x;
        changedColumns |= 1U << argFrom.x;
        if (const int leaver = LeaverOf(argPiece); leaver != 0) {
            leaverCells[leaver - 1] = argTo;
            columnsWithLeaverAtBottom &= argFrom.y == dropOffY[argFrom.x] ? ~(1U << argFrom.x) : ~0U;
            NoteLeaverAt(argTo);
        }
        if (argTo.y > dropOffY[argTo.x]) {
            hasLeft = true;
            return;
        }
        Place(argTo, argPiece);
    }

    // The cells as the supply of a column sees them, where every piece is of one cell.

    struct PieceOfOneCell {
        static Vector2Int position() { return {0, 0}; }
        static int width() { return 1; }
        static int height() { return 1; }
    };
    class View {
    public:
        View(bool argIsLocked, bool argIsTaken) : isLocked(argIsLocked), isTaken(argIsTaken) {}
        bool IsLocked() const { return isLocked; }
        /// What stands there matters only as something that carries the supply.
        const PieceOfOneCell* Base() const { return isTaken ? &ANY_PIECE : nullptr; }

    private:
        static constexpr PieceOfOneCell ANY_PIECE{};
        bool isLocked;
        bool isTaken;
    };

    bool IsPlayable(Vector2Int argCell) const { return IsOnBoard(argCell) && IsSet(playable, argCell); }
    View LookAt(Vector2Int argCell) const {
        return IsOnBoard(argCell) ? View(IsSet(locked, argCell), IsSet(taken, argCell)) : View(false, false);
    }

    // The board as the close-up of a straight fall sees it.

    bool IsTaken(Vector2Int argCell) const { return IsSet(taken, argCell); }
    bool IsHeldAt(Vector2Int argCell) const { return IsSet(held, argCell); }

    bool CloseUpAtOnce(int argColumn, std::uint32_t argRows) {
        const std::uint32_t standing = taken[argColumn] & argRows;
        if ((held[argColumn] & argRows) != 0 || (standing & ~freeRows[argColumn]) != 0) {
            return false;
        }
        // Every piece above moves and they all count alike, so the rows hold all that the count reads.
        entered += CountRows(argRows & ~standing);
        taken[argColumn] |= argRows;
        moved[argColumn] |= argRows;
        freeRows[argColumn] |= argRows;
        return true;
    }

    void Drop(Vector2Int argFrom, Vector2Int argTo, std::uint32_t /*argRows*/) {
        const Piece piece = pieces[Index(argFrom)];
        Lift(argFrom);
        Place(argTo, piece);
    }

    void EnterAbove(int argColumn, std::uint32_t /*argRows*/, std::uint32_t argCellsToFill) {
        for (std::uint32_t rows = argCellsToFill; rows != 0; rows &= rows - 1) {
            Enter({argColumn, std::countr_zero(rows)});
        }
    }

private:
    /// A piece that a fall may move.
    static constexpr Piece MOVABLE = 1U << 0U;
    /// A gem, or a special when those count as gems.
    static constexpr Piece FREE = 1U << 1U;
    static constexpr Piece KEY = 1U << 2U;
    static constexpr int LEAVER_SHIFT = 8;
    static constexpr int MAX_LEAVERS = 64;

    static int Index(Vector2Int argCell) { return argCell.y * WIDTH + argCell.x; }
    static bool IsSet(const Rows& argRows, Vector2Int argCell) { return (argRows[argCell.x] >> argCell.y & 1U) != 0; }
    static int LeaverOf(Piece argPiece) { return argPiece >> LEAVER_SHIFT; }

    /// False for a piece that the count cannot follow: a Base piece of more than one cell that may move, a piece in
    /// flight, one that may leave through the bottom but is not on the Base layer, or one too many of those.
    bool Survey(const LumObjectBase& argObject) {
        // Every count surveys every piece, and nearly all are loose pieces of one cell, which are noted at once. What
        // they are is read before the writes, which the compiler must otherwise assume may change it.
        const LumObjectDefinition& definition = *argObject.definition();
        const LumObjectCategory category = definition.category;
        const bool isKey = definition.isKey();
        const Vector2Int cell = argObject.position();
        const bool isLoose = definition.layer == LumLevelLayer::Base && definition.size == LumObjectSize::_1x1 &&
                             !definition.locked && !definition.dropOffBottom;
        if (isLoose && !argObject.detachedFromGrid() && !argObject.isFalling()) {
            if (IsOnBoard(cell)) {
                const bool isFree =
                    category == LumObjectCategory::Gem || (countSpecials && category == LumObjectCategory::Special);
                const std::uint32_t row = 1U << cell.y;
                taken[cell.x] |= row;
                freeRows[cell.x] |= isFree ? row : 0U;
                pieces[Index(cell)] = static_cast<Piece>(MOVABLE | (isFree ? FREE : 0U) | (isKey ? KEY : 0U));
            }
            return true;
        }
        return SurveyOther(argObject);
    }

    /// Survey for a piece that is not a loose one of one cell.
    bool SurveyOther(const LumObjectBase& argObject) {
        const LumObjectDefinition& definition = *argObject.definition();
        const bool isBase = definition.layer == LumLevelLayer::Base;
        const bool isSingle = definition.size == LumObjectSize::_1x1;
        if (argObject.detachedFromGrid() || argObject.isFalling() || (isBase && !isSingle && !definition.locked) ||
            (definition.dropOffBottom && (!isBase || !isSingle || numLeaving == MAX_LEAVERS))) {
            return false;
        }
        if (isBase && !isSingle) {
            // Locked, it never moves, and each of its cells stops the supply as a locked piece of one cell would.
            for (const Vector2Int cell : LumLevelState::GetObjectPositions(argObject)) {
                if (IsOnBoard(cell)) {
                    taken[cell.x] |= 1U << cell.y;
                    locked[cell.x] |= 1U << cell.y;
                }
            }
            return true;
        }
        if (isBase) {
            const Vector2Int cell = argObject.position();
            if (IsOnBoard(cell)) {
                const bool isFree = definition.category == LumObjectCategory::Gem ||
                                    (countSpecials && definition.category == LumObjectCategory::Special);
                taken[cell.x] |= 1U << cell.y;
                locked[cell.x] |= definition.locked ? 1U << cell.y : 0U;
                freeRows[cell.x] |= isFree ? 1U << cell.y : 0U;
                Piece piece = MOVABLE;
                piece |= isFree ? FREE : 0U;
                piece |= definition.isKey() ? KEY : 0U;
                if (definition.dropOffBottom) {
                    leavers[numLeaving] = &argObject;
                    leaverCells[numLeaving] = cell;
                    piece |= static_cast<Piece>(++numLeaving << LEAVER_SHIFT);
                }
                pieces[Index(cell)] = piece;
            }
            return true;
        }
        const bool covers = definition.layer == LumLevelLayer::Overlay || definition.layer == LumLevelLayer::Cover;
        if (!covers && !definition.locked) {
            return true;
        }
        for (const Vector2Int cell : LumLevelState::GetObjectPositions(argObject)) {
            if (IsOnBoard(cell)) {
                locked[cell.x] |= definition.locked ? 1U << cell.y : 0U;
                covered[cell.x] |= covers ? 1U << cell.y : 0U;
            }
        }
        return true;
    }

    bool IsOnBoard(Vector2Int argCell) const {
        return static_cast<unsigned>(argCell.x) < numColumns && static_cast<unsigned>(argCell.y) < numRows;
    }
    bool IsOnBoardRow(int argRow) const { return static_cast<unsigned>(argRow) < numRows; }
    void NoteLeaverAt(Vector2Int argCell) {
        columnsWithLeaverAtBottom |= IsOnBoard(argCell) && argCell.y == dropOffY[argCell.x] ? 1U << argCell.x : 0U;
    }

    /// A cell is filled from above when the spawn point or a piece lies above it with no lock between.
    std::uint32_t GetRowsFilledFromAbove(int argColumn) const {
        if ((playable[argColumn] & locked[argColumn]) == 0) {
            // Without a lock, every playable cell is filled from the spawn point at the top.
            return playable[argColumn];
        }
        return TraceRowsFilledFromAbove(*this, argColumn, level.height());
    }

    void Lift(Vector2Int argCell) {
        const std::uint32_t others = ~(1U << argCell.y);
        taken[argCell.x] &= others;
        moved[argCell.x] &= others;
        freeRows[argCell.x] &= others;
    }

    void Place(Vector2Int argCell, Piece argPiece) {
        const std::uint32_t row = 1U << argCell.y;
        pieces[Index(argCell)] = argPiece;
        taken[argCell.x] |= row;
        moved[argCell.x] |= row;
        freeRows[argCell.x] |= (argPiece & FREE) != 0 ? row : 0U;
        vacantColumns[argCell.y] &= ~(1U << argCell.x);
        changedColumns |= 1U << argCell.x;
    }

    LumFallCount Count() const {
        LumFallCount count;
        for (int x = 0; x < level.width(); ++x) {
            count.numFalls += CountRows(moved[x]);
            count.numFreeGems += CountRows(freeRows[x] & ~covered[x]);
        }
        return count;
    }

    const LumLevelState& level;
    bool countSpecials;
    std::uint32_t numColumns;
    std::uint32_t numRows;
    Rows playable{};
    Rows suspended{};
    Rows locked{};
    Rows covered{};
    /// The cells that no fall fills: those that are not playable, suspended or locked.
    Rows closed{};
    /// The cells that hold a Base piece.
    Rows taken{};
    /// The cells that hold a piece spawned in this step, which holds it in place.
    Rows held{};
    /// The cells that hold a piece that moved or entered.
    Rows moved{};
    /// The cells that hold a piece that counts as a free gem where nothing covers it.
    Rows freeRows{};
    /// One bit a column, for each row: the cells that a fall may fill and that hold nothing.
    std::array<std::uint32_t, HEIGHT> vacantColumns{};
    /// One bit a column, for each row down to the one below the board: the exits of a board where a piece may leave.
    std::array<std::uint32_t, HEIGHT + 1> exitColumns{};
    /// One bit a column whose lowest playable cell holds a piece that may leave.
    std::uint32_t columnsWithLeaverAtBottom = 0;
    /// Brought up to date at the start of each round, for the columns that changed in the round before.
    Rows filled{};
    std::uint32_t changedColumns = ~0U;
    std::array<int, WIDTH> spawnY{};
    std::array<int, WIDTH> dropOffY{};
    /// None for a cell without a piece of one cell that a fall may move.
    std::array<Piece, WIDTH * HEIGHT> pieces{};
    /// The pieces that may leave, and where the fall has taken them so far. Only the first numLeaving are set: a
    /// count is made for every trial, and clearing all of them would cost more than most counts.
    std::array<const LumObjectBase*, MAX_LEAVERS> leavers;
    std::array<Vector2Int, MAX_LEAVERS> leaverCells;
    int numLeaving = 0;
    int entered = 0;
    /// A piece left through the bottom, which the count does not follow.
    bool hasLeft = false;
    bool isCountable = true;
};

}  // namespace

bool DealsOnlyLevelGems(const LumLevelState& argLevelState) {
    if (argLevelState.enforceEndGameSpawnPattern || argLevelState.gemColorDistribution <= 0) {
        return false;
    }
    const auto dealsGems = [](const LumLevelHopperColumn& argColumn) {
        return argColumn.spawnLevelDefaultGems && argColumn.entries().empty();
    };
    if (argLevelState.hopper && !std::ranges::all_of(argLevelState.hopper->columns, dealsGems)) {
        return false;
    }
    const LumObjectDefinitionLibrary& library = LumObjectDefinitionLibrary::Current();
    for (int color = 0; color < argLevelState.GetNumGemColors(); ++color) {
        if (!library.FindGemDefinitionForColorIndex(color)) {
            return false;
        }
    }
    return true;
}

std::optional<LumFallCount> CountFall(const LumEngineCascadeInfo& argCascadeInfo, bool argCountSpecialsAsFreeGems) {
    FallCounter counter(argCascadeInfo, argCountSpecialsAsFreeGems);
    if (!counter.CanCount()) {
        return std::nullopt;
    }
    std::optional<LumFallCount> count = counter.Run();
    if (!count) {
        return std::nullopt;
    }
    count->goalValuesChange = counter.GetGoalValuesChange();
    count->numEntered = counter.numEntered();
    LumLevelHopper::SkipDrawsOfEnteringGems(counter.numEntered());
    return count;
}

}  // namespace Lumara::LumEngineLogicFalling
