#include "engine/level/LumLevelState.h"

#include <bit>
#include <cstring>
#include <new>
#include <ranges>

#include "core/logging/KRTLogger.h"
#include "engine/level/LumDebugCheck.h"
#include "engine/logic/LumMatchGroup.h"

namespace Lumara {
namespace {

/// Each keeping of a scratch board has its own number, so that a board whose cells were kept by an earlier one, or by
/// another keeper, is never taken for this one.
Static<std::uint64_t> numKept{0};
/// A scratch board that finds its pieces out of order says so once, however often it happens.
Static<bool> hasReportedDisorder{false};

LumObjectPtr Share(LumObjectBase* argObject) {
    return argObject ? argObject->shared_from_this() : nullptr;
}

/// From the start on, the first index below the limit that passes the check; the start when none does.
template <class Check>
int FindNext(int argStart, int argStep, int argLimit, Check argCheck) {
    for (int index = argStart; index >= 0 && index < argLimit && argStep != 0; index += argStep) {
        if (argCheck(index)) {
            return index;
        }
    }
    return argStart;
}

/// Overwrites an old object with a copy of the source's when its holders are the caller's own and it is of the
/// source's class. Any other is left as it is for whoever holds it, and false says that a fresh copy must take its
/// place.
bool Refill(const LumObjectPtr& argOld, long argNumOwnHolders, const LumObjectBase& argSource) {
    return argOld.use_count() == argNumOwnHolders && argSource.TryCloneInto(*argOld, true);
}

// A shared pointer of the GNU standard library is its two addresses and nothing that points back at itself, so its
// bytes may move to another place in a list as they are: the object keeps the same holders, and no count of them
// changes. Trials take pieces out of lists of a hundred and put them back thousands of times a second, and moving each
// pointer behind them as a pointer, with the reads and writes of its counts, took most of that. Another library's
// pointers move as the language moves them.
#if defined(__GLIBCXX__)
constexpr bool ARE_POINTERS_MOVED_AS_BYTES = true;
static_assert(sizeof(LumObjectPtr) == 2 * sizeof(void*));
#else
constexpr bool ARE_POINTERS_MOVED_AS_BYTES = false;
#endif

/// Moves the entries as bytes to the room from the place on, which holds nothing that needs releasing; the room they
/// leave behind holds nothing either, and is null once overwritten or forgotten.
void MoveEntries(LumObjectPtr* argTo, const LumObjectPtr* argFrom, std::size_t argCount) {
    std::memmove(static_cast<void*>(argTo), static_cast<const void*>(argFrom), argCount * sizeof(LumObjectPtr));
}

/// Takes one entry out of the list, which the rest close up in their order at once, as erase would.
void CloseUp(LumObjectList& argList, std::size_t argIndex) {
    if constexpr (!ARE_POINTERS_MOVED_AS_BYTES) {
        argList.erase(argList.begin() + static_cast<std::ptrdiff_t>(argIndex));
        return;
    }
    LumObjectPtr* const entry = argList.data() + argIndex;
    entry->reset();
    MoveEntries(entry, entry + 1, argList.size() - argIndex - 1);
    // The last entry's holding has moved one place down with its bytes: it is forgotten, not released.
    new (&argList.back()) LumObjectPtr();
    argList.pop_back();
}

/// Makes the list the kept one again. A move only removes objects from the list, which keeps the order of the rest, and
/// adds others at its end, the last few: the rest are moved back to their places, the last first, and only the removed
/// ones are copied back, which spares the counts of the holders of all the others. Below the first removed one, nothing
/// moved, and nothing is looked at.
void PutBackInOrder(LumObjectList& argListed, std::size_t argNumAdded, const LumObjectList& argKept) {
    const std::size_t numInOrder = argListed.size() - std::min(argNumAdded, argListed.size());
    argListed.resize(numInOrder);
    argListed.resize(argKept.size());
    // The objects still to place lie below the place filled, so none is overwritten before it is moved. Once as many
    // remain to place as the list still holds below, every one of them is in its place. Each place from there up is
    // filled exactly once, and each entry moved leaves its bytes behind in a place that is filled later: the places
    // are written as room that holds nothing, whose bytes are neither released nor read.
    LumObjectPtr* const listed = argListed.data();
    for (std::size_t i = argKept.size(), next = numInOrder; i > next;) {
        --i;
        if (next > 0 && listed[next - 1] == argKept[i]) {
            if (i != --next) {
                if constexpr (ARE_POINTERS_MOVED_AS_BYTES) {
                    MoveEntries(listed + i, listed + next, 1);
                } else {
                    listed[i] = std::move(listed[next]);
                }
            }
        } else if constexpr (ARE_POINTERS_MOVED_AS_BYTES) {
            new (listed + i) LumObjectPtr(argKept[i]);
        } else {
            listed[i] = argKept[i];
        }
    }
}

/// Overwrites the old objects that nothing else holds, so that a scratch board is refilled without allocating.
void CloneObjects(const LumObjectList& argSource, LumObjectList& argTarget, bool argKeepSameInstanceIDs) {
    argTarget.reserve(argSource.size() + LumEngineConstants::DEFAULT_LEVEL_WIDTH);
    argTarget.resize(argSource.size());
    for (std::size_t i = 0; i < argSource.size(); ++i) {
        if (!argKeepSameInstanceIDs || !Refill(argTarget[i], 1, *argSource[i])) {
            argTarget[i] = argSource[i]->Clone(argKeepSameInstanceIDs);
        }
    }
}

}  // namespace

LumLevelState::LumLevelState(int argWidth, int argHeight) {
    SetSize(argWidth, argHeight);
}

void LumLevelState::SetSize(int argWidth, int argHeight) {
    if (argWidth < 0 || argWidth > LumEngineConstants::DEFAULT_LEVEL_WIDTH || argHeight < 0 ||
        argHeight > LumEngineConstants::DEFAULT_LEVEL_HEIGHT) {
        throw std::out_of_range("A board has no room for " + std::to_string(argWidth) + " by " +
                                std::to_string(argHeight) + " cells");
    }
    numColumns = argWidth;
    numRows = argHeight;
}

std::shared_ptr<LumLevelState> LumLevelState::Clone(bool argKeepSameInstanceIDs) const {
    auto clone = std::make_shared<LumLevelState>();
    CloneInto(*clone, argKeepSameInstanceIDs);
    return clone;
}

void LumLevelState::CloneInto(LumLevelState& argTarget, bool argKeepSameInstanceIDs) const {
    argTarget.numColumns = numColumns;
    argTarget.numRows = numRows;
    argTarget.gridSpotsPlayable = gridSpotsPlayable;
    argTarget.gridSpotsSuspended = gridSpotsSuspended;

    CloneObjects(Objects(), argTarget.Objects(), argKeepSameInstanceIDs);
    argTarget.FillPositionCacheTableWithCopies();
    CopyAllButObjectsInto(argTarget);
}

void LumLevelState::CopyAllButObjectsInto(LumLevelState& argTarget) const {
    argTarget.startMoveCount = startMoveCount;
    argTarget.movesRemainingCount = movesRemainingCount;
    argTarget.gemColorDistribution = gemColorDistribution;
    argTarget.isChallengeLevel = isChallengeLevel;
    argTarget.instructionPromptType = instructionPromptType;
    argTarget.dontForceMatches = dontForceMatches;
    argTarget.hopper = hopper;
    argTarget.levelGoals = levelGoals;
    argTarget.initialGemsOnBoard = initialGemsOnBoard;
    argTarget.history = history;
    argTarget.isRecordingActions = true;
    argTarget.keepsOnlyMoves = keepsOnlyMoves;
    // The target's objects are copies of these.
    argTarget.numKeys = numKeys;
    argTarget.numSpecials = numSpecials;
    argTarget.enforceEndGameSpawnPattern = enforceEndGameSpawnPattern;
    argTarget.filename = filename;
    argTarget.generatorRecipesUsed = generatorRecipesUsed;
    argTarget.storedAverageScore = averageScore();
    argTarget.maxLevelCap = maxLevelCap;
}

void LumLevelState::SetFlag(Mask& argMask, Vector2Int argPos, bool argValue) const {
    if (IsPositionBoundsValid(argPos)) {
        const int bit = 1 << argPos.y;
        argMask[argPos.x] = static_cast<std::uint16_t>(argValue ? argMask[argPos.x] | bit : argMask[argPos.x] & ~bit);
    }
}

bool LumLevelState::IsAnyPosPlayable() const {
    return gridSpotsPlayable != Mask{};
}

void LumLevelState::SetPositionPlayable(Vector2Int argPos, bool argPlayable) {
    SetFlag(gridSpotsPlayable, argPos, argPlayable);
}

void LumLevelState::SetAllPositionsPlayable(bool argPlayable) {
    for (const Vector2Int cell : CellsByRows()) {
        SetPositionPlayable(cell, argPlayable);
    }
}

void LumLevelState::SetPositionSuspended(Vector2Int argPos, bool argIsSuspended) {
    SetFlag(gridSpotsSuspended, argPos, argIsSuspended);
}

bool LumLevelState::IsRowPlayable(int argRowY) const {
    return std::ranges::any_of(std::views::iota(0, numColumns), [&](int argX) {
        return IsPositionPlayable({argX, argRowY});
    });
}

bool LumLevelState::IsEntireRowPlayable(int argRowY) const {
    return std::ranges::all_of(std::views::iota(0, numColumns), [&](int argX) {
        return IsPositionPlayable({argX, argRowY});
    });
}

int LumLevelState::GetNextPlayableCol(int argStartX, int argStep) const {
    return FindNext(argStartX, argStep, numColumns, [this](int argX) { return IsColumnPlayable(argX); });
}

int LumLevelState::GetNextPlayableRow(int argStartY, int argStep) const {
    return FindNext(argStartY, argStep, numRows, [this](int argY) { return IsRowPlayable(argY); });
}

int LumLevelState::GetUsedWidth() const {
    return GetNextPlayableCol(numColumns - 1, -1) - GetNextPlayableCol(0, 1) + 1;
}

Vector2Int LumLevelState::GetNextPlayablePosBeneath(Vector2Int argPos) const {
    for (Vector2Int cell = GetBottom(argPos); cell.y < numRows; cell = GetBottom(cell)) {
        if (IsPositionPlayable(cell)) {
            return cell;
        }
    }
    return argPos;
}

LumObjectList LumLevelState::GetObjectsAt(Vector2Int argPos) const {
    LumObjectList found;
    ForEachObjectAt(argPos, [&found](LumObjectBase& argObject) { found.push_back(Share(&argObject)); });
    return found;
}

LumObjectList LumLevelState::GetObjectsAt(Vector2Int argPos, LumLevelLayer argLayer) const {
    LumObjectList found = GetObjectsAt(argPos);
    std::erase_if(found,
                  [argLayer](const LumObjectPtr& argObject) { return argObject->definition()->layer != argLayer; });
    return found;
}

LumObjectPtr LumLevelState::GetObjectAt(Vector2Int argPos, LumLevelLayer argLayer) const {
    return Share(GetCell(argPos).OnLayer(argLayer));
}

LumGemPtr LumLevelState::GetGemAt(Vector2Int argPos) const {
    LumObjectGem* gem = GetCell(argPos).gemObject();
    return gem ? gem->AsGem() : nullptr;
}

bool LumLevelState::IsObstacleAt(Vector2Int argPos) const {
    return CheckForConditionForEachObjectAt(argPos, std::mem_fn(&LumObjectBase::IsObstacle));
}

LumObjectPtr LumLevelState::GetObjectById(LumInstanceID argInstanceID) const {
    return LumObjectBase::FindObjectInstanceWithID(Objects(), argInstanceID);
}

bool LumLevelState::ContainsObject(const LumObjectBase& argObject) const {
    // An object is nearly always listed at its own cell, which saves the search.
    return std::ranges::count(GetCell(argObject.position()).cacheObjects(), &argObject) > 0 ||
           std::ranges::count(Objects(), &argObject, &LumObjectPtr::get) > 0;
}

int LumLevelState::GetNumFreeGems(bool argCountSpecialsAsFreeGems) const {
    // Hint searches ask this of every move they try. The cells answer most of it without a look at their objects.
    return static_cast<int>(std::ranges::count_if(CellsByRows(), [&](Vector2Int argCell) {
        const LumLevelStateObjectPositionCache& cell = levelObjectCacheTable[argCell];
        if (!cell.HasBaseUncovered()) {
            return false;
        }
        const LumObjectBase* object = cell.OnLayer(LumLevelLayer::Base);
        return object == cell.gemObject() || object->IsGem() || (argCountSpecialsAsFreeGems && object->IsSpecial());
    }));
}

LumLevelState::GemArray LumLevelState::GetArrayOfGemsOnly() const {
    GemArray gems;
    for (const LumObjectPtr& object : Objects()) {
        if (object->IsGem() && IsPositionBoundsValid(object->position())) {
            gems[object->position()] = object->AsGem();
        }
    }
    return gems;
}

LumGemPtr LumLevelState::GetGemInArrayAtPositionSafely(const GemArray& argGemArray, Vector2Int argPos) const {
    return IsPositionBoundsValid(argPos) ? argGemArray[argPos] : nullptr;
}

LumGemList LumLevelState::GetGemsAt(const GemArray& argGemArray, Vector2Int argOrigin,
                                    std::span<const Vector2Int> argOffsets) const {
    LumGemList gems;
    for (const Vector2Int& offset : argOffsets) {
        gems.push_back(GetGemInArrayAtPositionSafely(argGemArray, argOrigin + offset));
    }
    return gems;
}

int LumLevelState::GetNumDropOffBottomObstacles() const {
    return static_cast<int>(std::ranges::count_if(
        Objects(), [](const LumObjectPtr& argObject) { return argObject->definition()->dropOffBottom; }));
}

int LumLevelState::GetNumObjectsOfCategory(LumObjectCategory argCategory) const {
    return static_cast<int>(std::ranges::count(
        Objects(), argCategory, [](const LumObjectPtr& argObject) { return argObject->definition()->category; }));
}

bool LumLevelState::IsObjectFallingIntoPosition(Vector2Int argPos) const {
    return std::ranges::any_of(std::array{GetTop(argPos), GetTopLeft(argPos), GetTopRight(argPos)},
                               [&](Vector2Int argCell) {
                                   const LumObjectBase* object = PeekBaseObjectAt(argCell);
                                   return object && object->isFalling() && object->GetNextFallingPos() == argPos;
                               });
}

bool LumLevelState::IsPositionValidForFall(Vector2Int argPos) const {
    return std::ranges::none_of(Objects(), [argPos](const LumObjectPtr& argObject) {
        return argObject->definition()->locked ||
               (argObject->definition()->layer == LumLevelLayer::Base && DoesObjectOccupyPosition(*argObject, argPos));
    });
}

bool LumLevelState::DidAnythingChangeFromSnapshot(const LumLevelState& argSnapshot) const {
    const auto isCellChanged = [&](Vector2Int argCell) {
        return IsPositionPlayable(argCell) != argSnapshot.IsPositionPlayable(argCell);
    };
    const auto areEqual = [](const LumObjectPtr& argA, const LumObjectPtr& argB) {
        return argA->EqualsCompareSerialization(*argB);
    };
    return std::ranges::any_of(CellsByRows(), isCellChanged) ||
           !std::ranges::equal(Objects(), argSnapshot.Objects(), areEqual);
}

void LumLevelState::AddObjectPositionsToCacheTable(LumObjectBase& argObject) {
    AddToCells<true>(argObject);
}

template <bool MayBeListed>
void LumLevelState::AddToCells(LumObjectBase& argObject) {
    // The definition is read before the writes, which the compiler must otherwise assume may change it.
    const LumObjectDefinition& definition = *argObject.definition();
    const LumLevelLayer layer = definition.layer;
    const bool locked = definition.locked;
    const bool isGem = definition.category == LumObjectCategory::Gem;
    const bool takesCell = layer == LumLevelLayer::Base || locked;
    const auto addAt = [&](Vector2Int argCell) {
        LumLevelStateObjectPositionCache& cell = levelObjectCacheTable[argCell];
        NoteCellChanged(argCell);
        if (!MayBeListed || !cell.Lists(argObject)) {
            cell.AddUnlisted(argObject, layer, locked, isGem);
        }
        if (takesCell) {
            gridSpotsTaken[argCell.x] = static_cast<std::uint16_t>(gridSpotsTaken[argCell.x] | 1U << argCell.y);
        }
    };
    if (definition.size == LumObjectSize::_1x1) {
        if (IsPositionBoundsValid(argObject.position())) {
            addAt(argObject.position());
        }
        return;
    }
    for (const Vector2Int cell : GetObjectPositions(argObject)) {
        if (IsPositionBoundsValid(cell)) {
            addAt(cell);
        }
    }
}

void LumLevelState::RemoveObjectPositionsFromCacheTable(const LumObjectBase& argObject) {
    bool wasInPlace = true;
    const bool takesCell = argObject.definition()->layer == LumLevelLayer::Base || argObject.definition()->locked;
    const Vector2Int root = argObject.position();
    if (argObject.size() == LumObjectSize::_1x1 && IsPositionBoundsValid(root)) {
        // Nearly every piece, which every removal and every move of one takes off its cell.
        LumLevelStateObjectPositionCache& cell = levelObjectCacheTable[root];
        NoteCellChanged(root);
        if (cell.Remove(argObject)) {
            if (takesCell && !cell.containsLockedObject() && !cell.HasLayer(LumLevelLayer::Base)) {
                gridSpotsTaken[root.x] = static_cast<std::uint16_t>(gridSpotsTaken[root.x] & ~(1U << root.y));
            }
            return;
        }
    }
    const auto removeAt = [&](Vector2Int argCell) {
        LumLevelStateObjectPositionCache* cacheEntry = TryGetCacheEntryToChangeAt(argCell);
        if (!cacheEntry) {
            return false;
        }
        NoteCellChanged(argCell);
        const bool wasListed = cacheEntry->Remove(argObject);
        if (wasListed && takesCell) {
            SetFlag(gridSpotsTaken, argCell,
                    cacheEntry->containsLockedObject() || cacheEntry->OnLayer(LumLevelLayer::Base));
        }
        return wasListed;
    };
    if (argObject.size() == LumObjectSize::_1x1) {
        wasInPlace = removeAt(argObject.position());
    } else {
        for (const Vector2Int cell : GetObjectPositions(argObject)) {
            wasInPlace &= removeAt(cell);
        }
    }
    // The cache does not own: an object moved behind its back must not stay listed where it was.
    if (!wasInPlace) {
        for (const Vector2Int cell : CellsByRows()) {
            removeAt(cell);
        }
    }
}

void LumLevelState::ClearPositionCacheTable() {
    levelObjectCacheTable.Fill(EMPTY_CELL);
    cellsKept = 0;
    gridSpotsTaken = {};
}

void LumLevelState::GeneratePositionCacheTable() {
    ClearPositionCacheTable();
    for (const LumObjectPtr& object : Objects()) {
        AddObjectPositionsToCacheTable(*object);
    }
}

void LumLevelState::FillPositionCacheTableWithCopies() {
    // A hint search copies the board for every move that it tries. No cell lists a new copy yet, so none is looked
    // for; only the cells of the board are ever read, so only they are emptied; and an object that covers one cell,
    // as nearly all do, is listed right here.
    for (const Vector2Int cell : CellsByRows()) {
        levelObjectCacheTable[cell].Clear();
    }
    cellsKept = 0;
    gridSpotsTaken = {};
    const LumObjectList& listed = Objects();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        LumObjectBase* object = listed[i].get();
        object->listIndexHint = static_cast<std::uint32_t>(i);
        const LumObjectDefinition& definition = *object->definition();
        const Vector2Int cell = object->position();
        if (definition.size != LumObjectSize::_1x1) {
            AddToCells<false>(*object);
        } else if (IsPositionBoundsValid(cell)) {
            const LumLevelLayer layer = definition.layer;
            const bool locked = definition.locked;
            levelObjectCacheTable[cell].AddUnlisted(*object, layer, locked,
                                                    definition.category == LumObjectCategory::Gem);
            if (layer == LumLevelLayer::Base || locked) {
                gridSpotsTaken[cell.x] = static_cast<std::uint16_t>(gridSpotsTaken[cell.x] | 1U << cell.y);
            }
        }
    }
}

