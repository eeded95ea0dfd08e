/*
 * Runs a process from start to its single end, whether finished or cancelled. Both ways meet in
 * End, which tells the listeners and then drops them. Tween and timer variants call FinishProcess
 * when their driver is done.
 */
#include "board/cascade/LumCascadeProcess.h"

namespace Lumara {

void LumCascadeProcess::StartProcess() {
    _isRunning = true;
    onStarted.Trigger();
}

void LumCascadeProcess::DoUpdate(KRTTimeVals argTimeVals) {
    if (_isRunning) {
        onUpdate.Trigger(argTimeVals);
    }
}

void LumCascadeProcess::FinishProcess() {
    if (!_isFinished) {
        End(true);
    }
}

void LumCascadeProcess::CancelProcess(bool argCallOnComplete) {
    if (!_isFinished) {
        _isCancelled = true;
        End(argCallOnComplete);
    }
}

// The flags are set before the listeners run, so finishing or cancelling again from inside one
// does nothing. Cancelling with false skips onComplete but still triggers onCleanup.
void LumCascadeProcess::End(bool argCallOnComplete) {
    // A listener may drop the last outside reference; this one keeps the object alive until
    // Release returns.
    const auto keepAlive = weak_from_this().lock();
    _isRunning = false;
    _isFinished = true;
    if (argCallOnComplete) {
        onComplete.Trigger();
    }
    onCleanup.Trigger();
    Release();
}

void LumCascadeProcess::Release() {
    onStarted.Clear();
    onUpdate.Clear();
    onComplete.Clear();
    onCleanup.Clear();
}

void LumCascadeProcess::UnsuspendPositions(std::span<const Vector2Int> argCells) {
    for (const Vector2Int& cell : argCells) {
        UnsuspendPosition(cell);
    }
}

std::shared_ptr<LumCascadeTweenProcess> LumCascadeTweenProcess::Create(KRTTweenerPtr argTweener, Action argOnComplete) {
    auto process = std::make_shared<LumCascadeTweenProcess>();
    process->SetTweener(std::move(argTweener), std::move(argOnComplete));
    return process;
}

void LumCascadeTweenProcess::SetTweener(KRTTweenerPtr argTweener, Action argOnComplete) {
    tweener = std::move(argTweener);
    onComplete.Clear();
    onComplete += std::move(argOnComplete);
    tweener->onTweenCompleted += Action(Bind(this, &LumCascadeProcess::FinishProcess)).Weak();
}

void LumCascadeTweenProcess::StartProcess() {
    // A listener of onStarted may end the process, which clears the member, so a local copy is
    // used below.
    const KRTTweenerPtr driving = tweener;
    LumCascadeProcess::StartProcess();
    // A tween that is already complete will not report completion again, so the process finishes
    // at once.
    if (driving->tweenCompleted()) {
        FinishProcess();
    } else if (!driving->tweenStarted()) {
        driving->Start();
    }
}

void LumCascadeTweenProcess::Release() {
    LumCascadeProcess::Release();
    tweener = nullptr;
}

LumCascadeTimerProcess::LumCascadeTimerProcess(float argDuration, Action argOnComplete) : duration(argDuration) {
    onComplete += std::move(argOnComplete);
}

void LumCascadeTimerProcess::StartProcess() {
    LumCascadeProcess::StartProcess();
    KRTCountdownTimer::StartNew(duration, Action(Bind(this, &LumCascadeProcess::FinishProcess)));
}

}  // namespace Lumara
