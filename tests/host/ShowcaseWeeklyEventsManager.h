#pragma once

#include "events/weekly/WBNWeeklyEventsManager.h"

/// The weekly events of the showcase, whose games are the home screen's buttons. Its scene is "showcase/weekly".
class ShowcaseWeeklyEventsManager : public WBNWeeklyEventsManager {
public:
    void DoFirstUpdate() override;

    bool IsFeatureEnabled() const override { return true; }
    void ClearCurrDeal() override { isWeeklyDeal = false; }
    void AttemptToUndoGame() override;
    bool CurrentDealIsWeeklyEventsDeal() const override { return isWeeklyDeal; }
    bool IsDoingWinningSequence() const override { return false; }
    void DealWeeklyEventGame() override;
    void DealReplay() override;
    bool IsGameBeingReplayed() const override { return false; }
    void OnEndGameFlowFinished() override;
    void LoseGame() override;
    bool IsOutOfMoves() const override { return false; }
    bool IsWeeklyEventsDealInProgress() const override { return isWeeklyDeal; }
    /// The showcase's game ends before it says how, so the weekly deal lasts until that is heard.
    bool IsGameInProgress() const override { return isWeeklyDeal; }
    void AttemptToEvaluateTimerObjective(WBNGoalStatBase&) override {}

private:
    void HandleGameEvent(const WBNGoalTrigger& argTrigger);
    void OnDealWon();

    bool isWeeklyDeal = false;
};