void LumLevelState::ClearLevelObjects() {
    objects.clear();
    numObjectsAdded = 0;
    numKeys = 0;
    numSpecials = 0;
    ClearPositionCacheTable();
}

void LumLevelState::Relocate(LumObjectBase& argObject, Vector2Int argPosition) {
    RemoveObjectPositionsFromCacheTable(argObject);
    argObject.SetPosition(argPosition);
    AddObjectPositionsToCacheTable(argObject);
}

bool LumLevelState::AddObject(LumObjectPtr argObject) {
    // An object that is already on the board is refused by its own cell, if it has one.
    if (!argObject || HasObjectOnLayerAt(argObject->position(), argObject->definition()->layer) ||
        (!IsPositionBoundsValid(argObject->position()) && ContainsObject(*argObject))) {
        return false;
    }
    LumObjectBase& object = *objects.emplace_back(std::move(argObject));
    object.listIndexHint = static_cast<std::uint32_t>(objects.size() - 1);
    object.NoteChanged();
    ++numObjectsAdded;
    Count(object, 1);
    AddObjectPositionsToCacheTable(object);
    Record(LumActionType::ObjectAdded, &object);
    return true;
}

LumObjectList::iterator LumLevelState::FindListed(const LumObjectBase* argObject) {
    if (!argObject) {
        return objects.end();
    }
    // An object is listed once, and only removals move it, towards the front: it is found soonest by a search from its
    // hint back to the front. The rest of the list is looked at only when the hint was wrong.
    const std::size_t searched = std::min<std::size_t>(argObject->listIndexHint + std::size_t{1}, objects.size());
    for (std::size_t i = searched; i-- > 0;) {
        if (objects[i].get() == argObject) {
            return objects.begin() + static_cast<std::ptrdiff_t>(i);
        }
    }
    return std::ranges::find(objects.begin() + static_cast<std::ptrdiff_t>(searched), objects.end(), argObject,
                             &LumObjectPtr::get);
}

