#pragma once

#include <memory>

#include "core/statistics/KRTRecord.h"
#include "platform/base/Ordered.h"

/// A game's statistics, by key. The updates take several keys and give one result for each; a record of another class
/// is skipped and gives 0. An unknown key throws std::out_of_range.
class KRTStatistics : public KRTISaveable {
public:
    using Keys = std::vector<std::string>;

    KRTStatistics() = default;
    /// Throws std::invalid_argument for two records with one key.
    explicit KRTStatistics(const std::vector<std::shared_ptr<KRTRecord>>& argRecords);

    static std::string FormatTimeValueInSeconds(int argSeconds);

    void LoadMyData(KRTIStorageReader& argReader) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void ResetAllRecords();
    virtual void CopyRecord(std::string_view argFrom, std::string_view argTo);

    /// Null for an unknown key.
    KRTRecord* GetRecord(std::string_view argKey) const;
    /// Null for a record of another class.
    template <class Record>
    Record* GetRecord(std::string_view argKey) const {
        return dynamic_cast<Record*>(records.at(argKey).get());
    }

    void UpdateIntRecord(int argValue, const Keys& argKeys);
    std::vector<int> UpdateCumulativeRecord(int argValue, const Keys& argKeys);
    std::vector<bool> UpdateMinMaxRecord(int argValue, const Keys& argKeys);
    std::vector<double> UpdateAverageRecord(int argValue, const Keys& argKeys);
    std::vector<int> UpdateRecentValuesRecord(int argValue, const Keys& argKeys);
    void IncrementAllRecentValuesRecord(int argDelta, const Keys& argKeys);
    void RemoveLastRecentValuesRecord(const Keys& argKeys);
    /// Writes to the plain log.
    void PrintLastRecentValuesRecord(const Keys& argKeys) const;

    OrderedMap<std::string, std::shared_ptr<KRTRecord>> records;
};

/// A record whose value is a number of seconds, and is shown as a time.
template <class Record>
class KRTTimeRecord : public Record {
public:
    using Record::Record;

    std::string ValueString(const Culture&) const override {
        return KRTStatistics::FormatTimeValueInSeconds(ToInt(this->value()));
    }
};

using KRTCumulativeIntTimeRecord = KRTTimeRecord<KRTCumulativeIntRecord>;
using KRTMaximumIntTimeRecord = KRTTimeRecord<KRTMaximumIntRecord>;
using KRTMinimumIntTimeRecord = KRTTimeRecord<KRTMinimumIntRecord>;
using KRTAverageTimeRecord = KRTTimeRecord<KRTAverageRecord>;
