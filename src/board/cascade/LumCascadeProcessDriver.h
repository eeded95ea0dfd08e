#pragma once

#include <vector>

#include "board/cascade/LumCascadeProcess.h"

namespace Lumara {

/// The gate between the board's animations and the game logic. It keeps every started process and writes the cells
/// that they hold into the live level. A process that has ended still counts until the next update drops it.
class LumCascadeProcessDriver {
public:
    LumCascadeProcessDriver() = default;
    LumCascadeProcessDriver(const LumCascadeProcessDriver&) = delete;
    LumCascadeProcessDriver& operator=(const LumCascadeProcessDriver&) = delete;
    ~LumCascadeProcessDriver();

    void StartCascadeProcess(const LumCascadeProcessPtr& argProcess);
    void StartCascadeProcess(float argDuration, Action argOnComplete);
    void StartCascadeProcess(KRTTweenerPtr argTween, Action argOnComplete);
    /// At the next update. An unfinished process then ends without its completion.
    void RemoveCascadeProcess(const LumCascadeProcessPtr& argProcess);
    /// Spares those started since the last update.
    void CancelCurrentCascadeProcesses();

    void DoUpdate(KRTTimeVals argTimeVals);
    void UpdateSuspendedPositions();

    bool AreAnyProcessesRunning() const { return !activeCascadeProcesses.empty() || !processesToAdd.empty(); }
    bool AreMatchesBlocked() const { return IsSetInAny(&LumCascadeProcess::blockMatches); }
    bool IsInputBlocked() const { return IsSetInAny(&LumCascadeProcess::blockInput); }

private:
    bool IsSetInAny(bool LumCascadeProcess::*argFlag) const;

    std::vector<LumCascadeProcessPtr> activeCascadeProcesses;
    // Starts and removals wait in these two, so that listeners never change the list that is being walked.
    std::vector<LumCascadeProcessPtr> processesToAdd;
    std::vector<LumCascadeProcessPtr> processesToRemove;
};

}  // namespace Lumara
