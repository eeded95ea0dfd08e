#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Prelude.h"
#include "platform/base/Json.h"

namespace Lumara {

/// A record that writes its fields into a JSON object and reads them back. Reading throws for a malformed record.
template <class Record>
concept ILumSerializable = requires(Record& argRecord, Json& argDict) {
    std::as_const(argRecord).SaveData(argDict);
    argRecord.LoadData(std::as_const(argDict));
};

/// Turns records, lists and cells into JSON and back.
namespace ILumSerializableExtensions {

template <ILumSerializable Record>
Json SaveData(const Record& argRecord) {
    Json dict = JsonObject();
    argRecord.SaveData(dict);
    return dict;
}

template <ILumSerializable Record>
Record LoadRecord(const Json& argDict) {
    Record record;
    record.LoadData(argDict);
    return record;
}

template <ILumSerializable Record>
Json SaveListData(const std::vector<Record>& argListData) {
    JsonArray list;
    list.reserve(argListData.size());
    for (const Record& record : argListData) {
        list.push_back(SaveData(record));
    }
    return list;
}

/// Empty unless the value is a list.
template <ILumSerializable Record>
std::vector<Record> LoadListData(const Json& argList) {
    std::vector<Record> records;
    if (argList.isArray()) {
        for (const Json& dict : argList.AsArray()) {
            records.push_back(LoadRecord<Record>(dict));
        }
    }
    return records;
}

/// [x, y]
Json SaveData(Vector2Int argCell);
/// The default unless the value is a list of two; throws when those two are not numbers.
Vector2Int LoadData(const Json& argDataArray, Vector2Int argDefaultValue);

std::string WriteJson(const std::function<Json()>& argSave);
bool ReadJson(std::string_view argJsonData, const std::function<void(const Json&)>& argLoad);

/// Logs a failure and answers the empty text.
template <ILumSerializable Record>
std::string SaveDataToJson(const Record& argRecord) {
    return WriteJson([&] { return SaveData(argRecord); });
}

/// Logs a failure and answers false.
template <ILumSerializable Record>
bool LoadDataFromJson(Record& argRecord, std::string_view argJsonData) {
    return ReadJson(argJsonData, [&](const Json& argDict) { argRecord.LoadData(argDict); });
}

}  // namespace ILumSerializableExtensions
}  // namespace Lumara