bool LumLevelState::RemoveObject(const LumObjectPtr& argObject) {
    const auto listed = FindListed(argObject.get());
    if (listed == objects.end()) {
        return false;
    }
    RemoveObjectPositionsFromCacheTable(*argObject);
    // Whatever happened to a piece that a move took off, a scratch board copies it back.
    argObject->NoteChanged();
    Record(LumActionType::ObjectRemoved, argObject.get());
    if (objects.end() - listed <= static_cast<std::ptrdiff_t>(numObjectsAdded)) {
        --numObjectsAdded;
    }
    Count(*argObject, -1);
    // The last look at the object, which may go with its entry.
    CloseUp(objects, static_cast<std::size_t>(listed - objects.begin()));
    return true;
}

LumObjectPtr LumLevelState::RemoveObjectAt(Vector2Int argPos, LumLevelLayer argLayer) {
    LumObjectPtr object = GetObjectAt(argPos, argLayer);
    return RemoveObject(object) ? object : nullptr;
}

void LumLevelState::RemoveAllObjectsAt(Vector2Int argPos) {
    using enum LumLevelLayer;
    for (const LumLevelLayer layer : {Background, Base, Overlay, Cover}) {
        RemoveObjectAt(argPos, layer);
    }
}

void LumLevelState::RemoveAllDestroyedObjects() {
    for (const LumObjectPtr& object : LumObjectList(Objects())) {
        if (object->IsDestroyed()) {
            RemoveObject(object);
        }
    }
}

