/*
 * Chooses the objective of each deal, follows its progress and shows it in the header.
 * AssignNextDealObjective makes an objective current and prepares the one after it,
 * EvaluateDealObjective checks it during play, and OnDealComplete marks it awarded, which lets the
 * next assignment move on. A failed deal goes through ReplayOrEaseDealObjective instead.
 * LoadDealObjectives must have run before objectives are drawn, and display steps are skipped
 * where the header or button is absent.
 */
#include "ads/KRTAdManager.h"
#include "core/collections/ListExtensions.h"
#include "core/logging/KRTLogger.h"
#include "events/weekly/WBNWeeklyEventDealObjectiveAchievedSequence.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "events/weekly/WBNWeeklyEventsPlayfieldButton.h"
#include "events/weekly/WBNWeeklyEventsPopups.h"
#include "metaui/header/WBNHeaderController.h"
#include "metaui/manager/WBNStandardUIManager.h"

namespace {

using LocStringExtentions::Get;
using Manager = WBNWeeklyEventsManager;

/// Empty in a game that has switched it off.
Ref<WBNHeaderController> Header() {
    const auto ui = WBNStandardUIManager::wbnInstance();
    return ui ? ui->header : nullptr;
}

Ref<WBNWeeklyEventsPlayfieldButtonController> PlayfieldButton() {
    const auto ui = WBNStandardUIManager::wbnInstance();
    return ui ? ui->weeklyEventsPlayfieldButton : nullptr;
}

void ToggleToolbar() {
    if (const auto ui = WBNStandardUIManager::wbnInstance()) {
        ui->ToggleToolbar();
    }
}

// Objectives drawn from the lists pass through here before they become current or next, because
// currentGoal and the texts read the backing goal. An empty objective stays empty.
Manager::Objective WithGoal(Manager::Objective argObjective) {
    if (argObjective) {
        argObjective->RetrieveBackingGoal(true);
    }
    return argObjective;
}

// Returns a copy, so a deal number replaced later does not alter the authored list.
Manager::Objective EntryAt(WBNWeeklyEventsData::Objectives argList, int argIndex, const char* argKind) {
    if (argIndex < 0 || argIndex >= std::ssize(argList)) {
        KRTLogger::LogErrorFormat("GetDealObjective() produced an invalid {0} objective index: {1}", argKind, argIndex);
        return std::nullopt;
    }
    return argList[argIndex];
}

}  // namespace

// The lists are spans over vectors in the event data, which must stay alive and unchanged while
// they are used.
void Manager::LoadDealObjectives() {
    tutorialDealObjectives = weeklyEventsData->GetTutorialDealObjectives();
    allDealObjectives = weeklyEventsData->GetAllDealObjectives();
    easyDealObjectives = weeklyEventsData->GetEasyDealObjectives();
}

Manager::Objective Manager::GetTutorialDealObjectiveByIndex(int argIndex) const {
    return EntryAt(tutorialDealObjectives, argIndex, "tutorial deal");
}

// Gives each week its own block. Week index 2 of 2024 is 2 + 2 * 53 = 108; with 30 deals a block
// and 300 entries, 108 * 30 % 300 = 240, so the event uses entries from 240 on. The list's size
// must be a multiple of the block, or a late block runs past the end. An empty list divides by 1,
// and EntryAt then logs and returns nothing.
Manager::Objective Manager::GetDealObjectiveByIndex(int argDealIndex) const {
    const int week =
        GetCurrentWeekIndex() + (sessionStartDate.year() - dateFeatureIntroduced().year()) * NUM_WEEKS_IN_YEAR;
    const int blockStart = std::abs(week * maxNumDealObjectivesPerWeek) % std::max(1, int(allDealObjectives.size()));
    return EntryAt(allDealObjectives, blockStart + argDealIndex, "deal");
}

Manager::Objective Manager::GetDealObjective(int argDealIndex) const {
    Objective objective =
        isTutorialActive ? GetTutorialDealObjectiveByIndex(argDealIndex) : GetDealObjectiveByIndex(argDealIndex);
    if (objective) {
        ReplaceDealNumberIfNeeded(*objective);
    }
    return objective;
}

// A parameter replaceObjectiveDealNumber_42 with the value 99 turns deal 42 into deal 99. The
// default of -1 means no replacement, while 0 is a valid number.
void Manager::ReplaceDealNumberIfNeeded(WBNDealObjective& argObjective) const {
    if (const auto ads = KRTAdManager::instance()) {
        const int number = ads->GetAdParamInt(Format("replaceObjectiveDealNumber_{0}", argObjective.dealNumber), -1, -1,
                                              Ranges::MOST_COUNT);
        if (number >= 0) {
            argObjective.dealNumber = number;
        }
    }
}

