/*
 * Declares the menu events, each complete once its constructor has run. Apart from SettingsEnter,
 * they take their name from the Named template argument and put their values into the inherited
 * columns.
 */
#pragma once

#include "game/analytics/LumEventBases.h"
#include "game/inventory/LumBoosterType.h"

namespace Lumara::LumAnalyticsEvents {

class PopupShown : public Named<"PopupShown", ColumnEvent> {
public:
    explicit PopupShown(const std::string& argPopupName, LumBoosterType argBoosterType = LumBoosterType::NONE);
};

class PopupClicked : public Named<"PopupClicked", ColumnEvent> {
public:
    PopupClicked(const std::string& argPopupName, const std::string& argPopupOption,
                 LumBoosterType argBoosterType = LumBoosterType::NONE);
};

class SettingsEnter : public KRTFlurryTdEventBase {
public:
    static constexpr const char* GAME_EVENT_NAME = "EnteredPauseSettings";
    static constexpr const char* SAGA_MAP_EVENT_NAME = "EnteredSagaSettings";

    // The origin is told by the event's name and not by a column: true gives
    // "EnteredPauseSettings" and false gives "EnteredSagaSettings".
    explicit SettingsEnter(bool argFromLevel)
        : KRTFlurryTdEventBase(argFromLevel ? GAME_EVENT_NAME : SAGA_MAP_EVENT_NAME) {}
};

class SettingSelected : public Named<"SettingSelected", MirroredEvent> {
public:
    explicit SettingSelected(const std::string& argSelection, const std::string& argValue = {});
};

class MoreGames : public Named<"MoreGames", ColumnEvent> {
public:
    explicit MoreGames(const std::string& argSource) { columns["parameter_source"] = argSource; }
};

}  // namespace Lumara::LumAnalyticsEvents
