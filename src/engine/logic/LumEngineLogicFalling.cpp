#include "engine/logic/LumEngineLogicFalling.h"

#include <cmath>
#include <stdexcept>

#include "engine/logic/LumEngineLogic.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "engine/logic/LumEngineLogicFallRounds.h"
#include "engine/objects/LumObjectDefinitionLibrary.h"

namespace Lumara::LumEngineLogicFalling {
namespace {

constexpr int TYPICAL_PATH_LENGTH = 6;
/// Enough for most steps after a match, so that the list of falls is seldom moved as it grows.
constexpr std::size_t TYPICAL_NUM_FALLS = 32;

/// The live board's cells, as the supply of a column sees them.
class LiveCells {
public:
    explicit LiveCells(const LumLevelState& argLevelState) : level(argLevelState) {}

    class View {
    public:
        explicit View(const LumLevelStateObjectPositionCache& argObjects) : objects(argObjects) {}
        bool IsLocked() const { return objects.containsLockedObject(); }
        const LumObjectBase* Base() const { return objects.OnLayer(LumLevelLayer::Base); }

    private:
        const LumLevelStateObjectPositionCache& objects;
    };

    std::uint32_t PlayableRows(int argColumn) const { return level.GetPlayableRows(argColumn); }
    int SpawnY(int argColumn) const { return level.GetSpawnPointY(argColumn); }
    bool IsPlayable(Vector2Int argCell) const { return level.IsPositionPlayable(argCell); }
    View LookAt(Vector2Int argCell) const { return View(level.GetCell(argCell)); }

private:
    const LumLevelState& level;
};

/// One bit a cell that a straight fall will fill, the top row's lowest.
std::uint32_t GetRowsFilledFromAbove(const LumLevelState& argLevelState, int argColumn) {
    return TraceRowsFilledFromAbove(LiveCells(argLevelState), argColumn, argLevelState.height());
}

/// One bit a column that the object covers.
std::uint32_t GetColumnsOf(const LumObjectBase& argObject) {
    std::uint32_t columns = 0;
    for (int x = argObject.position().x; x < argObject.position().x + argObject.width(); ++x) {
        columns |= x >= 0 && x < LumCellGrid<bool>::WIDTH ? 1U << x : 0U;
    }
    return columns;
}

/// Whether whatever enters the board is a piece of one cell that falls as a gem does, and there is one each time: a
/// draw in a range of finite weights always names an entry or a colour, and each of those names a definition.
bool EntersOnlyPiecesOfOneCell(const LumLevelState& argLevelState) {
    const LumObjectDefinitionLibrary& library = LumObjectDefinitionLibrary::Current();
    const auto isPieceOfOneCell = [](const LumObjectDefinition* argDefinition) {
        return argDefinition && argDefinition->size == LumObjectSize::_1x1 &&
               argDefinition->layer == LumLevelLayer::Base && !argDefinition->locked && !argDefinition->dropOffBottom;
    };
    for (int color = 0; color < argLevelState.GetNumGemColors(); ++color) {
        if (!isPieceOfOneCell(library.FindGemDefinitionForColorIndex(color))) {
            return false;
        }
    }
    return !argLevelState.hopper || std::ranges::all_of(argLevelState.hopper->columns, [&](const auto& argColumn) {
        return std::ranges::all_of(argColumn.entries(), [&](const LumLevelHopperEntry& argEntry) {
            return std::isfinite(argEntry.weight) && isPieceOfOneCell(library.FindDefinitionForKey(argEntry.objectKey));
        });
    });
}

/// One falling step of one board: the model of the live board for the rounds of a fall, which moves the pieces, adds
/// those that enter and records where each goes.
class FallingStep {
public:
    using Piece = LumObjectBase*;

    FallingStep(LumEngineCascadeInfo& argCascadeInfo, bool argLetObjectsDropOff, bool argKeepsPaths)
        : cascade(argCascadeInfo),
          level(*argCascadeInfo.levelState),
          letObjectsDropOff(argLetObjectsDropOff),
          keepsPaths(argKeepsPaths) {
        if (cascade.fallingObjectsInfo.empty()) {
            // The step's own list is empty, and its room, kept from a step before, serves this one.
            fallingObjectInfoDict = std::move(cascade.fallingObjectsInfo);
        }
        fallingObjectInfoDict.reserve(TYPICAL_NUM_FALLS);
        SurveyObjects();
        for (int x = 0; letObjectsDropOff && x < level.width(); ++x) {
            // The one cell of a column that can be an exit lies just below its lowest playable cell.
            exitRows |= level.IsColumnPlayable(x) ? 1U << (level.GetDropOffPointY(x) + 1) : 0U;
        }
    }