void LumLevelState::MoveObject(const LumObjectPtr& argObject, Vector2Int argNewPosition) {
    const LumObjectBase* occupant = PeekBaseObjectAt(argNewPosition);
    if (!argObject || argObject->position() == argNewPosition || (occupant && occupant != argObject.get()) ||
        !ContainsObject(*argObject)) {
        return;
    }
    Relocate(*argObject, argNewPosition);
    Record(LumActionType::ObjectMovedByGravity, argObject.get());
}

void LumLevelState::SwapObjectsAt(Vector2Int argFromPosition, Vector2Int argToPosition, LumLevelLayer argLayer) {
    LumObjectBase* first = GetCell(argFromPosition).OnLayer(argLayer);
    LumObjectBase* second = GetCell(argToPosition).OnLayer(argLayer);
    if (!first && !second) {
        return;
    }
    if (first) {
        Relocate(*first, argToPosition);
    }
    if (second) {
        Relocate(*second, argFromPosition);
    }
    if (!Records(LumActionType::ObjectsSwapped)) {
        return;
    }
    LumAction action(LumActionType::ObjectsSwapped, first, second);
    if (first && first->IsGem()) {
        action.colorIndex = first->definition()->colorIndex;
    } else if (second && second->IsGem()) {
        action.colorIndex = second->definition()->colorIndex;
    }
    history.Append(action);
}

