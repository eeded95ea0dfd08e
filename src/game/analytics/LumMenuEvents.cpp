/*
 * Fills in the columns of the popup and settings events while they are constructed. An optional
 * value that was not given gets no column at all, in place of a blank one: a booster type of NONE
 * and an empty setting value are both skipped.
 */
#include "game/analytics/LumMenuEvents.h"

#include "game/analytics/LumAnalyticsManager.h"

namespace Lumara::LumAnalyticsEvents {

namespace {

// Shared by both popup events, so that a booster has the same column and name in each.
void AddBoosterType(KRTTypedParams& argColumns, LumBoosterType argType) {
    if (argType != LumBoosterType::NONE) {
        argColumns[BOOSTER_TYPE_PARAMETER_NAME] = LumAnalyticsManager::GetBoosterNameForAnalytics(argType);
    }
}

}  // namespace

PopupShown::PopupShown(const std::string& argPopupName, LumBoosterType argBoosterType) {
    columns[POPUP_NAME_PARAMETER_NAME] = argPopupName;
    AddBoosterType(columns, argBoosterType);
}

PopupClicked::PopupClicked(const std::string& argPopupName, const std::string& argPopupOption,
                           LumBoosterType argBoosterType) {
    columns[POPUP_NAME_PARAMETER_NAME] = argPopupName;
    columns[POPUP_OPTION_PARAMETER_NAME] = argPopupOption;
    AddBoosterType(columns, argBoosterType);
}

SettingSelected::SettingSelected(const std::string& argSelection, const std::string& argValue) {
    columns["parameter_settingselection"] = argSelection;
    if (!argValue.empty()) {
        columns["parameter_settingselectionvalue"] = argValue;
    }
}

}  // namespace Lumara::LumAnalyticsEvents
