#pragma once

#include <bit>
#include <limits>
#include <optional>

#include "engine/Vector2IntExtensions.h"
#include "engine/level/InstructionPromptType.h"
#include "engine/level/LumAction.h"
#include "engine/level/LumCellGrid.h"
#include "engine/level/LumLevelHopper.h"
#include "engine/level/LumLevelStateObjectPositionCache.h"

namespace Lumara {

struct LevelAnalyzerTrackingData;

/// A board and everything that belongs to its level: cells, objects, moves, goals and hopper. It has room for 9 by 11
/// cells. Queries outside the board answer false, null or nothing; a change that cannot be made changes nothing.
class LumLevelState {
public:
    static constexpr int MAX_NUM_LEVEL_GOALS = 4;
    static constexpr int DEFAULT_AVERAGE_SCORE = 30000;
    /// What a level's average score may be, as its file or the remote tuning sets it: the catalogue's lie well inside.
    static constexpr int FEWEST_AVERAGE_SCORE = 10'000;
    static constexpr int MOST_AVERAGE_SCORE = 999'999;

    using GemArray = LumCellGrid<LumGemPtr>;

    int startMoveCount = LumEngineConstants::DEFAULT_START_MOVE_COUNT;
    int movesRemainingCount = 0;
    /// The number of gem colours. With 4.5 the fifth comes half as often as each of the others.
    float gemColorDistribution = LumEngineConstants::DEFAULT_NUM_GEM_COLORS;
    bool isChallengeLevel = false;
    /// The deal does not insist on a board that offers a move.
    bool dontForceMatches = false;
    /// Set for the level-won cascade: entering gems take colours that rarely match. Not saved.
    bool enforceEndGameSpawnPattern = false;
    InstructionPromptType instructionPromptType = InstructionPromptType::None;
    std::vector<LumLevelGoal> levelGoals;
    /// The gems that the level's design placed.
    std::vector<LumInstanceID> initialGemsOnBoard;
    std::optional<LumLevelHopper> hopper;
    std::string filename;
    /// The highest introduction order of an object that the level may contain.
    int maxLevelCap = std::numeric_limits<int>::max();

    /// What level tools keep with a level. The last three are saved but not cloned.
    std::vector<std::optional<std::string>> generatorRecipesUsed;
    std::shared_ptr<LevelAnalyzerTrackingData> analysisData;
    std::shared_ptr<LumLevelHopper> importedHopper;
    std::shared_ptr<LumLevelState> hopperAsLevelState;

    LumLevelState() = default;
    /// Throws std::out_of_range for a size that does not fit.
    LumLevelState(int argWidth, int argHeight);
    LumLevelState(LumLevelState&&) = default;
    LumLevelState& operator=(LumLevelState&&) = default;

    std::shared_ptr<LumLevelState> Clone(bool argKeepSameInstanceIDs) const;
    void CloneInto(LumLevelState& argTarget, bool argKeepSameInstanceIDs) const;

    int width() const { return numColumns; }
    int height() const { return numRows; }
    /// In the order added. Walk a copy when objects may be added or removed on the way.
    const LumObjectList& levelObjects() const { return Objects(); }
    const LumActionHistory& actionHistory() const { return history; }
    int averageScore() const { return storedAverageScore < 0 ? DEFAULT_AVERAGE_SCORE : storedAverageScore; }
    void setAverageScore(int argScore) { storedAverageScore = argScore; }
    /// How many colours a random gem can have; at least 1.
    int GetNumGemColors() const { return std::max(CeilToInt(gemColorDistribution), 1); }

    // Cells

