#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Prelude.h"
#include "platform/base/DateTime.h"
#include "platform/base/Json.h"

namespace KRTUtil {

/// Typed reads from a JSON object. A missing key, or a value of another kind, gives the default, or with
/// `argThrowException` a JsonError. Nothing converts: 1.5 is no integer.
class JSonObjectDictionary {
public:
    explicit JSonObjectDictionary(JsonObject argDictionary = {}) : objectDictionary(std::move(argDictionary)) {}

    std::vector<std::string> GetKeys() const;
    JsonArray GetValues() const;
    bool ContainsKey(std::string_view argKey) const { return objectDictionary.contains(argKey); }

    /// The value if it is of that kind, or of any kind but null when none is named.
    const Json* TryGetValue(std::string_view argKey, std::optional<Json::Kind> argKind, bool argThrowException) const;
    /// Keeps the low 32 bits.
    int TryGetInt(std::string_view argKey, bool argThrowException = false, int argDefault = 0) const;
    bool TryGetBool(std::string_view argKey, bool argThrowException = false, bool argDefault = false) const;
    std::string TryGetString(std::string_view argKey, bool argThrowException = false,
                             std::string_view argDefault = {}) const;
    Json TryGetObject(std::string_view argKey, bool argThrowException = false, Json argDefault = {}) const;
    /// An empty reader by default.
    JSonObjectDictionary TryGetObjectDictionary(std::string_view argKey, bool argThrowException = false) const;
    /// From "month/day/year".
    DateTime TryGetDate(std::string_view argKey, bool argThrowException = false, DateTime argDefault = {}) const;

    /// The list if it is not empty and all its items are of that kind.
    const JsonArray* TryGetList(std::string_view argKey, Json::Kind argItemKind, bool argThrowException) const;
    std::vector<int> TryGetListOfInt(std::string_view argKey, bool argThrowException = false,
                                     std::vector<int> argDefault = {}) const;
    std::vector<JSonObjectDictionary> TryGetListOfDictionary(std::string_view argKey,
                                                             bool argThrowException = false) const;

private:
    JsonObject objectDictionary;
};

/// None unless the text is a JSON object.
std::optional<JSonObjectDictionary> DeserializeJSonStringToDictionary(std::string_view argText);

}  // namespace KRTUtil
