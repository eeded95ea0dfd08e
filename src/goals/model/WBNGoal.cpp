/*
 * Runs a goal from its stats: it saves and loads progress, passes game triggers on, decides when
 * the goal is achieved and builds its progress numbers and description. Questions about the goal
 * as a whole are put to the stats through FirstWhere, which yields the first match or null, so
 * "all pass" is written as "none fails". Evaluate moves the state to Achieved, and
 * setCurrentGoalState tells the listeners. Saving and loading are refused, with a warning, on a
 * goal that is not a runtime instance.
 */
#include "goals/model/WBNGoal.h"

#include <ranges>

#include "metaui/app/WBNDealDescription.h"
#include "platform/base/Log.h"
#include "ui/text/KRTLocalization.h"

REGISTER_ASSET(WBNGoal);

namespace {

using Stats = std::vector<std::shared_ptr<WBNGoalStatBase>>;

auto Present(const Stats& argStats) {
    return argStats | std::views::filter([](const auto& argStat) { return argStat != nullptr; });
}

// argTest may be a lambda, a method or a bool member such as isProgressive, since std::invoke
// takes all three. The search stops at the first match, so the test does not run on the stats
// after it.
WBNGoalStatBase* FirstWhere(const Stats& argStats, const auto& argTest) {
    for (const auto& stat : Present(argStats)) {
        if (std::invoke(argTest, *stat)) {
            return stat.get();
        }
    }
    return nullptr;
}

void ForEach(const Stats& argStats, void (WBNGoalStatBase::*argStep)()) {
    for (const auto& stat : Present(argStats)) {
        std::invoke(argStep, *stat);
    }
}

// Nulls are not skipped here, so it needs a runtime goal. The prefix is the position in the list,
// so the stat at index 1 stores under "STAT1."; reordering a goal's stats would tie old saves to
// the wrong stat.
void ForEachSaved(const Stats& argStats, const auto& argStep) {
    for (size_t i = 0; i < argStats.size(); ++i) {
        if (argStats[i]->HasSaveData()) {
            argStep(*argStats[i], Format("STAT{0}.", i));
        }
    }
}

bool CheckIsRuntime(const WBNGoal& argGoal, std::string_view argMethod) {
    if (!argGoal.RuntimeInstance) {
        Log::Warning(Format("{1} was called on a Goal asset ({0}) and not on a runtime instance. This is not allowed.",
                            argGoal.assetName(), argMethod));
    }
    return argGoal.RuntimeInstance;
}

}  // namespace

// The state, the premium mark and the other progress fields are left out, so a copy made through
// these fields starts with their defaults.
void WBNGoal::Fields(FieldVisitor& argField) {
    argField("stats", stats);
    argField("goalID", goalID);
    argField("difficulty", difficulty);
    argField("gamesUntilAvailable", gamesUntilAvailable);
    argField("minExpRequired", minExpRequired);
    argField("maxExpRequired", maxExpRequired);
    argField("weight", _weight);
    argField("xpAwarded", xpAwarded);
    argField("premiumXpBonus", premiumXpBonus);
    argField("onlyEvaluateOnGameOver", onlyEvaluateOnGameOver);
    argField("showProgressBar", showProgressBar);
    argField("canBePremiumGoal", canBePremiumGoal);
    argField("displayFormatString", displayFormatString);
    argField("trackedStatDisplayName", trackedStatDisplayName);
}

void WBNGoal::LoadMyData(KRTIStorageReader& argReader) {
    if (!CheckIsRuntime(*this, "LoadMyData")) {
        return;
    }
    state = argReader.GetEnum("Status", GoalState::InProgress);
    isEased = argReader.GetBool("GoalEased", false);
    numGamesStartedWhileInProgress = argReader.GetInt("NumGamesStartedWhileInProg", 1, 0, Ranges::MOST_COUNT);
    isPremiumGoal = argReader.GetBool("IsPremiumGoal", false);
    ForEachSaved(stats, std::bind_front(&KRTIStorageReader::LoadMyDataWithPrefix, &argReader));
}

void WBNGoal::SaveMyData(KRTIStorageWriter& argWriter) {
    if (!CheckIsRuntime(*this, "SaveMyData")) {
        return;
    }
    argWriter.SetInt("Status", int(state));
    argWriter.SetBool("GoalEased", isEased);
    argWriter.SetInt("NumGamesStartedWhileInProg", numGamesStartedWhileInProgress);
    argWriter.SetBool("IsPremiumGoal", isPremiumGoal);
    ForEachSaved(stats, std::bind_front(&KRTIStorageWriter::SaveMyDataWithPrefix, &argWriter));
}

void WBNGoal::ResetGoalStats() {
    ForEach(stats, &WBNGoalStatBase::ResetProgress);
}

void WBNGoal::setCurrentGoalState(GoalState argState) {
    // The new state is in place before the event fires, so listeners read it; setting the same
    // state again fires nothing.
    if (std::exchange(state, argState) != argState) {
        onGoalStateChanged.Trigger(*this);
    }
}

