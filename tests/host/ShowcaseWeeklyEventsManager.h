#pragma once

#include "events/weekly/WBNWeeklyEventsManager.h"

/// The weekly events of the showcase, whose games are buttons that deal, win and lose. Its scene is "showcase/weekly".
class ShowcaseWeeklyEventsManager : public WBNWeeklyEventsManager {
public:
    bool IsFeatureEnabled() const override { return true; }
    void ClearCurrDeal() override { isPlaying = false; }
    void AttemptToUndoGame() override;
    bool CurrentDealIsWeeklyEventsDeal() const override { return isPlaying; }
    bool IsDoingWinningSequence() const override { return false; }
    void DealWeeklyEventGame() override;
    void DealReplay() override;
    bool IsGameBeingReplayed() const override { return false; }
    void OnEndGameFlowFinished() override;
    void LoseGame() override;
    bool IsOutOfMoves() const override { return false; }
    bool IsWeeklyEventsDealInProgress() const override { return isPlaying; }
    bool IsGameInProgress() const override { return isPlaying; }
    void AttemptToEvaluateTimerObjective(WBNGoalStatBase&) override {}

    /// Adds the demonstrations to the home screen, if the scene has weekly events.
    static void AddDemos();

private:
    void Win();

    bool isPlaying = false;
};
