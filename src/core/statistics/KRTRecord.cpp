/*
 * Keeps single statistics, each of which updates, merges, copies, saves and loads itself under its
 * own storage key. Single integers, averages and recent values differ in what they store, but all
 * use hasValidData to tell a real value from an empty record. Updates set that flag, Reset clears
 * it and loading derives it from what was stored. The merges look at it first, so an empty record
 * adds nothing.
 */
#include "core/statistics/KRTRecord.h"

#include <numeric>

#include "platform/base/Format.h"
#include "platform/base/Range.h"

namespace {

constexpr const char* SUM_KEY = "Sum";
constexpr const char* COUNT_KEY = "Count";
constexpr const char* VALUES_KEY = "VALUES";
constexpr const char* NUM_VALUES_SAVED_KEY = "NUM_VALUES_SAVED";
constexpr std::string_view RECORD_FORMAT = "StatRecord: {0} = {1}";

/// A value that a record keeps, or adds up: a count of either sign.
constexpr int MOST_VALUE = Ranges::MOST_COUNT;
/// The sum of an average: of as many values as a count may reach, each as large as an int holds.
constexpr int64_t MOST_SUM = int64_t{Ranges::MOST_COUNT} * INT32_MAX;

}  // namespace

void KRTSingleIntRecordBase::Reset() {
    hasValidData = false;
    rawValue = emptyValue;
}

void KRTSingleIntRecordBase::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetInt(GetStorageKey(), rawValue);
}

void KRTSingleIntRecordBase::LoadMyData(KRTIStorageReader& argReader) {
    if (argReader.HasKey(GetStorageKey())) {
        // A value of either sign within a count, or the record's own mark of no value at the end of an int.
        rawValue = argReader.GetInt(GetStorageKey(), emptyValue, std::min(emptyValue, -MOST_VALUE),
                                    std::max(emptyValue, MOST_VALUE));
        // A loaded mark at either end of an int does not count as data, and a flag that is already
        // set stays set.
        hasValidData |= !isSentinel();
    }
}

std::string KRTSingleIntRecordBase::ValueString(const Culture& argCulture) const {
    return ToText(value(), "N0", argCulture);
}

void KRTSingleIntRecordBase::Copy(const KRTRecord& argSource) {
    if (const auto* source = dynamic_cast<const KRTSingleIntRecordBase*>(&argSource)) {
        hasValidData = source->hasValidData;
        // The source's mark of no value arrives here as 0. A best record copied without data still
        // takes its next value, since its Update tests hasValidData before it compares.
        rawValue = source->value();
    }
}

std::string KRTSingleIntRecordBase::ToString() const {
    return Format(RECORD_FORMAT, key, value());
}

void KRTSingleIntRecordBase::Store(int argValue) {
    hasValidData = true;
    rawValue = argValue;
}

int KRTCumulativeIntRecord::Update(int argIncAmount) {
    // Adds to value() and not to rawValue, so that a mark of no value counts as 0.
    Store(Ranges::SumOfCounts({value(), argIncAmount}));
    return value();
}

void KRTCumulativeIntRecord::Combine(const KRTCumulativeIntRecord& argOther) {
    if (argOther.hasValidData) {
        Update(argOther.value());
    }
}

bool KRTMinMaxIntRecordBase::Update(int argValue) {
    // The first value is taken without a comparison, and a tie is not a new best: a maximum of 7
    // answers false to 7, and true to 9, which it then stores.
    const bool isNewBest = !hasValidData || IsBetter(argValue);
    if (isNewBest) {
        Store(argValue);
    }
    return isNewBest;
}

void KRTMinMaxIntRecordBase::CombineBest(const KRTMinMaxIntRecordBase& argOther) {
    // Without this test an empty record would offer its value() of 0, which would beat a minimum
    // of 5.
    if (argOther.hasValidData) {
        Update(argOther.value());
    }
}

void KRTAverageRecord::Reset() {
    hasValidData = false;
    sum = 0;
    count = 0;
}

void KRTAverageRecord::SaveMyData(KRTIStorageWriter& argWriter) {
    // An empty average writes neither key; the load takes the sum's key as the sign that there is
    // something to read.
    if (hasValidData) {
        argWriter.SetLong(GetStorageKey() + SUM_KEY, sum);
        argWriter.SetInt(GetStorageKey() + COUNT_KEY, count);
    }
}

void KRTAverageRecord::LoadMyData(KRTIStorageReader& argReader) {
    if (argReader.HasKey(GetStorageKey() + SUM_KEY)) {
        sum = argReader.GetLong(GetStorageKey() + SUM_KEY, 0, -MOST_SUM, MOST_SUM);
        count = argReader.GetInt(GetStorageKey() + COUNT_KEY, 0, 0, Ranges::MOST_COUNT);
        // A stored count of 0 leaves the record without data, whatever the sum is.
        hasValidData = count > 0;
    }
}

std::string KRTAverageRecord::ValueString(const Culture& argCulture) const {
    return ToText(value(), "N2", argCulture);
}

std::string KRTAverageRecord::DecimalValueString(const Culture& argCulture) const {
    return ToText(value(), "N0", argCulture);
}

std::string KRTAverageRecord::ToString() const {
    return Format(RECORD_FORMAT, key, value());
}

