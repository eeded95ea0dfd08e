#pragma once

#include "goals/model/WBNGoalLibrary.h"

/// How far the player has got in each list of starter goals.
class WBNStarterGoalsController : public KRTISaveable {
public:
    explicit WBNStarterGoalsController(std::shared_ptr<WBNStarterGoalLibrary> argData) : data(std::move(argData)) {}

    /// Takes the next position. Null once the list is used up, and, after an error, where it has a gap.
    WBNGoalPtr GetNextGoal(GoalDifficulty argDifficulty);
    /// The position that has not been taken yet.
    int NextGoalForDifficulty(GoalDifficulty argDifficulty) const;
    bool HasMoreGoalsAvailableForDifficulty(GoalDifficulty argDifficulty) const {
        return NextGoalForDifficulty(argDifficulty) < data->numGoalsPerDifficulty();
    }
    bool HasAnyRemainingGoals() const { return std::ranges::min(nextGoal) < data->numGoalsPerDifficulty(); }
    void ResetNextGoalIndexes() { nextGoal = {}; }

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    std::shared_ptr<WBNStarterGoalLibrary> data;
    /// By difficulty.
    std::array<int, 3> nextGoal{};
};
