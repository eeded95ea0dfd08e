/*
 * Converts cells to and from JSON and puts the error handling around whole records, so that
 * callers get an empty text or false instead of a standard exception.
 */
#include "engine/records/ILumSerializable.h"

#include <fmt/format.h>

#include "core/logging/KRTLogger.h"
#include "engine/records/LumEngineExtensions.h"
#include "platform/base/Strings.h"

namespace Lumara::ILumSerializableExtensions {

Json SaveData(Vector2Int argCell) {
    return JsonArray{argCell.x, argCell.y};
}

Vector2Int LoadData(const Json& argDataArray, Vector2Int argDefaultValue) {
    // [3, 7] gives {3, 7}, while [3] gives the default; the size check also covers the two indices
    // below.
    if (!argDataArray.isArray() || argDataArray.AsArray().size() != 2) {
        return argDefaultValue;
    }
    const std::vector<int> coordinates = LumEngineExtensions::ConvertToIntList(argDataArray);
    return {coordinates[0], coordinates[1]};
}

std::string WriteJson(const std::function<Json()>& argSave) {
    try {
        return argSave().ToString();
    } catch (const std::exception& exception) {
        KRTLogger::LogError(fmt::format("Exception while serializing data to json: {}", exception.what()));
        return {};
    }
}

bool ReadJson(std::string_view argJsonData, const std::function<void(const Json&)>& argLoad) {
    try {
        // Parsing and loading share the try block. After a failure in argLoad, whatever it had
        // already changed stays changed.
        argLoad(Json::Parse(argJsonData));
        return true;
    } catch (const std::exception& exception) {
        KRTLogger::LogError(fmt::format("Exception while deserializing json string: {}\n\n{}",
                                        Strings::Excerpt(argJsonData), exception.what()));
        return false;
    }
}

}  // namespace Lumara::ILumSerializableExtensions
