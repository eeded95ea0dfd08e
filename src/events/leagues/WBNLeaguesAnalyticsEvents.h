/*
 * Defines the analytics events of the leagues, each a struct whose default constructor hands its
 * own EVENT_NAME to its base class. LeaguesAdvance derives from KRTTreasureDataEventBase and the
 * other four from KRTFlurryTdEventBase.
 */
#pragma once

#include "services/analytics/KRTAnalyticsEvents.h"

namespace WBNLeaguesAnalyticsEvents {

struct WBNLeaguesAdvanceEvent : KRTTreasureDataEventBase {
    // Being static, the name exists before the base constructor runs, so it can be passed to it.
    static constexpr const char* EVENT_NAME = "LeaguesAdvance";
    WBNLeaguesAdvanceEvent() : KRTTreasureDataEventBase(EVENT_NAME) {}
};

struct WBNLeaguesHubShowEvent : KRTFlurryTdEventBase {
    static constexpr const char* EVENT_NAME = "LeaguesHubShow";
    WBNLeaguesHubShowEvent() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

struct WBNLeaguesFTUEShowEvent : KRTFlurryTdEventBase {
    static constexpr const char* EVENT_NAME = "LeaguesFTUEShow";
    WBNLeaguesFTUEShowEvent() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

struct WBNLeaguesLevelUpShownEvent : KRTFlurryTdEventBase {
    static constexpr const char* EVENT_NAME = "LeaguesLevelUpShown";
    WBNLeaguesLevelUpShownEvent() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

struct WBNLeaguesLevelUpClickEvent : KRTFlurryTdEventBase {
    static constexpr const char* EVENT_NAME = "LeaguesLevelUpClick";
    WBNLeaguesLevelUpClickEvent() : KRTFlurryTdEventBase(EVENT_NAME) {}
};

}  // namespace WBNLeaguesAnalyticsEvents
