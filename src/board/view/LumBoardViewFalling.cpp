/*
 * Plays a falling cascade on the live level, one cell at a time. A cascade step gives each falling
 * object a path; the object then moves to its next cell in the level at once while its view
 * catches up, or it waits in a queue under the cell that it lacks. Arrivals are gathered and
 * handled together: the object leaves for its next cell, and the cell behind it goes to a waiting
 * object or to one from the hopper. The queues belong to one plan and are cleared before the next
 * is scheduled.
 */
#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/effects/LumDropOffBottomEffect.h"
#include "board/objects/LumObjectViewBase.h"
#include "board/view/LumBoardView.h"
#include "core/logging/KRTLogger.h"
#include "engine/Vector2IntExtensions.h"
#include "game/logic/LumGameLogic.h"

namespace Lumara {

namespace {

/// The first cell that another object of its layer keeps it from, were it to move to that root cell.
std::optional<Vector2Int> FindBlockedFallPosition(const LumObjectBase& argObject, Vector2Int argNextCell) {
    // The object's own cells do not count as taken: one that is two cells high and moves down a
    // row overlaps itself.
    for (const Vector2Int& cell : LumLevelState::GetPositionsForSize(argNextCell, argObject.size())) {
        const LumObjectBase* occupant = liveLevel().GetCell(cell).OnLayer(argObject.definition()->layer);
        if (occupant && occupant != &argObject) {
            return cell;
        }
    }
    return std::nullopt;
}

/// The path's length for a cell that is not on it.
size_t StepsUntil(const LumObjectBase& argObject, Vector2Int argCell) {
    // Counts from the front of the path to the first place where the cell occurs, so a lower
    // number means an earlier arrival.
    return std::ranges::find(argObject.fallPath(), argCell) - argObject.fallPath().begin();
}

bool WillPassThrough(const LumObjectBase& argObject, Vector2Int argCell) {
    return StepsUntil(argObject, argCell) < argObject.fallPath().size();
}

// A key can outlive its last entry, so the lists are tested and not the map.
bool AnyWaitIn(const auto& argQueues) {
    return std::ranges::any_of(argQueues, [](const auto& argEntry) { return !argEntry.second.empty(); });
}

}  // namespace

// The order of the falls matters: each one records the cells that it leaves, and a later one that
// moves into such a cell takes its delay from there.
void LumBoardView::ScheduleFallingSteps(const LumCascadeInfoPtr& argStep) {
    // Has to come before the new paths are set, because it also cuts short the path of every
    // object that is falling.
    ClearPendingSpawnsAndFalls();
    VacatedCells vacated;
    for (const LumObjectFallingInfo& fall : argStep->fallingObjectsInfo) {
        // A hopper object that an earlier plan already brought into the level goes on as an
        // ordinary fall. Entering it again would set it back to its entry cell.
        if (fall.objectSpawnedFromHopper && !liveLevel().ContainsObject(*fall.objectFalling)) {
            ScheduleHopperEntry(fall, vacated);
        } else {
            ScheduleFall(fall, vacated);
        }
    }
}

void LumBoardView::ScheduleHopperEntry(const LumObjectFallingInfo& argFall, const VacatedCells& argVacated) {
    LumLevelState& level = liveLevel();
    const LumObjectPtr& object = argFall.objectFalling;
    const Vector2Int entry = argFall.positionAtTimeList.front().position;
    object->SetPosition(entry);
    // The engine's copy of the board has played the fall through; here it has yet to begin.
    object->ClearFallPath();
    object->SetFallPath(argFall.positionAtTimeList);

    // Both the entry cell and the one after it must be free on the object's layer. Otherwise the
    // object waits outside the level, without a view, in the queue of its entry cell.
    const LumLevelLayer layer = object->definition()->layer;
    if (level.HasObjectOnLayerAt(entry, layer) || level.HasObjectOnLayerAt(object->GetNextFallingPos(), layer)) {
        pendingSpawnQueueDict[entry].push_back(object);
        return;
    }
    // The level gets the object at the cell that it is falling to, so that cell counts as taken
    // from now on. The view starts one cell above it.
    object->SetPosition(object->GetNextFallingPos());
    if (level.AddObject(object)) {
        object->AssignDynamicData(level);
        FollowObjectAhead(*ShowHopperEntry(object), argVacated);
    }
}

// Reads the object's position, so the caller must have set it and added the object to the level.
// The view starts a cell higher and slides in.
LumObjectViewRef LumBoardView::ShowHopperEntry(const LumObjectPtr& argObject) {
    const LumObjectViewRef view = AddBoardObject(argObject);
    if (auto& hopper = liveLevel().hopper) {
        hopper->OnObjectSpawned(*argObject);
    }
    const Vector2Int above = GetTop(argObject->position());
    view->transform().setLocalPosition(GetWorldPositionForGridPosition(above));
    view->OnStartFalling(above);
    return view;
}

void LumBoardView::ScheduleFall(const LumObjectFallingInfo& argFall, VacatedCells& argVacated) {
    const LumObjectPtr& object = argFall.objectFalling;
    // Read before the new path is set, so that it tells of the state the object was in until now.
    const bool wasFalling = object->isFalling();
    object->SetFallPath(argFall.positionAtTimeList);
    const Vector2Int start = object->position();
    const Vector2Int next = object->GetNextFallingPos();
    // The plan begins with a wait. An object at rest queues for the first new cell of its path;
    // one that is under way needs no queue, as the waiting steps are dropped when it arrives.
    if (next == start) {
        if (!wasFalling) {
            EnqueuePendingFall(object, object->GetNextNewFallingPos());
        }
        return;
    }
    // The queue is that of the blocking cell and not of the root: an object two cells wide that
    // wants root (3, 5) while (4, 5) is taken waits under (4, 5).
    if (const auto blocked = FindBlockedFallPosition(*object, next)) {
        EnqueuePendingFall(object, *blocked);
        return;
    }
    // Must precede the move, after which the level would give the new cells.
    for (const Vector2Int& cell : LumLevelState::GetObjectPositions(*object)) {
        argVacated[cell] = object;
    }
    liveLevel().MoveObject(object, next);
    if (const LumObjectViewRef view = GetLumObjectView(object)) {
        if (!wasFalling) {
            view->OnStartFalling(start);
        }
        FollowObjectAhead(*view, argVacated);
    }
}

/// Each piece of a column sets off a little after the one below it.
void LumBoardView::FollowObjectAhead(LumObjectViewBase& argView, const VacatedCells& argVacated) const {
    // The object already stands at its new cell in the level, so the lookup finds whoever left
    // that cell. With a delay of 0.05, a column whose lowest piece has 0 gets 0.05, 0.1 and so on
    // upwards.
    const auto ahead = argVacated.find(argView.GetLumObjectModel()->position());
    if (const LumObjectViewRef leader = ahead == argVacated.end() ? nullptr : GetLumObjectView(ahead->second)) {
        argView.fallDelayTimer = leader->fallDelayTimer + animParams().gemFallDelay;
    }
}

// The view stays blocked until the object is released or the plan is cleared. Whoever takes an
// object out of the queue to let it fall must also lift the block.
void LumBoardView::EnqueuePendingFall(const LumObjectPtr& argObject, Vector2Int argCell) {
    pendingFallQueueDict[argCell].push_back(argObject);
    if (const LumObjectViewRef view = GetLumObjectView(argObject)) {
        view->SetFallingBlocked(true);
    }
}

void LumBoardView::ClearPendingSpawnsAndFalls() {
    fallUpdateSortedList.clear();
    pendingSpawnQueueDict.clear();
    // The map is emptied first and the old entries are then walked as a separate value, so nothing
    // done to a view can disturb the loop.
    for (const auto& [cell, waiting] : std::exchange(pendingFallQueueDict, {})) {
        for (const LumObjectPtr& object : waiting) {
            if (const LumObjectViewRef view = GetLumObjectView(object)) {
                view->SetFallingBlocked(false);
            }
        }
    }
    // The cell that the level holds the object in becomes its whole path. A view that is still on
    // its way thus has no further cell to go to after that one.
    for (const LumObjectPtr& object : liveLevel().levelObjects()) {
        if (object->isFalling()) {
            object->SetFallPath(std::vector{object->position()});
        }
    }
}

// Only notes the arrival. HandleFallPositionUpdate acts on all those gathered, ordered by cell.
void LumBoardView::OnObjectFellIntoGridPosition(const LumObjectPtr& argObject, Vector2Int argCell) {
    fallUpdateSortedList.emplace(argCell, argObject);
}

void LumBoardView::HandleFallPositionUpdate() {
    // Taking the list out lets arrivals that are reported during the loop wait for the next call.
    // The object is moved on along its path first; its position is then the cell it has reached
    // and is about to leave.
    for (const auto& [cell, object] : std::exchange(fallUpdateSortedList, {})) {
        object->HandleFallIntoNewPosition();
        HandleFallObjectPathUpdated(object, object->position());
    }
    for (const LumObjectPtr& object : std::exchange(fallenOffBoardObjects, {})) {
        HandleObjectFellOffBoard(object);
    }
    // A waited-for cell whose occupant is at rest will not be vacated by the current plan, so a
    // new cascade is worked out.
    const bool isPlanStale = std::ranges::any_of(pendingFallQueueDict, [](const auto& argEntry) {
        const LumObjectBase* occupant = liveLevel().PeekBaseObjectAt(argEntry.first);
        return !argEntry.second.empty() && occupant && !occupant->isFalling();
    });
    if (isPlanStale) {
        LumGameLogic::instance()->PerformFallingCascade();
    }
}

// Called on each arrival and on each release. It either lands the object, queues it or moves it
// one cell on; a move may release others, which come back through this method, so one freed cell
// can set a whole column going.
void LumBoardView::HandleFallObjectPathUpdated(const LumObjectPtr& argObject, Vector2Int argPreviousCell) {
    const LumObjectViewRef view = GetLumObjectView(argObject);
    if (!view) {
        KRTLogger::LogError("Missing LumObjectView during fall path update.");
        return;
    }
    // The steps that the engine's plan spends waiting take no time here.
    while (argObject->isFalling() && argObject->GetNextFallingPos() == argObject->position()) {
        // Each pass drops one waiting step. An object at (2, 3) whose coming steps are (2, 3), (2,
        // 3), (2, 4) makes two passes and then heads for (2, 4).
        argObject->HandleFallIntoNewPosition();
    }
    if (!argObject->isFalling()) {
        view->OnFallLanded();
        return;
    }

    const Vector2Int next = argObject->GetNextFallingPos();
    const auto blocked = FindBlockedFallPosition(*argObject, next);
    if (blocked || MustYieldToStraightFall(*argObject, next)) {
        EnqueuePendingFall(argObject, blocked.value_or(next));
        return;
    }
    // The level must give up the old cells before anyone is released, since a released object
    // checks the level for room. Waiting falls are served before the hopper, so pieces on the
    // board go ahead of new ones.
    liveLevel().MoveObject(argObject, next);
    view->OnFallIntoGridPosition(argPreviousCell, next);
    FreePendingFallObjectsForPosition(argPreviousCell, argObject->size());
    for (const Vector2Int& cell : LumLevelState::GetPositionsForSize(argPreviousCell, argObject->size())) {
        SpawnPendingFallObjectsForPosition(cell, *view);
    }
}

// Only a sideways step yields. The search climbs from the wanted cell to row 0: an object at rest
// or blocked ends it, as nothing above can come through, while a falling one that will not cross
// the cell is passed over.
bool LumBoardView::MustYieldToStraightFall(const LumObjectBase& argObject, Vector2Int argNextCell) const {
    if (argNextCell.x == argObject.position().x) {
        return false;
    }
    for (Vector2Int cell = argNextCell; cell.y >= 0; cell = GetTop(cell)) {
        const LumObjectBase* other = liveLevel().PeekBaseObjectAt(cell);
        if (!other || other == &argObject) {
            continue;
        }
        const LumObjectViewRef view = other->isFalling() ? GetLumObjectView(cell) : nullptr;
        if (!view || view->blockFalling()) {
            return false;
        }
        if (WillPassThrough(*other, argNextCell)) {
            return true;
        }
    }
    return false;
}

void LumBoardView::FreePendingFallObjectsForPosition(Vector2Int argRootCell, LumObjectSize argSize) {
    for (const Vector2Int& cell : LumLevelState::GetPositionsForSize(argRootCell, argSize)) {
        FreePendingFallObjectsForPosition(cell);
    }
}

// At most one object is released for each freed cell. Those queued under the cell itself come
// first, then larger ones whose far corner it is.
void LumBoardView::FreePendingFallObjectsForPosition(Vector2Int argCell) {
    const auto anyWaitsAt = [this](Vector2Int argWanted, auto argCheck) {
        const auto found = pendingFallQueueDict.find(argWanted);
        return found != pendingFallQueueDict.end() && std::ranges::any_of(found->second, argCheck);
    };
    if (anyWaitsAt(argCell, [](const LumObjectPtr&) { return true; })) {
        ReleaseFirstArrival(argCell);
        return;
    }
    // A larger object waits at its root cell, which is up or left of the cell that it lacks.
    for (const LumObjectSize size : {LumObjectSize::_2x1, LumObjectSize::_1x2, LumObjectSize::_2x2}) {
        // For a freed cell (4, 6), a 2x2 object would have its root at (3, 5). That root must be
        // empty or, for an object more than one cell high, held by the object itself, which is
        // then sinking into its own lower half.
        const Vector2Int root = argCell - Vector2Int(GetWidthForSize(size) - 1, GetHeightForSize(size) - 1);
        const LumObjectBase* occupant = liveLevel().PeekBaseObjectAt(root);
        if (anyWaitsAt(root, [&](const LumObjectPtr& argObject) {
                return argObject->size() == size && (!occupant || (argObject->height() > 1 && occupant == &*argObject));
            })) {
            ReleaseFirstArrival(root);
            return;
        }
    }
}

/// Lets the waiting object go that needs the cell soonest, unless some other object is to pass there before it.
void LumBoardView::ReleaseFirstArrival(Vector2Int argCell) {
    // The queue must not be empty, because the smallest element is dereferenced; both callers
    // check this. Among equals the one that has waited longest wins.
    LumObjectList& waiting = pendingFallQueueDict[argCell];
    const auto first = std::ranges::min_element(
        waiting, {}, [argCell](const LumObjectPtr& argObject) { return StepsUntil(*argObject, argCell); });
    const LumObjectPtr candidate = *first;
    const size_t steps = StepsUntil(*candidate, argCell);
    // Only a strictly earlier arrival holds the candidate back: at 2 steps it stays queued for
    // another object at 1 step, but not for one at 2.
    if (std::ranges::any_of(liveLevel().levelObjects(), [&](const LumObjectPtr& argOther) {
            return WillPassThrough(*argOther, argCell) && StepsUntil(*argOther, argCell) < steps;
        })) {
        return;
    }
    // Removed before the path is handled, since that may queue the object again, even under the
    // same cell. The pointer copied above keeps the object at hand.
    waiting.erase(first);
    if (const LumObjectViewRef view = GetLumObjectView(candidate)) {
        view->SetFallingBlocked(false);
        view->OnStartFalling(candidate->position());
    }
    HandleFallObjectPathUpdated(candidate, candidate->position());
}

// Clears the object from every queue but does not unblock its view.
void LumBoardView::ForgetPendingFall(const LumObjectPtr& argObject) {
    for (auto entry = pendingFallQueueDict.begin(); entry != pendingFallQueueDict.end(); ++entry) {
        std::erase(entry.value(), argObject);
    }
}

void LumBoardView::SpawnPendingFallObjectsForPosition(Vector2Int argCell, const LumObjectViewBase& argLeader) {
    auto queue = pendingSpawnQueueDict.find(argCell);
    if (queue == pendingSpawnQueueDict.end() || queue->second.empty()) {
        return;
    }
    const LumObjectPtr object = std::move(queue.value().front());
    queue.value().pop_front();
    if (liveLevel().AddObject(object)) {
        const LumAnimationParameters& params = animParams();
        const LumObjectViewRef view = ShowHopperEntry(object);
        view->fallDelayTimer = argLeader.fallDelayTimer + params.gemFallDelay;
        // The newcomer starts slower by the speed that gravity adds during its delay. With a
        // leader at 8, a delay of 0.1 and a gravity factor of 20 it gets 8 - 2 = 6.
        view->SetFallSpeed(argLeader.currentFallSpeed() - params.gemFallDelay * params.gemFallGravityFactor);
    }
}

void LumBoardView::HandleObjectFellOffBoard(const LumObjectPtr& argObject) {
    liveLevel().AttemptToProgressGoalsForObjectCleared(*argObject);
    const LumObjectViewRef view = GetLumObjectView(argObject);
    if (!view) {
        return;
    }
    // The view was looked up beforehand and is held by the callback, so it outlasts the object's
    // removal and goes back to the pool when the effect ends.
    LumGameLogic::instance()->RemoveLumObject(argObject, false);
    view->SetRenderLayer(LumBoardStage::foregroundLayer());
    view->SetSpriteMaskInteractionMode(SpriteMaskInteraction::None);
    const auto effect = CreateEffect(animParams().lumDropOffBottomEffectPrefab);
    effect->PlayEffect(view->transform(), argObject, [view, destroyEffect = Destroying(effect)] {
        view->ReturnToPool();
        destroyEffect();
    });
}

bool LumBoardView::AreAnyFallsPending() const {
    return AnyWaitIn(pendingFallQueueDict);
}

bool LumBoardView::AreAnySpawnsPending() const {
    return AnyWaitIn(pendingSpawnQueueDict);
}

// Objects waiting in the hopper have no view yet, so the views alone would not show that more is
// to come.
bool LumBoardView::AreAnyObjectsFalling() const {
    return AreAnyFallsPending() || AreAnySpawnsPending() ||
           std::ranges::any_of(lumObjectViews, &LumObjectViewBase::isFalling);
}

void LumBoardView::ResolveAnyDeadlockFalls() {
    if (std::ranges::any_of(lumObjectViews, [](const LumObjectViewRef& argView) {
            return argView->isFalling() && !argView->blockFalling();
        })) {
        return;
    }
    // With nothing on the move, no cell will be freed for those that wait, in the hopper either.
    if (AreAnyFallsPending() || AreAnySpawnsPending()) {
        ClearPendingSpawnsAndFalls();
    }
    // A view can be blocked without an entry in a queue, as after ForgetPendingFall, so all
    // falling views are unblocked as well.
    for (const LumObjectViewRef& view : lumObjectViews) {
        if (view->isFalling()) {
            view->SetFallingBlocked(false);
        }
    }
}

}  // namespace Lumara