    /// Top row first, each from the left.
    LumCellRange CellsByRows() const { return {{0, 0}, numColumns, numRows, LumCellRange::Order::ByRows}; }
    /// Left column first, each from the top.
    LumCellRange CellsByColumns() const { return {{0, 0}, numColumns, numRows, LumCellRange::Order::ByColumns}; }
    bool IsPositionBoundsValid(Vector2Int argPos) const {
        return argPos.x >= 0 && argPos.x < numColumns && argPos.y >= 0 && argPos.y < numRows;
    }
    bool IsPositionPlayable(Vector2Int argPos) const { return IsSet(gridSpotsPlayable, argPos); }
    /// The presentation is animating there.
    bool IsPositionSuspended(Vector2Int argPos) const { return IsSet(gridSpotsSuspended, argPos); }
    bool IsPositionOccupiedByLockedObject(Vector2Int argPos) const { return GetCell(argPos).containsLockedObject(); }
    bool IsPositionLocked(Vector2Int argPos) const {
        return IsPositionSuspended(argPos) || IsPositionOccupiedByLockedObject(argPos);
    }
    /// Playable, still, and with neither a Base object nor a locked one: a cell that a fall can fill.
    bool IsPositionVacant(Vector2Int argPos) const {
        return IsPositionBoundsValid(argPos) && (GetVacantRows(argPos.x) >> argPos.y & 1U) != 0;
    }
    /// One bit a vacant cell of the column, the top row's lowest; 0 outside the board.
    unsigned GetVacantRows(int argColumnX) const {
        return argColumnX >= 0 && argColumnX < numColumns
                   ? gridSpotsPlayable[argColumnX] & ~gridSpotsSuspended[argColumnX] & ~gridSpotsTaken[argColumnX] &
                         ((1U << numRows) - 1)
                   : 0;
    }
    bool IsPositionCovered(Vector2Int argPos) const { return GetCell(argPos).isCovered(); }
    bool HasOverlayOrCoverAt(Vector2Int argPos) const {
        const LumLevelStateObjectPositionCache& cell = GetCell(argPos);
        return cell.HasLayer(LumLevelLayer::Overlay) || cell.HasLayer(LumLevelLayer::Cover);
    }
    bool IsAnyPosPlayable() const;
    void SetPositionPlayable(Vector2Int argPos, bool argPlayable);
    void SetAllPositionsPlayable(bool argPlayable);
    void SetPositionSuspended(Vector2Int argPos, bool argIsSuspended);
    void ClearSuspendedPositions() { gridSpotsSuspended = {}; }

    // Rows and columns

    int GetTopRow() const { return 0; }
    int GetBotRow() const { return numRows - 1; }
    /// The column's highest playable row, or -1.
    int GetSpawnPointY(int argColumnX) const {
        return IsColumnPlayable(argColumnX) ? std::countr_zero(GetPlayableRows(argColumnX)) : -1;
    }
    /// The column's lowest playable row, or -1.
    int GetDropOffPointY(int argColumnX) const {
        return static_cast<int>(std::bit_width(GetPlayableRows(argColumnX))) - 1;
    }
    bool IsColumnPlayable(int argColumnX) const { return GetPlayableRows(argColumnX) != 0; }
    /// One bit a suspended cell of the column, the top row's lowest; 0 outside the board.
    unsigned GetSuspendedRows(int argColumnX) const {
        return argColumnX >= 0 && argColumnX < numColumns ? gridSpotsSuspended[argColumnX] & ((1U << numRows) - 1) : 0;
    }
    /// One bit a playable cell of the column, the top row's lowest; 0 outside the board.
    unsigned GetPlayableRows(int argColumnX) const {
        return argColumnX >= 0 && argColumnX < numColumns ? gridSpotsPlayable[argColumnX] & ((1U << numRows) - 1) : 0;
    }
    bool IsRowPlayable(int argRowY) const;
    bool IsEntireRowPlayable(int argRowY) const;
    /// The first playable one from the start on, or the start when there is none.
    int GetNextPlayableCol(int argStartX, int argStep) const;
    int GetNextPlayableRow(int argStartY, int argStep) const;
    int GetBotPlayableRow() const { return GetNextPlayableRow(GetBotRow(), -1); }
    /// From the first playable column to the last.
    int GetUsedWidth() const;
    /// The cell itself when nothing below it is playable.
    Vector2Int GetNextPlayablePosBeneath(Vector2Int argPos) const;

