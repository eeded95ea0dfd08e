/*
 * Declares the saved record of one week's event and the collection that owns all such records.
 * Callers get copies of records, so changes have to go through SetDataForWeek or SetYearViewed.
 * The progress checks and the rule that badges only rise both rest on the order of the status
 * values.
 */
#pragma once

#include <optional>
#include <vector>

#include "core/Prelude.h"
#include "core/storage/KRTISaveable.h"
#include "platform/base/DateTime.h"

// The order is meaningful: statuses are compared by size and saved as numbers. Moving or inserting
// a value would change what existing saves mean.
enum class WBNWeeklyEventBadgeStatus { NONE, STARTED, MIDWAY, COMPLETE };

/// How far the player got in one week's event.
struct WBNWeeklyEventsWeekArchive : KRTISaveable {
    // These keys repeat for every record; the collection keeps them apart by prefixing the
    // record's index.
    static constexpr const char* ID_KEY = "Id";
    static constexpr const char* START_DATE_KEY = "StartDate";
    static constexpr const char* END_DATE_KEY = "EndDate";
    static constexpr const char* VIEWED_KEY = "Viewed";
    static constexpr const char* BADGE_EARNED_KEY = "BadgeEarned";
    static constexpr const char* DEALS_COMPLETED_KEY = "DealsCompleted";

    bool hasBeenAttempted() const { return badgeEarnedStatus > WBNWeeklyEventBadgeStatus::NONE; }
    // Also true once the event is complete.
    bool hasMidwayBeenEarned() const { return badgeEarnedStatus >= WBNWeeklyEventBadgeStatus::MIDWAY; }
    bool hasBeenCompleted() const { return badgeEarnedStatus == WBNWeeklyEventBadgeStatus::COMPLETE; }

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    int definitionId = 0;
    /// The week's first and last second.
    DateTime startDate;
    DateTime endDate;
    /// The player has seen the badge since it last rose.
    bool viewed = false;
    WBNWeeklyEventBadgeStatus badgeEarnedStatus = WBNWeeklyEventBadgeStatus::NONE;
    int dealsCompleted = 0;
};

/// The badge collection. A badge never goes down, and no week is ever removed.
class WBNWeeklyEventsArchives : public KRTISaveable {
public:
    using Week = WBNWeeklyEventsWeekArchive;

    static constexpr const char* NUM_WEEK_ARCHIVES_KEY = "WBNWeeklyEventsArchiveNumWeekArchives";

    void SetDataForWeek(DateTime argStartDate, DateTime argEndDate, int argDefinitionId,
                        WBNWeeklyEventBadgeStatus argStatus, bool argViewed, int argDealsCompleted);
    // Returns a copy, or nothing if no recorded week holds the date.
    std::optional<Week> GetArchiveForWeek(DateTime argDate) const;
    std::vector<Week> GetWeekArchivesForYear(DateTime argDate) const;
    void SetYearViewed(DateTime argDate);

    // Despite the name, a full date: the earliest start date on record, or nothing without
    // records.
    std::optional<DateTime> oldestYearOnRecord() const;
    DateTime GetOldestViewableYear(DateTime argCurrentTime) const;
    DateTime GetNewestViewableYear(DateTime argCurrentTime) const { return argCurrentTime; }

    // Counts every week with a badge status above NONE, finished or not.
    int GetNumBadgesEarned() const;
    int GetTotalNumCompletedEvents() const;
    int GetNumDealsCompleted() const;

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    std::optional<size_t> IndexOfWeek(DateTime argDate) const;

    std::vector<Week> weekArchives;
};
