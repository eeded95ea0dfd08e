// The clear text of a save: "key : value : type ; key : value : type".
#include "core/logging/KRTLogger.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "platform/base/Parse.h"
#include "platform/base/Strings.h"

namespace {

using Value = KRTPlayerPrefs::Value;

constexpr std::string_view PARAMETERS_SEPERATOR = " ; ";
constexpr std::string_view KEY_VALUE_SEPERATOR = " : ";

template <auto Parse>
std::optional<Value> ParseAs(std::string_view argText) {
    return Parse(argText);
}

struct StoredType {
    std::string_view name;
    std::optional<Value> (*parse)(std::string_view);
};

/// In the order of Value's alternatives, after the one for no value.
constexpr StoredType STORED_TYPES[] = {
    {"System.Boolean", ParseAs<ParseBool>},
    {"System.Single", ParseAs<ParseFloat>},
    {"System.Int32", ParseAs<ParseInt>},
    {"System.UInt32", ParseAs<ParseUInt>},
    {"System.Int64", ParseAs<ParseLong>},
    {"System.UInt64", ParseAs<ParseULong>},
    {"System.String", [](std::string_view argText) { return std::optional<Value>(std::string(argText)); }},
};
static_assert(std::size(STORED_TYPES) + 1 == std::variant_size_v<Value>);

bool NeedsEscape(char argChar) {
    return argChar == '\\' || argChar == ';' || argChar == ':';
}

void EscapeNonSeperators(std::string_view argText, std::string& argOutput) {
    for (const char c : argText) {
        if (NeedsEscape(c)) {
            argOutput += '\\';
        }
        argOutput += c;
    }
}

std::string DeEscapeNonSeperators(std::string_view argText) {
    std::string plain;
    plain.reserve(argText.size());
    for (size_t i = 0; i < argText.size(); ++i) {
        if (argText[i] == '\\' && i + 1 < argText.size() && NeedsEscape(argText[i + 1])) {
            ++i;
        }
        plain += argText[i];
    }
    return plain;
}

/// A separator at the very end is not followed by an empty piece.
std::vector<std::string> SafeSplit(std::string_view argText, std::string_view argSeparator,
                                   Strings::Empties argEmpties) {
    std::vector<std::string> pieces = Strings::Split(argText, argSeparator, argEmpties);
    if (!pieces.empty() && pieces.back().empty()) {
        pieces.pop_back();
    }
    return pieces;
}

std::string ValueText(const Value& argValue) {
    return std::visit(
        []<class T>(const T& argHeld) {
            if constexpr (std::same_as<T, std::monostate>) {
                return std::string();
            } else {
                return ToText(argHeld);
            }
        },
        argValue);
}

Value GetTypeValue(const std::string& argTypeName, const std::string& argValueText) {
    const auto* type = std::ranges::find(STORED_TYPES, argTypeName, &StoredType::name);
    if (type == std::end(STORED_TYPES)) {
        KRTLogger::LogError("Unsupported type: " + argTypeName);
        return {};
    }
    std::optional<Value> value = type->parse(argValueText);
    if (!value) {
        throw std::invalid_argument(Format("\"{0}\" is not a {1}", argValueText, argTypeName));
    }
    return std::move(*value);
}

}  // namespace

std::string KRTPlayerPrefs::Serialize() const {
    std::string text;
    for (const auto& [key, value] : dictionary) {
        if (std::holds_alternative<std::monostate>(value)) {
            continue;
        }
        if (!text.empty()) {
            text += PARAMETERS_SEPERATOR;
        }
        EscapeNonSeperators(key, text);
        text += KEY_VALUE_SEPERATOR;
        EscapeNonSeperators(ValueText(value), text);
        text.append(KEY_VALUE_SEPERATOR).append(STORED_TYPES[value.index() - 1].name);
    }
    return text;
}

void KRTPlayerPrefs::Deserialize(std::string_view argClearText) {
    const std::vector<std::string> pieces = SafeSplit(argClearText, PARAMETERS_SEPERATOR, Strings::Empties::Drop);
    std::string lastKey;
    for (size_t index = 0; index < pieces.size(); ++index) {
        const std::vector<std::string> fields = SafeSplit(pieces[index], KEY_VALUE_SEPERATOR, Strings::Empties::Keep);
        if (fields.size() != 3) {
            LogFailure("DeserializeFail", Format("PlayerPrefs::Deserialize() parameterContent has {0} elements | "
                                                 "String: {1} | Index: {2} | LastKey: {3}",
                                                 fields.size(), pieces[index], index, lastKey));
            continue;
        }
        lastKey = DeEscapeNonSeperators(fields[0]);
        if (!dictionary.try_emplace(lastKey, GetTypeValue(fields[2], DeEscapeNonSeperators(fields[1]))).second) {
            throw std::invalid_argument(Format("The key {0} is stored twice", lastKey));
        }
    }
}
