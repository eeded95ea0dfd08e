#pragma once

#include <memory>
#include <span>
#include <unordered_set>

#include "core/timers/KRTTimer.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

/// Something that the board is showing, and what it holds back meanwhile: input, the next cascade step, and falls
/// through some cells. Hand it to `LumGameLogic::StartCascadeProcess`. It drops its listeners when it ends, so they
/// may capture the process itself.
class LumCascadeProcess : public std::enable_shared_from_this<LumCascadeProcess> {
public:
    virtual ~LumCascadeProcess() = default;

    virtual void StartProcess();
    virtual void DoUpdate(KRTTimeVals argTimeVals);
    /// These two do nothing once it has ended. Neither stops its tween or timer.
    virtual void FinishProcess();
    virtual void CancelProcess(bool argCallOnComplete);
    /// Lets go of the listeners and of whatever drives it, without ending it.
    virtual void Release();

    // The level follows at the driver's next update.
    void SuspendPosition(Vector2Int argCell) { cells.insert(argCell); }
    void SuspendPositions(const auto& argCells) { cells.insert(argCells.begin(), argCells.end()); }
    void UnsuspendPosition(Vector2Int argCell) { cells.erase(argCell); }
    void UnsuspendPositions(std::span<const Vector2Int> argCells);
    void ClearAllSuspendedPositions() { cells.clear(); }
    const std::unordered_set<Vector2Int>& suspendedPositions() const { return cells; }

    bool isRunning() const { return _isRunning; }
    bool isFinished() const { return _isFinished; }
    bool isCancelled() const { return _isCancelled; }

    KRTTweenListeners<> onStarted;
    KRTTweenListeners<KRTTimeVals> onUpdate;
    KRTTweenListeners<> onComplete;
    /// However it ends, after `onComplete`.
    KRTTweenListeners<> onCleanup;
    bool blockInput = false;
    bool blockMatches = true;

private:
    void End(bool argCallOnComplete);

    std::unordered_set<Vector2Int> cells;
    bool _isRunning = false;
    bool _isFinished = false;
    bool _isCancelled = false;
};

using LumCascadeProcessPtr = std::shared_ptr<LumCascadeProcess>;

/// A process that starts a tweener and finishes with it.
class LumCascadeTweenProcess : public LumCascadeProcess {
public:
    static std::shared_ptr<LumCascadeTweenProcess> Create(KRTTweenerPtr argTweener, Action argOnComplete = {});

    /// Replaces the completion listeners.
    void SetTweener(KRTTweenerPtr argTweener, Action argOnComplete = {});
    void StartProcess() override;
    void Release() override;

private:
    KRTTweenerPtr tweener;
};

/// A process that finishes after some seconds of game time.
class LumCascadeTimerProcess : public LumCascadeProcess {
public:
    explicit LumCascadeTimerProcess(float argDuration, Action argOnComplete = {});

    void StartProcess() override;

private:
    float duration;
};

}  // namespace Lumara