    // Objects at cells

    /// The cell's entry of the position cache, or null outside the board.
    const LumLevelStateObjectPositionCache* TryGetLevelObjectPositionCacheTableEntryAt(Vector2Int argPos) const {
        return IsPositionBoundsValid(argPos) ? &levelObjectCacheTable[argPos] : nullptr;
    }
    /// A live view of the cell, empty outside the board: the cheapest way to look at its objects.
    const LumLevelStateObjectPositionCache& GetCell(Vector2Int argPos) const {
        const LumLevelStateObjectPositionCache* cacheEntry = TryGetLevelObjectPositionCacheTableEntryAt(argPos);
        return cacheEntry ? *cacheEntry : EMPTY_CELL;
    }
    /// The action on each object that covers the cell, in the order they arrived; nothing outside the board.
    template <class Action>
    void ForEachObjectAt(Vector2Int argPos, Action argAction) const {
        GetCell(argPos).ForEachObject(argAction);
    }
    /// Whether an object that covers the cell satisfies the check; false outside the board.
    template <class Check>
    bool CheckForConditionForEachObjectAt(Vector2Int argPos, Check argCheckFunc) const {
        return GetCell(argPos).CheckForCondition(argCheckFunc) != nullptr;
    }
    /// The cell's Base object, for a look that does not keep it.
    LumObjectBase* PeekBaseObjectAt(Vector2Int argPos) const { return GetCell(argPos).OnLayer(LumLevelLayer::Base); }
    LumObjectList GetObjectsAt(Vector2Int argPos) const;
    LumObjectList GetObjectsAt(Vector2Int argPos, LumLevelLayer argLayer) const;
    LumObjectPtr GetObjectAt(Vector2Int argPos, LumLevelLayer argLayer) const;
    bool HasObjectOnLayerAt(Vector2Int argPos, LumLevelLayer argLayer) const {
        return GetCell(argPos).HasLayer(argLayer);
    }
    LumGemPtr GetGemAt(Vector2Int argPos) const;
    bool IsObstacleAt(Vector2Int argPos) const;
    LumObjectPtr GetObjectById(LumInstanceID argInstanceID) const;
    bool ContainsObject(const LumObjectBase& argObject) const;

    /// The footprint, column by column.
    static LumCellRange GetPositionsForSize(Vector2Int argRootPos, LumObjectSize argSize) {
        return {argRootPos, GetWidthForSize(argSize), GetHeightForSize(argSize), LumCellRange::Order::ByColumns};
    }
    static LumCellRange GetObjectPositions(const LumObjectBase& argObject) {
        return GetPositionsForSize(argObject.position(), argObject.size());
    }
    static bool DoesObjectOccupyPosition(const LumObjectBase& argObject, Vector2Int argTargetPos) {
        return GetObjectPositions(argObject).contains(argTargetPos);
    }

    // The whole board

    /// Gems under no Overlay or Cover object.
    int GetNumFreeGems(bool argCountSpecialsAsFreeGems) const;
    GemArray GetArrayOfGemsOnly() const;
    LumGemPtr GetGemInArrayAtPositionSafely(const GemArray& argGemArray, Vector2Int argPos) const;
    LumGemList GetGemsAt(const GemArray& argGemArray, Vector2Int argOrigin,
                         std::span<const Vector2Int> argOffsets) const;
    int GetNumDropOffBottomObstacles() const;
    int GetNumObjectsOfCategory(LumObjectCategory argCategory) const;
    bool ContainsAnyObstacles() const { return GetNumObjectsOfCategory(LumObjectCategory::Obstacle) > 0; }
    /// Every cascade step looks for specials that were set off and for keys in locks, and most boards hold neither:
    /// the board counts both as they come and go.
    bool ContainsAnySpecials() const { return numSpecials > 0; }
    bool ContainsAnyKeys() const { return numKeys > 0; }
    bool IsObjectFallingIntoPosition(Vector2Int argPos) const;
    /// False as soon as the board holds a locked object anywhere.
    bool IsPositionValidForFall(Vector2Int argPos) const;
    bool DidAnythingChangeFromSnapshot(const LumLevelState& argSnapshot) const;