bool LumLevelState::TriggerSpecial(LumObjectBase* argObject, bool argIgnoreCovers) {
    if (!argObject || !argObject->IsSpecial()) {
        return false;
    }
    auto& special = static_cast<LumObjectSpecial&>(*argObject);
    if (special.state() != LumSpecialState::Placed || (!argIgnoreCovers && HasOverlayOrCoverAt(special.position()))) {
        return false;
    }
    special.SetState(LumSpecialState::Triggered);
    Record(LumActionType::SpecialTriggered, &special);
    return true;
}

bool LumLevelState::AttemptToTriggerSpecial(const LumObjectPtr& argObject, bool argIgnoreCovers) {
    return TriggerSpecial(argObject.get(), argIgnoreCovers);
}

bool LumLevelState::AttemptToTriggerSpecialAt(Vector2Int argPos) {
    return TriggerSpecial(PeekBaseObjectAt(argPos), false);
}

void LumLevelState::AttemptToTriggerAllSpecials() {
    for (const LumObjectPtr& object : Objects()) {
        AttemptToTriggerSpecial(object);
    }
}

void LumLevelState::AddActionToHistory(const LumAction& argNewAction) {
    if (argNewAction.actionType != LumActionType::Invalid) {
        Record(argNewAction);
    }
}

