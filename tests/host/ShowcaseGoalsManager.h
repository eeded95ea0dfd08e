#pragma once

#include "goals/daily/WBNGoalsManager.h"

/// The daily goals of the showcase, whose games are the home screen's buttons. Its scene is "showcase/goals".
class ShowcaseGoalsManager : public WBNGoalsManager {
public:
    void DoFirstUpdate() override;

    std::vector<int> GetNotificationRequestCodes() const override { return {101, 102, 103, 104, 105}; }
    bool IsCurrentGameValidForDealDescription(const std::shared_ptr<WBNDealDescription>&) const override {
        return IsGameInProgress();
    }
    void DealGameForDealDescription(const std::shared_ptr<WBNDealDescription>&) override;
    bool IsGameInProgress() const override;
    void SetGoalsButtonBadged(bool argBadged) override;
    int GetNumberOfGamesWon() const override;

    /// The demonstration that opens the goals, where the check mark of the new-goals toast lands.
    Ref<Transform> goalsButton;

private:
    void HandleGameEvent(const WBNGoalTrigger& argTrigger);
    void PayExperienceForWin();
};
