#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/Vector2IntExtensions.h"
#include "engine/logic/LumEngineLogicFalling.h"

/// The rules of a fall, written once for every kind of board that falls: the live board, which moves its pieces and
/// records their paths, and the bit board of a count, which only follows where they go.
namespace Lumara::LumEngineLogicFalling {

/// Walks down one column, knowing whether anything above can still come down it: the spawn point and every piece carry
/// the supply down, a lock stops it, and a gap lets it through unless a piece two cells tall carries it. A piece two
/// cells wide carries it only where both of its columns are open. The cells answer `PlayableRows(x)`, `SpawnY(x)`,
/// `IsPlayable(cell)` and `LookAt(cell)`: a view of the cell with `IsLocked()` and `Base()`, its Base piece or null.
template <class Cells>
class ColumnSupply {
public:
    ColumnSupply(const Cells& argCells, int argColumn)
        : cells(argCells), playableRows(argCells.PlayableRows(argColumn)), spawnPointY(argCells.SpawnY(argColumn)) {}

    /// Call it for every cell from the top down.
    bool IsFilledFromAbove(Vector2Int argCell) {
        // Every board asks this of every cell in each round of a fall, so the cell is looked at once.
        const auto here = cells.LookAt(argCell);
        const bool isOpen = isCarrierWide ? AdmitsWideCarrier(argCell) : Admits(argCell, here);
        if (!isOpen) {
            return false;
        }
        if (argCell.y == spawnPointY) {
            SetCarrier(nullptr);
            hasSupply = true;
        }
        const bool isFilled = hasSupply;
        if (const Carrier object = here.Base()) {
            SetCarrier(object);
            hasSupply = true;
        }
        return isFilled;
    }

private:
    using Carrier = decltype(std::declval<const Cells&>().LookAt(Vector2Int{}).Base());

    void SetCarrier(Carrier argObject) {
        carrier = argObject;
        isCarrierWide = argObject && argObject->width() > 1;
    }

    template <class View>
    bool Admits(Vector2Int argCell, const View& argHere) {
        if ((playableRows >> argCell.y & 1U) == 0) {
            // A tall object cannot cross a gap.
            hasSupply = hasSupply && (!carrier || carrier->height() < 2);
            return false;
        }
        if (argHere.IsLocked()) {
            hasSupply = false;
            return false;
        }
        return true;
    }

    bool AdmitsWideCarrier(Vector2Int argCell) {
        const Vector2Int left = argCell.x == carrier->position().x ? argCell : GetLeft(argCell);
        const Vector2Int right = GetRight(left);
        const bool isLeftPlayable = cells.IsPlayable(left);
        const bool isRightPlayable = cells.IsPlayable(right);
        if (!isLeftPlayable || !isRightPlayable) {
            hasSupply = hasSupply && carrier->height() != 2 && isLeftPlayable == isRightPlayable;
            return false;
        }
        if (cells.LookAt(left).IsLocked() || cells.LookAt(right).IsLocked()) {
            hasSupply = false;
            return false;
        }
        const bool isBlockedHere = HoldsOtherThanCarrier(argCell);
        const bool isBlockedBeside = HoldsOtherThanCarrier(argCell == left ? right : left);
        hasSupply = hasSupply && !isBlockedHere && !isBlockedBeside;
        return isBlockedHere || !isBlockedBeside;
    }

    bool HoldsOtherThanCarrier(Vector2Int argCell) const {
        const Carrier object = cells.LookAt(argCell).Base();
        return object && object != carrier;
    }