    std::vector<LumObjectFallingInfo> Run() {
        isClosedUp = !hasLargeMovablePieces && FallsOnlyStraight(*this) && EntersOnlyPiecesOfOneCell(level);
        if (isClosedUp) {
            movesInTurn = std::exchange(*spareMovesInTurn, {});
            CloseUpColumns(*this);
            PlayMovesInTurn();
        } else {
            FallRounds(*this).Run();
        }
        return std::move(fallingObjectInfoDict);
    }

    /// Whether the fall went only straight down, and was closed up without playing its rounds.
    bool wasClosedUp() const { return isClosedUp; }

    // The board as the rounds of a fall see it.

    int Height() const { return level.height(); }
    int SpawnY(int argColumn) const { return level.GetSpawnPointY(argColumn); }
    int DropOffY(int argColumn) const { return level.GetDropOffPointY(argColumn); }
    std::uint32_t PlayableRows(int argColumn) const { return level.GetPlayableRows(argColumn); }

    bool BeginRound(int argRound) {
        fallingTimeCount = argRound;
        UpdateFilledFromAbove();
        isStale = true;
        return true;
    }

    /// A row without a vacant cell or an exit is passed over: nothing in it would move.
    bool HasCellsToFill(int argRow) {
        if (std::exchange(isStale, false)) {
            rowsToVisit = GetRowsWithVacantCells() | (MayAnythingLeave() ? exitRows : 0U);
        }
        return (rowsToVisit >> argRow & 1U) != 0;
    }

    std::uint32_t ColumnsToFill(int /*argRow*/) const { return (1U << level.width()) - 1; }
    void RowSwept(int /*argRow*/) { isStale = true; }

    bool IsVacant(Vector2Int argCell) const { return level.IsPositionVacant(argCell); }
    /// For a cell of the board.
    bool IsFilledFromAbove(Vector2Int argCell) const { return (filledRows[argCell.x] >> argCell.y & 1U) != 0; }
    bool IsSuspended(Vector2Int argCell) const { return level.IsPositionSuspended(argCell); }
    bool IsLocked(Vector2Int argCell) const { return level.IsPositionLocked(argCell); }
    /// Only a piece that may leave through the bottom can take an exit: on a board with none, the exits wait.
    bool MayAnythingLeave() const { return letObjectsDropOff && mayAnythingLeave; }

    Piece MovablePieceAt(Vector2Int argCell) const {
        LumObjectBase* object = level.PeekBaseObjectAt(argCell);
        return object && !level.IsPositionLocked(argCell) ? object : nullptr;
    }

    static bool MayFallDiagonally(Piece argPiece) {
        return argPiece->width() != 2 && argPiece->height() != 2 && !argPiece->definition()->isKey();
    }
    static bool MayLeave(Piece argPiece) { return argPiece->definition()->dropOffBottom; }
    bool IsHeld(Piece argPiece, Vector2Int /*argCell*/) const { return cascade.SpawnedObjectsContain(*argPiece); }

    bool Enter(Vector2Int argCell) {
        LumObjectPtr object = level.SpawnObjectForCell(argCell);
        if (!level.AddObject(object)) {
            return false;
        }
        NoteChangeOf(*object);
        NoteKindOf(*object);
        UpdateFallingInfoForObject(*object, argCell).objectSpawnedFromHopper = true;
        // A caller that counts the falls has no use for the entries by column.
        if (!keepsPaths) {
            return true;
        }
        std::vector<LumColumnSpawns>& columns = cascade.objectsSpawnedFromHopper;
        const auto column = std::ranges::find(columns, argCell.x, &LumColumnSpawns::column);
        (column != columns.end() ? *column : columns.emplace_back(argCell.x)).objects.push_back(std::move(object));
        return true;
    }