// Numbers are compared after replacement on both sides, since those are the deals played. The
// event's later deals count as used too. The tries are limited to the list's size, after which a
// deal that may repeat one of the event's is accepted.
Manager::Objective Manager::GetEasyDealObjective() const {
    std::vector<int> eventDeals;
    for (int i = 0; i < dealsInCurrentEvent; ++i) {
        if (const Objective objective = GetDealObjective(i)) {
            eventDeals.push_back(objective->dealNumber);
        }
    }
    const auto pick = [&] {
        WBNDealObjective objective = ListExtensions::SelectRandom(easyDealObjectives);
        ReplaceDealNumberIfNeeded(objective);
        return objective;
    };
    for (size_t attempt = 0; attempt < easyDealObjectives.size(); ++attempt) {
        if (WBNDealObjective objective = pick(); !ListExtensions::Contains(eventDeals, objective.dealNumber)) {
            return objective;
        }
    }
    KRTLogger::LogError("No unique easy deals found! Make sure the objective lists contain unique deals.");
    return easyDealObjectives.empty() ? std::nullopt : Objective(pick());
}

// OnDealComplete has already raised dealsCompleted, so it is the index of the new objective: after
// the third deal of ten, index 3 becomes current and index 4 is prepared. An objective not yet
// awarded is kept and only its progress is reset. The last deal prepares no next one.
void Manager::AssignNextDealObjective() {
    if (!currentDealObjective || HasCompletedCurrentEventDeal()) {
        CurrentDealObjectiveChanging();
        currentDealObjective = nextDealObjective ? nextDealObjective : WithGoal(GetDealObjective(dealsCompleted));
        nextDealObjective.reset();
        numReplaysOfCurrentObjective = 0;
    } else {
        ResetDealObjectiveProgress();
    }
    if (currentGoal()) {
        currentGoal()->setCurrentGoalState(GoalState::InProgress);
    }
    if (!nextDealObjective && dealsCompleted < dealsInCurrentEvent - 1) {
        nextDealObjective = WithGoal(GetDealObjective(dealsCompleted + 1));
    }
    InitializeUIForCurrentDealObjective();
    if (ShouldHideToolbarToShowHeaderObjective()) {
        ToggleToolbar();
    }
}

// The first event game ever dealt fixes the tutorial's end at the next refresh; later deals leave
// it alone.
void Manager::OnWeeklyEventGameDealt() {
    shouldShowNewEventPopupForCurrEvent = false;
    if (tutorialEndDate == DateTime()) {
        tutorialEndDate = GetNextRefreshDate();
    }
}

void Manager::EvaluateDealObjective(const WBNGoalTrigger* argTrigger) {
    if (!ShouldEvaluateDealObjective() || !currentGoal()) {
        return;
    }
    // This shared copy keeps the goal alive through the calls below, even if one of them replaces
    // the current objective.
    const WBNGoalPtr goal = currentDealObjective->backingGoal;
    goal->Evaluate(argTrigger);
    if (const auto header = Header()) {
        header->SetObjectiveStatText(GetDealObjectiveStatProgressText());
    }
    // A failed stat loses the game at once. A goal that is merely out of reach opens the popup, so
    // the two never happen together.
    if (goal->AreAnyStatsFailed()) {
        LoseGame();
    } else if (!goal->CanBeAchievedThisDeal()) {
        WBNWeeklyEventsPopups::ShowWeeklyEventSoftFailPopup();
    }
}

// While the goal is awarded, GetCurrDealObjectiveIndex subtracts one, so the index still names the
// deal just finished until the next assignment. The button is updated last, as completing the
// event can hide it.
void Manager::OnDealComplete() {
    dealsCompleted = std::max(0, std::min(dealsCompleted + 1, dealsInCurrentEvent));
    if (currentGoal()) {
        currentGoal()->setCurrentGoalState(GoalState::Awarded);
    }
    UpdateCurrWeekData();
    if (const auto button = PlayfieldButton()) {
        button->SetButtonVisible(ShouldShowPlayfieldButton());
    }
}

void Manager::OnEventDealReset(bool argIsReplayingSameDeal) {
    ResetDealObjectiveProgress();
    if (argIsReplayingSameDeal) {
        InitializeUIForCurrentDealObjective();
        if (ShouldHideToolbarToShowHeaderObjective()) {
            ToggleToolbar();
        }
    }
}

void Manager::ResetDealObjectiveProgress() {
    if (currentGoal()) {
        currentGoal()->ResetGoalStats();
    }
}

// The first failure replays the same deal and raises the count to 1; the second swaps in an easy
// objective. DealWeeklyEventGame then calls AssignNextDealObjective, which keeps the easy
// objective because it is not awarded. For the same reason that call does not reset the count, so
// it is done here. The prepared next objective is untouched.
void Manager::ReplayOrEaseDealObjective() {
    if (!WillNextDealEase()) {
        DealReplay();
        ++numReplaysOfCurrentObjective;
        return;
    }
    CurrentDealObjectiveChanging();
    currentDealObjective = WithGoal(GetEasyDealObjective());
    DealWeeklyEventGame();
    numReplaysOfCurrentObjective = 0;
}

int Manager::GetCurrentDealNumber() const {
    if (!currentDealObjective) {
        KRTLogger::LogError("Error: WBNWeeklyEventsManager returned an invalid deal number.");
        return -1;
    }
    return currentDealObjective->dealNumber;
}

