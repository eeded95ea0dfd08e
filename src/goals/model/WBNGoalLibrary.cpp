/*
 * Picks goal templates and turns them into runtime goals that can carry progress. A random pick
 * filters allGoals, draws one candidate by weight and hands it to CreateRuntimeGoalFromTemplate; a
 * lookup by name ends in the same method. That method copies the template and its stats, which
 * keeps progress apart from the library.
 */
#include "goals/model/WBNGoalLibrary.h"

#include "core/random/KRTWeightedList.h"
#include "platform/base/Log.h"

namespace {

template <typename Asset>
std::shared_ptr<Asset> RuntimeCopyOf(Asset& argTemplate) {
    const std::shared_ptr<Asset> copy = argTemplate.CreateBlank();
    // A subclass that inherits CreateBlank would yield its parent's class and lose its own fields
    // and behaviour, so this throws instead. The reference gives typeid the object's actual class.
    if (Asset& blank = *copy; typeid(blank) != typeid(argTemplate)) {
        throw std::logic_error(TypeName(typeid(argTemplate)) + " must override CreateBlank");
    }
    // Copies what Fields lists; the name and the runtime mark are not among those fields and are
    // set by hand.
    FieldVisitor::Of(*copy).CopyFrom(FieldVisitor::Of(argTemplate));
    copy->setAssetName(argTemplate.assetName());
    copy->RuntimeInstance = true;
    return copy;
}

}  // namespace

void platform::FieldTraits<std::vector<WBNGoalPtr>>::Load(const DataNode& argNode, std::vector<WBNGoalPtr>& argGoals,
                                                          const LoadContext& argContext) {
    argGoals.clear();
    for (const DataNode& entry : argNode.isMap() ? argNode.AsMap() : argNode.AsList()) {
        argGoals.push_back(LoadValue<WBNGoalPtr>(entry, argContext));
    }
}

void WBNStarterGoalLibrary::Fields(FieldVisitor& argField) {
    argField("easyGoals", easyGoals);
    argField("mediumGoals", mediumGoals);
    argField("hardGoals", hardGoals);
}

void WBNGoalLibrary::Fields(FieldVisitor& argField) {
    argField("allGoals", allGoals);
    argField("starterGoals", starterGoals, Optional);
}

WBNGoalPtr WBNGoalLibrary::CreateRuntimeGoalFromTemplate(WBNGoal& argTemplate) {
    const WBNGoalPtr goal = RuntimeCopyOf(argTemplate);
    // Whatever the field copy put here is dropped, so that the goal holds stats made by
    // RuntimeCopyOf and none shared with the template.
    goal->stats.clear();
    for (size_t i = 0; i < argTemplate.stats.size(); ++i) {
        if (const auto& stat = argTemplate.stats[i]) {
            goal->stats.push_back(RuntimeCopyOf(*stat));
        } else {
            // A null stat is left out, so later stats move up: with a null at index 0, the
            // template's stat 1 becomes stat 0 of the goal.
            Log::Error(
                Format("Goal Stat MISSING! stat[{0}] on goal \"{1}\" - please make sure the object is "
                       "configured correctly and is not missing any references.",
                       i, goal->assetName()));
        }
    }
    // The list of stats is complete before this step, and progress is cleared last.
    for (const auto& stat : goal->stats) {
        stat->DetermineDynamicGoalInfo();
    }
    goal->ResetGoalStats();
    return goal;
}

bool WBNGoalLibrary::IsGoalExcluded(const WBNGoal& argGoal, const std::vector<int>& argExcludeGoalIDs) {
    return std::ranges::count(argExcludeGoalIDs, argGoal.goalID) > 0;
}

bool WBNGoalLibrary::AreAllAdditionalRequirementsMet(const WBNGoal& argGoal) {
    return std::ranges::all_of(
        argGoal.stats, [](const auto& argStat) { return !argStat || argStat->RequirementsForAllowingGoalMet(); });
}

bool WBNGoalLibrary::HasRequiredXP(const WBNGoal& argGoal, uint32_t argPlayerExperience) {
    // Widened so that large unsigned experience and signed limits compare correctly. The maximum
    // is exclusive: for 100 to 200, 199 passes and 200 does not.
    const int64_t experience = argPlayerExperience;
    return argGoal.minExpRequired < 0 || argGoal.maxExpRequired <= 0 ||
           (experience >= argGoal.minExpRequired && experience < argGoal.maxExpRequired);
}

WBNGoalPtr WBNGoalLibrary::CreateRandomGoal(GoalDifficulty argDifficulty, int argNumGamesPlayed,
                                            uint32_t argPlayerExperience, const std::vector<int>& argExcludeGoalIDs,
                                            bool argPremium) const {
    return CreateRandomGoal([&](const WBNGoal& argGoal) {
        return (argPremium ? CanBePremiumGoal(argGoal) : MatchesRequiredDifficulty(argGoal, argDifficulty)) &&
               !IsGoalExcluded(argGoal, argExcludeGoalIDs) && AreAllAdditionalRequirementsMet(argGoal) &&
               HasPlayedRequiredNumberOfGames(argGoal, argNumGamesPlayed) &&
               HasRequiredXP(argGoal, argPlayerExperience) && IsGoalValidForSettings(argGoal);
    });
}

WBNGoalPtr WBNGoalLibrary::CreateRandomGoal(const Filter& argFilter) const {
    KRTWeightedList<KRTWeightedContainer<WBNGoalPtr>> candidates;
    for (const WBNGoalPtr& goal : GetGoalsForFilter(argFilter)) {
        candidates.emplace_back(goal->weight(), goal);
    }
    const auto* picked = candidates.GetRandomItem();
    if (!picked) {
        Log::Error(Format("No goal in the library \"{0}\" fits the request.", assetName()));
        return nullptr;
    }
    return CreateRuntimeGoalFromTemplate(*picked->item);
}

std::vector<WBNGoalPtr> WBNGoalLibrary::GetGoalsForFilter(const Filter& argFilter) const {
    std::vector<WBNGoalPtr> passing;
    // Null entries are dropped here, which lets argFilter and CreateRandomGoal dereference each
    // goal.
    std::ranges::copy_if(allGoals, std::back_inserter(passing),
                         [&](const WBNGoalPtr& argGoal) { return argGoal && argFilter(*argGoal); });
    return passing;
}

WBNGoalPtr WBNGoalLibrary::CreateGoalInstanceForName(std::string_view argName) const {
    // starterGoals must not be null. If a name occurs twice, the first match wins, in the order
    // allGoals, easy, medium, hard.
    const WBNStarterGoalLibrary& starters = *starterGoals;
    for (const auto* list : {&allGoals, &starters.easyGoals, &starters.mediumGoals, &starters.hardGoals}) {
        for (const WBNGoalPtr& goal : *list) {
            if (goal && goal->assetName() == argName) {
                return CreateRuntimeGoalFromTemplate(*goal);
            }
        }
    }
    return nullptr;
}
