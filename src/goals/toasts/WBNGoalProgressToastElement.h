#pragma once

#include "goals/model/WBNGoalAssets.h"
#include "goals/toasts/WBNGoalToastConfigs.h"
#include "metaui/toasts/WBNToastController.h"
#include "platform/canvas/Image.h"

/// The toast of a finished goal, with its slot's number and colour.
class WBNGoalProgressToastElement : public WBNToastElements {
public:
    void Fields(FieldVisitor& argField) override;
    void ConfigToast(const WBNToastBaseConfig& argConfig) override;
    float GetDesiredYPos() const override { return toolbarTop + yOffsetFromToolbar; }

protected:
    void SetToastText(const WBNToastBaseConfig& argConfig) override;
    virtual void SetToastGoalNumber(const WBNGoalsProgressToastConfig& argConfig);

private:
    Ref<Text> goalNumberLabel;
    std::vector<Ref<Image>> colorImages;
    std::shared_ptr<WBNGoalColors> goalColors;
    Ref<Image> premiumGoalImage;
    float yOffsetFromToolbar = 40;
    float toolbarTop = 0;
};

/// The toast system keeps one view for each class of controller, so this toast needs a class of its own.
class WBNGoalProgressToastController : public WBNToastController {};
