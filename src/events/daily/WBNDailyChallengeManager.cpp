/*
 * Holds the rules and the saved state of the daily challenge: which days can be played or viewed,
 * which day to offer next, and what a finished game earns. Results go into archives that are
 * created on first use, and crowns and trophies are worked out from them on demand instead of
 * being stored. Dealing a game records the time, and completing one uses that time to decide
 * whether it was on time. A restore link that arrives before the manager is ready waits in a
 * static slot until DoFirstUpdate applies it.
 */
#include "events/daily/WBNDailyChallengeManager.h"

#include "core/logging/KRTLogger.h"
#include "core/time/DateTimeExtensions.h"
#include "core/time/KRTDateTime.h"
#include "core/time/KRTUtilDates.h"
#include "events/WBNRestoreLink.h"
#include "platform/base/Parse.h"
#include "platform/base/Strings.h"
#include "services/network/KRTServerTimeManager.h"
#include "ui/text/KRTLocalization.h"

namespace {

using Manager = WBNDailyChallengeManager;

// These keys name values in the player's saved data, and both saving and loading use them. A
// changed key would make the old value unreachable, and loading would fall back to its default.
constexpr const char* VIEWED_FIRST_TROPHY_KEY = "WBN_DAILY_CHALLENGE_VIEWED_FIRST_TROPHY";
constexpr const char* ARCHIVE_DATA_KEY = "WBN_DAILY_CHALLENGE_ARCHIVE_DATA";
constexpr const char* VIEWED_MENU_KEY = "WBN_DAILY_CHALLENGE_VIEWED_MENU";
constexpr const char* JEWELED_POPUP_KEY = "WBN_DAILY_CHALLENGE_JEWELED_POPUP";
constexpr const char* NOTIFICATIONS_ENABLED_KEY = "WBN_DAILY_CHALLENGE_NOTIFICATIONS_ENABLED";
constexpr const char* NOTIFICATION_HOUR_KEY = "WBN_DAILY_CHALLENGE_NOTIFICATION_HOUR";
constexpr const char* NOTIFICATION_MIN_KEY = "WBN_DAILY_CHALLENGE_NOTIFICATION_MIN";
constexpr const char* SCHEDULED_DATE_KEY = "DailyChallengeNotificationScheduledDate";
constexpr const char* LAST_PLAYED_KEY = "WBN_DAILY_CHALLENGE_LAST_PLAYED";

// Keeps one link, so a second one that arrives before the first update replaces the first.
Static<std::optional<WBNRestoreLink>> pendingRestore;

/// Reads 16 bits of year, 8 of month and 8 of day, if they name a real date.
std::optional<DateTime> UnpackDate(int64_t argCode, int argShift) {
    // The year sits above the month and the month above the day. In hexadecimal, 07DE0701 gives
    // year 07DE (2014), month 07 and day 01, which is 1 July 2014.
    const int year = Manager::RightShiftAndMaskBits(argCode, argShift + 16, 16);
    const int month = Manager::RightShiftAndMaskBits(argCode, argShift + 8, 8);
    const int day = Manager::RightShiftAndMaskBits(argCode, argShift, 8);
    // The DateTime constructor does the range checking: 30 February throws, and the caller gets an
    // empty result instead of an exception.
    try {
        return DateTime(year, month, day);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace

// US English gets a short date without leading zeros, and other cultures get their own short date
// pattern.
std::string Manager::FormatDailyChallengeDateRegionAware(DateTime argDate) {
    const Culture& culture = KRTLocalization::currentCulture();
    return Strings::EqualsIgnoreCase(culture.name, "en-us")
               ? DateTimeExtensions::ToShortDateStringNoLeadingZero(argDate)
               : ToText(argDate, "d", culture);
}

void Manager::Fields(FieldVisitor& argField) {
    argField("audioHooks", audioHooks, Optional);
    argField("themes", themes, Optional);
    argField("trophies", trophies, Optional);
    argField("uiImages", uiImages, Optional);
    // With this flag off, GetFurthestPlayableDateInTheFuture adds 0 days whatever the day count
    // says.
    argField("doesSupportPremiumFutureDays", doesSupportPremiumFutureDays);
    argField("numPremiumFeatureDays", numPremiumFeatureDays);
}

// The time provider is kept as a plain pointer and must outlive the manager. It is set first so
// that the calls below already get its time from now().
void Manager::Init(const KRTITimeProvider& argTimeProvider) {
    timeProvider = &argTimeProvider;
    introPrompt.triggerAnalytic += Bind(this, &Manager::HandleIntroPromptAnalytic);
    notificationPrompt.sendAnalytic += Bind(this, &Manager::HandleNotificationPromptAnalytic);
    RegisterNotificationChannel();
    VerifyNotificationsEligibility();
}

void Manager::DoFirstUpdate() {
    // Taking the link and emptying the slot in one step means that it is applied once, even if
    // this method runs again.
    if (const auto link = std::exchange(*pendingRestore, std::nullopt)) {
        AttemptCrownRestore(link->code, link->hash);
    }
    hasBeenInitialized = true;
}

// Saving and loading both walk this list, so a prompt added here is handled by both. The prefix
// keeps the prompts' own keys apart, and changing one would lose that prompt's saved state.
std::array<std::pair<const char*, KRTISaveable*>, 4> Manager::promptsByKeyPrefix() {
    return {{{"WBN_DAILY_CHALLENGE_EXPIRE_POPUP", &monthExpirationNotification},
             {"WBN_DAILY_CHALLENGE_INGAME_POPUP", &inGameReminder},
             {"WBN_DAILY_CHALLENGE_NOTIFICATION_POPUP", &notificationPrompt},
             {"WBN_DAILY_CHALLENGE_INTRO_POPUP", &introPrompt}}};
}

void Manager::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetBool(VIEWED_FIRST_TROPHY_KEY, hasViewedFirstTrophy);
    argWriter.SetString(ARCHIVE_DATA_KEY, archives().ToJson());
    argWriter.SetBool(VIEWED_MENU_KEY, hasViewedDailyChallengeMenu);
    for (const auto& [prefix, prompt] : promptsByKeyPrefix()) {
        argWriter.SaveMyDataWithPrefix(*prompt, prefix);
    }
    argWriter.SetBool(JEWELED_POPUP_KEY, needsToSeeNonJeweledPrompt);
    argWriter.SetBool(NOTIFICATIONS_ENABLED_KEY, notificationsEnabled);
    argWriter.SetInt(NOTIFICATION_HOUR_KEY, notificationHour);
    argWriter.SetInt(NOTIFICATION_MIN_KEY, notificationMinute);
    argWriter.SetDateTime(SCHEDULED_DATE_KEY, notificationsScheduledDate);
    argWriter.SetDateTime(LAST_PLAYED_KEY, lastTimeDailyChallengePlayed);
}

void Manager::LoadMyData(KRTIStorageReader& argReader) {
    hasViewedFirstTrophy = argReader.GetBool(VIEWED_FIRST_TROPHY_KEY, false);
    // Empty text leaves the archives as they are rather than overwriting them.
    if (const std::string json = argReader.GetString(ARCHIVE_DATA_KEY, ""); !json.empty()) {
        archives().OverwriteFromJson(json);
    }
    hasViewedDailyChallengeMenu = argReader.GetBool(VIEWED_MENU_KEY, false);
    for (const auto& [prefix, prompt] : promptsByKeyPrefix()) {
        argReader.LoadMyDataWithPrefix(*prompt, prefix);
    }
    // Missing data means true here, unlike the other flags, so a new player still counts as
    // needing the prompt.
    needsToSeeNonJeweledPrompt = argReader.GetBool(JEWELED_POPUP_KEY, true);
    notificationsEnabled = argReader.GetBool(NOTIFICATIONS_ENABLED_KEY, false);
    // The last two arguments are the bounds of a clock hour, 0 to 23; the minute below uses 0 to
    // 59.
    notificationHour = argReader.GetInt(NOTIFICATION_HOUR_KEY, DEFAULT_NOTIFICATION_HOUR, 0, 23);
    notificationMinute = argReader.GetInt(NOTIFICATION_MIN_KEY, DEFAULT_NOTIFICATION_MIN, 0, 59);
    notificationsScheduledDate = argReader.GetDateTime(SCHEDULED_DATE_KEY, {});
    lastTimeDailyChallengePlayed = argReader.GetDateTime(LAST_PLAYED_KEY, {});
}

// Works even before Init by falling back to KRTDateTime::Now(). IsDateAvailableForPlay and
// MarkChallengeAsCompleted are stricter and refuse without a time provider.
DateTime Manager::now() const {
    return timeProvider ? timeProvider->currentTime() : KRTDateTime::Now();
}

// Both ends of the range are included. The later limit has no time of day, so argDate should be a
// plain date: 15:00 on the last playable day would already count as past the limit.
bool Manager::IsDateAvailableForPlay(DateTime argDate) const {
    if (!timeProvider) {
        KRTLogger::LogError("Can't check if a day is available because no time provider exists");
        return false;
    }
    return GetFurthestPlayableDateInThePast() <= argDate && argDate <= GetFurthestPlayableDateInTheFuture();
}

// The range starts tomorrow. When future days are not supported the limit is today, so the range
// is empty and the answer is false.
bool Manager::IsDateInPlayableFutureRange(DateTime argDateToCheck) const {
    return now().date().AddDays(1) <= argDateToCheck && argDateToCheck <= GetFurthestPlayableDateInTheFuture();
}

// Goes back whole months from the first of the current one. With a limit of 2 months, any day in
// May gives 1 March.
DateTime Manager::GetFurthestPlayableDateInThePast(DateTime argCurrentDate) const {
    return KRTUtil::GetFirstDayOfMonth(argCurrentDate).AddMonths(-numMaxMonthsPlayableInPast);
}

DateTime Manager::GetFurthestPlayableDateInTheFuture(DateTime argCurrentDate) const {
    return argCurrentDate.date().AddDays(doesSupportPremiumFutureDays ? numPremiumFeatureDays : 0);
}

// A future month can be viewed if its first day is a premium day. Other months are limited by
// their distance from the current one: with 3 viewable months in May, the distances 0, 1 and 2
// pass, so March is the earliest.
bool Manager::CanViewMonth(DateTime argMonthDate) const {
    const DateTime firstDay = KRTUtil::GetFirstDayOfMonth(argMonthDate);
    return firstDay > KRTUtil::GetFirstDayOfMonth(now())
               ? IsDatePremiumDay(firstDay)
               : KRTUtil::GetMonthDifference(now(), argMonthDate) < numViewableMonths;
}

// Looks backwards for the latest unfinished day. If today is 15 May and the 15th and 14th are
// done, May gives the 13th. An earlier month is searched from its last day. A later month gives
// its first day, since the next step back leaves the month. When every day searched is done, the
// starting day is returned, so the caller always has a day to select.
DateTime Manager::GetBestAvailableDailyChallengeDateInMonth(DateTime argMonthDate) const {
    DateTime start = now().date();
    if (argMonthDate.month() != start.month()) {
        start =
            argMonthDate > start ? KRTUtil::GetFirstDayOfMonth(argMonthDate) : KRTUtil::GetLastDayOfMonth(argMonthDate);
    }
    for (DateTime day = start; day.month() == argMonthDate.month(); day = day.AddDays(-1)) {
        if (!HasChallengeBeenCompleted(day)) {
            return day;
        }
    }
    return start;
}

// Returns argFromDate itself when nothing is left to play, so the result may be a day that has
// already been completed.
DateTime Manager::GetNextBestAvailableDailyChallengeDate(DateTime argFromDate) const {
    const auto dates = GetOrderedUncompletedDailyChallengesInRange(argFromDate);
    return dates.empty() ? argFromDate : dates.front();
}

std::vector<DateTime> Manager::GetOrderedUncompletedDailyChallengesInRange(DateTime argFromDate) const {
    return GetOrderedUncompletedDailyChallengesInRange(now(), argFromDate, GetFurthestPlayableDateInThePast(),
                                                       GetFurthestPlayableDateInTheFuture(), 1);
}

// Gathers unfinished days in order of preference: first from the start day forwards to the future
// limit, then from the start day backwards to the past limit. With limits of 1 and 20 May, a start
// on the 18th and the 18th to 20th all done, the first day found is the 17th. A maximum of 0 gives
// an empty list.
std::vector<DateTime> Manager::GetOrderedUncompletedDailyChallengesInRange(
    DateTime argCurrentDate, DateTime argFromDate, DateTime argMaxPastDate, DateTime argMaxFutureDate,
    int argNumMaxDatesToGather, const std::set<DateTime>& argDatesToSkip) const {
    std::vector<DateTime> dates;
    if (argMaxFutureDate < argMaxPastDate) {
        return dates;
    }
    const auto hasRoom = [&] { return std::ssize(dates) < argNumMaxDatesToGather; };
    // The search for duplicates is needed because both loops visit the start day.
    const auto gather = [&](DateTime argDay) {
        if (!argDatesToSkip.contains(argDay) && !HasChallengeBeenCompleted(argDay) &&
            std::ranges::find(dates, argDay) == dates.end()) {
            dates.push_back(argDay);
        }
    };
    // A start before the past limit is replaced by the current date, since the backward loop would
    // otherwise have nothing to visit.
    const DateTime start = (argFromDate.date() < argMaxPastDate ? argCurrentDate : argFromDate).date();
    for (DateTime day = start; day <= argMaxFutureDate && hasRoom(); day = day.AddDays(1)) {
        gather(day);
    }
    // A start beyond the future limit is pulled back to it. The forward loop adds nothing in that
    // case, so the search runs down from the limit.
    for (DateTime day = std::min(start, argMaxFutureDate); day >= argMaxPastDate && hasRoom(); day = day.AddDays(-1)) {
        gather(day);
    }
    return dates;
}

// Creates the archives on first use, even when called from a const method, so loading saved data
// does not depend on Init having run.
WBNDailyChallengeArchives& Manager::archives() const {
    if (!dailyChallengeArchives) {
        dailyChallengeArchives = CreateArchives();
    }
    return *dailyChallengeArchives;
}

// The time stored here is what MarkChallengeAsCompleted later judges by. Status and time are both
// set before the signal, so its listeners see the updated state.
void Manager::HandleDailyChallengeGameDealt(DateTime argDate) {
    MarkChallengeAsViewed(argDate);
    lastTimeDailyChallengePlayed = now();
    onDailyChallengeDealt.Trigger(argDate);
}

void Manager::MarkChallengeAsViewed(DateTime argChallengeDate) {
    archives().SetStatusForDay(argChallengeDate, Status::Viewed);
}

void Manager::MarkChallengeAsAttempted(DateTime argChallengeDate) {
    archives().SetStatusForDay(argChallengeDate, Status::Attempted);
}

bool Manager::MarkChallengeAsCompleted(DateTime argChallengeDate) {
    if (!timeProvider) {
        KRTLogger::LogError("Can't mark the challenge as completed because there is no valid time provider!");
        return false;
    }
    // The time of the last deal counts, not the time of the win. A game for 5 May dealt at 23:50
    // that day and won at 00:10 is on time, while the same game dealt on 6 May is late. A future
    // day played early also counts as on time.
    const bool isOnTime = lastTimeDailyChallengePlayed.date() <= argChallengeDate.date();
    return archives().SetStatusForDay(argChallengeDate, isOnTime ? Status::CompletedOnTime : Status::CompletedLate);
}

int Manager::GetMaxNumCrownsInMonth(DateTime argMonthToCheck) {
    return DateTime::DaysInMonth(argMonthToCheck.year(), argMonthToCheck.month());
}

// Gold needs a crown for each day of the month, so its threshold changes with the month while the
// other two are fixed. Other values need 0 crowns.
int Manager::GetNumCrownsNeededForTrophyType(Trophy argTrophyType, DateTime argMonthToCheck) {
    switch (argTrophyType) {
        case Trophy::Bronze:
            return NUM_CROWNS_FOR_BRONZE_TROPHY;
        case Trophy::Silver:
            return NUM_CROWNS_FOR_SILVER_TROPHY;
        case Trophy::Gold:
            return GetMaxNumCrownsInMonth(argMonthToCheck);
        default:
            return 0;
    }
}

// Tests the highest trophy first, since enough crowns for gold also pass the lower thresholds. For
// example, 28 crowns give gold in a 28-day February but not in May, which needs 31.
Manager::Trophy Manager::GetTrophyTypeForCrowns(int argCrowns, DateTime argMonthToCheck) {
    for (const Trophy trophy : {Trophy::Gold, Trophy::Silver, Trophy::Bronze}) {
        if (argCrowns >= GetNumCrownsNeededForTrophyType(trophy, argMonthToCheck)) {
            return trophy;
        }
    }
    return Trophy::None;
}

int Manager::GetNumCrownsEarnedInMonth(DateTime argMonthToCheck) const {
    return archives().GetNumberOfChallengesWithStatusInMonth(argMonthToCheck, Status::CompletedLate, true);
}

Manager::Trophy Manager::GetTrophyTypeEarnedInMonth(DateTime argMonthToCheck) const {
    return GetTrophyTypeForCrowns(GetNumCrownsEarnedInMonth(argMonthToCheck), argMonthToCheck);
}

// Works out each archived month's trophy afresh from its crowns. Months without an archive are not
// counted, not even when searching for None. The "or higher" test relies on the order of the
// Trophy values.
int Manager::GetNumTrophiesOfTypeEarned(Trophy argTrophyTypeToSearch, bool argOrHigher) const {
    return int(std::ranges::count_if(archives().monthArchives(), [&](const auto& argEntry) {
        const Trophy trophy = GetTrophyTypeEarnedInMonth(argEntry.second.archiveDate());
        return argOrHigher ? trophy >= argTrophyTypeToSearch : trophy == argTrophyTypeToSearch;
    }));
}

// A URL that yields no link is ignored. A valid link is applied at once if the manager is ready,
// and otherwise waits for DoFirstUpdate.
void Manager::AttemptRestoreFromUrl(const std::string& argAppLaunchUrl) {
    const auto link = WBNRestoreLink::FromUrl(argAppLaunchUrl, "dccr", "dccrh");
    if (link && IsInitialized()) {
        instance()->AttemptCrownRestore(link->code, link->hash);
    } else if (link) {
        *pendingRestore = link;
    }
}

void Manager::AttemptCrownRestore(const std::string& argRestoreCode, const std::string& argRestoreHash) {
    // The hash is checked before the code is read, so a mismatch ends here and the archives stay
    // untouched.
    if (!WBNRestoreLink{argRestoreCode, argRestoreHash}.IsSignedWith(CROWN_RESTORE_MD5_SALT)) {
        KRTLogger::LogError(Format("Crown restore hash code does not match. Restore code = {0}, restore hash = {1}.",
                                   argRestoreCode, argRestoreHash));
        return;
    }
    // Text that is not a number becomes 0, which unpacks to month 0 and day 0. That is no real
    // date, so it ends in the same error as a bad date.
    const int64_t code = ParseLong(argRestoreCode).value_or(0);
    // The upper 32 bits hold the start date and the lower 32 bits the end date, in the same
    // layout.
    const auto start = UnpackDate(code, 32);
    const auto end = UnpackDate(code, 0);
    if (!start || !end) {
        KRTLogger::LogError(
            Format("The crown restore code could not be parsed as type `long` and therefore is invalid. Code: {0}",
                   argRestoreCode));
    } else if (*start > *end) {
        KRTLogger::LogError(Format("Attempted to restore crowns for an invalid date range ({0} - {1}).", start, end));
    } else {
        RestoreCrownsBetweenDates(archives(), *start, *end);
    }
}

// Marks each day as completed on time, with both ends included. An earlier start is moved up to
// the minimum date, and a range that ends before that date changes nothing.
void Manager::RestoreCrownsBetweenDates(WBNDailyChallengeArchives& argArchives, DateTime argStartDate,
                                        DateTime argEndDate) {
    const DateTime crownRestoreMinDate(2014, 7, 1);
    for (DateTime day = std::max(argStartDate, crownRestoreMinDate); day <= argEndDate; day = day.AddDays(1)) {
        argArchives.SetStatusForDay(day, Status::CompletedOnTime);
    }
}

void Manager::OnUIShown() {
    onCalendarUiShown.Trigger();
    RefreshNotifications();
    // Set last, so the signal's listeners and RefreshNotifications can still see when the calendar
    // was shown the time before.
    uiLastShown = now();
}