    void Move(Piece argPiece, Vector2Int /*argFrom*/, Vector2Int argRoot) {
        // The record holds the object for as long as the step runs.
        const LumObjectPtr& falling = UpdateFallingInfoForObject(*argPiece, argRoot).objectFalling;
        NoteChangeOf(*argPiece);
        level.MoveObject(falling, argRoot);
        NoteChangeOf(*argPiece);
        isEveryFallAtItsObject = isEveryFallAtItsObject && argPiece->position() == argRoot;
        if (IsBelowBoard(argRoot)) {
            OnObjectFallOffBoard(cascade, falling);
            // What it spawns on clear may land anywhere.
            changedColumns = ~0U;
            SurveyObjects();
        }
    }

    /// None when the object's other cells cannot follow.
    std::optional<Vector2Int> GetLanding(Piece argPiece, Vector2Int argFrom, Vector2Int argTo) const {
        return GetRootAfterFall(*argPiece, argFrom, argTo);
    }

    // The board as the close-up of a straight fall sees it: each move is noted with its round, and the moves are then
    // made in the order that the rounds would make them, so that the records and the draws come out the same.

    int Width() const { return level.width(); }
    std::uint32_t SuspendedRows(int argColumn) const { return level.GetSuspendedRows(argColumn); }
    std::uint32_t VacantRows(int argColumn) const { return level.GetVacantRows(argColumn); }
    std::uint32_t LockedRows(int argColumn) const {
        if ((columnsWithSupplyToTrace >> argColumn & 1U) == 0) {
            return 0;
        }
        std::uint32_t rows = 0;
        for (Vector2Int cell{argColumn, 0}; cell.y < level.height(); ++cell.y) {
            rows |= level.IsPositionOccupiedByLockedObject(cell) ? 1U << cell.y : 0U;
        }
        return rows;
    }
    bool IsTaken(Vector2Int argCell) const { return level.PeekBaseObjectAt(argCell) != nullptr; }
    bool IsHeldAt(Vector2Int argCell) const {
        const LumObjectBase* object = level.PeekBaseObjectAt(argCell);
        return object && cascade.SpawnedObjectsContain(*object);
    }
    static bool CloseUpAtOnce(int /*argColumn*/, std::uint32_t /*argRows*/) { return false; }

    /// One playable cell a round, from the first round on.
    void Drop(Vector2Int argFrom, Vector2Int argTo, std::uint32_t argRows) {
        std::uint32_t path = argRows & ~((2U << argFrom.y) - 1) & ((2U << argTo.y) - 1);
        for (int round = 0, from = argFrom.y; path != 0; path &= path - 1, ++round) {
            const int to = std::countr_zero(path);
            AddMoveInTurn({round, argFrom.x, from, to});
            from = to;
        }
    }

    /// One piece enters in each round while the column has a cell to fill, and then falls one cell a round while it
    /// has one below.
    void EnterAbove(int argColumn, std::uint32_t /*argRows*/, std::uint32_t argCellsToFill) {
        std::array<int, LumCellGrid<bool>::HEIGHT> cells{};
        int numCells = 0;
        for (std::uint32_t rows = argCellsToFill; rows != 0; rows &= rows - 1) {
            cells[numCells++] = std::countr_zero(rows);
        }
        for (int entering = 0; entering < numCells; ++entering) {
            AddMoveInTurn({entering, argColumn, ENTERS, cells[0]});
            for (int step = 1; step < numCells - entering; ++step) {
                AddMoveInTurn({entering + step, argColumn, cells[step - 1], cells[step]});
            }
        }
    }

private:
    /// A move of a straight fall, for the round that makes it.
    struct MoveInTurn {
        int round;
        int column;
        /// ENTERS for a piece entering.
        int fromRow;
        int toRow;
        /// The place of the move in the order of play: its round, its row from the bottom up and its column, and
        /// then the order in which it was noted, so that a sort that needs no room of its own keeps moves that tie
        /// in that order.
        std::uint64_t orderOfPlay = 0;
    };
    static constexpr int ENTERS = -1;

    void AddMoveInTurn(MoveInTurn argMove) {
        static_assert(LumCellGrid<bool>::HEIGHT <= UINT8_MAX && LumCellGrid<bool>::WIDTH <= UINT8_MAX);
        const auto round = static_cast<std::uint64_t>(argMove.round);
        const auto rowFromBottom = static_cast<std::uint64_t>(UINT8_MAX - argMove.toRow);
        const auto column = static_cast<std::uint64_t>(argMove.column);
        argMove.orderOfPlay = round << 48U | rowFromBottom << 40U | column << 32U | movesInTurn.size();
        movesInTurn.push_back(argMove);
    }

