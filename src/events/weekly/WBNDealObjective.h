#pragma once

#include "goals/model/WBNGoal.h"

/// One game of a weekly event: which deal to play, and the goal to meet in it.
struct WBNDealObjective : KRTISaveable {
    static constexpr int NO_VALUE = -1;
    static constexpr const char* DEAL_NUMBER = "DealNumber";
    static constexpr const char* GOAL_ID = "GoalId";
    static constexpr const char* STAT_VALUE = "StatValue";
    static constexpr const char* STAT_SECONDARY_VALUE = "StatSecondaryValue";
    static constexpr const char* STAT_STRING_VALUE = "StatStringValue";

    WBNDealObjective() = default;
    WBNDealObjective(int argDealNumber, int argGoalId, int argStatValue, int argStatSecondaryValue = NO_VALUE,
                     std::string argStatStringValue = {});

    void Fields(FieldVisitor& argField);
    /// Makes the runtime goal, unless there is one. The game's hooks may rewrite the values first; saved ones are
    /// final.
    void RetrieveBackingGoal(bool argApplyStatHooks);
    std::string ToString() const;

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    std::string name;
    int dealNumber = 0;
    int goalId = 0;
    /// Without one, the goal keeps its authored targets.
    int statValue = NO_VALUE;
    int statSecondaryValue = NO_VALUE;
    std::string statStringValue;
    /// The entries of the authored lists never have one.
    WBNGoalPtr backingGoal;
};
