#pragma once

#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/base/DateTime.h"

enum class KRTMonth {
    January = 1,
    February,
    March,
    April,
    May,
    June,
    July,
    August,
    September,
    October,
    November,
    December,
};

/// A day of a month, in no particular year.
struct KRTDayMonth {
    KRTDayMonth() = default;
    KRTDayMonth(int argDay, int argMonth) : day(argDay), month(argMonth) {}
    KRTDayMonth(int argDay, KRTMonth argMonth) : KRTDayMonth(argDay, static_cast<int>(argMonth)) {}
    explicit KRTDayMonth(DateTime argDate) : KRTDayMonth(argDate.day(), argDate.month()) {}

    int day = 0;
    int month = 0;
};

/// A span of days that comes back every year, both ends included. It may run over the new year, and the periods
/// embedded in it are cut out of it.
class KRTEventPeriod {
public:
    KRTEventPeriod() = default;
    KRTEventPeriod(KRTMonth argStartMonth, int argStartDay, KRTMonth argEndMonth, int argEndDay)
        : startDate(argStartDay, argStartMonth), endDate(argEndDay, argEndMonth) {}

    void AddEmbeddedPeriod(KRTEventPeriod argPeriod) { embeddedPeriods.push_back(std::move(argPeriod)); }
    bool ContainsDayMonth(KRTDayMonth argDate, bool argIgnoreEmbeddedPeriods = false) const;
    bool ContainsDate(DateTime argDate, bool argIgnoreEmbeddedPeriods = false) const;
    bool ContainsEventPeriod(const KRTEventPeriod& argPeriod) const;
    /// The year in which the occurrence around the date began, or 1 when the date is outside the period.
    int GetStartYearForDate(DateTime argDate) const;

    std::string title;
    int yearLastHandled = 0;
    std::vector<KRTEventPeriod> embeddedPeriods;
    KRTDayMonth startDate;
    KRTDayMonth endDate;
};
