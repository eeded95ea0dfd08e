/*
 * Keeps one record per weekly event, finds records by date and totals them for the badge
 * collection. SetDataForWeek updates the record whose span holds the start date, or appends a new
 * one. Saving writes each record under its index as prefix, plus the count that loading needs to
 * know how many to read.
 */
#include "events/weekly/WBNWeeklyEventsArchives.h"

#include <algorithm>

#include "core/time/KRTDateTime.h"

using Archives = WBNWeeklyEventsArchives;

void WBNWeeklyEventsWeekArchive::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetInt(ID_KEY, definitionId);
    argWriter.SetDateTime(START_DATE_KEY, startDate);
    argWriter.SetDateTime(END_DATE_KEY, endDate);
    argWriter.SetBool(VIEWED_KEY, viewed);
    argWriter.SetInt(BADGE_EARNED_KEY, int(badgeEarnedStatus));
    argWriter.SetInt(DEALS_COMPLETED_KEY, dealsCompleted);
}

void WBNWeeklyEventsWeekArchive::LoadMyData(KRTIStorageReader& argReader) {
    definitionId = argReader.GetInt(ID_KEY, 0, 0, Ranges::MOST_COUNT);
    startDate = argReader.GetDateTime(START_DATE_KEY, {});
    endDate = argReader.GetDateTime(END_DATE_KEY, {});
    viewed = argReader.GetBool(VIEWED_KEY, false);
    badgeEarnedStatus = argReader.GetEnum(BADGE_EARNED_KEY, WBNWeeklyEventBadgeStatus::NONE);
    dealsCompleted = argReader.GetInt(DEALS_COMPLETED_KEY, 0, 0, Ranges::MOST_COUNT);
}

std::optional<size_t> Archives::IndexOfWeek(DateTime argDate) const {
    // Runs from the last record to the first, so where spans overlap the later addition wins. The
    // test comes before the decrement: three records give 2, 1, 0, and an empty list never enters
    // the loop. Both ends of a week count as inside.
    for (size_t i = weekArchives.size(); i-- > 0;) {
        if (weekArchives[i].startDate <= argDate && argDate <= weekArchives[i].endDate) {
            return i;
        }
    }
    return std::nullopt;
}

void Archives::SetDataForWeek(DateTime argStartDate, DateTime argEndDate, int argDefinitionId,
                              WBNWeeklyEventBadgeStatus argStatus, bool argViewed, int argDealsCompleted) {
    // The start date need only fall within a recorded week, so a week whose dates have shifted a
    // little updates its record instead of adding another.
    const auto index = IndexOfWeek(argStartDate);
    Week& week = index ? weekArchives[*index] : weekArchives.emplace_back();
    week.definitionId = argDefinitionId;
    week.startDate = argStartDate;
    week.endDate = argEndDate;
    // Badge and viewed flag change together, and only on a rise. If MIDWAY is stored, STARTED or
    // MIDWAY leaves both alone, while COMPLETE replaces both. A new record starts at NONE, so
    // passing NONE leaves it unviewed whatever argViewed says.
    if (argStatus > week.badgeEarnedStatus) {
        week.badgeEarnedStatus = argStatus;
        week.viewed = argViewed;
    }
    // Unlike the badge, the count is replaced by whatever is passed.
    week.dealsCompleted = argDealsCompleted;
}

std::optional<Archives::Week> Archives::GetArchiveForWeek(DateTime argDate) const {
    const auto index = IndexOfWeek(argDate);
    return index ? std::optional(weekArchives[*index]) : std::nullopt;
}

std::vector<Archives::Week> Archives::GetWeekArchivesForYear(DateTime argDate) const {
    std::vector<Week> weeks = weekArchives;
    // The start date decides: a week running from December into January belongs to the old year.
    std::erase_if(weeks, [&](const Week& argWeek) { return argWeek.startDate.year() != argDate.year(); });
    return weeks;
}

void Archives::SetYearViewed(DateTime argDate) {
    for (Week& week : weekArchives) {
        week.viewed = week.viewed || week.startDate.year() == argDate.year();
    }
}

std::optional<DateTime> Archives::oldestYearOnRecord() const {
    // With no records this is the end iterator, which must not be dereferenced.
    const auto oldest = std::ranges::min_element(weekArchives, {}, &Week::startDate);
    return oldest == weekArchives.end() ? std::nullopt : std::optional(oldest->startDate);
}

DateTime Archives::GetOldestViewableYear(DateTime argCurrentTime) const {
    // Gives 1 January of the oldest year, or of the given time's year if nothing is recorded, but
    // never a moment later than now.
    return std::min(DateTime(oldestYearOnRecord().value_or(argCurrentTime).year(), 1, 1), KRTDateTime::Now());
}

int Archives::GetNumBadgesEarned() const {
    return int(std::ranges::count_if(weekArchives, &Week::hasBeenAttempted));
}

int Archives::GetTotalNumCompletedEvents() const {
    return int(std::ranges::count_if(weekArchives, &Week::hasBeenCompleted));
}

int Archives::GetNumDealsCompleted() const {
    int total = 0;
    for (const Week& week : weekArchives) {
        total += week.dealsCompleted;
    }
    return total;
}

void Archives::SaveMyData(KRTIStorageWriter& argWriter) {
    for (size_t i = 0; i < weekArchives.size(); ++i) {
        argWriter.SaveMyDataWithPrefix(weekArchives[i], std::to_string(i));
    }
    argWriter.SetInt(NUM_WEEK_ARCHIVES_KEY, int(weekArchives.size()));
}

void Archives::LoadMyData(KRTIStorageReader& argReader) {
    // One a week: ten thousand is near two centuries of play.
    constexpr int MOST_WEEKS = 10'000;
    // Replaces all present records with blank ones before reading.
    weekArchives.assign(argReader.GetInt(NUM_WEEK_ARCHIVES_KEY, 0, 0, MOST_WEEKS), {});
    for (size_t i = 0; i < weekArchives.size(); ++i) {
        argReader.LoadMyDataWithPrefix(weekArchives[i], std::to_string(i));
    }
}