    /// Each round sweeps the rows from the bottom up, and each row from the left.
    void PlayMovesInTurn() {
        std::ranges::sort(movesInTurn, {}, &MoveInTurn::orderOfPlay);
        for (const MoveInTurn& move : movesInTurn) {
            fallingTimeCount = move.round;
            const Vector2Int to{move.column, move.toRow};
            if (move.fromRow == ENTERS) {
                // The board was let close up only because every entry brings a piece: a failed one would put each
                // later move of its column a round behind.
                if (!Enter(to)) {
                    throw std::logic_error("A piece failed to enter a fall that was closed up without its rounds");
                }
            } else {
                const Vector2Int from{move.column, move.fromRow};
                Move(level.PeekBaseObjectAt(from), from, to);
            }
        }
        movesInTurn.clear();
        *spareMovesInTurn = std::move(movesInTurn);
    }

    void SurveyObjects() {
        hasWideObjects = false;
        hasLargeMovablePieces = false;
        mayAnythingLeave = false;
        columnsWithSupplyToTrace = 0;
        for (const LumObjectPtr& object : level.levelObjects()) {
            NoteKindOf(*object);
        }
    }

    void NoteKindOf(const LumObjectBase& argObject) {
        const LumObjectDefinition& definition = *argObject.definition();
        const bool isLarge = definition.size != LumObjectSize::_1x1;
        hasWideObjects = hasWideObjects || argObject.width() > 1;
        hasLargeMovablePieces =
            hasLargeMovablePieces || (isLarge && definition.layer == LumLevelLayer::Base && !definition.locked);
        mayAnythingLeave = mayAnythingLeave || definition.dropOffBottom;
        if (definition.locked || (isLarge && definition.layer == LumLevelLayer::Base)) {
            columnsWithSupplyToTrace |= GetColumnsOf(argObject);
        }
    }

    std::uint32_t GetRowsWithVacantCells() const {
        std::uint32_t rows = 0;
        for (int x = 0; x < level.width(); ++x) {
            rows |= level.GetVacantRows(x);
        }
        return rows;
    }

    bool IsBelowBoard(Vector2Int argCell) const { return argCell.y > level.GetDropOffPointY(argCell.x); }

    /// None when the object cannot make the move.
    std::optional<Vector2Int> GetRootAfterFall(const LumObjectBase& argObject, Vector2Int argFrom,
                                               Vector2Int argTo) const {
        // Whether it may fall diagonally or leave is the rounds' to judge.
        const bool isWide = argObject.width() == 2;
        const bool isTall = argObject.height() == 2;
        const bool leavesBoard = argObject.definition()->dropOffBottom && IsBelowBoard({argFrom.x, argTo.y});
        if (isWide && !CanRightHalfFollow(argObject, argFrom, argTo, leavesBoard)) {
            return std::nullopt;
        }
        const Vector2Int root = isTall && !leavesBoard ? GetTop(argTo) : argTo;
        if (isTall && (!(leavesBoard || level.IsPositionPlayable(root)) || HoldsOtherThan(argObject, root) ||
                       level.IsPositionLocked(root))) {
            return std::nullopt;
        }
        return root;
    }

    bool CanRightHalfFollow(const LumObjectBase& argObject, Vector2Int argFrom, Vector2Int argTo,
                            bool argLeavesBoard) const {
        if (argFrom.x != argObject.position().x) {
            return false;
        }
        for (Vector2Int crossed = GetBottom(argFrom); crossed.y < argTo.y; crossed = GetBottom(crossed)) {
            if (level.IsPositionPlayable(crossed) != level.IsPositionPlayable(GetRight(crossed)) ||
                HoldsOtherThan(argObject, GetRight(crossed))) {
                return false;
            }
        }
        const Vector2Int right = GetRight(argTo);
        const bool hasGround = level.IsPositionPlayable(argTo) && level.IsPositionPlayable(right);
        return (hasGround || argLeavesBoard) && !level.IsPositionLocked(right) && !level.PeekBaseObjectAt(right);
    }

    bool HoldsOtherThan(const LumObjectBase& argObject, Vector2Int argCell) const {
        const LumObjectBase* occupant = level.PeekBaseObjectAt(argCell);
        return occupant && occupant != &argObject;
    }

