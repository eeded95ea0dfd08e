#include "goals/experience/WBNLevelUpController.h"
#include "goals/model/WBNGoal.h"
#include "goals/progression/WBNProgressionManager.h"
#include "host/ShowcaseGoalsManager.h"
#include "host/ShowcaseUIManager.h"

namespace {

void ReportGoals(ShowcaseUIManager& argUI, const WBNGoalsManager& argGoals) {
    argUI.Report(Format("level {0}", WBNProgressionManager::instance()->playerLevel));
    for (int slot = 0; slot < argGoals.numGoalSlots(); ++slot) {
        const WBNGoalPtr goal = argGoals.GetActiveGoalAtIndex(slot);
        if (!goal) {
            argUI.Report("empty");
        } else {
            argUI.Report(goal->currentGoalState() == GoalState::InProgress
                             ? Format("{0}/{1}", goal->GetProgressCurValue(), goal->GetProgressMaxValue())
                             : EnumName(goal->currentGoalState()));
        }
    }
}

}  // namespace

void ShowcaseUIManager::AddGoalsDemos() {
    const Ref<ShowcaseGoalsManager> goals = WBNGoalsManager::instance().As<ShowcaseGoalsManager>();
    if (!goals || !WBNProgressionManager::instance()) {
        return;
    }
    goals->goalsButton = AddDemo("Goals", [this, goals] { ReportGoals(*this, *goals); });
    AddDemo("Collect", [goals] { goals->ProcessCompletedGoals(); });
    AddDemo("Experience", [this] {
        ShowProgressionUI(true, Reporting("experience shown"));
        SetProgressUIInteractable(true);
    });
    AddDemo("Level up", [this] {
        Play(std::make_shared<WBNLevelUpAnimationSequence>(WBNProgressionManager::instance()->playerLevel));
    });
}
