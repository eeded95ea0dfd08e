#pragma once

#include "goals/daily/WBNGoalsManager.h"

class KRTBadge;

/// The daily goals of the showcase, whose games are buttons that deal, win and lose. Its scene is "showcase/goals".
class ShowcaseGoalsManager : public WBNGoalsManager {
public:
    void DoFirstUpdate() override;

    std::vector<int> GetNotificationRequestCodes() const override { return {101, 102, 103, 104, 105}; }
    bool IsCurrentGameValidForDealDescription(const std::shared_ptr<WBNDealDescription>&) const override {
        return isPlaying;
    }
    void DealGameForDealDescription(const std::shared_ptr<WBNDealDescription>&) override;
    bool IsGameInProgress() const override { return isPlaying; }
    void SetGoalsButtonBadged(bool argBadged) override;
    int GetNumberOfGamesWon() const override { return numGamesWon; }

private:
    void EndGame(const WBNGoalTriggerGameOver& argOutcome);
    void Win();
    void ReportGoals() const;

    Ref<Transform> goalsButton;
    bool isPlaying = false;
    int numGamesWon = 0;
};