    LumObjectFallingInfo& UpdateFallingInfoForObject(LumObjectBase& argObject, Vector2Int argCell) {
        const std::size_t numFallsBefore = fallingObjectInfoDict.size();
        LumObjectFallingInfo& fall = FindOrAddFall(argObject);
        if (LumCellGrid<int>::HasRoomFor(argCell)) {
            fallAt[argCell] = static_cast<int>(&fall - fallingObjectInfoDict.data());
        }
        if (fallingObjectInfoDict.size() != numFallsBefore) {
            // An object spawned in this step was listed before it could first move, so the answer holds for the
            // whole fall.
            fall.objectSpawnedDuringCascadeStep =
                std::ranges::any_of(cascade.allSpawnedObjectsInfo, [&](const LumSpawnInfoPtr& argSpawn) {
                    return argSpawn->spawnedObject->instanceID() == argObject.instanceID();
                });
            if (keepsPaths) {
                fall.positionAtTimeList.reserve(TYPICAL_PATH_LENGTH);
            }
        }
        if (keepsPaths) {
            fall.positionAtTimeList.push_back({fallingTimeCount, argCell});
        }
        return fall;
    }

    LumObjectFallingInfo& FindOrAddFall(LumObjectBase& argObject) {
        const Vector2Int cell = argObject.position();
        const bool hasRoom = LumCellGrid<int>::HasRoomFor(cell);
        if (hasRoom) {
            const auto index = static_cast<std::size_t>(fallAt[cell]);
            if (index < fallingObjectInfoDict.size() &&
                fallingObjectInfoDict[index].objectFalling.get() == &argObject) {
                return fallingObjectInfoDict[index];
            }
        }
        // While every move has taken its object where its record says, an object missing from its cell has no
        // record yet, and the search is needless.
        if (!hasRoom || !isEveryFallAtItsObject) {
            const auto known =
                std::ranges::find(fallingObjectInfoDict, &argObject,
                                  [](const LumObjectFallingInfo& argFall) { return argFall.objectFalling.get(); });
            if (known != fallingObjectInfoDict.end()) {
                return *known;
            }
        }
        return fallingObjectInfoDict.emplace_back(argObject.shared_from_this());
    }

    /// A column's cells filled from above depend on its own cells and, through wide objects, on its neighbours'.
    void UpdateFilledFromAbove() {
        // Only a wide object makes one column's supply depend on its neighbours' cells.
        const std::uint32_t stale =
            hasWideObjects ? changedColumns | changedColumns << 1U | changedColumns >> 1U : changedColumns;
        for (int x = 0; x < level.width(); ++x) {
            if ((stale >> x & 1U) != 0) {
                // Without a locked piece to stop the supply or a large one to carry it, every playable cell of a
                // column is filled from its top.
                filledRows[x] = (columnsWithSupplyToTrace >> x & 1U) != 0 ? GetRowsFilledFromAbove(level, x)
                                                                          : level.GetPlayableRows(x);
            }
        }
        changedColumns = 0;
    }

    void NoteChangeOf(const LumObjectBase& argObject) { changedColumns |= GetColumnsOf(argObject); }

