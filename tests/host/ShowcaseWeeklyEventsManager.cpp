/*
 * Plays weekly deals with the home screen's game. Dealing sets isWeeklyDeal and deals through the
 * UI manager; the outcome returns through onGameEvent to HandleGameEvent, which settles the deal
 * as won or lost. The flag spans deal to outcome, and both endings clear it before showing their
 * popup.
 */
#include "host/ShowcaseWeeklyEventsManager.h"

#include "events/weekly/WBNWeeklyEventsPopups.h"
#include "host/ShowcaseUIManager.h"

REGISTER_COMPONENT(ShowcaseWeeklyEventsManager);

namespace {

ShowcaseUIManager& UI() {
    return *KRTUIManager::instance().As<ShowcaseUIManager>();
}

}  // namespace

void ShowcaseWeeklyEventsManager::DoFirstUpdate() {
    UI().onGameEvent += Bind(this, &ShowcaseWeeklyEventsManager::HandleGameEvent);
    WBNWeeklyEventsManager::DoFirstUpdate();
}

void ShowcaseWeeklyEventsManager::DealWeeklyEventGame() {
    AssignNextDealObjective();
    OnWeeklyEventGameDealt();
    // Set before Deal, whose dealt event comes straight to HandleGameEvent and is ignored while
    // the flag is off.
    isWeeklyDeal = true;
    UI().Deal();
    UI().Report(Format("dealt game {0}", GetCurrentDealNumber()));
}

void ShowcaseWeeklyEventsManager::DealReplay() {
    OnEventDealReset(true);
    isWeeklyDeal = true;
    UI().Deal();
    UI().Report(Format("replaying game {0}", GetCurrentDealNumber()));
}

void ShowcaseWeeklyEventsManager::AttemptToUndoGame() {
    UI().Report("undone");
}

void ShowcaseWeeklyEventsManager::OnEndGameFlowFinished() {
    UI().Report("back to the menu");
}

void ShowcaseWeeklyEventsManager::LoseGame() {
    isWeeklyDeal = false;
    WBNWeeklyEventsPopups::ShowWeeklyEventDealObjectiveFailedPopup();
}

void ShowcaseWeeklyEventsManager::HandleGameEvent(const WBNGoalTrigger& argTrigger) {
    if (!isWeeklyDeal) {
        return;
    }
    EvaluateDealObjective(&argTrigger);
    // The flag is read again, so a deal ended through LoseGame or ClearCurrDeal during the
    // evaluation is not settled twice.
    if (!isWeeklyDeal || !WBNGoalTrigger::Is<WBNGoalTriggerGameOver>(&argTrigger)) {
        return;
    }
    // Winning without completing the objective counts as a loss.
    if (WBNGoalTrigger::Is<WBNGoalTriggerGameWon>(&argTrigger) && HasCompletedDealObjective()) {
        OnDealWon();
    } else {
        LoseGame();
    }
}

void ShowcaseWeeklyEventsManager::OnDealWon() {
    isWeeklyDeal = false;
    OnDealComplete();
    UI().SetHUDVisible(false);
    WBNWeeklyEventsPopups::ShowWeeklyEventsGameWonPopup(UI().Reporting("hub shown"), UI().Reporting("hub closed"));
}
