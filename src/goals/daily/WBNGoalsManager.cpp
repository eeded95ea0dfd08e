/*
 * Runs the daily goals: one for each slot, replaced together when the refresh time comes, with the
 * former set kept as the old goals. A goal goes from New to InProgress when put into play,
 * evaluation can bring it to Achieved, ProcessCompletedGoals pays it and makes it Awarded, and
 * once shown it becomes AwardedAndSeen. Skipping swaps a single goal and raises the counter of its
 * slot, which can make later rolls easier until the next refresh. Several loops walk a copy of the
 * set, so that listeners can replace goals meanwhile.
 */
#include "goals/daily/WBNGoalsManager.h"

#include "goals/progression/WBNProgressionManager.h"
#include "platform/base/Log.h"
#include "services/analytics/WBNStandardAnalyticsManager.h"

namespace {

// The position is the slot, so the order must match the difficulties in
// GetDefaultDifficultyForSlot.
constexpr std::array SKIPS_BY_SLOT = {&WBNGoalsManager::numEasyGoalsSkipped, &WBNGoalsManager::numMediumGoalsSkipped,
                                      &WBNGoalsManager::numHardGoalsSkipped, &WBNGoalsManager::numPremiumGoalsSkipped};
constexpr int HARD_SKIPS_UNTIL_EASY = 4;
constexpr int MEDIUM_SKIPS_UNTIL_EASY = 3;

bool IsIn(const WBNGoalPtr& argGoal, GoalState argState) {
    return argGoal && argGoal->currentGoalState() == argState;
}

bool AwaitsShowing(const WBNGoalPtr& argGoal) {
    return IsIn(argGoal, GoalState::Awarded);
}

bool IsPaid(const WBNGoalPtr& argGoal) {
    // Relies on the order of GoalState: Awarded and whatever follows it count as paid.
    return argGoal && argGoal->currentGoalState() >= GoalState::Awarded;
}

void LogMilestone(WBNConversionEventType argType, int argCount) {
    if (const auto analytics = WBNStandardAnalyticsManager::wbnInstance()) {
        analytics->conversionAnalytics().LogEvent(argType, argCount);
    }
}

}  // namespace

GoalDifficulty WBNGoalsManager::GetDefaultDifficultyForSlot(int argIndex) {
    constexpr std::array BY_SLOT = {GoalDifficulty::Easy, GoalDifficulty::Medium, GoalDifficulty::Hard,
                                    GoalDifficulty::Any};
    // The cast makes a negative index a huge number, so it ends up as Hard, like one that is too
    // large.
    return size_t(argIndex) < BY_SLOT.size() ? BY_SLOT[argIndex] : GoalDifficulty::Hard;
}

DateTime WBNGoalsManager::GetNextRefreshDate() {
    const DateTime now = KRTDateTime::Now();
    const DateTime today = now.date().AddHours(DAILY_GOAL_REFRESH_HOUR);
    // With a refresh hour of 5, a call at 04:59 gives 05:00 today, and one at 05:00 sharp gives
    // 05:00 tomorrow.
    return now < today ? today : today.AddDays(1);
}

uint32_t WBNGoalsManager::GetPlayerExperience() {
    return WBNProgressionManager::IsInitialized() ? WBNProgressionManager::instance()->GetTotalPlayerExp() : 0;
}

void WBNGoalsManager::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("bonusExperience", _bonusExperience);
    argField("goalLibrary", _goalLibrary);
    argField("premiumGoalEnabled", premiumGoalEnabled);
    argField("audioHooks", _audioHooks);
    argField("goalsProgressToastText", goalsProgressToastText);
    argField("notificationHour", notificationHour);
}

void WBNGoalsManager::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    KRTDateTime::onShift() += Bind(this, &WBNGoalsManager::MoveTimers);
    currentGoals.resize(numGoalSlots());
    oldGoals.resize(numGoalSlots());
    // The library must already be set, as it is read here without a test.
    starterGoals.emplace(_goalLibrary->starterGoals);
    EnableNewGoalsToast();
    onGoalWasAchieved += Bind(this, &WBNGoalsManager::ShowGoalsProgressToast);
    if (goalsProgressToastText.empty()) {
        goalsProgressToastText = LocStringExtentions::Get(LocKey::WBN_GOALS_PROGRESS_TOAST);
    }
}