    LumEngineCascadeInfo& cascade;
    LumLevelState& level;
    /// The rows that hold a vacant cell or an exit, worked out again once a row was swept.
    std::uint32_t rowsToVisit = 0;
    bool isStale = true;
    /// Brought up to date at the start of each round, for the columns that changed in the round before.
    std::array<std::uint32_t, LumCellGrid<bool>::WIDTH> filledRows{};
    std::uint32_t changedColumns = ~0U;
    bool letObjectsDropOff;
    bool keepsPaths;
    bool hasWideObjects = false;
    bool hasLargeMovablePieces = false;
    /// Only a piece that may leave through the bottom can take an exit: on a board with none, the exits wait.
    bool mayAnythingLeave = false;
    /// The columns that hold a locked piece or a Base piece of more than one cell. Falls move neither kind to
    /// another column.
    std::uint32_t columnsWithSupplyToTrace = 0;
    /// The rows that hold a cell where objects may leave the board.
    std::uint32_t exitRows = 0;
    /// The record of each object that moved or entered, found by the object through fallAt, in the order that the
    /// objects first moved.
    std::vector<LumObjectFallingInfo> fallingObjectInfoDict;
    /// Where each fall has taken its object so far, which spares a search of the records at every move.
    LumCellGrid<int> fallAt;
    /// False once a move was refused, which leaves an object short of the cell that its record names.
    bool isEveryFallAtItsObject = true;
    int fallingTimeCount = 0;
    std::vector<MoveInTurn> movesInTurn;
    /// The room of the last closed-up fall's moves, which the next one fills again.
    static Static<std::vector<MoveInTurn>> spareMovesInTurn;
    bool isClosedUp = false;
};

Static<std::vector<FallingStep::MoveInTurn>> FallingStep::spareMovesInTurn;

/// Colours the gems that entered so that they hardly ever match, which lets the level-won cascade come to an end.
void ApplyEndGameSpawnPattern(const LumLevelState& argLevelState, const std::vector<LumObjectFallingInfo>& argFalls) {
    constexpr int GEMS_PER_BREAK_IN_PATTERN = 20;
    const int numColors = FloorToInt(argLevelState.gemColorDistribution);
    if (numColors < 1) {
        return;
    }
    const int half = numColors / 2;
    for (const LumObjectFallingInfo& fall : argFalls) {
        if (!fall.objectSpawnedFromHopper || !fall.objectFalling->IsGem()) {
            continue;
        }
        const Vector2Int landing = fall.positionAtTimeList.back().position;
        int color = landing.y + (landing.x % 2 == 1 ? half : 0);
        if (RandomRange(0, GEMS_PER_BREAK_IN_PATTERN) == 0) {
            color += RandomRange(1, std::max(half, 1));
        }
        if (const LumGemPtr recolored = LumEngineLogic::CreateLumObjectForColorIndex(color % numColors)) {
            recolored->SetPosition(fall.objectFalling->position());
            recolored->CloneInto(*fall.objectFalling, true);
        }
    }
}

}  // namespace

bool PerformFallingCascadeStep(LumEngineCascadeInfo& argCascadeInfo, bool argLetObjectsDropOff, bool argRecordPaths) {
    // The level-won pattern colours the gems by where they land.
    const bool keepsPaths = argRecordPaths || argCascadeInfo.levelState->enforceEndGameSpawnPattern;
    FallingStep step(argCascadeInfo, argLetObjectsDropOff, keepsPaths);
    std::vector<LumObjectFallingInfo> falls = step.Run();
    if (argCascadeInfo.levelState->enforceEndGameSpawnPattern) {
        ApplyEndGameSpawnPattern(*argCascadeInfo.levelState, falls);
    }
    std::vector<LumObjectFallingInfo>& known = argCascadeInfo.fallingObjectsInfo;
    if (known.empty()) {
        known = std::move(falls);
    } else {
        std::ranges::move(falls, std::back_inserter(known));
    }
    return step.wasClosedUp();
}

LumCellGrid<bool> GetAllPositionsFilledFromDirectlyAbove(const LumLevelState& argLevelState) {
    LumCellGrid<bool> filled;
    for (int x = 0; x < argLevelState.width(); ++x) {
        const std::uint32_t rows = GetRowsFilledFromAbove(argLevelState, x);
        for (int y = 0; y < argLevelState.height(); ++y) {
            filled[{x, y}] = (rows >> y & 1U) != 0;
        }
    }
    return filled;
}

void OnObjectFallOffBoard(LumEngineCascadeInfo& argCascadeInfo, const LumObjectPtr& argObject) {
    LumLevelState& level = *argCascadeInfo.levelState;
    level.AttemptToProgressGoalsForObjectCleared(*argObject, argCascadeInfo.MayBoardHoldSubGoals());
    level.RemoveObject(argObject);
    const LumObjectDefinition& definition = *argObject->definition();
    for (int i = 0; definition.onClearSpawnObjects && i < definition.onClearSpawnObjectsCount; ++i) {
        const LumGemPtr gem = LumEngineLogicApplyDamage::GetRandomReplaceableGem(level);
        const LumObjectPtr spawned = gem ? LumEngineLogicApplyDamage::CreateOnClearObject(*argObject) : nullptr;
        if (!spawned) {
            return;
        }
        spawned->SetPosition(gem->position());
        level.RemoveObject(gem);
        level.AddObject(spawned);
        argCascadeInfo.allSpawnedObjectsInfo.push_back(
            std::make_shared<LumObjectSpawnInfo>(spawned, argObject, LumSpawnType::Replacement));
    }
}

}  // namespace Lumara::LumEngineLogicFalling
