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
    goalsButton = ui.AddDemo("Goals", Bind(this, &ShowcaseGoalsManager::ReportGoals));
    uiCheckmarkCallback = Bind(this, [this] { return goalsButton; });
    ui.AddDemo("Deal", [this] { DealGameForDealDescription(nullptr); });
    ui.AddDemo("Win", [this] { Win(); });
    ui.AddDemo("Lose", [this] { EndGame(WBNGoalTriggerGameLost()); });
    ui.AddDemo("Collect", [this] { ProcessCompletedGoals(); });
    WBNGoalsManager::DoFirstUpdate();
}

void ShowcaseGoalsManager::DealGameForDealDescription(const std::shared_ptr<WBNDealDescription>&) {
    isPlaying = true;
    const WBNGoalTriggerGameDealt dealt;
    EvaluateGoals(&dealt);
}

void ShowcaseGoalsManager::SetGoalsButtonBadged(bool argBadged) {
    if (argBadged) {
        UI().Report("goals badged");
    }
}

void ShowcaseGoalsManager::EndGame(const WBNGoalTriggerGameOver& argOutcome) {
    isPlaying = false;
    EvaluateGoals(&argOutcome);
}

void ShowcaseGoalsManager::Win() {
    ++numGamesWon;
    EndGame(WBNGoalTriggerGameWon());
    WBNProgressionManager& progression = *WBNProgressionManager::instance();
    const WBNGameWonExpResult result = progression.AddExpForGameWon(false);
    const auto clip = result.HasExtraBonus() ? WBNExperienceClipType::BonusLong : WBNExperienceClipType::Standard;
    UI().Play(UI().CreateExperienceAnimationSequence(result.GetTotalExpApplied(), clip, !progression.newLevelGained(),
                                                     result));
    if (progression.newLevelGained()) {
        UI().Play(std::make_shared<WBNLevelUpAnimationSequence>(progression.playerLevel));
    }
}

void ShowcaseGoalsManager::ReportGoals() const {
    UI().Report(Format("level {0}", WBNProgressionManager::instance()->playerLevel));
    for (int slot = 0; slot < numGoalSlots(); ++slot) {
        const WBNGoalPtr goal = GetActiveGoalAtIndex(slot);
        UI().Report(goal->currentGoalState() == GoalState::InProgress
                        ? Format("{0}/{1}", goal->GetProgressCurValue(), goal->GetProgressMaxValue())
                        : EnumName(goal->currentGoalState()));
    }
}