    // Changes, each of which enters the action history

    /// Refused when the object's root cell already holds an object of its layer.
    bool AddObject(LumObjectPtr argObject);
    /// Keeps the order of the rest. An element of the board's own list may be passed, as nothing reads it once the
    /// list has closed up; a caller walking that list walks a copy.
    bool RemoveObject(const LumObjectPtr& argObject);
    LumObjectPtr RemoveObjectAt(Vector2Int argPos, LumLevelLayer argLayer);
    void RemoveAllObjectsAt(Vector2Int argPos);
    void RemoveAllDestroyedObjects();
    /// Refused when another Base object covers the new root cell.
    void MoveObject(const LumObjectPtr& argObject, Vector2Int argNewPosition);
    /// Either cell may be empty. For a player's swap the first cell is the dragged piece's.
    void SwapObjectsAt(Vector2Int argFromPosition, Vector2Int argToPosition,
                       LumLevelLayer argLayer = LumLevelLayer::Base);
    /// Sets off a placed special; false for anything else, null included.
    bool AttemptToTriggerSpecial(const LumObjectPtr& argObject, bool argIgnoreCovers = false);
    bool AttemptToTriggerSpecialAt(Vector2Int argPos);
    void AttemptToTriggerAllSpecials();
    void AddActionToHistory(const LumAction& argNewAction);
    /// The same, without making the action when the board does not keep it.
    void AddActionToHistory(LumActionType argType, const LumObjectBase* argObject) { Record(argType, argObject); }
    /// A scratch board whose past nobody will read can stop noting its changes. A copy notes them again.
    void SetRecordingActions(bool argIsRecording) { isRecordingActions = argIsRecording; }
    /// A board whose history only the board's own questions below read, as a level analyser's, need keep only the
    /// moves of its pieces, which are all that they ask about: what was added, swapped or fell. Its copies keep the
    /// same.
    void KeepOnlyMovesInHistory() { keepsOnlyMoves = true; }

    // Changes that leave no trace in the history

    void ResetAllDetachedObjects();
    void ClearLevelObjects();
    /// Empties every cell's list of objects; the objects stay on the board.
    void ClearPositionCacheTable();
    void GeneratePositionCacheTable();

    // History

    const LumAction* GetLastActionOfType(LumActionType argActionType) const;
    /// The colour of the gem in the newest swap when the special was the other piece of it, else -1.
    int GetColorIndexSwappedWithTriggeredSpecial(const LumObjectBase& argSpecial) const;
    /// The gem that was added, swapped or fell last; the group's first when none was.
    LumGemPtr GetLastObjectMovedIntoMatchGroup(const LumMatchGroup& argMatchGroup) const;

    // Goals

    /// The first goal that counts objects of the kind, or null.
    const LumLevelGoal* GetGoalForObjectDefinition(const LumObjectDefinition& argObjectDefinition) const;
    const LumLevelGoal* GetGoalForObject(const LumObjectBase& argObject) const {
        return GetGoalForObjectDefinition(*argObject.definition());
    }
    /// The first goal that names exactly this key, or null.
    const LumLevelGoal* GetGoalWithKey(int argKey) const;
    /// The objects at the cell that a goal counts.
    LumObjectList GetGoalsAt(Vector2Int argCoords) const;
    void UpdateLevelGoalClearCount(const LumObjectDefinition& argTargetObjectDefinition);
    void UpdateLevelSubGoalClearCount(const LumObjectBase& argTargetObject);
    void AttemptToProgressGoalsForObjectDamaged(const LumObjectBase& argObjectDamaged);
    /// The flag may say that no object of the board holds a goal of its own, which spares the search for them.
    void AttemptToProgressGoalsForObjectCleared(const LumObjectBase& argObjectCleared, bool argMayHoldSubGoals = true);
    bool AreAllLevelGoalsComplete() const;
    /// An estimate of the work left, for comparing a board before and after a move. A gem goal counts twice.
    int GetNumLevelGoalValuesRemaining() const;
    /// What the object adds to GetNumLevelGoalValuesRemaining as if it stood at the cell, which differs from where it
    /// stands only for one that leaves through the bottom.
    int GetLevelGoalValuesOfObjectAt(const LumObjectBase& argObject, Vector2Int argCell) const;

