#pragma once

#include "goals/model/WBNGoal.h"

/// The goals that a new player gets first, in order. The three lists are equally long.
class WBNStarterGoalLibrary : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;
    int numGoalsPerDifficulty() const { return int(easyGoals.size()); }

    std::vector<WBNGoalPtr> easyGoals;
    std::vector<WBNGoalPtr> mediumGoals;
    std::vector<WBNGoalPtr> hardGoals;
};

/// A game's goal templates, and the making of runtime goals from them. In its file a list of templates is a list of
/// asset names, or a map from each goal's name to its fields.
class WBNGoalLibrary : public DataAsset {
public:
    using Filter = std::function<bool(const WBNGoal&)>;

    static WBNGoalPtr CreateRuntimeGoalFromTemplate(WBNGoal& argTemplate);

    // The tests that a template must pass to be picked.
    static bool IsGoalExcluded(const WBNGoal& argGoal, const std::vector<int>& argExcludeGoalIDs);
    static bool AreAllAdditionalRequirementsMet(const WBNGoal& argGoal);
    static bool CanBePremiumGoal(const WBNGoal& argGoal) { return argGoal.canBePremiumGoal; }
    static bool MatchesRequiredDifficulty(const WBNGoal& argGoal, GoalDifficulty argDifficulty) {
        return argGoal.difficulty == argDifficulty;
    }
    static bool HasPlayedRequiredNumberOfGames(const WBNGoal& argGoal, int argNumGamesPlayed) {
        return argNumGamesPlayed >= argGoal.gamesUntilAvailable;
    }
    static bool HasRequiredXP(const WBNGoal& argGoal, uint32_t argPlayerExperience);
    static bool IsGoalValidForSettings(const WBNGoal& argGoal) { return argGoal.IsGoalValidForSettings(); }

    void Fields(FieldVisitor& argField) override;

    /// Picks by weight; a premium pick ignores the difficulty. Null, after an error, if no template fits.
    WBNGoalPtr CreateRandomGoal(GoalDifficulty argDifficulty, int argNumGamesPlayed, uint32_t argPlayerExperience,
                                const std::vector<int>& argExcludeGoalIDs = {}, bool argPremium = false) const;
    WBNGoalPtr CreateRandomGoal(const Filter& argFilter) const;
    std::vector<WBNGoalPtr> GetGoalsForFilter(const Filter& argFilter) const;
    /// Null for an unknown name. The starter goals are searched last.
    WBNGoalPtr CreateGoalInstanceForName(std::string_view argName) const;

    std::vector<WBNGoalPtr> allGoals;
    std::shared_ptr<WBNStarterGoalLibrary> starterGoals = std::make_shared<WBNStarterGoalLibrary>();
};

/// A goal written in place is named by its key, so a list of goals may also be written as a map.
template <>
struct platform::FieldTraits<std::vector<WBNGoalPtr>> {
    static void Load(const DataNode& argNode, std::vector<WBNGoalPtr>& argGoals, const LoadContext& argContext);
};
