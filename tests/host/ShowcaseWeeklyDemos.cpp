#include "events/weekly/WBNWeeklyEventsPopups.h"
#include "host/ShowcaseUIManager.h"
#include "host/ShowcaseWeeklyEventsManager.h"

REGISTER_COMPONENT(ShowcaseWeeklyEventsManager);

namespace {

ShowcaseUIManager& UI() {
    return *KRTUIManager::instance().As<ShowcaseUIManager>();
}

}  // namespace

void ShowcaseWeeklyEventsManager::AddDemos() {
    const auto manager = instance().As<ShowcaseWeeklyEventsManager>();
    if (!manager) {
        return;
    }
    UI().AddDemo("Weekly", [] { WBNWeeklyEventsPopups::ShowWeeklyEventsPopup(); });
    UI().AddDemo("Badges", [] { WBNWeeklyEventsPopups::ShowWeeklyEventsBadgeScreen(); });
    UI().AddDemo("Win weekly", Bind(manager, &ShowcaseWeeklyEventsManager::Win));
    UI().AddDemo("Lose weekly", Bind(manager, &ShowcaseWeeklyEventsManager::LoseGame));
}

void ShowcaseWeeklyEventsManager::DealWeeklyEventGame() {
    AssignNextDealObjective();
    OnWeeklyEventGameDealt();
    isPlaying = true;
    const WBNGoalTriggerGameDealt dealt;
    EvaluateDealObjective(&dealt);
    UI().Report(Format("dealt game {0}", GetCurrentDealNumber()));
}

void ShowcaseWeeklyEventsManager::DealReplay() {
    OnEventDealReset(true);
    isPlaying = true;
    UI().Report(Format("replaying game {0}", GetCurrentDealNumber()));
}

void ShowcaseWeeklyEventsManager::AttemptToUndoGame() {
    UI().Report("undone");
}

void ShowcaseWeeklyEventsManager::OnEndGameFlowFinished() {
    UI().Report("back to the menu");
}

void ShowcaseWeeklyEventsManager::LoseGame() {
    if (!isPlaying) {
        UI().Report("no weekly game");
        return;
    }
    const WBNGoalTriggerGameLost lost;
    EvaluateDealObjective(&lost);
    isPlaying = false;
    WBNWeeklyEventsPopups::ShowWeeklyEventDealObjectiveFailedPopup();
}

void ShowcaseWeeklyEventsManager::Win() {
    if (!isPlaying) {
        UI().Report("no weekly game");
        return;
    }
    const WBNGoalTriggerGameWon won;
    EvaluateDealObjective(&won);
    isPlaying = false;
    if (!HasCompletedDealObjective()) {
        UI().Report("objective missed");
        return;
    }
    OnDealComplete();
    UI().SetHUDVisible(false);
    WBNWeeklyEventsPopups::ShowWeeklyEventsGameWonPopup(UI().Reporting("hub shown"), UI().Reporting("hub closed"));
}
