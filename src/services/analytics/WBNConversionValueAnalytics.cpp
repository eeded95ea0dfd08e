/*
 * Turns running counts into events named after milestones. The constructor fills a map from event
 * type to a name format and a set of milestone values. LogEvent passes a count to its type's
 * ConversionEvent while the installation is recent enough, and this reports a listed value that is
 * not yet in loggedValues. Those lists are saved, so LoadMyData must run before the first LogEvent
 * of a run, or an old milestone could go out again.
 */
#include "services/analytics/WBNConversionValueAnalytics.h"

#include "core/app/KRTAppSessionInfo.h"
#include "core/time/KRTDateTime.h"
#include "core/util/KRTUtilText.h"
#include "platform/base/Format.h"
#include "services/analytics/KRTAnalyticsManager.h"

WBNConversionValueAnalytics::WBNConversionValueAnalytics() {
    using enum WBNConversionEventType;
    // Milestones are every count from 1 to 20, named "imp_1" to "imp_20".
    AddEvent(InterstitialImpression, "InterstitialImpression", "imp_{0}", 20);
    AddEvent(BonusCompleted, "BonusCompleted", "bonus_completed_{0}", 5);
    AddEvent(GoalCompleted, "GoalCompleted", "goal_completed_{0}", 10);
    AddEvent(DailyChallengeCompleted, "DailyChallengeCompleted", "dailychallenge_completed_{0}", 8);
    AddEvent(GamesDealt, "gamesDealt", "games_dealt_{0}", 10);
    // Needs the AddEvent above, as values for an unknown type are dropped. After 10 the milestones
    // thin out: 12 is reported, 11 and 13 are not.
    AddValuesToEvent(GamesDealt, {12, 14, 16, 18, 20, 25, 30, 35, 40, 45, 50, 75, 100});
}

void WBNConversionValueAnalytics::AddEvent(WBNConversionEventType argType, std::string argStoragePrefix,
                                           std::string argNameFormat, int argCountUpTo) {
    ConversionEvent& event = events[argType];
    event.storagePrefix = std::move(argStoragePrefix);
    event.eventNameFormatString = std::move(argNameFormat);
    for (int value = 1; value <= argCountUpTo; ++value) {
        event.values.insert(value);
    }
}

void WBNConversionValueAnalytics::LogEvent(WBNConversionEventType argType, int argValue) {
    if (const auto found = events.find(argType); found != events.end() && ShouldLogEvent()) {
        found->second.LogEvent(argValue);
    }
}

void WBNConversionValueAnalytics::AddValuesToEvent(WBNConversionEventType argType, const std::vector<int>& argValues) {
    if (const auto found = events.find(argType); found != events.end()) {
        found->second.values.insert(argValues.begin(), argValues.end());
    }
}

bool WBNConversionValueAnalytics::ShouldLogEvent() const {
    return (KRTDateTime::Now() - KRTAppSessionInfo::freshInstallDateTime()).totalDays() <=
           LOG_EVENT_INSTALLED_DAYS_LIMIT;
}

void WBNConversionValueAnalytics::SaveMyData(KRTIStorageWriter& argWriter) {
    for (auto& [type, event] : events) {
        // Each type gets its own prefix, as "CVA_BonusCompleted", so changing a storagePrefix
        // loses the milestones stored under the old one.
        argWriter.SaveMyDataWithPrefix(event, Format(STORAGE_PREFIX_FORMAT, event.storagePrefix));
    }
}

void WBNConversionValueAnalytics::LoadMyData(KRTIStorageReader& argReader) {
    for (auto& [type, event] : events) {
        argReader.LoadMyDataWithPrefix(event, Format(STORAGE_PREFIX_FORMAT, event.storagePrefix));
    }
}

void WBNConversionValueAnalytics::ConversionEvent::LogEvent(int argValue) {
    // Only an exact match counts: a jump from 16 to 19 games never reports 18.
    if (values.contains(argValue) && std::ranges::count(loggedValues, argValue) == 0) {
        KRTAnalyticsManager::Log<ConversionKochavaEvent>(Format(eventNameFormatString, argValue));
        loggedValues.push_back(argValue);
    }
}

void WBNConversionValueAnalytics::ConversionEvent::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetString(LOGGED_VALUES_KEY, KRTUtil::SerializeIntArrayToString(loggedValues));
}

void WBNConversionValueAnalytics::ConversionEvent::LoadMyData(KRTIStorageReader& argReader) {
    loggedValues = KRTUtil::DeserializeStringToIntArray(argReader.GetString(LOGGED_VALUES_KEY, ""));
}
