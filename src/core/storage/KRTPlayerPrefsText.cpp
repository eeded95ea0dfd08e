// The clear text of a save: "key : value : type ; key : value : type".
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/logging/KRTLogger.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "core/util/KRTUtilText.h"
#include "platform/base/Crypto.h"
#include "platform/base/Log.h"
#include "platform/base/Parse.h"
#include "platform/base/Settings.h"
#include "platform/base/Statics.h"
#include "platform/base/Strings.h"

namespace {

using Value = KRTPlayerPrefs::Value;

constexpr std::string_view PARAMETERS_SEPERATOR = " ; ";
constexpr std::string_view KEY_VALUE_SEPERATOR = " : ";

template <auto Parse>
std::optional<Value> ParseAs(std::string_view argText) {
    return Parse(argText);
}

/// The value of the kind nearest to a number written past what the kind holds, as the largest of its sign; none for a
/// fraction where a whole number belongs, which is no number of the kind at all.
template <class Number>
std::optional<Value> NearestOf(double argNumber) {
    constexpr Number LOWEST = std::numeric_limits<Number>::lowest();
    constexpr Number HIGHEST = std::numeric_limits<Number>::max();
    if constexpr (std::is_integral_v<Number>) {
        if (argNumber != std::trunc(argNumber)) {
            return std::nullopt;
        }
        // Compared while a double, since a cast of one past what the kind holds is undefined.
        if (argNumber <= static_cast<double>(LOWEST)) {
            return Value(std::in_place_type<Number>, LOWEST);
        }
        if (argNumber >= static_cast<double>(HIGHEST)) {
            return Value(std::in_place_type<Number>, HIGHEST);
        }
    }
    return Value(std::in_place_type<Number>, static_cast<Number>(std::clamp<double>(argNumber, LOWEST, HIGHEST)));
}

struct StoredType {
    std::string_view name;
    std::optional<Value> (*parse)(std::string_view);
    /// For a number: what a number that the kind cannot hold as written reads as.
    std::optional<Value> (*nearest)(double) = nullptr;
};

/// In the order of Value's alternatives, after the one for no value.
constexpr StoredType STORED_TYPES[] = {
    {"System.Boolean", ParseAs<ParseBool>},
    {"System.Single", ParseAs<ParseFloat>, NearestOf<float>},
    {"System.Int32", ParseAs<ParseInt>, NearestOf<int>},
    {"System.UInt32", ParseAs<ParseUInt>, NearestOf<uint32_t>},
    {"System.Int64", ParseAs<ParseLong>, NearestOf<int64_t>},
    {"System.UInt64", ParseAs<ParseULong>, NearestOf<uint64_t>},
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

std::string Digest(std::string_view argText) {
    return Crypto::ToHex(Crypto::Md5(argText));
}

/// "key : value : type", after a separator unless the text is empty.
void AppendEntry(std::string& argText, std::string_view argKey, const Value& argValue) {
    if (!argText.empty()) {
        argText += PARAMETERS_SEPERATOR;
    }
    EscapeNonSeperators(argKey, argText);
    argText += KEY_VALUE_SEPERATOR;
    EscapeNonSeperators(ValueText(argValue), argText);
    argText.append(KEY_VALUE_SEPERATOR).append(STORED_TYPES[argValue.index() - 1].name);
}

std::string ChecksumEntry(const std::string& argDigest) {
    std::string entry;
    AppendEntry(entry, KRTPlayerPrefs::CHECKSUM_KEY, argDigest);
    return entry;
}

}  // namespace

std::string KRTPlayerPrefs::CipherKey() {
    constexpr size_t KEY_BYTES = 8;
    const std::string key = Settings::GetString("storage.key");
    if (key.size() == KEY_BYTES) {
        return key;
    }
    // A key the cipher cannot take would leave every save unread and unwritten for as long as it stands.
    static Static<std::optional<std::string>> refused;
    if (std::exchange(*refused, key) != key) {
        Log::Error(
            Format("The setting storage.key holds {0} bytes, not {1}, and is refused: the saves keep the "
                   "built-in key",
                   key.size(), KEY_BYTES));
    }
    return Settings::GetBuiltIn("storage.key");
}

std::string KRTPlayerPrefs::Serialize() const {
    std::string text;
    for (const auto& [key, value] : dictionary) {
        if (std::holds_alternative<std::monostate>(value) || key == SAVE_COUNT_KEY || key == CHECKSUM_KEY) {
            continue;
        }
        AppendEntry(text, key, value);
    }
    return text;
}

void KRTPlayerPrefs::Deserialize(std::string_view argClearText) {
    const std::vector<std::string> pieces = SafeSplit(argClearText, PARAMETERS_SEPERATOR, Strings::Empties::Drop);
    std::string lastKey;
    for (size_t index = 0; index < pieces.size(); ++index) {
        const std::vector<std::string> fields = SafeSplit(pieces[index], KEY_VALUE_SEPERATOR, Strings::Empties::Keep);
        if (fields.size() != 3) {
            ReportDamage("DeserializeFail", Format("PlayerPrefs::Deserialize() parameterContent has {0} elements | "
                                                   "String: {1} | Index: {2} | LastKey: {3}",
                                                   fields.size(), Strings::Excerpt(pieces[index]), index, lastKey));
            NoteDamage(Format("entry {0} has {1} fields", index, fields.size()));
            continue;
        }
        lastKey = DeEscapeNonSeperators(fields[0]);
        if (dictionary.contains(lastKey) || pastItsType.contains(lastKey)) {
            throw Damage(Format("The key {0} is stored twice", Strings::Excerpt(lastKey)));
        }
        const std::string valueText = DeEscapeNonSeperators(fields[1]);
        const auto* type = std::ranges::find(STORED_TYPES, fields[2], &StoredType::name);
        if (type == std::end(STORED_TYPES)) {
            NoteDamage(Format("the type of {0} is unknown", Strings::Excerpt(lastKey)));
            dictionary.try_emplace(lastKey, Value());
            continue;
        }
        std::optional<Value> value = type->parse(valueText);
        if (!value) {
            // A value its type cannot hold is a value out of range, not damage to the text, and the key's alone: a
            // number past its type reads as the nearest the type holds, and the key's reader tells it. One that is no
            // value of the type at all (a flag neither True nor False, "x" as a number) reads as no entry, as long as
            // the checksum shows the text whole.
            const std::optional<double> number = type->nearest ? ParseNumberAsDouble(valueText) : std::nullopt;
            value = number ? type->nearest(*number) : std::nullopt;
            pastItsType.try_emplace(lastKey, PastItsType{Strings::Excerpt(valueText), value.has_value()});
            if (!value && !firstUnreadable) {
                firstUnreadable = Format("\"{0}\" is not a {1}", Strings::Excerpt(valueText), type->name);
            }
        }
        if (value) {
            dictionary.try_emplace(lastKey, std::move(*value));
        }
    }
}

std::string KRTPlayerPrefs::SerializeAndEncrypt() const {
    std::string text = Serialize();
    if (!text.empty()) {
        AppendEntry(text, SAVE_COUNT_KEY, Value(std::in_place_type<uint64_t>, saveCounter));
        AppendEntry(text, CHECKSUM_KEY, Digest(text));
    }
    std::string enciphered = KRTUtil::DESEncryptToBase64(text, CipherKey());
    if (enciphered.empty() && !text.empty()) {
        throw std::runtime_error("The save could not be enciphered");
    }
    return enciphered;
}

namespace {

/// The digest that the last entry of the text gives, if that entry is a checksum's and nothing follows it, and where
/// that entry's separator starts.
std::optional<std::pair<std::string, size_t>> FindSeal(std::string_view argClearText) {
    const std::string opening =
        Format("{0}{1}{2}", PARAMETERS_SEPERATOR, KRTPlayerPrefs::CHECKSUM_KEY, KEY_VALUE_SEPERATOR);
    const size_t sealStart = argClearText.rfind(opening);
    if (sealStart == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view entry = argClearText.substr(sealStart + PARAMETERS_SEPERATOR.size());
    const std::vector<std::string> fields = SafeSplit(entry, KEY_VALUE_SEPERATOR, Strings::Empties::Keep);
    // An entry after the checksum, well formed or not, is no part of what the digest covers.
    if (fields.size() != 3 || entry != ChecksumEntry(DeEscapeNonSeperators(fields[1]))) {
        return std::nullopt;
    }
    return std::pair(DeEscapeNonSeperators(fields[1]), sealStart);
}

}  // namespace

bool KRTPlayerPrefs::IsWholeSave(std::string_view argClearText) {
    const auto seal = FindSeal(argClearText);
    return seal && Strings::IsUtf8(argClearText) && Digest(argClearText.substr(0, seal->second)) == seal->first;
}

bool KRTPlayerPrefs::CheckSeal(std::string_view argClearText) {
    // Deciphering a changed block gives bytes that are seldom UTF-8, while a save holds nothing else.
    if (!Strings::IsUtf8(argClearText)) {
        NoteDamage("its text is not UTF-8");
    }
    const auto count = dictionary.find(SAVE_COUNT_KEY);
    const auto checksum = dictionary.find(CHECKSUM_KEY);
    const bool sealed = count != dictionary.end() || checksum != dictionary.end();
    bool proven = false;
    if (sealed) {
        const std::string* digest =
            checksum == dictionary.end() ? nullptr : std::get_if<std::string>(&checksum->second);
        const auto seal = FindSeal(argClearText);
        if (!digest) {
            NoteDamage("its checksum is missing");
        } else if (!seal || seal->first != *digest || Digest(argClearText.substr(0, seal->second)) != *digest) {
            NoteDamage("its checksum does not match");
        } else {
            proven = true;
        }
        const uint64_t* number = count == dictionary.end() ? nullptr : std::get_if<uint64_t>(&count->second);
        if (!number) {
            NoteDamage("its number is missing");
        }
        saveCounter = number ? *number : 0;
    } else {
        // Saved before saves were numbered: only the other checks tell damage.
        saveCounter = 0;
    }
    saveCountKnown = true;
    dictionary.erase(SAVE_COUNT_KEY);
    dictionary.erase(CHECKSUM_KEY);
    return proven;
}
