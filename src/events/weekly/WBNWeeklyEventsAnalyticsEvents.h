/*
 * Names the weekly events' analytics events and wraps some of them in types ready to send. Plain
 * events pass only their name to the base class. Events with details of their own derive from
 * EventWithTexts, which stores key and text pairs and copies them into the parameters of both
 * services when asked.
 */
#pragma once

#include "services/analytics/KRTAnalyticsEvents.h"

namespace WBNWeeklyEventsAnalyticsEvents {

// The texts are what gets sent. Renaming a constant changes nothing outside the code, but changing
// its text makes it a different event to the services.
inline constexpr const char* WEEKLY_EVENT_FIRST_PROMPT = "WeeklyEventFirstPrompt";
inline constexpr const char* WEEKLY_EVENT_FIRST_PROMPT_PLAY = "WeeklyEventFirstPromptClickPlayNow";
inline constexpr const char* WEEKLY_EVENT_FIRST_PROMPT_TRY_LATER = "WeeklyEventFirstPromptClickTryLater";
inline constexpr const char* WEEKLY_EVENT_TRY_AGAIN_NO_MOVES = "EventObjectiveTryAgain_NoMoreMove";
inline constexpr const char* WEEKLY_EVENT_FAILED = "EventObjectiveFailed";
// This text and the next do not mention the weekly event, unlike their constants, so look for them
// by value.
inline constexpr const char* WEEKLY_EVENT_GO_BACK = "TryAgainGoBack";
inline constexpr const char* WEEKLY_EVENT_OBJECTIVE_RETRY = "TryAgainRetry";
inline constexpr const char* WEEKLY_EVENT_OBJECTIVE_FAILED_RETRY = "EventObjectiveFailedRetry";
inline constexpr const char* WEEKLY_EVENT_OBJECTIVE_FAILED_NEW_DEAL = "EventObjectiveFailedNewDeal";
inline constexpr const char* WEEKLY_EVENT_PLAYFIELD_BUTTON_CLICK = "WeeklyEventButtonInGameClick";
inline constexpr const char* WEEKLY_EVENT_PLAY_MENU_BUTTON_CLICK = "WeeklyEventButtonInMenuClick";
// Constants with MENU in their name send texts that say Hub, apart from the two tab clicks.
inline constexpr const char* WEEKLY_EVENT_MENU_SHOWN = "WeeklyEventHubShown";
inline constexpr const char* WEEKLY_EVENT_MENU_BADGE_TAB_CLICK = "WeeklyEventBadgesButtonClick";
inline constexpr const char* WEEKLY_EVENT_MENU_MAP_TAB_CLICK = "WeeklyEventMapButtonClick";
// The names from here to the menu click have no type of their own; WBNWeeklyEventsUIButtonPressed
// can carry them, as it takes its event name as an argument.
inline constexpr const char* WEEKLY_EVENT_MENU_CLOSE_CLICK = "WeeklyEventHubClickClose";
inline constexpr const char* WEEKLY_EVENT_MENU_PLAY_CLICK = "WeeklyEventHubClickPlay";
inline constexpr const char* WEEKLY_EVENT_MENU_REPLAY_CLICK = "WeeklyEventHubClickRePlay";
inline constexpr const char* WEEKLY_EVENT_MENU_MENU_CLICK = "WeeklyEventHubClickMenu";
inline constexpr const char* WEEKLY_EVENT_PROGRESS = "WeeklyEventProgress";
inline constexpr const char* WEEKLY_EVENT_COMPLETE = "WeeklyEventComplete";

struct WBNWeeklyEventsProgress : KRTFlurryTdEventBase {
    // Being static, the name can be passed to the base before the object itself is built, and read
    // without making an event.
    static constexpr const char* EVENT_NAME = WEEKLY_EVENT_PROGRESS;
    WBNWeeklyEventsProgress() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

struct WBNWeeklyEventsComplete : KRTFlurryTdEventBase {
    static constexpr const char* EVENT_NAME = WEEKLY_EVENT_COMPLETE;
    WBNWeeklyEventsComplete() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

struct WBNWeeklyEventsUIShown : KRTFlurryTdEventBase {
    static constexpr const char* EVENT_NAME = WEEKLY_EVENT_MENU_SHOWN;
    WBNWeeklyEventsUIShown() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

struct WBNWeeklyEventsUIMapTabPressed : KRTFlurryTdEventBase {
    static constexpr const char* EVENT_NAME = WEEKLY_EVENT_MENU_MAP_TAB_CLICK;
    WBNWeeklyEventsUIMapTabPressed() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

struct WBNWeeklyEventsUIBadgeTabPressed : KRTFlurryTdEventBase {
    static constexpr const char* EVENT_NAME = WEEKLY_EVENT_MENU_BADGE_TAB_CLICK;
    WBNWeeklyEventsUIBadgeTabPressed() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

struct WBNWeeklyEventsPlayfieldButtonPressed : KRTFlurryTdEventBase {
    static constexpr const char* EVENT_NAME = WEEKLY_EVENT_PLAYFIELD_BUTTON_CLICK;
    WBNWeeklyEventsPlayfieldButtonPressed() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

// The counterpart of the playfield button's event: this one sends WeeklyEventButtonInMenuClick,
// that one WeeklyEventButtonInGameClick.
struct WBNWeeklyEventsMenuButtonPressed : KRTFlurryTdEventBase {
    static constexpr const char* EVENT_NAME = WEEKLY_EVENT_PLAY_MENU_BUTTON_CLICK;
    WBNWeeklyEventsMenuButtonPressed() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

/// An event whose own texts go to both services, over any common column of the same name.
class EventWithTexts : public KRTFlurryTdEventBase {
public:
    using Texts = std::vector<std::pair<std::string, std::string>>;