    const Cells& cells;
    std::uint32_t playableRows;
    int spawnPointY;
    bool hasSupply = false;
    /// The last Base piece met.
    Carrier carrier = nullptr;
    bool isCarrierWide = false;
};

/// One bit a cell of the column that a straight fall will fill, the top row's lowest.
template <class Cells>
std::uint32_t TraceRowsFilledFromAbove(const Cells& argCells, int argColumn, int argHeight) {
    ColumnSupply supply(argCells, argColumn);
    std::uint32_t rows = 0;
    for (int y = 0; y < argHeight; ++y) {
        rows |= supply.IsFilledFromAbove({argColumn, y}) ? 1U << y : 0U;
    }
    return rows;
}

/// Plays the rounds of a fall on a board model. Each round sweeps the rows from the bottom up; in each row the cells
/// are filled straight from above first, from the left, and then diagonally, from the top left before the top right,
/// the cells that a straight fall will not reach. A cell at a column's spawn point is filled by a piece entering; a
/// cell below the bottom of a column is an exit, through which a piece that may leave falls off the board.
///
/// A model names a piece by a `Piece`, false for none, and answers for its cells:
/// - `Height()`, `SpawnY(x)`, `DropOffY(x)`, `PlayableRows(x)`: the shape of the board, one bit a row.
/// - `BeginRound(round)`: brings the cells that a straight fall reaches up to date; false ends the fall.
/// - `HasCellsToFill(row)`, `ColumnsToFill(row)`: whether a row holds a vacant cell or an exit, and the columns to
///   visit in it, one bit each; `RowSwept(row)` follows each row visited.
/// - `IsVacant(cell)`, `IsFilledFromAbove(cell)`, `IsSuspended(cell)`, `IsLocked(cell)`, `MayAnythingLeave()`.
/// - `MovablePieceAt(cell)`: none for an empty cell or one that is locked or suspended.
/// - `MayFallDiagonally(piece)`, `MayLeave(piece)`, `IsHeld(piece, cell)`: a piece spawned in the step stays put.
/// - `GetLanding(piece, from, to)`: where the piece's root comes to, none when its other cells cannot follow.
/// - `Enter(cell)`: a new piece at a spawn point, false when none could be placed; `Move(piece, from, root)`.
template <class Model>
class FallRounds {
public:
    explicit FallRounds(Model& argModel) : model(argModel) {}

    void Run() {
        checkForAnotherFallingCycle = true;
        for (int round = 0; checkForAnotherFallingCycle && round < MAX_FALLING_TIME_STEPS; ++round) {
            if (!model.BeginRound(round)) {
                return;
            }
            checkForAnotherFallingCycle = false;
            // The sweep starts one row below the board, where pieces leave through the bottom.
            for (int row = model.Height(); row >= 0; --row) {
                if (model.HasCellsToFill(row)) {
                    if (PerformFallStepForRow(row, false)) {
                        PerformFallStepForRow(row, true);
                    }
                    model.RowSwept(row);
                }
            }
        }
    }

private:
    using Piece = typename Model::Piece;

    /// One pass over the row: straight falls and entries, or diagonal falls into the cells that a straight fall does
    /// not reach. Filling one cell of a row changes no other cell of it, so a pass may walk the cells it starts with.
    /// The straight pass answers whether the row has such a cell, without which the diagonal pass has nothing to do.
    bool PerformFallStepForRow(int argRow, bool argCheckForDiagonalFalling) {
        bool hasUnreachedCell = false;
        for (std::uint32_t columns = model.ColumnsToFill(argRow); columns != 0; columns &= columns - 1) {
            const Vector2Int cell{std::countr_zero(columns), argRow};
            if (argCheckForDiagonalFalling) {
                if (model.IsVacant(cell) && !model.IsFilledFromAbove(cell) && cell.y > model.SpawnY(cell.x)) {
                    FillDiagonally(cell);
                }
            } else if (model.IsVacant(cell)) {
                FillFromAbove(cell);
                hasUnreachedCell |= !model.IsFilledFromAbove(cell);
            } else if (IsExit(cell)) {
                FillFromAbove(cell);
            }
        }
        return hasUnreachedCell;
    }

    /// The one cell of a column that can be an exit lies just below its lowest playable cell.
    bool IsExit(Vector2Int argCell) const {
        const int bottom = model.DropOffY(argCell.x);
        return model.MayAnythingLeave() && bottom >= 0 && argCell.y == bottom + 1 && !model.IsLocked(argCell);
    }

    void FillFromAbove(Vector2Int argCell) {
        if (argCell.y == model.SpawnY(argCell.x)) {
            checkForAnotherFallingCycle |= model.Enter(argCell);
            return;
        }
        // The nearest playable cell above, which there is below the spawn point.
        const std::uint32_t above = model.PlayableRows(argCell.x) & ((1U << argCell.y) - 1);
        TryToDropFallingObject({argCell.x, static_cast<int>(std::bit_width(above)) - 1}, argCell);
    }

    void FillDiagonally(Vector2Int argCell) {
        if (model.IsSuspended(GetTop(argCell))) {
            return;
        }
        for (const Vector2Int& side : {GetLeft(argCell), GetRight(argCell)}) {
            if (!model.IsSuspended(side) && TryToDropFallingObject(GetTop(side), argCell)) {
                return;
            }
        }
    }