void LumLevelState::ResetAllDetachedObjects() {
    for (const LumObjectPtr& object : Objects()) {
        object->SetDetachedFromGrid(false);
    }
}

const LumAction* LumLevelState::GetLastActionOfType(LumActionType argActionType) const {
    const auto found = std::ranges::find(history, argActionType, &LumAction::actionType);
    return found == history.end() ? nullptr : &*found;
}

int LumLevelState::GetColorIndexSwappedWithTriggeredSpecial(const LumObjectBase& argSpecial) const {
    const LumAction* swap = GetLastActionOfType(LumActionType::ObjectsSwapped);
    const bool tookPart =
        swap && (swap->object1ID == argSpecial.instanceID() || swap->object2ID == argSpecial.instanceID());
    return tookPart ? swap->colorIndex : -1;
}

LumGemPtr LumLevelState::GetLastObjectMovedIntoMatchGroup(const LumMatchGroup& argMatchGroup) const {
    using enum LumActionType;
    const LumGemList& gems = argMatchGroup.gemsInMatch;
    for (const LumAction& action : history) {
        if (action.actionType != ObjectAdded && action.actionType != ObjectsSwapped &&
            action.actionType != ObjectMovedByGravity) {
            continue;
        }
        for (const LumInstanceID id : {action.object1ID, action.object2ID}) {
            if (LumGemPtr gem = LumObjectBase::FindObjectInstanceWithID(gems, id)) {
                return gem;
            }
        }
    }
    return gems.empty() ? nullptr : gems.front();
}