    // Dealing

    void SetInitialGemsOnBoard();
    /// Fills the board and removes the matches that filling made.
    void SetupInitialState();
    /// Fills every empty cell that falling can reach; the designed pieces stay where they are.
    void FillEmptySpaces();
    void RemoveInitialMatches();
    /// Null when the design placed every gem of the group.
    LumGemPtr ReturnRandomReplaceableGemInMatch(const LumMatchGroup& argMatch) const;
    /// The next object of the cell's hopper column, with its dynamic data, placed at the cell but not yet added.
    LumObjectPtr SpawnObjectForCell(Vector2Int argPos, std::span<const int> argColorsNotToUse = {});

    // Text

    void SaveData(Json& argDict) const;
    /// Throws for a malformed record and then leaves the state as it was.
    void LoadData(const Json& argDict);
    /// The level text.
    std::string ToString() const;
    /// One character a cell: R, Y, G, B or P for a gem, S special, O obstacle, M several objects, - no cell.
    std::string ToPrettyString() const;
    /// Equal level texts.
    bool operator==(const LumLevelState& argOther) const { return ToString() == argOther.ToString(); }

private:
    friend class LumScratchBoard;

    /// One bit a row for every column.
    using Mask = std::array<std::uint16_t, LumEngineConstants::DEFAULT_LEVEL_WIDTH>;
    static constexpr LumLevelStateObjectPositionCache EMPTY_CELL{};

    /// Shares the objects, which suits only a draft that replaces this state.
    LumLevelState(const LumLevelState&) = default;

    bool IsSet(const Mask& argMask, Vector2Int argPos) const {
        return IsPositionBoundsValid(argPos) && (argMask[argPos.x] >> argPos.y & 1) != 0;
    }
    void SetFlag(Mask& argMask, Vector2Int argPos, bool argValue) const;
    void SetSize(int argWidth, int argHeight);
    /// Everything that CloneInto copies apart from the objects and the cells.
    void CopyAllButObjectsInto(LumLevelState& argTarget) const;
    void AddObjectPositionsToCacheTable(LumObjectBase& argObject);
    /// Lists the objects in the cells afresh when they are all new copies, none of which the cells list, and notes
    /// where each stands in the list.
    void FillPositionCacheTableWithCopies();
    /// An object that a cell lists already is not listed twice; with false the caller knows that none does.
    template <bool MayBeListed>
    void AddToCells(LumObjectBase& argObject);
    void RemoveObjectPositionsFromCacheTable(const LumObjectBase& argObject);
    /// The entry to change, or null outside the board.
    LumLevelStateObjectPositionCache* TryGetCacheEntryToChangeAt(Vector2Int argPos) {
        return IsPositionBoundsValid(argPos) ? &levelObjectCacheTable[argPos] : nullptr;
    }
    void NoteCellChanged(Vector2Int argCell) {
        cellsChanged[argCell.x] = static_cast<std::uint16_t>(cellsChanged[argCell.x] | 1U << argCell.y);
    }
    /// Counts the object in, or with -1 out.
    void Count(const LumObjectBase& argObject, int argSign) {
        numKeys += argObject.definition()->isKey() ? argSign : 0;
        numSpecials += argObject.IsSpecial() ? argSign : 0;
    }
    LumObjectList& Objects() { return objects; }
    const LumObjectList& Objects() const { return objects; }
    /// The object's place in the list, or the end.
    LumObjectList::iterator FindListed(const LumObjectBase* argObject);
    void Relocate(LumObjectBase& argObject, Vector2Int argPosition);
    bool TriggerSpecial(LumObjectBase* argObject, bool argIgnoreCovers);
    bool Records(LumActionType argType) const {
        using enum LumActionType;
        return isRecordingActions && (!keepsOnlyMoves || argType == ObjectAdded || argType == ObjectsSwapped ||
                                      argType == ObjectMovedByGravity);
    }
    void Record(const LumAction& argAction) {
        if (Records(argAction.actionType)) {
            history.Append(argAction);
        }
    }
    /// Makes the action only when it is kept.
    void Record(LumActionType argType, const LumObjectBase* argObject) {
        if (Records(argType)) {
            history.Append(LumAction(argType, argObject));
        }
    }