void WBNGoalsManager::OnDestroy() {
    // The event belongs to KRTDateTime and not to this object, so the handler added in OnCreate
    // has to be taken off.
    KRTDateTime::onShift() -= Bind(this, &WBNGoalsManager::MoveTimers);
}

void WBNGoalsManager::DoFirstUpdate() {
    if (IsGoalsEnabled()) {
        // Refreshing first means that the evaluation below works on the goals now due, not on an
        // expired set.
        RefreshGoalsIfNeeded();
        EvaluateGoals(nullptr);
        UpdateGoalsButtonBadgeIfNeeded();
    }
    InitializeNotifications();
    MarkAllAwardedGoalsAsShown();
}

void WBNGoalsManager::DoUpdate(KRTTimeVals argTimeVals) {
    refreshCountdown.Advance(argTimeVals);
    // The countdown is approximate, so reaching zero only prompts a look at the real clock.
    // Syncing comes last to pick up a refresh time that has just been moved on.
    if (refreshCountdown.secondsLeft() <= 0) {
        RefreshGoalsIfNeeded();
    }
    refreshCountdown.SyncIfDue(_nextGoalRefreshTime);
}

void WBNGoalsManager::OnAppResume() {
    // The countdown only moves with updates, so after a pause the calendar is asked directly.
    RefreshGoalsIfNeeded();
    VerifyNotificationsEligibility();
}

void WBNGoalsManager::RefreshGoalsIfNeeded(bool argForceRefreshGoals) {
    // The clock is read before the stored time, which a calendar that leaps moves as far. So the stored time lies no
    // further ahead than a day, of 25 hours when summer time ends, unless the calendar went back unseen.
    const DateTime now = KRTDateTime::Now();
    // If the refresh is 20 hours away and the clock goes back by 10, the stored time lies 30 hours
    // ahead and new goals are due. Going back by 3 gives 23 hours, and nothing happens.
    const bool wasClockSetBack = _nextGoalRefreshTime - now > TimeSpan(25, 0, 0);
    const bool isDue = argForceRefreshGoals || wasClockSetBack || now >= _nextGoalRefreshTime;
    if (!IsGoalsEnabled() || !isDue) {
        return;
    }
    DismissGoalToasts();
    if (hasOldGoals()) {
        ClearOldGoals();
    }
    // The emptied old set becomes the current one, to be filled below. The goals that just ended
    // are therefore not excluded from the new rolls.
    std::swap(oldGoals, currentGoals);
    onGoalsReset.Trigger(int(std::ranges::count_if(oldGoals, IsPaid)));
    // Must come before the rolls, which read these counters; otherwise the skips of the last set
    // would ease the new one.
    ResetGoalSkipTracking();

    for (int slot = 0; slot < numGoalSlots(); ++slot) {
        currentGoals[slot] = RollGoalForIndex(slot);
    }
    // A second loop, so that listeners to an assigned goal find the slots already rolled.
    for (const WBNGoalPtr& goal : Goals(currentGoals)) {
        if (goal) {
            PutIntoPlay(*goal);
            onGoalAssigned.Trigger(*goal);
        }
    }
    _nextGoalRefreshTime = GetNextRefreshDate();
    onNewGoalsReady.Trigger();
}

void WBNGoalsManager::ClearOldGoals() {
    std::ranges::fill(oldGoals, nullptr);
    onOldGoalsCleared.Trigger();
}

// Starter goals come first and keep their usual difficulty, but are not offered to the premium
// slot. Otherwise a random goal is drawn by difficulty, games won and experience. The result can
// be null, which leaves a slot empty at a refresh.
WBNGoalPtr WBNGoalsManager::RollGoalForIndex(int argIndex) {
    const GoalDifficulty usual = GetDefaultDifficultyForSlot(argIndex);
    const bool isPremium = argIndex == PREMIUM_GOAL_INDEX;
    if (const WBNGoalPtr starter = isPremium ? nullptr : starterGoals->GetNextGoal(usual)) {
        return starter;
    }
    const GoalDifficulty eased = EaseDifficultyIfAppropriate(usual);
    const WBNGoalPtr goal = _goalLibrary->CreateRandomGoal(eased, GetNumberOfGamesWon(), GetPlayerExperience(),
                                                           GetExcludedGoalsList(), isPremium);
    if (goal) {
        goal->isEased = eased != usual;
        if (isPremium) {
            goal->MarkGoalAsPremium();
        }
    }
    return goal;
}

