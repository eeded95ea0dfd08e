/*
 * Reads single entries of a record's JSON object as typed values. Each read by key fetches its
 * value through GetValue, which insists on an object, then hands it to the readers in Ranges or
 * checks its kind here and reports a mismatch through Ranges::TellUnreadable before falling back.
 * ConvertToInt and ConvertToIntList work on bare values instead and have no default to fall back
 * on, so they throw JsonError.
 */
#include "engine/records/LumEngineExtensions.h"

#include "platform/base/Format.h"
#include "platform/base/Parse.h"
#include "platform/base/Range.h"
#include "platform/base/Strings.h"

namespace Lumara::LumEngineExtensions {
namespace {

const Json& GetValue(const Json& argDict, std::string_view argKey) {
    if (!argDict.isObject()) {
        throw JsonError("A record must be a JSON object");
    }
    return argDict.Get(argKey);
}

// The wording of a value for a warning: a text appears without JSON quotes, anything else as its
// JSON.
std::string TextOf(const Json& argValue) {
    return argValue.isString() ? argValue.AsString() : argValue.ToString();
}

// A flag counts as 1 or 0, so ConvertToInt accepts true as 1. Texts and null give none.
std::optional<double> TryNumber(const Json& argValue) {
    if (argValue.isBool()) {
        return argValue.AsBool() ? 1 : 0;
    }
    return argValue.isNumber() ? std::optional(argValue.AsDouble()) : std::nullopt;
}

std::optional<int> TryInt(const Json& argValue) {
    if (argValue.isString()) {
        return ParseInt(argValue.AsString());
    }
    const std::optional<double> number = TryNumber(argValue);
    if (!number) {
        return std::nullopt;
    }
    // Both sides are rounded, so this comparison tests only the size: 3e9 equals no int and gives
    // none, while 2.4 would pass as 2. ConvertToInt must therefore turn fractions away before it
    // calls this.
    const int rounded = RoundToInt(*number);
    const bool fits = rounded == std::nearbyint(*number);
    return fits ? std::optional(rounded) : std::nullopt;
}

// Number is deduced from the default and both ends together, so all three must have the same type.
template <class Number>
Number ReadNumber(const Json& argDict, std::string_view argKey, Number argDefault, Number argLowest,
                  Number argHighest) {
    const Json& value = GetValue(argDict, argKey);
    return value.isString()
               ? Ranges::ReadTextInRange<Number>(argKey, value.AsString(), argDefault, argLowest, argHighest)
               : Ranges::ReadInRange<Number>(argKey, value, argDefault, argLowest, argHighest);
}

}  // namespace

int GetIntValue(const Json& argDict, std::string_view argKey, int argDefault, int argLowest, int argHighest) {
    return ReadNumber(argDict, argKey, argDefault, argLowest, argHighest);
}

float GetFloatValue(const Json& argDict, std::string_view argKey, float argDefault, float argLowest, float argHighest) {
    return ReadNumber(argDict, argKey, argDefault, argLowest, argHighest);
}

bool GetBoolValue(const Json& argDict, std::string_view argKey, bool argDefault) {
    const Json& value = GetValue(argDict, argKey);
    if (value.isBool()) {
        return value.AsBool();
    }
    if (!value.isNull()) {
        Ranges::TellUnreadable(argKey, TextOf(value), argDefault ? "true" : "false", "flag");
    }
    return argDefault;
}

std::string GetStringValue(const Json& argDict, std::string_view argKey, std::string_view argDefault) {
    const Json& value = GetValue(argDict, argKey);
    if (value.isString()) {
        return value.AsString();
    }
    if (!value.isNull()) {
        // Only the report shortens the default to an excerpt; the caller gets all of it.
        Ranges::TellUnreadable(argKey, value.ToString(),
                               argDefault.empty() ? "empty" : Format("\"{0}\"", Strings::Excerpt(argDefault)), "text");
    }
    return std::string(argDefault);
}

// The number stays 64 bits wide so that ReadField can hand all of it to Ranges::KnownEnum. Cut to
// 32 bits, 4294967297 would read as 1 and could pass for a real kind. `argKept` serves the report
// alone; keeping the old value is up to the caller.
std::optional<long long> ReadEnumNumber(const Json& argDict, std::string_view argKey, std::string_view argKept) {
    const Json& value = GetValue(argDict, argKey);
    if (value.isInteger()) {
        return value.AsLong();
    }
    if (value.isString()) {
        if (const std::optional<int64_t> number = ParseLong(value.AsString())) {
            return *number;
        }
    }
    if (!value.isNull()) {
        Ranges::TellUnreadable(argKey, TextOf(value), argKept);
    }
    return std::nullopt;
}

void ReadInRange(const Json& argDict, std::string_view argKey, int& argField, int argLowest, int argHighest,
                 Ranges::Outside argOutside) {
    // The field is assigned last, so it keeps its value if GetValue throws.
    argField = Ranges::ReadInRange<int>(argKey, GetValue(argDict, argKey), argField, argLowest, argHighest, argOutside);
}

void ReadInRange(const Json& argDict, std::string_view argKey, float& argField, float argLowest, float argHighest) {
    argField = Ranges::ReadInRange<float>(argKey, GetValue(argDict, argKey), argField, argLowest, argHighest);
}

int ConvertToInt(const Json& argValue) {
    // A fraction where a cell or a colour belongs is no nearer one than another, so it is not rounded to either.
    const bool whole = !argValue.isReal() || argValue.AsDouble() == std::trunc(argValue.AsDouble());
    if (const std::optional<int> number = whole ? TryInt(argValue) : std::nullopt) {
        return *number;
    }
    throw JsonError("Not an integer: " + argValue.ToString());
}

// One bad element throws out of the whole conversion, and no partial list is returned. An empty
// array gives an empty list.
std::vector<int> ConvertToIntList(const Json& argList) {
    std::vector<int> numbers;
    std::ranges::transform(argList.AsArray(), std::back_inserter(numbers), ConvertToInt);
    return numbers;
}

}  // namespace Lumara::LumEngineExtensions
