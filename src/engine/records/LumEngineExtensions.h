#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Prelude.h"
#include "platform/base/EnumNames.h"
#include "platform/base/Json.h"
#include "platform/base/Range.h"

/// Reads from the JSON object of a record. All of them throw when the record is not an object.
namespace Lumara::LumEngineExtensions {

/// A number, or a text of one, by the one rule of Ranges::ReadInRange: it is brought into the range (by default all
/// that its type holds), and a value that is no number of its kind (0.5 for a whole number, "x", a flag) is told under
/// its key and reads as the default. Nothing is rounded. A missing or null value gives the default untold.
int GetIntValue(const Json& argDict, std::string_view argKey, int argDefault = 0,
                int argLowest = std::numeric_limits<int>::min(), int argHighest = std::numeric_limits<int>::max());
float GetFloatValue(const Json& argDict, std::string_view argKey, float argDefault = 0,
                    float argLowest = std::numeric_limits<float>::lowest(),
                    float argHighest = std::numeric_limits<float>::max());

/// A flag, or a text, and nothing else: a value of another kind (a number or a text for a flag, a number or a flag for
/// a text) is told under its key and reads as the default. A missing or null value gives the default untold.
bool GetBoolValue(const Json& argDict, std::string_view argKey, bool argDefault = false);
std::string GetStringValue(const Json& argDict, std::string_view argKey, std::string_view argDefault = {});

/// The whole number, or a text of one, that stands for a kind; none, told under the key as reading as `argKept`, for
/// any other value, and none untold for a missing or null one.
std::optional<long long> ReadEnumNumber(const Json& argDict, std::string_view argKey, std::string_view argKept);

/// Read into a field whose value is the default, which a missing or null value keeps, by the one rule of
/// Ranges::ReadInRange: a number of any size is brought into the range (or reads as the default, as `argOutside`
/// says), and a value that is no number of the field's kind (0.5 where a whole number belongs, a text, a flag) is told
/// under its key and reads as the default, brought into range too. Unlike the lenient reads above, nothing is rounded
/// or converted.
void ReadInRange(const Json& argDict, std::string_view argKey, int& argField, int argLowest, int argHighest,
                 Ranges::Outside argOutside = Ranges::Outside::ReadsAsNearerEnd);
void ReadInRange(const Json& argDict, std::string_view argKey, float& argField, float argLowest, float argHighest);

/// These two throw for a value that is no whole number, as 0.5; a text of one converts.
int ConvertToInt(const Json& argValue);
std::vector<int> ConvertToIntList(const Json& argList);

/// Reads into a field, whose current value is the default; a number in all the range of its type, as GetIntValue and
/// GetFloatValue read one. Enumerations are stored as numbers, and only one that the kind has is taken: any other,
/// a gap between two of its values among them, is told under its key and keeps the default (Ranges::KnownEnum).
template <class Field>
void ReadField(const Json& argDict, std::string_view argKey, Field& argField) {
    if constexpr (std::is_same_v<Field, bool>) {
        argField = GetBoolValue(argDict, argKey, argField);
    } else if constexpr (std::is_same_v<Field, float>) {
        argField = GetFloatValue(argDict, argKey, argField);
    } else if constexpr (std::is_same_v<Field, std::string>) {
        argField = GetStringValue(argDict, argKey, argField);
    } else if constexpr (std::is_same_v<Field, int>) {
        argField = GetIntValue(argDict, argKey, argField);
    } else {
        static_assert(std::is_enum_v<Field> && sizeof(Field) <= sizeof(int), "a field of a record is read as an int");
        if (const std::optional<long long> number = ReadEnumNumber(argDict, argKey, EnumName(argField))) {
            argField = Ranges::KnownEnum(argKey, *number, argField);
        }
    }
}

template <class Field>
void WriteField(Json& argDict, std::string_view argKey, const Field& argField) {
    if constexpr (std::is_enum_v<Field>) {
        argDict[argKey] = static_cast<int>(argField);
    } else {
        argDict[argKey] = argField;
    }
}

}  // namespace Lumara::LumEngineExtensions