// A hard slot gives Medium after one to three skips and Easy from the fourth. A medium slot gives
// Easy from the third skip. Other difficulties stay as they are.
GoalDifficulty WBNGoalsManager::EaseDifficultyIfAppropriate(GoalDifficulty argDifficulty) {
    GoalDifficulty eased = argDifficulty;
    if (argDifficulty == GoalDifficulty::Hard && numHardGoalsSkipped > 0) {
        eased = numHardGoalsSkipped < HARD_SKIPS_UNTIL_EASY ? GoalDifficulty::Medium : GoalDifficulty::Easy;
    } else if (argDifficulty == GoalDifficulty::Medium && numMediumGoalsSkipped >= MEDIUM_SKIPS_UNTIL_EASY) {
        eased = GoalDifficulty::Easy;
    }
    if (eased != argDifficulty) {
        onGoalEased.Trigger(eased);
    }
    return eased;
}

std::vector<int> WBNGoalsManager::GetExcludedGoalsList() const {
    std::vector<int> ids;
    // An id of 0 marks an unused entry in the list of skipped goals.
    std::ranges::copy_if(skippedGoals, std::back_inserter(ids), [](int argId) { return argId > 0; });
    for (const WBNGoalPtr& goal : currentGoals) {
        if (goal) {
            ids.push_back(goal->goalID);
        }
    }
    return ids;
}

void WBNGoalsManager::PutIntoPlay(WBNGoal& argGoal) {
    if (argGoal.currentGoalState() == GoalState::New) {
        argGoal.setCurrentGoalState(GoalState::InProgress);
    }
    // Attached after the state is set, so the step from New to InProgress does not reach the
    // handler.
    argGoal.onGoalStateChanged += Bind(this, &WBNGoalsManager::HandleGoalStateChanged);
}

void WBNGoalsManager::HandleGoalStateChanged(WBNGoal& argGoal) {
    if (argGoal.currentGoalState() == GoalState::Achieved) {
        onGoalWasAchieved.Trigger(argGoal);
    }
}

void WBNGoalsManager::EvaluateGoals(const WBNGoalTrigger* argTrigger) {
    if (!AreGoalsAvailable()) {
        return;
    }
    for (const WBNGoalPtr& goal : Goals(currentGoals)) {
        if (goal) {
            // A null trigger evaluates the goals without a particular game event, as at the first
            // update.
            goal->Evaluate(argTrigger);
        }
    }
}

void WBNGoalsManager::SkipGoalAtIndex(int argIndex) {
    hasEverSkippedGoal = true;
    const WBNGoalPtr skipped = GetActiveGoalAtIndex(argIndex);
    if (!skipped) {
        Log::Error("Index out of Range for HandleGoalWasSkipped(int).");
        return;
    }
    // Counted before the roll, so the first skip of a hard goal already brings a medium one. The
    // skipped goal is still in its slot during the roll, which keeps it from being drawn again.
    ++(this->*SKIPS_BY_SLOT.at(argIndex));
    const WBNGoalPtr replacement = RollGoalForIndex(argIndex);
    if (!replacement) {
        // With nothing to replace it, the goal stays in play.
        return;
    }
    // The list is a ring in which a new id overwrites the oldest once it is full: with 5 places,
    // the sixth skip writes to (6 - 1) % 5 = 0.
    skippedGoals.at((numTotalGoalsSkipped() - 1) % MAX_NUM_RECORDED_GOALS_SKIPPED) = skipped->goalID;
    currentGoals[argIndex] = replacement;
    PutIntoPlay(*replacement);
    // Follows PutIntoPlay so that a goal already fulfilled is reported through the handler.
    replacement->Evaluate(nullptr);
    onGoalReplaced.Trigger(*replacement);
    // Cuts the skipped goal off, so later changes of its state no longer reach this manager.
    skipped->onGoalStateChanged.ClearAll();
}