    EventWithTexts(const std::string& argName, Texts argTexts)
        : KRTFlurryTdEventBase(argName), texts(std::move(argTexts)) {}

    void FillTreasureDataParams(KRTTypedParams& argParams) const override {
        // The base fills the common columns first. In the other order, a common column would
        // replace an own text with the same key.
        KRTFlurryTdEventBase::FillTreasureDataParams(argParams);
        Fill(argParams);
    }
    // The base version is not called here, so this override adds only the event's own texts.
    void FillFlurryParameters(KRTTextParams& argParams) const override { Fill(argParams); }

private:
    // A template, because the two services use different parameter types. Each must allow
    // assigning a string by key; if a key is listed twice, the later text is the one assigned
    // last.
    void Fill(auto& argParams) const {
        for (const auto& [key, text] : texts) {
            argParams[key] = text;
        }
    }

    // Held by value, so the event owns its texts however long it waits to be sent.
    Texts texts;
};

struct WBNWeeklyEventsUIButtonPressed : EventWithTexts {
    // Here the caller picks the event name. With WEEKLY_EVENT_MENU_CLOSE_CLICK and page "Map", it
    // sends WeeklyEventHubClickClose with the hub tab parameter set to "Map".
    WBNWeeklyEventsUIButtonPressed(const std::string& argButtonEventName, const std::string& argPageName)
        : EventWithTexts(argButtonEventName, {{"parameter_weekly_event_hub_tab", argPageName}}) {}
};

struct WBNWeeklyEventsPopupShown : EventWithTexts {
    // One event name serves all popups; the parameter tells which one was shown.
    static constexpr const char* EVENT_NAME = "PopupShown";
    explicit WBNWeeklyEventsPopupShown(const std::string& argPopupName)
        : EventWithTexts(EVENT_NAME, {{"parameter_popup_name", argPopupName}}) {}
};

struct WBNWeeklyEventsPopupClicked : EventWithTexts {
    static constexpr const char* EVENT_NAME = "PopupClicked";
    // The popup name uses the same key as in WBNWeeklyEventsPopupShown, so clicks can be matched
    // with showings.
    WBNWeeklyEventsPopupClicked(const std::string& argPopupName, const std::string& argOption)
        : EventWithTexts(EVENT_NAME, {{"parameter_popup_name", argPopupName}, {"parameter_popup_option", argOption}}) {}
};

}  // namespace WBNWeeklyEventsAnalyticsEvents
