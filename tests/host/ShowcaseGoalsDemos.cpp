/*
 * Adds the buttons that show the goals, their state, the experience display and the level-up,
 * provided the scene has both managers they read. The goals screen opens the tutorial through an
 * event and hands it the action to run on closing. Reports and views go through the UI manager.
 */
#include "goals/experience/WBNLevelUpController.h"
#include "goals/model/WBNGoal.h"
#include "goals/progression/WBNProgressionManager.h"
#include "goals/screen/WBNGoalsController.h"
#include "goals/screen/WBNGoalsTutorialController.h"
#include "host/ShowcaseGoalsManager.h"
#include "host/ShowcaseUIManager.h"

namespace {

// Reports the level and then one line for each slot: "empty" without a goal, "3/10" for a goal in
// progress that stands at 3 of 10, and otherwise the name of the goal's state.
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

void ShowTutorial(ShowcaseUIManager& argUI, const Action& argOnClosed) {
    const auto tutorial = argUI.InstantiateMultiLayoutUI(Template<WBNGoalsTutorialController>("goals/goals_tutorial"));
    tutorial->SetOnCloseButtonPressed([tutorial, argOnClosed] {
        // The tutorial is dismissed before the screen's action runs, so the screen carries on only
        // after the tutorial has been told to go.
        KRTUIManager::instance()->DismissView(tutorial);
        argOnClosed();
    });
    argUI.ShowView(tutorial);
}

void ShowGoalsScreen(ShowcaseUIManager& argUI) {
    const auto screen = argUI.InstantiateMultiLayoutUI(Template<WBNGoalsController>("goals/goals_screen"));
    screen->SetDoneButtonCallback(argUI.Reporting("goals done"));
    screen->onTutorialRequested += Bind(&argUI, [&argUI](Action argOnClosed) { ShowTutorial(argUI, argOnClosed); });
    screen->onCloseToDealGoalGame += argUI.Reporting("dealt from goals");
    argUI.ShowView(screen);
}

}  // namespace

void ShowcaseUIManager::AddGoalsDemos() {
    const Ref<ShowcaseGoalsManager> goals = WBNGoalsManager::instance().As<ShowcaseGoalsManager>();
    if (!goals || !WBNProgressionManager::instance()) {
        return;
    }
    // The manager's check mark callback reads this field when it is called, so the button may be
    // added before or after the manager's first update.
    goals->goalsButton = AddDemo("Goals", [this] { ShowGoalsScreen(*this); });
    AddDemo("Status", [this, goals] { ReportGoals(*this, *goals); });
    AddDemo("Collect", [goals] { goals->ProcessCompletedGoals(); });
    AddDemo("Experience", [this] {
        ShowProgressionUI(true, Reporting("experience shown"));
        SetProgressUIInteractable(true);
    });
    AddDemo("Level up", [this] {
        // Replays the sequence for the level the player has now; no experience is added.
        Play(std::make_shared<WBNLevelUpAnimationSequence>(WBNProgressionManager::instance()->playerLevel));
    });
}
