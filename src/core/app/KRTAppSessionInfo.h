#pragma once

#include <optional>
#include <string>

#include "core/storage/KRTISaveable.h"

/// The app's history on this device: when it was installed, which versions have run, and on how many days.
class KRTAppSessionInfo {
public:
    static KRTAppSessionInfo& instance();

    /// True for the whole run that found no saved state.
    static bool isFreshInstall() { return instance().freshInstall; }
    static DateTime freshInstallDateTime() { return instance().freshInstallTime; }
    static DateTime currVersionInstallDateTime() { return instance().currVersionInstallTime; }
    static DateTime gameLastRanDateTime() { return instance().lastRanTime; }
    static DateTime gameBootDateTime() { return instance().bootTime; }
    static const std::string& oldestAppVersionRan() { return instance().oldestVersion; }
    /// The version of the run before this one.
    static const std::optional<std::string>& lastAppVersionRan() { return instance().lastVersion; }
    /// The calendar days on which this version has been started.
    static int realDaysPlayedSinceLastUpdate() { return instance().daysPlayed; }
    static DateTime lastRealDayPlayed() { return instance().lastDayPlayed; }
    /// Whether an earlier version ran on this device.
    static bool isExistingUser() { return instance().existingUser; }

    void SaveMyData(KRTIStorageWriter& argWriter) const;
    void LoadMyData(KRTIStorageReader& argReader, const Action& argFreshInstallCallback,
                    const Action& argNewVersionCallback);

private:
    void BeginFreshInstall();
    void ReadHistory(KRTIStorageReader& argReader);
    void BeginNewVersion();

    bool freshInstall = false;
    DateTime freshInstallTime;
    DateTime currVersionInstallTime;
    DateTime lastRanTime;
    DateTime bootTime;
    std::string oldestVersion;
    std::optional<std::string> lastVersion;
    int daysPlayed = 0;
    DateTime lastDayPlayed;
    bool existingUser = false;
};
