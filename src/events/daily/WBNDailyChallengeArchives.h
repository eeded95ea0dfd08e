#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/base/DateTime.h"

/// From least to most progress. A completed day has earned a crown, with jewels if it was on time.
enum class WBNDailyChallengeDayStatus { NeverAttempted, Viewed, Attempted, CompletedLate, CompletedOnTime };

struct WBNDailyChallengeDayRecord {
    DateTime date;
    WBNDailyChallengeDayStatus status = WBNDailyChallengeDayStatus::NeverAttempted;
};

/// The status of each day of one month.
class WBNDailyChallengeMonthArchive {
public:
    using Status = WBNDailyChallengeDayStatus;

    explicit WBNDailyChallengeMonthArchive(DateTime argMonthDate);

    static DateTime GetDateFromMonthCode(int argMonthCode) { return {argMonthCode / 12, argMonthCode % 12 + 1, 1}; }
    static int GetMonthCodeFromDate(int argYear, int argMonth) { return argYear * 12 + argMonth - 1; }
    static int GetMonthCodeFromDate(DateTime argMonthDate) {
        return GetMonthCodeFromDate(argMonthDate.year(), argMonthDate.month());
    }

    /// The month's first day.
    DateTime archiveDate() const { return GetDateFromMonthCode(archiveDateCode); }
    int Count() const { return int(dayStatuses.size()); }

    WBNDailyChallengeDayRecord GetRecordForDay(int argDayIndex) const;
    void SetStatusForDay(int argDayIndex, Status argStatus) { dayStatuses.at(argDayIndex) = argStatus; }
    int GetNumChallengesWithStatus(Status argStatus, bool argOrHigherStatus) const;
    bool HasAnyChallengesWithStatus(Status argStatus, bool argOrHigherStatus) const {
        return GetNumChallengesWithStatus(argStatus, argOrHigherStatus) > 0;
    }

private:
    int archiveDateCode;
    std::vector<Status> dayStatuses;
};

/// All progress in the daily challenge: an archive for each month in which anything happened. Dates may carry any time
/// of day.
class WBNDailyChallengeArchives {
public:
    using Status = WBNDailyChallengeDayStatus;
    using Month = WBNDailyChallengeMonthArchive;

    virtual ~WBNDailyChallengeArchives() = default;

    /// By month code, so oldest first.
    const std::map<int, Month>& monthArchives() const { return months; }
    Month* GetArchiveForMonth(DateTime argFirstDateOfMonth, bool argCreateIfNull);
    void CreateRecordForDate(DateTime argChallengeDate) { GetArchiveForMonth(argChallengeDate, true); }
    bool HasAnyArchives() const { return !months.empty(); }
    void ClearAllData() { months.clear(); }
    /// Now, when there is no archive.
    DateTime GetOldestMonth() const;

    /// Whether the day took the status.
    bool SetStatusForDay(DateTime argChallengeDate, Status argStatus);
    WBNDailyChallengeDayRecord GetRecordForDay(DateTime argChallengeDate) const;
    bool HasChallengeBeenCompleted(DateTime argChallengeDate) const {
        return GetRecordForDay(argChallengeDate).status > Status::Attempted;
    }

    int GetTotalNumberOfChallengesWithStatus(Status argStatusToCheckFor, bool argOrHigherStatus) const;
    int GetNumberOfChallengesWithStatusInMonth(DateTime argMonthDate, Status argStatusToCheckFor,
                                               bool argOrHigherStatus) const;
    bool HasAnyChallengeWithStatus(Status argStatus, bool argOrHigherStatus) const {
        return GetTotalNumberOfChallengesWithStatus(argStatus, argOrHigherStatus) > 0;
    }
    int GetTotalNumOfCompletedChallenges() const {
        return GetTotalNumberOfChallengesWithStatus(Status::CompletedLate, true);
    }
    int GetTotalNumOfCompletedOnTimeChallenges() const {
        return GetTotalNumberOfChallengesWithStatus(Status::CompletedOnTime, false);
    }
    bool HasPlayedAnyChallenge() const { return HasAnyChallengeWithStatus(Status::Attempted, true); }
    bool HasCompletedAnyChallenge() const { return HasAnyChallengeWithStatus(Status::CompletedLate, true); }

    std::string ToJson() const;
    /// Replaces every month, if the text has a list of them. What is damaged reads as never attempted.
    void OverwriteFromJson(std::string_view argText);

protected:
    /// A status only rises, unless a game says otherwise.
    virtual bool ShouldOverrideStatusForRecord(const WBNDailyChallengeDayRecord& argRecord,
                                               Status argUpdatedStatus) const {
        return argRecord.status < argUpdatedStatus;
    }

private:
    const Month* Find(DateTime argDate) const;

    std::map<int, Month> months;
};