void KRTAverageRecord::Copy(const KRTRecord& argSource) {
    if (const auto* source = dynamic_cast<const KRTAverageRecord*>(&argSource)) {
        hasValidData = source->hasValidData;
        sum = source->sum;
        count = source->count;
    }
}

// Merges sums and counts rather than means, so each value keeps its weight: 10 over 2 values and
// 20 over 1 give 30 / 3 = 10, not the 12.5 between the means 5 and 20.
void KRTAverageRecord::Combine(const KRTAverageRecord& argOther) {
    if (argOther.hasValidData) {
        hasValidData = true;
        sum = std::clamp(sum + argOther.sum, -MOST_SUM, MOST_SUM);
        count = Ranges::SumOfCounts({count, argOther.count});
    }
}

float KRTAverageRecord::Update(int argWithValue) {
    hasValidData = true;
    sum += argWithValue;
    ++count;
    return value();
}

KRTRecentValuesRecord::KRTRecentValuesRecord(std::string argKey, int argMaxValuesAllowed)
    : KRTRecord(std::move(argKey)) {
    // The default limit of 0 is ignored and maxValuesAllowed stays 0. Set a limit before the first
    // Update, which otherwise drops the value that it has just added.
    SetMaxValuesAllowed(argMaxValuesAllowed);
}

void KRTRecentValuesRecord::Reset() {
    hasValidData = false;
    values.clear();
}

void KRTRecentValuesRecord::SaveMyData(KRTIStorageWriter& argWriter) {
    if (!hasValidData || values.empty()) {
        return;
    }
    argWriter.SetInt(GetStorageKey() + NUM_VALUES_SAVED_KEY, int(values.size()));
    for (size_t i = 0; i < values.size(); ++i) {
        // Each value gets a key of its own that ends in its index, oldest first, and the load
        // reads them back in that order.
        argWriter.SetInt(GetStorageKey() + VALUES_KEY + std::to_string(i), values[i]);
    }
}

void KRTRecentValuesRecord::LoadMyData(KRTIStorageReader& argReader) {
    if (!argReader.HasKey(GetStorageKey() + NUM_VALUES_SAVED_KEY)) {
        return;
    }
    // The most that a record is set to keep may be learnt only after the load, which then drops the oldest; a count
    // past any record's most would only take the memory.
    constexpr int MOST_VALUES = 10'000;
    const int count = argReader.GetInt(GetStorageKey() + NUM_VALUES_SAVED_KEY, 0, 0, MOST_VALUES);
    for (int i = 0; i < count; ++i) {
        values.push_back(
            argReader.GetInt(GetStorageKey() + VALUES_KEY + std::to_string(i), 0, -MOST_VALUE, MOST_VALUE));
    }
    hasValidData = !values.empty();
}

std::string KRTRecentValuesRecord::ValueString(const Culture&) const {
    std::string text;
    for (const int kept : values) {
        // Each value is followed by a comma and a space, the last one too: 3 and 5 give "3, 5, ".
        // Values beyond the limit still show, as nothing is trimmed here.
        text += std::to_string(kept) + ", ";
    }
    return text;
}

void KRTRecentValuesRecord::Copy(const KRTRecord& argSource) {
    if (const auto* source = dynamic_cast<const KRTRecentValuesRecord*>(&argSource)) {
        hasValidData = source->hasValidData;
        values = source->values;
        maxValuesAllowed = source->maxValuesAllowed;
    }
}

int KRTRecentValuesRecord::Update(int argValue) {
    hasValidData = true;
    // With a limit of 3 and the values 4, 5, 6, adding 7 makes value() drop the 4 and give 18.
    values.push_back(argValue);
    return value();
}

int KRTRecentValuesRecord::value() {
    UpdateValuesToLimit();
    // The sum is built in 64 bits, because many large values could overflow an int before AsCount
    // turns it into one.
    return hasValidData ? Ranges::AsCount(std::accumulate(values.begin(), values.end(), int64_t{0})) : 0;
}

float KRTRecentValuesRecord::averageValue() {
    // This has to come before the size is read, because value() may drop old values.
    const int total = value();
    return values.empty() ? 0 : float(total) / float(values.size());
}

void KRTRecentValuesRecord::SetMaxValuesAllowed(int argMax) {
    if (argMax > 0 && argMax != maxValuesAllowed) {
        maxValuesAllowed = argMax;
        UpdateValuesToLimit();
    }
}

void KRTRecentValuesRecord::UpdateValuesToLimit() {
    if (hasValidData && std::ssize(values) > maxValuesAllowed) {
        // Erases from the front, where the oldest are: of 5 values with a limit of 3, the first 2
        // go. The test above keeps the end of the erased range inside the vector.
        values.erase(values.begin(), values.end() - maxValuesAllowed);
    }
}

void KRTRecentValuesRecord::RemoveLast() {
    if (!values.empty()) {
        // Removes the newest value. hasValidData stays set even when none is left, which is why
        // saving and averaging also test for an empty list.
        values.pop_back();
    }
}

// Shifts each kept value, which moves the mean by the same amount: 2 and 4 raised by 3 become 5
// and 7, and the mean goes from 3 to 6.
void KRTRecentValuesRecord::UpdateAverageByAmount(int argDeltaAmount) {
    for (int& kept : values) {
        kept = Ranges::SumOfCounts({kept, argDeltaAmount});
    }
}