std::string Manager::GetDealObjectiveText() const {
    if (!currentGoal()) {
        KRTLogger::LogError("GetDealObjectiveText() called with null deal objective.");
        return {};
    }
    return currentGoal()->GetGoalDisplayDescription();
}

std::shared_ptr<Texture> Manager::GetDealObjectiveImageIfAny() const {
    if (!currentGoal()) {
        KRTLogger::LogError("GetDealObjectiveTextureIfAny called with null deal objective.");
        return nullptr;
    }
    return currentGoal()->GetImage();
}

// Falls back to the current objective when none is prepared, as on the last deal.
std::string Manager::GetNextDealObjectiveText() const {
    const WBNGoalPtr next = nextDealObjective ? nextDealObjective->backingGoal : nullptr;
    return next ? next->GetGoalDisplayDescription() : GetDealObjectiveText();
}

std::shared_ptr<Texture> Manager::GetNextDealObjectiveImageIfAny() const {
    const WBNGoalPtr next = nextDealObjective ? nextDealObjective->backingGoal : nullptr;
    return next ? next->GetImage() : GetDealObjectiveImageIfAny();
}

std::string Manager::GetDealObjectiveStatHeaderText() const {
    const std::string statName = currentGoal() ? currentGoal()->GetTrackedStatDisplayName().value_or("") : "";
    return statName.empty() ? "" : statName + ":";
}

std::string Manager::GetDealObjectiveStatProgressText() const {
    const WBNGoal* goal = currentGoal();
    return goal ? LocStringExtentions::Format(LocKey::WBN_PROGRESS_LABEL_FORMAT, goal->GetProgressCurValue(true),
                                              goal->GetProgressMaxValue())
                : "";
}

std::string Manager::GetSoftFailPopupDealObjectiveDescription() const {
    return Get(IsOutOfMoves() ? LocKey::WBN_DEAL_OBJECTIVE_OUT_OF_MOVES_POPUP_BODY
                              : LocKey::WBN_DEAL_OBJECTIVE_SOFT_FAIL_POPUP_BODY);
}

std::string Manager::GetDealObjectiveSoftFailPopupBodyText() const {
    if (IsOutOfMoves()) {
        return GetSoftFailPopupDealObjectiveDescription();
    }
    // The ending follows WillNextDealEase, so the text announces what ReplayOrEaseDealObjective
    // would do next.
    return Format(
        "{0}\n{1} {2}", GetDealObjectiveText(), GetSoftFailPopupDealObjectiveDescription(),
        Get(WillNextDealEase() ? LocKey::WBN_DEAL_OBJECTIVE_DIFFERENT_DEAL : LocKey::WBN_DEAL_OBJECTIVE_UNDO_OR_RETRY));
}

void Manager::InitializeUIForCurrentDealObjective() {
    if (!currentDealObjective) {
        return;
    }
    if (const auto header = Header()) {
        InitializeHeaderForCurrentDealObjective(*header);
    }
    if (const auto button = PlayfieldButton()) {
        button->UpdateEventBadge();
    }
}

void Manager::InitializeHeaderForCurrentDealObjective(WBNHeaderController& argHeader) {
    argHeader.SetObjectiveDescriptionText(GetDealObjectiveText());
    argHeader.SetObjectiveDescriptionAchievedState(HasCompletedDealObjective());
    const std::string statHeader = GetDealObjectiveStatHeaderText();
    // A goal without a tracked stat hides the stat line, and UpdateStatProgressText makes the same
    // test before it writes.
    argHeader.SetObjectiveStatVisibility(!statHeader.empty());
    if (!statHeader.empty()) {
        argHeader.SetObjectiveStatHeaderText(statHeader);
    }
    UpdateStatProgressText();
    UpdateCurrentObjectiveHeaderImage();
    if (const Definition* event = GetCurrentEventDefinition(); event && event->mapTheme) {
        argHeader.SetObjectiveDecorationImages(event->mapTheme->playAreaLeftDecoration,
                                               event->mapTheme->playAreaRightDecoration);
    }
}

void Manager::UpdateStatProgressText() {
    if (const auto header = Header(); header && !GetDealObjectiveStatHeaderText().empty()) {
        header->SetObjectiveStatText(GetDealObjectiveStatProgressText());
    }
}

void Manager::UpdateCurrentObjectiveHeaderImage() {
    if (const auto header = Header()) {
        header->SetObjectiveStatHeaderImage(GetDealObjectiveImageIfAny());
    }
}

// A start while the sequence is running is ignored, and its argOnComplete is not kept.
void WBNWeeklyEventDealObjectiveAchievedSequence::StartSequence(Action argOnComplete) {
    if (isRunning) {
        return;
    }
    WBNWinningSequenceBase::StartSequence(std::move(argOnComplete));
    if (const auto header = Header()) {
        header->SetObjectiveDescriptionAchievedState(true);
        header->PlayObjectiveAchievedEffect();
    }
    isRunning = true;
    StartAnimationTimer(AWARD_DURATION);
}
