/*
 * Keeps the record of installs, versions and play days in one shared object. LoadMyData sorts a
 * run into one of three cases: no history, a version other than the last one saved, or the same
 * version again, which at most adds a day. SaveMyData writes what the next load compares against.
 * A load has to come before a save, since it sets the boot time that the save writes.
 */
#include "core/app/KRTAppSessionInfo.h"

#include "core/device/KRTUtilDevice.h"
#include "core/time/KRTDateTime.h"

namespace {

constexpr std::string_view FRESH_INSTALL_TIME_KEY = "FreshInstallTime";
constexpr std::string_view CURR_VERSION_INSTALL_TIME_KEY = "CurrVersionInstallTime";
constexpr std::string_view LAST_RAN_TIME_KEY = "GameLastRanTime";
constexpr std::string_view LAST_VERSION_KEY = "LastAppVersionRan";
constexpr std::string_view OLDEST_VERSION_KEY = "OldestAppVersionRan";
constexpr std::string_view DAYS_PLAYED_KEY = "RealDaysPlayedSinceLastUpdate";
constexpr std::string_view LAST_DAY_PLAYED_KEY = "LastRealDayPlayed";
constexpr std::string_view EXISTING_USER_KEY = "IsExistingUser";

}  // namespace

KRTAppSessionInfo& KRTAppSessionInfo::instance() {
    static Static<KRTAppSessionInfo> info;
    return *info;
}

void KRTAppSessionInfo::SaveMyData(KRTIStorageWriter& argWriter) const {
    argWriter.SetDateTime(FRESH_INSTALL_TIME_KEY, freshInstallTime);
    argWriter.SetDateTime(CURR_VERSION_INSTALL_TIME_KEY, currVersionInstallTime);
    // This run's boot time is stored, not the loaded lastRanTime, so the next run reads it as the
    // time of its predecessor.
    argWriter.SetDateTime(LAST_RAN_TIME_KEY, bootTime);
    argWriter.SetString(LAST_VERSION_KEY, KRTUtil::versionFull());
    argWriter.SetString(OLDEST_VERSION_KEY, oldestVersion);
    argWriter.SetInt(DAYS_PLAYED_KEY, daysPlayed);
    argWriter.SetDateTime(LAST_DAY_PLAYED_KEY, lastDayPlayed);
    argWriter.SetBool(EXISTING_USER_KEY, existingUser);
}

void KRTAppSessionInfo::LoadMyData(KRTIStorageReader& argReader, const Action& argFreshInstallCallback,
                                   const Action& argNewVersionCallback) {
    // Only the first load sets the boot time. It must be set before ReadHistory, which falls back
    // on it for lastRanTime.
    if (bootTime == DateTime::MinValue()) {
        bootTime = KRTDateTime::Now();
    }
    if (!argReader.HasKey(FRESH_INSTALL_TIME_KEY)) {
        BeginFreshInstall();
        argFreshInstallCallback();
        return;
    }
    ReadHistory(argReader);
    // An empty lastVersion also differs from the running version, so a save without a usable one
    // takes this branch too.
    if (lastVersion != KRTUtil::versionFull()) {
        BeginNewVersion();
        argNewVersionCallback();
    } else if (KRTDateTime::Today() > lastDayPlayed) {
        ++daysPlayed;
        lastDayPlayed = KRTDateTime::Today();
    }
}

void KRTAppSessionInfo::BeginFreshInstall() {
    freshInstall = true;
    freshInstallTime = currVersionInstallTime = lastRanTime = KRTDateTime::Now();
    oldestVersion = KRTUtil::versionFull();
}

void KRTAppSessionInfo::ReadHistory(KRTIStorageReader& argReader) {
    freshInstallTime = argReader.GetDateTime(FRESH_INSTALL_TIME_KEY, {});
    currVersionInstallTime = argReader.GetDateTime(CURR_VERSION_INSTALL_TIME_KEY, {});
    lastRanTime = argReader.GetDateTime(LAST_RAN_TIME_KEY, bootTime);
    lastVersion = argReader.GetOptionalString(LAST_VERSION_KEY);
    if (lastVersion) {
        // One past the most a version holds is as none.
        Ranges::RangeReport report("The save");
        lastVersion = Ranges::TextWithin(LAST_VERSION_KEY, std::move(*lastVersion), Ranges::MOST_NAME_BYTES);
        if (lastVersion->empty()) {
            lastVersion.reset();
        }
    }
    // lastVersion must be settled first: it stands in for a missing oldest version, and the
    // running version does so only when both are missing.
    oldestVersion =
        argReader.GetText(OLDEST_VERSION_KEY, lastVersion.value_or(KRTUtil::versionFull()), Ranges::MOST_NAME_BYTES);
    daysPlayed = argReader.GetInt(DAYS_PLAYED_KEY, 0, 0, Ranges::MOST_COUNT);
    lastDayPlayed = argReader.GetDateTime(LAST_DAY_PLAYED_KEY, {});
    existingUser = argReader.GetBool(EXISTING_USER_KEY, false);
}

void KRTAppSessionInfo::BeginNewVersion() {
    existingUser = true;
    currVersionInstallTime = KRTDateTime::Now();
    // The day of the update counts as day one. Marking today as played keeps a second start on the
    // same day from raising the count to 2.
    daysPlayed = 1;
    lastDayPlayed = KRTDateTime::Today();
}
