/*
 * Holds a game's records by key and passes each request on to the records it names. Loading,
 * saving and resetting go through the whole map, while the updates go through two helpers that
 * look up each key and check the class of its record. The records do the arithmetic and keep their
 * own state.
 */
#include "core/statistics/KRTStatistics.h"

#include "core/logging/KRTLogger.h"
#include "core/util/KRTILocalizer.h"

namespace {

// Records of another class are passed over. An unknown key throws from GetRecord and ends the
// loop, with the keys before it already handled.
template <class Record, class Action>
void ForEachOf(const KRTStatistics& argStatistics, const KRTStatistics::Keys& argKeys, Action argAction) {
    for (const std::string& key : argKeys) {
        if (Record* record = argStatistics.GetRecord<Record>(key)) {
            argAction(*record);
        }
    }
}

template <class Record, class Result>
std::vector<Result> UpdateEach(const KRTStatistics& argStatistics, const KRTStatistics::Keys& argKeys, int argValue) {
    std::vector<Result> results;
    for (const std::string& key : argKeys) {
        Record* record = argStatistics.GetRecord<Record>(key);
        // A record of another class still adds an empty result, so that results[i] belongs to
        // argKeys[i].
        results.push_back(record ? record->Update(argValue) : Result{});
    }
    return results;
}

}  // namespace

KRTStatistics::KRTStatistics(const std::vector<std::shared_ptr<KRTRecord>>& argRecords) {
    for (const auto& record : argRecords) {
        // The key is read through the pointer, so no entry may be null. emplace does not replace
        // an existing entry, and its false result reveals the duplicate.
        if (!records.emplace(record->key, record).second) {
            throw std::invalid_argument("Two records have the key " + record->key);
        }
    }
}

std::string KRTStatistics::FormatTimeValueInSeconds(int argSeconds) {
    return KRTILocalizer::instance().ToTimeString(argSeconds);
}

void KRTStatistics::LoadMyData(KRTIStorageReader& argReader) {
    for (const auto& entry : records) {
        // Each record finds its data by its own storage key, so the order of the map does not
        // matter to the stored values.
        entry.second->LoadMyData(argReader);
    }
}

void KRTStatistics::SaveMyData(KRTIStorageWriter& argWriter) {
    for (const auto& entry : records) {
        entry.second->SaveMyData(argWriter);
    }
}

void KRTStatistics::ResetAllRecords() {
    for (const auto& entry : records) {
        entry.second->Reset();
    }
}

void KRTStatistics::CopyRecord(std::string_view argFrom, std::string_view argTo) {
    // An unknown key throws here; the error below is logged only for a null record. Records of
    // different families pass the test, but Copy then leaves the target as it was.
    const auto& source = records.at(argFrom);
    const auto& target = records.at(argTo);
    if (source && target) {
        target->Copy(*source);
    } else {
        KRTLogger::LogErrorFormat("****** Failed to copy stat from [{0}] to [{1}]", argFrom, argTo);
    }
}

KRTRecord* KRTStatistics::GetRecord(std::string_view argKey) const {
    // Tests for the key first, so an unknown one gives null, whereas the typed GetRecord throws.
    return records.contains(argKey) ? records.at(argKey).get() : nullptr;
}

void KRTStatistics::UpdateIntRecord(int argValue, const Keys& argKeys) {
    ForEachOf<KRTIntRecord>(*this, argKeys, [&](auto& argRecord) { argRecord.Update(argValue); });
}

std::vector<int> KRTStatistics::UpdateCumulativeRecord(int argValue, const Keys& argKeys) {
    return UpdateEach<KRTCumulativeIntRecord, int>(*this, argKeys, argValue);
}

std::vector<bool> KRTStatistics::UpdateMinMaxRecord(int argValue, const Keys& argKeys) {
    // The shared base class lets one call mix maximum and minimum records, each comparing in its
    // own way.
    return UpdateEach<KRTMinMaxIntRecordBase, bool>(*this, argKeys, argValue);
}

std::vector<double> KRTStatistics::UpdateAverageRecord(int argValue, const Keys& argKeys) {
    return UpdateEach<KRTAverageRecord, double>(*this, argKeys, argValue);
}

std::vector<int> KRTStatistics::UpdateRecentValuesRecord(int argValue, const Keys& argKeys) {
    // The results are the new sums, not the means.
    return UpdateEach<KRTRecentValuesRecord, int>(*this, argKeys, argValue);
}

void KRTStatistics::IncrementAllRecentValuesRecord(int argDelta, const Keys& argKeys) {
    ForEachOf<KRTRecentValuesRecord>(*this, argKeys,
                                     [&](auto& argRecord) { argRecord.UpdateAverageByAmount(argDelta); });
}

void KRTStatistics::RemoveLastRecentValuesRecord(const Keys& argKeys) {
    ForEachOf<KRTRecentValuesRecord>(*this, argKeys, [](auto& argRecord) { argRecord.RemoveLast(); });
}

void KRTStatistics::PrintLastRecentValuesRecord(const Keys& argKeys) const {
    ForEachOf<KRTRecentValuesRecord>(*this, argKeys,
                                     [](auto& argRecord) { KRTLogger::Log(argRecord.ValueString({})); });
}