    void FillUnderCastleGates();
    void RedrawFromHopper(const LumEngineCascadeInfo& argFill);
    /// Whether it moved any.
    bool LiftDropOffObjectsFromBottom(const LumInstanceIDSet& argDesigned);

    std::string SaveMask(const Mask& argMask) const;
    void LoadMask(Mask& argMask, const std::string& argText) const;
    void LoadBoard(const Json& argDict);
    void LoadRules(const Json& argDict);
    void LoadLevelObjectivesList(const Json& argData);
    void LoadNestedRecords(const Json& argDict);
    void KeepPieceColorsWithinLevel();

    int numColumns = LumEngineConstants::DEFAULT_LEVEL_WIDTH;
    int numRows = LumEngineConstants::DEFAULT_LEVEL_HEIGHT;
    int storedAverageScore = -1;
    Mask gridSpotsPlayable{};
    Mask gridSpotsSuspended{};
    /// The cells that hold a Base object or a locked one, kept with the cells' lists of objects.
    Mask gridSpotsTaken{};
    /// The objects in the order added.
    LumObjectList objects;
    /// How many of the last objects of the list were added since a scratch board last set it back.
    std::size_t numObjectsAdded = 0;
    /// Of the objects in the list.
    int numKeys = 0;
    int numSpecials = 0;
    LumCellGrid<LumLevelStateObjectPositionCache> levelObjectCacheTable;
    /// The scratch board's keeping of the cells that these cells started from, or 0 when they were listed afresh since,
    /// and the cells whose lists changed after that keeping.
    std::uint64_t cellsKept = 0;
    Mask cellsChanged{};
    LumActionHistory history;
    bool isRecordingActions = true;
    bool keepsOnlyMoves = false;
};

/// Sets a scratch board back to a copy of one source board, as a search does before each move that it tries. The
/// first copy is made as CloneInto makes it; after that the board keeps its objects and the cells that list them. A
/// move only removes, adds, moves and changes objects, so the kept objects are put back in their order, the source's
/// objects are copied over those that noted a change, and the cells that changed are set back. Only a piece that
/// something else still holds is copied afresh, and then the cells are listed afresh too. A board whose cells were
/// listed or kept by anything else since is given all the kept cells, and one whose objects did not come back in
/// their order is copied in full, with an error. A board other than the last one, or one that another scratch board
/// used since, is copied in full. The source must stay as it is while this lives.
class LumScratchBoard {
public:
    explicit LumScratchBoard(const LumLevelState& argSource) : source(argSource) {}

    /// The board becomes a copy of the source with the same IDs.
    void CopyInto(LumLevelState& argBoard);

private:
    /// Throws in checked builds; release builds log it once.
    static void ReportDisorder();
    void CopyInFull(LumLevelState& argBoard);
    void Keep(LumLevelState& argBoard);

    const LumLevelState& source;
    const LumLevelState* board = nullptr;
    /// The board's objects as the copy made them, in the source's order.
    LumObjectList keptObjects;
    LumCellGrid<LumLevelStateObjectPositionCache> keptCells;
    std::uint64_t keptCellsSerial = 0;
    LumLevelState::Mask keptTaken{};
};

}  // namespace Lumara
