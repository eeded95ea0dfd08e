/*
 * Runs the hints a player asks for and the automatic ones that follow an idle delay.
 * `PerformHints` starts a chain in which `DoSingleHint` and `PerformSingleHint` call each other
 * until the moves run out, and `HintsFinished` then ends it. Unless overridden, that goes to
 * `CancelHints`, which clears the hints and starts the idle timer again.
 */
#include "metaui/hints/WBNHintManager.h"

#include "core/timers/KRTTimer.h"

void WBNHintManager::DoUpdate(KRTTimeVals) {
    if (cancelHintCountdown > 0 && --cancelHintCountdown == 0) {
        CancelHints();
    }
}

std::optional<WBNHintManager::Moves> WBNHintManager::PerformHints() {
    // Drops a pending cancel, which would otherwise clear the new hints within two updates.
    cancelHintCountdown = 0;
    if (hintsShowing || !CanShowHints()) {
        return std::nullopt;
    }
    ClearHints();
    ++numTimesHintsRequested;
    onHintRequested.Trigger();
    hintsShowing = true;
    const Moves moves = GetUsefulMovesList();
    DoSingleHint(moves, 0);
    return moves;
}

void WBNHintManager::DoSingleHint(const Moves& argMoves, int argMoveIndex) {
    if (hintsShowing && argMoveIndex < std::ssize(argMoves)) {
        PerformSingleHint(argMoves, argMoveIndex);
    } else {
        HintsFinished();
    }
}

void WBNHintManager::CancelHints() {
    ClearHints();
    ScheduleAutoHints();
}

void WBNHintManager::ScheduleAutoHints() {
    if (!AreAutoHintsEnabled() || !CanShowHints()) {
        return;
    }
    CleanupAutoHintTimer();
    // Weak, because this manager holds the timer.
    const Action onFired = Bind(this, &WBNHintManager::OnAutoHintTimerFired);
    autoHintTimer = KRTCountdownTimer::StartNew(GetAutoHintDelay(), onFired.Weak());
}

void WBNHintManager::CleanupAutoHintTimer() {
    if (const auto timer = std::exchange(autoHintTimer, nullptr)) {
        timer->Stop();
    }
}

void WBNHintManager::OnAutoHintTimerFired() {
    // The fired timer is let go, and no other follows until `ScheduleAutoHints` is called again.
    autoHintTimer = nullptr;
    if (CanShowAutoHints()) {
        PerformAutoHint(GetUsefulMovesList());
        onAutoHintTriggered.Trigger();
    }
}
