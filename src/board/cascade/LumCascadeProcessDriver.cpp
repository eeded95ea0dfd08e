/*
 * Keeps the running processes, updates them and copies the cells they hold into the level. New
 * processes wait in a queue until the next update, and removals are deferred too, so listeners can
 * ask for either while the active list is being walked.
 */
#include "board/cascade/LumCascadeProcessDriver.h"

#include "engine/level/LumLevelState.h"
#include "game/logic/LumGameLogic.h"

namespace Lumara {

LumCascadeProcessDriver::~LumCascadeProcessDriver() {
    // Releasing without ending drops the listeners uncalled, and breaks the cycle where one
    // captures its own process.
    for (const auto* processes : {&activeCascadeProcesses, &processesToAdd}) {
        for (const LumCascadeProcessPtr& process : *processes) {
            process->Release();
        }
    }
}

void LumCascadeProcessDriver::StartCascadeProcess(const LumCascadeProcessPtr& argProcess) {
    if (!argProcess) {
        return;
    }
    // Queued before it starts, so its flags and cells count at once, even for calls made by its
    // onStarted listeners.
    processesToAdd.push_back(argProcess);
    argProcess->StartProcess();
    UpdateSuspendedPositions();
}

void LumCascadeProcessDriver::StartCascadeProcess(float argDuration, Action argOnComplete) {
    StartCascadeProcess(std::make_shared<LumCascadeTimerProcess>(argDuration, std::move(argOnComplete)));
}

void LumCascadeProcessDriver::StartCascadeProcess(KRTTweenerPtr argTween, Action argOnComplete) {
    StartCascadeProcess(LumCascadeTweenProcess::Create(std::move(argTween), std::move(argOnComplete)));
}

void LumCascadeProcessDriver::RemoveCascadeProcess(const LumCascadeProcessPtr& argProcess) {
    if (argProcess) {
        processesToRemove.push_back(argProcess);
    }
}

void LumCascadeProcessDriver::CancelCurrentCascadeProcesses() {
    for (const LumCascadeProcessPtr& process : activeCascadeProcesses) {
        // Cancelled processes stay listed until the next update erases them.
        process->CancelProcess(false);
    }
    LumGameLogic::instance()->currentLevelState()->ClearSuspendedPositions();
}

void LumCascadeProcessDriver::DoUpdate(KRTTimeVals argTimeVals) {
    std::ranges::move(std::exchange(processesToAdd, {}), std::back_inserter(activeCascadeProcesses));
    if (activeCascadeProcesses.empty() && processesToRemove.empty()) {
        return;
    }
    for (const LumCascadeProcessPtr& process : activeCascadeProcesses) {
        process->DoUpdate(argTimeVals);
    }
    // The list is swapped out first, so a removal requested by a listener during this loop waits
    // for the next update.
    for (const LumCascadeProcessPtr& process : std::exchange(processesToRemove, {})) {
        process->CancelProcess(false);
    }
    std::erase_if(activeCascadeProcesses, std::mem_fn(&LumCascadeProcess::isFinished));
    UpdateSuspendedPositions();
}

// Rebuilds the level's suspended cells from both lists. A cell held by two processes stays
// suspended when one ends and is freed when the second does.
void LumCascadeProcessDriver::UpdateSuspendedPositions() {
    LumCellGrid<bool> suspendedGridPositions;
    for (const auto* processes : {&activeCascadeProcesses, &processesToAdd}) {
        for (const LumCascadeProcessPtr& process : *processes) {
            for (const Vector2Int& cell : process->suspendedPositions()) {
                if (suspendedGridPositions.HasRoomFor(cell)) {
                    suspendedGridPositions[cell] = true;
                }
            }
        }
    }

    const auto gameLogic = LumGameLogic::instance();
    LumLevelState& level = *gameLogic->currentLevelState();
    bool gridSpotsUnsuspendedThisFrame = false;
    for (const Vector2Int& cell : level.CellsByRows()) {
        gridSpotsUnsuspendedThisFrame |= level.IsPositionSuspended(cell) && !suspendedGridPositions[cell];
        level.SetPositionSuspended(cell, suspendedGridPositions[cell]);
    }
    // Called once, after the whole level is up to date.
    if (gridSpotsUnsuspendedThisFrame) {
        gameLogic->HandleGridSpotsUnsuspendedThisFrame();
    }
}

bool LumCascadeProcessDriver::IsSetInAny(bool LumCascadeProcess::*argFlag) const {
    // Queued processes count too, so a flag takes effect before the next update.
    return std::ranges::any_of(activeCascadeProcesses, argFlag) || std::ranges::any_of(processesToAdd, argFlag);
}

}  // namespace Lumara
