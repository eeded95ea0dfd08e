#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/Prelude.h"
#include "core/hints/WBNHintMove.h"
#include "core/singletons/KRTIUpdatable.h"
#include "platform/base/Signal.h"

class KRTCountdownTimer;

/// The bookkeeping of hints, both those asked for and those that come after the player has been idle. The game finds
/// the moves and draws them.
class WBNHintManager : public Object, public KRTIUpdatable {
public:
    using Moves = std::vector<std::shared_ptr<const WBNHintMove>>;

    ~WBNHintManager() override { CleanupAutoHintTimer(); }

    void DoFirstUpdate() override = 0;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    virtual bool ShowingHints() const { return autoHintsShowing || hintsShowing; }
    virtual bool CanShowHints() = 0;
    virtual Moves GetUsefulMovesList() = 0;
    virtual void DoSingleHint(const Moves& argMoves, int argMoveIndex);
    /// Shows that move, and calls `DoSingleHint` to go on.
    virtual void PerformSingleHint(const Moves& argMoves, int argMoveIndex) = 0;
    virtual void HintsFinished() { CancelHints(); }
    virtual void ClearHints() = 0;
    /// Also starts the idle countdown again.
    virtual void CancelHints();
    virtual bool AreAutoHintsEnabled() = 0;
    virtual bool CanShowAutoHints() = 0;
    /// In seconds.
    virtual float GetAutoHintDelay() = 0;
    virtual void PerformAutoHint(const Moves& argPossibleMoves) = 0;

    /// Starts showing the useful moves and gives them; none if hints are showing already or cannot be shown.
    std::optional<Moves> PerformHints();
    /// The second update from now cancels the hints.
    void ScheduleCancelHints() { cancelHintCountdown = 2; }
    /// Restarts the idle countdown. While hints are off, it leaves a running one alone.
    void ScheduleAutoHints();
    void CleanupAutoHintTimer();

    int numUsefulMoves() { return static_cast<int>(GetUsefulMovesList().size()); }
    void ClearNumTimesHintsRequested() { numTimesHintsRequested = 0; }

    int numTimesHintsRequested = 0;
    Signal<> onHintRequested;
    Signal<> onAutoHintTriggered;

protected:
    void OnAutoHintTimerFired();

    bool hintsShowing = false;
    /// The game sets and clears it.
    bool autoHintsShowing = false;
    std::shared_ptr<KRTCountdownTimer> autoHintTimer;
    int cancelHintCountdown = 0;
};
