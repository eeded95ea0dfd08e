#include "engine/records/LumEngineExtensions.h"

#include <fmt/format.h>

#include "platform/base/Parse.h"
#include "platform/base/Range.h"

namespace Lumara::LumEngineExtensions {
namespace {

const Json& GetValue(const Json& argDict, std::string_view argKey) {
    if (!argDict.isObject()) {
        throw JsonError("A record must be a JSON object");
    }
    return argDict.Get(argKey);
}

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
    const int rounded = RoundToInt(*number);
    const bool fits = rounded == std::nearbyint(*number);
    return fits ? std::optional(rounded) : std::nullopt;
}

}  // namespace

int GetIntValue(const Json& argDict, std::string_view argKey, int argDefault) {
    return TryInt(GetValue(argDict, argKey)).value_or(argDefault);
}

float GetFloatValue(const Json& argDict, std::string_view argKey, float argDefault) {
    const Json& value = GetValue(argDict, argKey);
    return value.isString() ? ParseFloat(value.AsString()).value_or(argDefault)
                            : static_cast<float>(TryNumber(value).value_or(argDefault));
}

bool GetBoolValue(const Json& argDict, std::string_view argKey, bool argDefault) {
    const Json& value = GetValue(argDict, argKey);
    return value.isString() ? ParseBool(value.AsString()).value_or(argDefault)
                            : TryNumber(value).value_or(argDefault) != 0;
}

std::string GetStringValue(const Json& argDict, std::string_view argKey, std::string_view argDefault) {
    const Json& value = GetValue(argDict, argKey);
    if (value.isBool()) {
        return value.AsBool() ? "True" : "False";
    }
    return value.isNumber() ? value.ToString() : value.StringOr(argDefault);
}

template <class Number, class Convert>
void ReadNumberInRange(const Json& argDict, std::string_view argKey, Number& argField, Number argLowest,
                       Number argHighest, Convert argConvert) {
    const Json& value = GetValue(argDict, argKey);
    if (value.isNull()) {
        argField = Ranges::KeepInRange(argKey, argField, argLowest, argHighest);
        return;
    }
    if (const std::optional<Number> number = argConvert(value)) {
        argField = Ranges::KeepInRange(argKey, *number, argLowest, argHighest);
        return;
    }
    const Number kept = Ranges::Clamped(argField, argLowest, argHighest);
    Ranges::TellUnreadable(argKey, value.ToString(), fmt::format("{}", kept));
    argField = kept;
}

void ReadInRange(const Json& argDict, std::string_view argKey, int& argField, int argLowest, int argHighest) {
    // A number past what an int holds is still a number, whose nearest end of the range it reads as.
    ReadNumberInRange(argDict, argKey, argField, argLowest, argHighest, [](const Json& argValue) {
        const std::optional<double> number = argValue.isString() ? std::nullopt : TryNumber(argValue);
        return number ? std::optional(RoundToInt(Ranges::Clamped(*number, INT32_MIN, INT32_MAX))) : TryInt(argValue);
    });
}

void ReadInRange(const Json& argDict, std::string_view argKey, float& argField, float argLowest, float argHighest) {
    ReadNumberInRange(argDict, argKey, argField, argLowest, argHighest, [](const Json& argValue) {
        // Within what a float holds first, since a cast of a larger double is undefined.
        constexpr double MOST = std::numeric_limits<float>::max();
        const std::optional<double> number =
            argValue.isString() ? ParseDouble(argValue.AsString()) : TryNumber(argValue);
        const auto toFloat = [&](double argNumber) {
            return static_cast<float>(std::isnan(argNumber) ? argNumber : std::clamp(argNumber, -MOST, MOST));
        };
        return number ? std::optional(toFloat(*number)) : std::nullopt;
    });
}

int ConvertToInt(const Json& argValue) {
    if (const std::optional<int> number = TryInt(argValue)) {
        return *number;
    }
    throw JsonError("Not an integer: " + argValue.ToString());
}

std::vector<int> ConvertToIntList(const Json& argList) {
    std::vector<int> numbers;
    std::ranges::transform(argList.AsArray(), std::back_inserter(numbers), ConvertToInt);
    return numbers;
}

}  // namespace Lumara::LumEngineExtensions
