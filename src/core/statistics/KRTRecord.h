#pragma once

#include <climits>
#include <string>
#include <vector>

#include "core/storage/KRTISaveable.h"
#include "platform/base/Culture.h"

/// One named statistic of the player.
class KRTRecord : public KRTISaveable {
public:
    static constexpr std::string_view KEY_PREFIX = "KRTStat.";

    explicit KRTRecord(std::string argKey = {}) : key(std::move(argKey)) {}

    virtual void Reset() = 0;
    virtual std::string ValueString(const Culture& argCulture) const = 0;
    /// Does nothing for a source of another family.
    virtual void Copy(const KRTRecord& argSource) = 0;

    std::string GetStorageKey() const { return std::string(KEY_PREFIX) + key; }

    std::string key;
    bool hasValidData = false;
};

/// A record that can take in another of its kind. One without data is ignored.
template <class RecordType>
class KRTICombinableRecord {
public:
    virtual ~KRTICombinableRecord() = default;
    virtual void Combine(const RecordType& argOther) = 0;
};

/// A record of one integer. The lowest and the highest integer stand for no value, and read as 0.
class KRTSingleIntRecordBase : public KRTRecord {
public:
    explicit KRTSingleIntRecordBase(std::string argKey = {}, int argEmptyValue = 0)
        : KRTRecord(std::move(argKey)), emptyValue(argEmptyValue), rawValue(argEmptyValue) {}

    void Reset() override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;
    std::string ValueString(const Culture& argCulture) const override;
    void Copy(const KRTRecord& argSource) override;
    std::string ToString() const;

    int value() const { return isSentinel() ? 0 : rawValue; }
    void setValue(int argValue) { rawValue = argValue; }

protected:
    void Store(int argValue);
    bool isSentinel() const { return rawValue == INT_MIN || rawValue == INT_MAX; }

    int emptyValue;
    int rawValue;
};

/// The latest value.
class KRTIntRecord : public KRTSingleIntRecordBase {
public:
    using KRTSingleIntRecordBase::KRTSingleIntRecordBase;

    void Update(int argNewValue) { Store(argNewValue); }
};

/// A running total.
class KRTCumulativeIntRecord : public KRTSingleIntRecordBase, public KRTICombinableRecord<KRTCumulativeIntRecord> {
public:
    using KRTSingleIntRecordBase::KRTSingleIntRecordBase;

    /// Gives the new total.
    int Update(int argIncAmount);
    void Combine(const KRTCumulativeIntRecord& argOther) override;
};

/// The best value so far.
class KRTMinMaxIntRecordBase : public KRTSingleIntRecordBase {
public:
    using KRTSingleIntRecordBase::KRTSingleIntRecordBase;

    /// Whether the value is a new best.
    bool Update(int argValue);

protected:
    virtual bool IsBetter(int argValue) const = 0;
    void CombineBest(const KRTMinMaxIntRecordBase& argOther);
};

class KRTMaximumIntRecord : public KRTMinMaxIntRecordBase, public KRTICombinableRecord<KRTMaximumIntRecord> {
public:
    explicit KRTMaximumIntRecord(std::string argKey = {}) : KRTMinMaxIntRecordBase(std::move(argKey), INT_MIN) {}

    void Combine(const KRTMaximumIntRecord& argOther) override { CombineBest(argOther); }

private:
    bool IsBetter(int argValue) const override { return argValue > rawValue; }
};

class KRTMinimumIntRecord : public KRTMinMaxIntRecordBase, public KRTICombinableRecord<KRTMinimumIntRecord> {
public:
    explicit KRTMinimumIntRecord(std::string argKey = {}) : KRTMinMaxIntRecordBase(std::move(argKey), INT_MAX) {}

    void Combine(const KRTMinimumIntRecord& argOther) override { CombineBest(argOther); }

private:
    bool IsBetter(int argValue) const override { return argValue < rawValue; }
};

/// The mean of every value so far.
class KRTAverageRecord : public KRTRecord, public KRTICombinableRecord<KRTAverageRecord> {
public:
    using KRTRecord::KRTRecord;

    void Reset() override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;
    std::string ValueString(const Culture& argCulture) const override;
    void Copy(const KRTRecord& argSource) override;
    void Combine(const KRTAverageRecord& argOther) override;

    /// Gives the new mean.
    float Update(int argWithValue);
    float value() const { return hasValidData && count > 0 ? float(sum) / float(count) : 0; }
    int intValue() const { return RoundToInt(value()); }
    /// Without decimals.
    std::string DecimalValueString(const Culture& argCulture) const;
    std::string ToString() const;

    int64_t sum = 0;

private:
    int count = 0;
};

/// The sum of the latest few values.
class KRTRecentValuesRecord : public KRTRecord {
public:
    explicit KRTRecentValuesRecord(std::string argKey = {}, int argMaxValuesAllowed = 0);

    void Reset() override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    /// Appends to the values it has.
    void LoadMyData(KRTIStorageReader& argReader) override;
    std::string ValueString(const Culture& argCulture) const override;
    void Copy(const KRTRecord& argSource) override;

    /// Gives the new sum.
    int Update(int argValue);
    /// These two first drop the values beyond the limit.
    int value();
    float averageValue();

    /// Ignores a limit below 1.
    void SetMaxValuesAllowed(int argMax);
    void UpdateValuesToLimit();
    void RemoveLast();
    void UpdateAverageByAmount(int argDeltaAmount);

private:
    /// Oldest first.
    std::vector<int> values;
    int maxValuesAllowed = 0;
};
