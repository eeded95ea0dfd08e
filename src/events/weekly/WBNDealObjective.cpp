/*
 * Turns a deal number, a goal id and its target values into a runtime goal. RetrieveBackingGoal
 * looks the template up by id, makes a runtime goal from it and hands the targets to the stats
 * that count for progress. Loading reads the plain values first, then builds the goal the same way
 * but without the hooks, and only then lets the goal read its own saved state.
 */
#include "events/weekly/WBNDealObjective.h"

#include "events/weekly/WBNWeeklyEventsManager.h"

WBNDealObjective::WBNDealObjective(int argDealNumber, int argGoalId, int argStatValue, int argStatSecondaryValue,
                                   std::string argStatStringValue)
    : dealNumber(argDealNumber),
      goalId(argGoalId),
      statValue(argStatValue),
      statSecondaryValue(argStatSecondaryValue),
      statStringValue(std::move(argStatStringValue)) {
    // Built in the body, once every member that ToString reads is set.
    name = ToString();
}

void WBNDealObjective::Fields(FieldVisitor& argField) {
    argField("name", name);
    argField("dealNumber", dealNumber);
    argField("goalId", goalId);
    argField("statValue", statValue);
    argField("statSecondaryValue", statSecondaryValue);
    argField("statStringValue", statStringValue);
}

void WBNDealObjective::RetrieveBackingGoal(bool argApplyStatHooks) {
    if (backingGoal || !WBNWeeklyEventsManager::IsFeatureAvailable()) {
        return;
    }
    const auto manager = WBNWeeklyEventsManager::instance();
    // With an unknown id the objective stays without a goal, and a later call tries again.
    const WBNGoalPtr goalTemplate = manager->weeklyEventsData->GetObjectiveGoalFromGoalID(goalId);
    if (!goalTemplate) {
        return;
    }
    backingGoal = WBNGoalLibrary::CreateRuntimeGoalFromTemplate(*goalTemplate);
    // Without a main value, the secondary and string values are ignored too.
    if (statValue == NO_VALUE) {
        return;
    }
    for (const auto& stat : backingGoal->stats) {
        if (!stat->ShouldUseForGoalProgress()) {
            continue;
        }
        if (argApplyStatHooks) {
            statValue = manager->UpdateDealObjectiveStatValue(*backingGoal, statValue);
            statSecondaryValue = manager->UpdateDealObjectiveSecondaryStatValue(*backingGoal, statSecondaryValue);
            manager->UpdateDealObjectiveStringValue(*backingGoal, statStringValue);
        }
        using enum WBNGoalStatBase::StatValueSelection;
        // With values 5 and 3, Secondary imports 3 alone, Both imports 5 and 3, and any other
        // selection imports 5 alone.
        const auto selection = stat->GetStatValueSelection();
        stat->ImportStatValueFromDealObjective(selection == Secondary ? statSecondaryValue : statValue,
                                               selection == Both ? statSecondaryValue : NO_VALUE, statStringValue);
    }
}

// Goal 12 in deal 7 with value 5 and no secondary gives "Goal ID: 12, Deal #7, Stat Value: 5".
std::string WBNDealObjective::ToString() const {
    return Format("Goal ID: {0}, Deal #{1}{2}{3}", goalId, dealNumber,
                  statValue == NO_VALUE ? "" : Format(", Stat Value: {0}", statValue),
                  statSecondaryValue == NO_VALUE ? "" : Format(", Stat Secondary Value: {0}", statSecondaryValue));
}

void WBNDealObjective::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetInt(DEAL_NUMBER, dealNumber);
    argWriter.SetInt(GOAL_ID, goalId);
    argWriter.SetInt(STAT_VALUE, statValue);
    argWriter.SetInt(STAT_SECONDARY_VALUE, statSecondaryValue);
    argWriter.SetString(STAT_STRING_VALUE, statStringValue);
    // The goal writes to the same writer without a prefix, so its keys must differ from the five
    // above.
    if (backingGoal) {
        backingGoal->SaveMyData(argWriter);
    }
}

void WBNDealObjective::LoadMyData(KRTIStorageReader& argReader) {
    dealNumber = argReader.GetInt(DEAL_NUMBER, 0, 0, Ranges::MOST_COUNT);
    goalId = argReader.GetInt(GOAL_ID, 0, 0, Ranges::MOST_COUNT);
    // The range reaches below zero so that NO_VALUE, which is -1, can be read back.
    statValue = argReader.GetInt(STAT_VALUE, NO_VALUE, -Ranges::MOST_COUNT, Ranges::MOST_COUNT);
    statSecondaryValue = argReader.GetInt(STAT_SECONDARY_VALUE, NO_VALUE, -Ranges::MOST_COUNT, Ranges::MOST_COUNT);
    statStringValue = argReader.GetText(STAT_STRING_VALUE, "", Ranges::MOST_NAME_BYTES);
    RetrieveBackingGoal(false);
    if (backingGoal) {
        backingGoal->LoadMyData(argReader);
    }
}
