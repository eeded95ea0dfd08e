#pragma once

#include "goals/model/WBNGoal.h"
#include "metaui/toasts/WBNToastBaseConfig.h"
#include "platform/scene/Transform.h"

/// Announces that a goal is done.
class WBNGoalsProgressToastConfig : public WBNToastBaseConfig {
public:
    WBNGoalsProgressToastConfig(std::string argText, int argGoalNumber, WBNGoalPtr argGoal, float argShowDuration,
                                Action argTappedCB = {}, Action argDismissedCB = {}, Action argShowingCB = {})
        : WBNToastBaseConfig(std::move(argText), nullptr, argShowDuration, argTappedCB, argDismissedCB, false,
                             argShowingCB),
          goalNumber(argGoalNumber),
          goal(std::move(argGoal)),
          isPremiumGoal(goal && goal->isPremiumGoal) {}

    /// Until its goal is skipped, replaced or awarded.
    bool IsStillValid() override;
    bool operator==(const WBNGoalsProgressToastConfig& argOther) const {
        return text == argOther.text && goalNumber == argOther.goalNumber && goal == argOther.goal;
    }

    /// The goal's slot, counted from 1.
    int goalNumber;
    /// May be null.
    WBNGoalPtr goal;
    bool isPremiumGoal;
};

/// Announces the day's new goals.
class WBNNewGoalsToastConfig : public WBNToastBaseConfig {
public:
    WBNNewGoalsToastConfig(std::string argText, Ref<Transform> argTargetGoalsIcon, KRTAssetPtr<Texture> argIcon,
                           float argShowDuration, Action argTappedCB = {}, Action argDismissedCB = {},
                           bool argShouldUnderlineTextIfTappable = false, Action argShowingCB = {})
        : WBNToastBaseConfig(std::move(argText), std::move(argIcon), argShowDuration, argTappedCB, argDismissedCB,
                             argShouldUnderlineTextIfTappable, argShowingCB),
          targetGoalsIcon(std::move(argTargetGoalsIcon)) {}

    /// Where the check mark flies to. Without it there is no flight.
    Ref<Transform> targetGoalsIcon;
};
