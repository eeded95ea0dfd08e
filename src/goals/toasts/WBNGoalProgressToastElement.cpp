/*
 * Fills the toast of a finished goal with its number and colour, scales it to the toolbar's width
 * and places it above the toolbar. The base class fills in the rest between those steps, and the
 * toolbar's top is stored for GetDesiredYPos.
 */
#include "goals/toasts/WBNGoalProgressToastElement.h"

#include "goals/daily/WBNGoalsManager.h"
#include "goals/toasts/WBNToolbarPlacement.h"
#include "metaui/WBNWidgets.h"

REGISTER_COMPONENT(WBNGoalProgressToastElement);
REGISTER_COMPONENT(WBNGoalProgressToastController);

// Slots count from 1 here and from 0 in the manager, so goal 3 is compared with the active goal at
// index 2. A toast without a goal stays valid.
bool WBNGoalsProgressToastConfig::IsStillValid() {
    return !goal || (WBNGoalsManager::instance()->GetActiveGoalAtIndex(goalNumber - 1) == goal &&
                     goal->currentGoalState() == GoalState::Achieved);
}

void WBNGoalProgressToastElement::Fields(FieldVisitor& argField) {
    WBNToastElements::Fields(argField);
    argField("goalNumberLabel", goalNumberLabel);
    argField("colorImages", colorImages);
    argField("goalColors", goalColors);
    argField("premiumGoalImage", premiumGoalImage, Optional);
    argField("yOffsetFromToolbar", yOffsetFromToolbar);
}

void WBNGoalProgressToastElement::ConfigToast(const WBNToastBaseConfig& argConfig) {
    if (const auto* progress = dynamic_cast<const WBNGoalsProgressToastConfig*>(&argConfig)) {
        SetToastGoalNumber(*progress);
    }
    WBNToastElements::ConfigToast(argConfig, false);
    const WBNToolbarPlacement toolbar = WBNToolbarPlacement::Current();
    const float scale = toolbar.ScaleFor(GetClickableArea().rect().width);
    GetClickableArea().setLocalScale({scale, scale, 1});
    // Must be stored before GetDesiredYPos is called, which adds the offset to it.
    toolbarTop = toolbar.top;
    SetYPosition(GetDesiredYPos());
}

void WBNGoalProgressToastElement::SetToastText(const WBNToastBaseConfig& argConfig) {
    WBNWidgets::SetText(toastLabel, argConfig.text);
}

void WBNGoalProgressToastElement::SetToastGoalNumber(const WBNGoalsProgressToastConfig& argConfig) {
    const std::array colors = {goalColors->goal1Color, goalColors->goal2Color, goalColors->goal3Color,
                               goalColors->goal4Color};
    // Keeps the colour index in range: 0 becomes 1 and 7 becomes 4, in the label as well.
    const int number = std::clamp(argConfig.goalNumber, 1, int(colors.size()));
    goalNumberLabel->setText(ToText(number));
    for (const Ref<Image>& image : colorImages) {
        image->setColor(colors[number - 1]);
    }
    // Without the premium image, a premium goal still shows its number.
    if (premiumGoalImage) {
        WBNWidgets::SetActive(premiumGoalImage, argConfig.isPremiumGoal);
        WBNWidgets::SetActive(goalNumberLabel, !argConfig.isPremiumGoal);
    }
}