void WBNGoalsManager::ResetGoalSkipTracking() {
    for (const auto count : SKIPS_BY_SLOT) {
        this->*count = 0;
    }
    skippedGoals = {};
}

void WBNGoalsManager::ProcessCompletedGoals() {
    int numPaid = 0;
    bool paidAnyNow = false;
    for (const WBNGoalPtr& goal : Goals(currentGoals)) {
        // Premium goals are neither paid here nor counted towards the bonus.
        if (!goal || goal->isPremiumGoal) {
            continue;
        }
        if (IsIn(goal, GoalState::Achieved)) {
            // Leaving Achieved keeps a later call from paying the same goal again.
            goal->setCurrentGoalState(GoalState::Awarded);
            PayExperience(goal->xpAwarded);
            // The statistics are raised before the milestone is logged, so that its total includes
            // this goal.
            UpdateGoalCompletedStatistics(*goal);
            LogMilestone(WBNConversionEventType::GoalCompleted, numTotalGoalsWon());
            paidAnyNow = true;
        }
        numPaid += IsPaid(goal);
    }
    // The bonus needs a payment in this very call. With three such slots, two paid earlier and one
    // now give the bonus; the next call still counts three but pays nothing, so the bonus is not
    // repeated.
    if (paidAnyNow && numPaid >= NON_PREMIUM_GOAL_SLOTS) {
        PayExperience(_bonusExperience);
        totalXPEarnedFromGoals += _bonusExperience;
        ++numTimesBonusEarned;
        onBonusCompleted.Trigger();
        LogMilestone(WBNConversionEventType::BonusCompleted, numTimesBonusEarned);
    }
}

void WBNGoalsManager::PayExperience(int argAmount) {
    // Without a progression manager nothing is paid and no delta is recorded.
    if (const auto progression = WBNProgressionManager::instance()) {
        goalsProgressionDeltas.push_back(progression->AddExpToPlayer(argAmount, true));
    }
}

void WBNGoalsManager::UpdateGoalCompletedStatistics(const WBNGoal& argGoal) {
    totalXPEarnedFromGoals += argGoal.xpAwarded;
    // A premium goal adds its bonus to its usual experience, so 50 with a bonus of 100 adds 150.
    // The others are counted by the difficulty of the goal itself, not by that of the slot.
    if (argGoal.isPremiumGoal) {
        totalXPEarnedFromGoals += argGoal.premiumXpBonus;
        ++numPremiumGoalsWon;
    } else {
        numEasyGoalsWon += argGoal.difficulty == GoalDifficulty::Easy;
        numMediumGoalsWon += argGoal.difficulty == GoalDifficulty::Medium;
        numHardGoalsWon += argGoal.difficulty == GoalDifficulty::Hard;
    }
}

void WBNGoalsManager::MarkAllAwardedGoalsAsShown() {
    // The sets are copied into the list, but the copies point to the same goals, so the new state
    // reaches the real ones.
    for (const Goals& goals : {oldGoals, currentGoals}) {
        for (const WBNGoalPtr& goal : goals) {
            if (AwaitsShowing(goal)) {
                goal->setCurrentGoalState(GoalState::AwardedAndSeen);
            }
        }
    }
}

bool WBNGoalsManager::IsAnyCurrentGoalAwarded() const {
    // True only while a paid goal waits to be shown; one already seen no longer counts.
    return std::ranges::any_of(currentGoals, AwaitsShowing);
}

bool WBNGoalsManager::IsAnyOldGoalAwarded() const {
    return std::ranges::any_of(oldGoals, AwaitsShowing);
}

bool WBNGoalsManager::IsCurrentGameValidForGoal(const WBNGoalPtr& argGoal) const {
    // The state test also rules out null, so it has to come before the goal is used.
    return IsIn(argGoal, GoalState::InProgress) &&
           IsCurrentGameValidForDealDescription(argGoal->GetRequiredDealDescription());
}

bool WBNGoalsManager::IsSpecificDealRequiredForGoal(const WBNGoalPtr& argGoal) const {
    // A goal that asks for no particular deal gives false, as does one not in progress.
    return IsIn(argGoal, GoalState::InProgress) && argGoal->GetRequiredDealDescription();
}