    bool TryToDropFallingObject(Vector2Int argFrom, Vector2Int argTo) {
        const Piece piece = model.MovablePieceAt(argFrom);
        if (!piece) {
            return false;
        }
        // Keys fall only straight, and only a piece that may leave falls to a row below the bottom of the column it
        // comes from.
        if ((argFrom.x != argTo.x && !model.MayFallDiagonally(piece)) ||
            (argTo.y > model.DropOffY(argFrom.x) && !model.MayLeave(piece))) {
            return false;
        }
        const std::optional<Vector2Int> root = model.GetLanding(piece, argFrom, argTo);
        if (!root || model.IsHeld(piece, argFrom)) {
            return false;
        }
        model.Move(piece, argFrom, *root);
        checkForAnotherFallingCycle = true;
        return true;
    }

    Model& model;
    /// Set by whatever moves or enters in a round: another round is due.
    bool checkForAnotherFallingCycle = false;
};

/// The playable cells of a column from its spawn point, its top playable cell, down to its first lock.
inline std::uint32_t GetRowsFedFromSpawnPoint(std::uint32_t argPlayableRows, std::uint32_t argLockedRows) {
    const std::uint32_t locks = argPlayableRows & argLockedRows;
    return locks == 0 ? argPlayableRows : argPlayableRows & ((1U << std::countr_zero(locks)) - 1);
}

/// Whether the rounds take every piece only straight down. When nothing is suspended, nothing may leave and every
/// vacant cell lies below a spawn point with no lock between, no cell is ever left unreached by a straight fall, so no
/// piece falls diagonally and no column's fall depends on its neighbours'. Most boards of a hint search are of this
/// kind. The model answers `Width()`, `PlayableRows(x)`, `SuspendedRows(x)`, `LockedRows(x)`, `VacantRows(x)` and
/// `MayAnythingLeave()`; it is for the model to know that no piece that moves or enters is larger than a cell.
template <class Model>
bool FallsOnlyStraight(const Model& argModel) {
    for (int x = 0; x < argModel.Width(); ++x) {
        if (argModel.SuspendedRows(x) != 0 ||
            (argModel.VacantRows(x) & ~GetRowsFedFromSpawnPoint(argModel.PlayableRows(x), argModel.LockedRows(x))) !=
                0) {
            return false;
        }
    }
    return !argModel.MayAnythingLeave();
}

/// Where the rounds of a fall that FallsOnlyStraight take the pieces, without playing them. In each round, every piece
/// with a vacant cell below it in its stretch moves down one playable cell, and one piece enters at the top of the
/// column for as long as it has a vacant cell. So in each stretch of a column that a held piece ends, the pieces close
/// up to its bottom, and the top stretch is filled by pieces entering, the first to enter lowest.
///
/// The model answers `IsTaken(cell)` and `IsHeldAt(cell)`, and hears, for each column with a vacant cell, of the
/// playable cells from its spawn point down to its lowest vacant cell: first `CloseUpAtOnce(x, rows)`, true when it
/// has closed up the whole column itself; else `Drop(from, to, rows)` for each piece that moves, the lowest first, and
/// `EnterAbove(x, rows, cellsToFill)`.
template <class Model>
void CloseUpColumns(Model& argModel) {
    for (int x = 0; x < argModel.Width(); ++x) {
        std::uint32_t rows = GetRowsFedFromSpawnPoint(argModel.PlayableRows(x), argModel.LockedRows(x));
        const std::uint32_t vacant = rows & argModel.VacantRows(x);
        if (vacant == 0) {
            continue;
        }
        // Nothing below the lowest vacant cell moves.
        rows &= (2U << (std::bit_width(vacant) - 1)) - 1;
        if (argModel.CloseUpAtOnce(x, rows)) {
            continue;
        }
        // The cells of the stretch still to fill, the lowest first.
        std::uint32_t toFill = rows;
        for (std::uint32_t left = rows; left != 0; left &= ~(1U << (std::bit_width(left) - 1))) {
            const Vector2Int cell{x, static_cast<int>(std::bit_width(left)) - 1};
            if (!argModel.IsTaken(cell)) {
                continue;
            }
            if (argModel.IsHeldAt(cell)) {
                // The cells between it and the pieces below stay vacant.
                toFill = left & ((1U << cell.y) - 1);
                continue;
            }
            const Vector2Int to{x, static_cast<int>(std::bit_width(toFill)) - 1};
            toFill &= ~(1U << to.y);
            if (to != cell) {
                argModel.Drop(cell, to, rows);
            }
        }
        argModel.EnterAbove(x, rows, toFill);
    }
}

}  // namespace Lumara::LumEngineLogicFalling