bool WBNGoal::isProgressive() const {
    return FirstWhere(stats, &WBNGoalStatBase::isProgressive);
}

bool WBNGoal::MarkGoalAsPremium() {
    isPremiumGoal |= canBePremiumGoal;
    return canBePremiumGoal;
}

void WBNGoal::ProcessGameDealt() {
    ForEach(stats, &WBNGoalStatBase::EvaluateGameDealt);
}

void WBNGoal::Evaluate(const WBNGoalTrigger* argTrigger) {
    // Counted before the early return below, so deals still count for a goal that is Achieved but
    // not yet awarded.
    if (WBNGoalTrigger::Is<WBNGoalTriggerGameDealt>(argTrigger) &&
        (state == GoalState::InProgress || state == GoalState::Achieved)) {
        ++numGamesStartedWhileInProgress;
    }
    const bool isGameOver = WBNGoalTrigger::Is<WBNGoalTriggerGameOver>(argTrigger);
    if (state != GoalState::InProgress || (onlyEvaluateOnGameOver && !isGameOver)) {
        return;
    }
    // No failing stat means achieved, so a goal without stats passes at once. HandleGameOver is
    // skipped when the goal is achieved, which leaves its stats as they were at that moment.
    if (!FirstWhere(stats, [&](WBNGoalStatBase& argStat) { return !argStat.Evaluate(argTrigger); })) {
        setCurrentGoalState(GoalState::Achieved);
    } else if (isGameOver) {
        ForEach(stats, &WBNGoalStatBase::HandleGameOver);
    }
}

bool WBNGoal::AreAnyStatsFailed() const {
    return FirstWhere(stats, &WBNGoalStatBase::IsFailed);
}

bool WBNGoal::CanBeAchievedThisDeal() const {
    return !FirstWhere(stats, std::not_fn(&WBNGoalStatBase::CanBeAchievedThisDeal));
}

int WBNGoal::GetProgressCurValue(bool argAlwaysReturnCurValue) const {
    const bool isFinished = state >= GoalState::Achieved;
    if (const auto* stat = FirstWhere(stats, &WBNGoalStatBase::ShouldUseForGoalProgress)) {
        // With a target of 3 and a count of 2, an unfinished goal reports 2; once finished it
        // reports 3, or the real count if argAlwaysReturnCurValue is set.
        return isFinished && !argAlwaysReturnCurValue ? stat->GetGoalStatMaxProgress()
                                                      : stat->GetGoalStatCurrentProgress();
    }
    return isFinished || !FirstWhere(stats, std::not_fn(&WBNGoalStatBase::IsAchieved)) ? 1 : 0;
}

int WBNGoal::GetProgressMaxValue() const {
    const auto* stat = FirstWhere(stats, &WBNGoalStatBase::ShouldUseForGoalProgress);
    return stat ? stat->GetGoalStatMaxProgress() : 1;
}

std::string WBNGoal::GetGoalDisplayDescription() const {
    std::vector<FormatArg> parameters;
    // Stats append in list order and may add none or several, so a placeholder's number depends on
    // what the stats before it added, not on the stat's index.
    for (const auto& stat : Present(stats)) {
        stat->GetDescriptionFormatParams(parameters);
    }
    return FormatList(KRTLocalization::currentCulture(), displayFormatString.Get(), parameters);
}

std::string WBNGoal::GetDisplayFormatForExporting() const {
    std::string text = displayFormatString.GetEnglish();
    std::erase(text, ',');
    return text;
}

std::optional<std::string> WBNGoal::GetTrackedStatDisplayName() const {
    return trackedStatDisplayName.IsValid() ? std::optional(trackedStatDisplayName.Get()) : std::nullopt;
}

void WBNGoal::GetInspectorStringParameters(std::vector<std::string>& argParameters) const {
    for (const auto& stat : Present(stats)) {
        stat->GetStringEditorDisplayParameters(argParameters);
    }
}

bool WBNGoal::HasImage() const {
    return FirstWhere(stats, &WBNGoalStatBase::HasImage);
}

std::shared_ptr<Texture> WBNGoal::GetImage() const {
    auto* stat = FirstWhere(stats, &WBNGoalStatBase::HasImage);
    return stat ? stat->GetImage() : nullptr;
}

void WBNGoal::CleanUpImageData() {
    ForEach(stats, &WBNGoalStatBase::CleanUpImageData);
}

std::shared_ptr<WBNDealDescription> WBNGoal::GetRequiredDealDescription() const {
    std::shared_ptr<WBNDealDescription> merged;
    for (const auto& stat : Present(stats)) {
        if (const auto description = stat->GetRequiredDealDescription()) {
            // The first description is taken as it is, so with a single one the result is the
            // object that the stat returned, not a merged copy.
            merged = merged ? merged->MergedWith(*description) : description;
        }
    }
    return merged;
}

std::string WBNGoal::ToString() const {
    return Format("WBNGoal Name: {0} RuntimeInstance: {1} Status: {2}", assetName(), RuntimeInstance, state);
}
