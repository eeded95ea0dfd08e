/*
 * Keeps a status for each day of the daily challenges, grouped into months under a month code. A
 * date is split into that code and a day index counted from 0. Queries go through Find and never
 * add a month, while SetStatusForDay and loading go through GetArchiveForMonth, which can. ToJson
 * and OverwriteFromJson carry the archives to and from a save.
 */
#include "events/daily/WBNDailyChallengeArchives.h"

#include <algorithm>

#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Range.h"
#include "platform/base/Strings.h"

using Archives = WBNDailyChallengeArchives;

// Any date in the month will do. The list gets one status for each day, 29 for February 2024, and
// its length is what Count and the loops over days go by.
WBNDailyChallengeMonthArchive::WBNDailyChallengeMonthArchive(DateTime argMonthDate)
    : archiveDateCode(GetMonthCodeFromDate(argMonthDate)),
      dayStatuses(DateTime::DaysInMonth(argMonthDate.year(), argMonthDate.month())) {}

// Index 0 is the first of the month, so 14 gives the 15th. An index past the month's end makes
// at() throw.
WBNDailyChallengeDayRecord WBNDailyChallengeMonthArchive::GetRecordForDay(int argDayIndex) const {
    return {archiveDate().AddDays(argDayIndex), dayStatuses.at(argDayIndex)};
}

// "Or higher" goes by the numeric order of the statuses, so reordering them changes these counts.
int WBNDailyChallengeMonthArchive::GetNumChallengesWithStatus(Status argStatus, bool argOrHigherStatus) const {
    return int(std::ranges::count_if(
        dayStatuses, [&](Status argDay) { return argOrHigherStatus ? argDay >= argStatus : argDay == argStatus; }));
}

const Archives::Month* Archives::Find(DateTime argDate) const {
    const auto found = months.find(Month::GetMonthCodeFromDate(argDate));
    return found == months.end() ? nullptr : &found->second;
}

// Never null when `argCreateIfNull` is set, which is why SetStatusForDay and OverwriteFromJson
// dereference it unchecked. A month that exists already is returned as it is.
Archives::Month* Archives::GetArchiveForMonth(DateTime argFirstDateOfMonth, bool argCreateIfNull) {
    if (!argCreateIfNull && !Find(argFirstDateOfMonth)) {
        return nullptr;
    }
    return &months.try_emplace(Month::GetMonthCodeFromDate(argFirstDateOfMonth), argFirstDateOfMonth).first->second;
}

DateTime Archives::GetOldestMonth() const {
    // The first entry is the oldest only while the map is sorted by code and codes grow with time.
    // Without any months, the present moment is returned, not the first of a month.
    return months.empty() ? KRTDateTime::Now() : months.begin()->second.archiveDate();
}

bool Archives::SetStatusForDay(DateTime argChallengeDate, Status argStatus) {
    // The month is added before the status is judged, so it stays even when the status is refused.
    Month& month = *GetArchiveForMonth(argChallengeDate, true);
    const int index = argChallengeDate.day() - 1;
    if (!ShouldOverrideStatusForRecord(month.GetRecordForDay(index), argStatus)) {
        return false;
    }
    month.SetStatusForDay(index, argStatus);
    return true;
}

WBNDailyChallengeDayRecord Archives::GetRecordForDay(DateTime argChallengeDate) const {
    const Month* month = Find(argChallengeDate);
    return month ? month->GetRecordForDay(argChallengeDate.day() - 1) : WBNDailyChallengeDayRecord{argChallengeDate};
}

int Archives::GetTotalNumberOfChallengesWithStatus(Status argStatusToCheckFor, bool argOrHigherStatus) const {
    int total = 0;
    for (const auto& [code, month] : months) {
        total += month.GetNumChallengesWithStatus(argStatusToCheckFor, argOrHigherStatus);
    }
    return total;
}

int Archives::GetNumberOfChallengesWithStatusInMonth(DateTime argMonthDate, Status argStatusToCheckFor,
                                                     bool argOrHigherStatus) const {
    const Month* month = Find(argMonthDate);
    return month ? month->GetNumChallengesWithStatus(argStatusToCheckFor, argOrHigherStatus) : 0;
}

std::string Archives::ToJson() const {
    JsonArray list;
    for (const auto& [code, month] : months) {
        JsonArray statuses;
        for (int day = 0; day < month.Count(); ++day) {
            // Statuses are saved as bare numbers, placed by day, so renumbering them would change
            // what existing saves mean.
            statuses.emplace_back(int(month.GetRecordForDay(day).status));
        }
        list.emplace_back(JsonObject{{"archiveDateCode", code}, {"dayStatuses", std::move(statuses)}});
    }
    return Json(JsonObject{{"monthArchives", std::move(list)}}).ToString();
}

void Archives::OverwriteFromJson(std::string_view argText) {
    const auto json = Json::TryParse(argText);
    if (!json) {
        // Damage to a save is to be expected, and no fault of the game's.
        Log::Warning(Format("The daily challenge archives are not valid JSON: {0}", Strings::Excerpt(argText)));
        return;
    }
    const Json& list = json->Get("monthArchives");
    if (!list.isArray()) {
        return;
    }
    // Cleared only once the list is known to be there, so a text that cannot be used leaves the
    // present archives as they were.
    months.clear();
    Ranges::RangeReport report("The daily challenge archives");
    for (const Json& entry : list.AsArray()) {
        // All of a number, not its low bits, so that no other number reads as a month there is.
        const int code =
            Ranges::ReadInRange<int>("archiveDateCode", entry.Get("archiveDateCode"), 0, INT32_MIN, INT32_MAX);
        const Json& statuses = entry.Get("dayStatuses");
        // Codes outside the calendar's first and last months are dropped before
        // GetDateFromMonthCode has to make a date of them.
        if (code < Month::GetMonthCodeFromDate(DateTime::MinValue()) ||
            code > Month::GetMonthCodeFromDate(DateTime::MaxValue()) || !statuses.isArray()) {
            continue;
        }
        Month& month = *GetArchiveForMonth(Month::GetDateFromMonthCode(code), true);
        // The shorter length decides: of 31 statuses saved for a month of 30 days the last is
        // ignored, and days without a saved status keep their initial one.
        for (int day = 0; day < std::min(month.Count(), int(statuses.AsArray().size())); ++day) {
            // All of a number too: its low bits could read as a status a day never had.
            const Json& value = statuses.AsArray()[day];
            const Status status =
                Ranges::KnownEnum("dayStatuses", value.isInteger() ? value.AsLong() : 0, Status::NeverAttempted);
            // Set directly, without asking ShouldOverrideStatusForRecord. If two entries share a
            // code, the later one overwrites only the days for which it has a status other than
            // NeverAttempted.
            if (status != Status::NeverAttempted) {
                month.SetStatusForDay(day, status);
            }
        }
    }
}
