/*
 * Keeps, for each kind of count, which values are worth an event and which were already logged.
 * WBNConversionValueAnalytics checks the installation's age and picks the ConversionEvent by type;
 * that one compares the count with its two lists and logs a ConversionKochavaEvent. Saving and
 * loading go down the same path.
 */
#pragma once

#include <map>
#include <set>
#include <vector>

#include "core/storage/KRTISaveable.h"
#include "services/analytics/KRTAnalyticsEvents.h"

// A new enumerator also needs an AddEvent call, or LogEvent ignores it. Stored data goes by
// storagePrefix, so the order here is free.
enum class WBNConversionEventType {
    InterstitialImpression,
    BonusCompleted,
    GoalCompleted,
    DailyChallengeCompleted,
    GamesDealt
};

/// Reports milestones to the attribution services, each once, during the first two weeks after installation.
class WBNConversionValueAnalytics : public KRTISaveable {
public:
    static constexpr int LOG_EVENT_INSTALLED_DAYS_LIMIT = 14;
    static constexpr const char* STORAGE_PREFIX_FORMAT = "CVA_{0}";

    class ConversionKochavaEvent : public KRTKochavaFaAfEventBase {
    public:
        explicit ConversionKochavaEvent(const std::string& argName)
            : KRTKochavaFaAfEventBase(argName, argName, argName) {}
    };

    WBNConversionValueAnalytics();

    /// Does nothing unless the count is a milestone that was not reported yet.
    void LogEvent(WBNConversionEventType argType, int argValue);
    void AddValuesToEvent(WBNConversionEventType argType, const std::vector<int>& argValues);
    bool ShouldLogEvent() const;

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    struct ConversionEvent : KRTISaveable {
        static constexpr const char* LOGGED_VALUES_KEY = "_LoggedValues";

        void LogEvent(int argValue);
        void SaveMyData(KRTIStorageWriter& argWriter) override;
        void LoadMyData(KRTIStorageReader& argReader) override;

        std::string storagePrefix;
        std::string eventNameFormatString;
        std::set<int> values;
        // The only member that is saved; the others are set again by the constructor.
        std::vector<int> loggedValues;
    };

    void AddEvent(WBNConversionEventType argType, std::string argStoragePrefix, std::string argNameFormat,
                  int argCountUpTo);

    std::map<WBNConversionEventType, ConversionEvent> events;
};