void LumScratchBoard::CopyInto(LumLevelState& argBoard) {
    const LumObjectList& sourceObjects = source.Objects();
    // Cells kept by another scratch board since are a sign that it copied its own source onto the board.
    const bool isKeptByAnother = argBoard.cellsKept != keptCellsSerial && argBoard.cellsKept != 0;
    if (board != &argBoard || isKeptByAnother || keptObjects.size() != sourceObjects.size()) {
        CopyInFull(argBoard);
        return;
    }
    LumObjectList& listed = argBoard.Objects();
    PutBackInOrder(listed, std::exchange(argBoard.numObjectsAdded, 0), keptObjects);
    // Only something that put other objects in the board's list behind the level's back brings them out of order.
    // Every build looks, at the bytes of the two lists, which costs far less than a trial: a board that would not be
    // the source's is copied in full instead.
    if (std::memcmp(listed.data(), keptObjects.data(), listed.size() * sizeof(LumObjectPtr)) != 0) [[unlikely]] {
        ReportDisorder();
        CopyInFull(argBoard);
        return;
    }
    bool areCellsKept = true;
    // Read once: the compiler must otherwise assume that each write to an object may change the lists.
    const std::span<LumObjectPtr> kept(keptObjects);
    const std::span<const LumObjectPtr> sources(sourceObjects);
    const std::span<LumObjectPtr> onBoard(listed);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // The board's list and this keeper hold each object; one that someone else holds too stays as the move left
        // it, as CloneInto leaves it. Of the rest, a move changes few, and only those that noted a change are copied
        // again; checked builds make sure that each of the others still equals its source.
        // The source is looked at only for a piece to copy again, as the look at each piece is most of the pass.
        constexpr long NUM_OWN_HOLDERS = 2;
        LumObjectPtr& object = kept[i];
        if (object.use_count() == NUM_OWN_HOLDERS && !object->changedSinceCopied) [[likely]] {
            // Back in its place, where its hint already points.
            LUM_DEBUG_CHECK(object->HoldsCopyOf(*sources[i]) && object->EqualsCompareSerialization(*sources[i]),
                            "a piece changed without noting it, and a scratch board kept it");
            LUM_DEBUG_CHECK(object->listIndexHint == i, "a scratch board's piece lost its place in the list");
            continue;
        }
        const LumObjectBase& from = *sources[i];
        if (!Refill(object, NUM_OWN_HOLDERS, from)) {
            object = onBoard[i] = from.Clone(true);
            areCellsKept = false;
        }
        object->changedSinceCopied = false;
        object->listIndexHint = static_cast<std::uint32_t>(i);
    }
    argBoard.numColumns = source.numColumns;
    argBoard.numRows = source.numRows;
    argBoard.gridSpotsPlayable = source.gridSpotsPlayable;
    argBoard.gridSpotsSuspended = source.gridSpotsSuspended;
    if (areCellsKept && argBoard.cellsKept == keptCellsSerial) {
        // Only the cells that changed since they were kept are set back.
        for (int x = 0; x < LumCellGrid<int>::WIDTH; ++x) {
            for (unsigned rows = argBoard.cellsChanged[x]; rows != 0; rows &= rows - 1) {
                const Vector2Int cell{x, std::countr_zero(rows)};
                argBoard.levelObjectCacheTable[cell] = keptCells[cell];
            }
        }
        argBoard.cellsChanged = {};
        argBoard.gridSpotsTaken = keptTaken;
        LUM_DEBUG_CHECK(argBoard.levelObjectCacheTable == keptCells, "a cell changed without being noted");
    } else if (areCellsKept) {
        argBoard.levelObjectCacheTable = keptCells;
        argBoard.cellsChanged = {};
        argBoard.cellsKept = keptCellsSerial;
        argBoard.gridSpotsTaken = keptTaken;
    } else {
        argBoard.FillPositionCacheTableWithCopies();
        Keep(argBoard);
    }
    source.CopyAllButObjectsInto(argBoard);
}

void LumScratchBoard::ReportDisorder() {
    constexpr auto DISORDER = "a scratch board's objects did not come back in their order";
    LUM_DEBUG_CHECK(false, DISORDER);
    if (!std::exchange(*hasReportedDisorder, true)) {
        KRTLogger::LogErrorFormat("{0}, and the board was copied in full", DISORDER);
    }
}

void LumScratchBoard::CopyInFull(LumLevelState& argBoard) {
    source.CloneInto(argBoard, true);
    Keep(argBoard);
}

void LumScratchBoard::Keep(LumLevelState& argBoard) {
    board = &argBoard;
    keptObjects = argBoard.Objects();
    for (const LumObjectPtr& object : keptObjects) {
        object->changedSinceCopied = false;
    }
    keptCells = argBoard.levelObjectCacheTable;
    keptTaken = argBoard.gridSpotsTaken;
    keptCellsSerial = ++*numKept;
    argBoard.numObjectsAdded = 0;
    argBoard.cellsKept = keptCellsSerial;
    argBoard.cellsChanged = {};
}

}  // namespace Lumara
