/*
 * Connects the goals to the showcase's game: questions about the game and requests for a deal go
 * to the UI manager, and its game events come back to have the goals evaluated. A won game also
 * pays experience and plays what it earned. The first update sets up the toasts and the event
 * subscription that this relies on.
 */
#include "host/ShowcaseGoalsManager.h"

#include "goals/experience/WBNExperienceAnimation.h"
#include "goals/experience/WBNLevelUpController.h"
#include "goals/progression/WBNProgressionManager.h"
#include "goals/toasts/WBNGoalToastConfigs.h"
#include "host/ShowcaseUIManager.h"
#include "metaui/toasts/WBNToastController.h"
#include "metaui/toasts/WBNToastSystem.h"

REGISTER_COMPONENT(ShowcaseGoalsManager);

namespace {

ShowcaseUIManager& UI() {
    return *KRTUIManager::instance().As<ShowcaseUIManager>();
}

}  // namespace

void ShowcaseGoalsManager::DoFirstUpdate() {
    ShowcaseUIManager& ui = UI();
    ui.toastSystem->AddToastSupport<WBNGoalsProgressToastConfig>(Template<WBNToastController>("goals/progress_toast"));
    ui.toastSystem->AddToastSupport<WBNNewGoalsToastConfig>(Template<WBNToastController>("goals/new_goals_toast"));
    // Stored for good, so it must not keep this manager alive.
    uiCheckmarkCallback = GetUiCheckmark(Bind(this, [this] { return goalsButton; })).Weak();
    // Subscribed before the base class's first update, so a game event raised during that update
    // is handled as well.
    ui.onGameEvent += Bind(this, &ShowcaseGoalsManager::HandleGameEvent);
    WBNGoalsManager::DoFirstUpdate();
}

void ShowcaseGoalsManager::DealGameForDealDescription(const std::shared_ptr<WBNDealDescription>&) {
    UI().Deal();
}

bool ShowcaseGoalsManager::IsGameInProgress() const {
    return UI().isPlaying();
}

int ShowcaseGoalsManager::GetNumberOfGamesWon() const {
    return UI().numGamesWon();
}

void ShowcaseGoalsManager::SetGoalsButtonBadged(bool argBadged) {
    if (argBadged) {
        UI().Report("goals badged");
    }
}

// Each event has the goals evaluated first. Experience follows only for a win, and only if the
// scene has a progression manager, which PayExperienceForWin dereferences unchecked.
void ShowcaseGoalsManager::HandleGameEvent(const WBNGoalTrigger& argTrigger) {
    EvaluateGoals(&argTrigger);
    if (WBNGoalTrigger::Is<WBNGoalTriggerGameWon>(&argTrigger) && WBNProgressionManager::instance()) {
        PayExperienceForWin();
    }
}

void ShowcaseGoalsManager::PayExperienceForWin() {
    WBNProgressionManager& progression = *WBNProgressionManager::instance();
    // Has to come before newLevelGained and playerLevel are read below, since both should reflect
    // this win. A win that gains no level plays one sequence, and a win that gains one plays two,
    // the experience before the level-up.
    const WBNGameWonExpResult result = progression.AddExpForGameWon(false);
    const auto clip = result.HasExtraBonus() ? WBNExperienceClipType::BonusLong : WBNExperienceClipType::Standard;
    UI().Play(UI().CreateExperienceAnimationSequence(result.GetTotalExpApplied(), clip, !progression.newLevelGained(),
                                                     result));
    if (progression.newLevelGained()) {
        UI().Play(std::make_shared<WBNLevelUpAnimationSequence>(progression.playerLevel));
    }
}
