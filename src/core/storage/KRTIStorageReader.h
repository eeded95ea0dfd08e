#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/Prelude.h"
#include "platform/base/DateTime.h"
#include "platform/base/Range.h"

class KRTISaveable;

/// Typed reads from the key/value store. A missing key gives the default. Kinds never convert: reading a key that was
/// written as another kind logs an error and throws.
class KRTIStorageReader {
public:
    virtual ~KRTIStorageReader() = default;

    /// A flag; one that a save held as neither True nor False reads as the default, told under its key.
    bool GetBool(std::string_view argKey, bool argDefault) {
        const Ranges::RangeReport report = TheSave();
        if (const PastItsType* saved = FindPastItsType(argKey)) {
            Ranges::TellUnreadable(argKey, saved->text, argDefault ? "True" : "False", "flag");
            return argDefault;
        }
        return ReadBoolStored(argKey, argDefault);
    }
    /// An entry without a value reads as empty.
    virtual std::string GetString(std::string_view argKey, std::string_view argDefault) = 0;
    /// A text kept, sent or shown: one past `argMostBytes` reads as the default, told under its key
    /// (Ranges::TextWithin).
    std::string GetText(std::string_view argKey, std::string_view argDefault, size_t argMostBytes) {
        const Ranges::RangeReport report = TheSave();
        return Ranges::TextWithin(argKey, GetString(argKey, argDefault), argMostBytes, argDefault);
    }
    /// For a text that may be absent as well as empty: none for a missing key or an entry without a value.
    virtual std::optional<std::string> GetOptionalString(std::string_view argKey) = 0;
    /// GetOptionalString for a text kept, sent or shown: none too for one past `argMostBytes`, told under its key.
    std::optional<std::string> GetOptionalText(std::string_view argKey, size_t argMostBytes) {
        std::optional<std::string> text = GetOptionalString(argKey);
        const Ranges::RangeReport report = TheSave();
        return text ? Ranges::FindTextWithin(argKey, std::move(*text), argMostBytes, "none") : std::nullopt;
    }
    /// Stores the default when the key is missing.
    virtual DateTime GetDateTime(std::string_view argKey, DateTime argDefault) = 0;
    virtual bool HasKey(std::string_view argKey) = 0;
    virtual void LoadMyDataWithPrefix(KRTISaveable& argObjectToLoad, std::string_view argKeyPrefix) = 0;

    // The game reads a number with the range that it can show and play, and what lies outside it reads as the nearer
    // end, told under its key (Ranges::KeepInRange).
    int GetInt(std::string_view argKey, int argDefault, int argLowest, int argHighest) {
        return Ranged(argKey, ReadIntUnranged(argKey, argDefault), argLowest, argHighest);
    }
    float GetFloat(std::string_view argKey, float argDefault, float argLowest, float argHighest) {
        return Ranged(argKey, ReadFloatUnranged(argKey, argDefault), argLowest, argHighest);
    }
    uint32_t GetUInt(std::string_view argKey, uint32_t argDefault, uint32_t argLowest, uint32_t argHighest) {
        return Ranged(argKey, ReadUIntUnranged(argKey, argDefault), argLowest, argHighest);
    }
    int64_t GetLong(std::string_view argKey, int64_t argDefault, int64_t argLowest, int64_t argHighest) {
        return Ranged(argKey, ReadLongUnranged(argKey, argDefault), argLowest, argHighest);
    }
    // For readers with no range of their own: all that the type holds, the infinities of a float too, so that what its
    // setter wrote reads back as it was. A value that a save held past the type, or as no number of it, and a float
    // that is no number, which reads as the lowest, are told as the ranged reads tell them.
    int GetInt(std::string_view argKey, int argDefault) {
        return WholeRange(argKey, ReadIntUnranged(argKey, argDefault));
    }
    uint32_t GetUInt(std::string_view argKey, uint32_t argDefault) {
        return WholeRange(argKey, ReadUIntUnranged(argKey, argDefault));
    }
    int64_t GetLong(std::string_view argKey, int64_t argDefault) {
        return WholeRange(argKey, ReadLongUnranged(argKey, argDefault));
    }
    uint64_t GetULong(std::string_view argKey, uint64_t argDefault) {
        return WholeRange(argKey, ReadULongUnranged(argKey, argDefault));
    }
    float GetFloat(std::string_view argKey, float argDefault) {
        return WholeRange(argKey, ReadFloatUnranged(argKey, argDefault));
    }
    /// A kind that the game knows, or else the default, told under the key.
    template <class Enum>
    requires std::is_enum_v<Enum> Enum GetEnum(std::string_view argKey, Enum argDefault) {
        const Ranges::RangeReport report = TheSave();
        return Ranges::KnownEnum(argKey, ReadIntUnranged(argKey, static_cast<int>(argDefault)), argDefault);
    }

protected:
    /// How a save wrote a value that its type could not hold: a number past it, stored as the nearest the type holds,
    /// or a text that is no value of the type at all, stored as no entry. The key's getter tells that text.
    struct PastItsType {
        std::string text;
        bool isNumber = true;
    };
    virtual const PastItsType* FindPastItsType(std::string_view /*argKey*/) const { return nullptr; }

    // The stored value as it is, for the getters above; a missing key gives the default.
    virtual bool ReadBoolStored(std::string_view argKey, bool argDefault) = 0;
    virtual float ReadFloatUnranged(std::string_view argKey, float argDefault) = 0;
    virtual int ReadIntUnranged(std::string_view argKey, int argDefault) = 0;
    virtual uint32_t ReadUIntUnranged(std::string_view argKey, uint32_t argDefault) = 0;
    virtual int64_t ReadLongUnranged(std::string_view argKey, int64_t argDefault) = 0;
    virtual uint64_t ReadULongUnranged(std::string_view argKey, uint64_t argDefault) = 0;

private:
    /// What a getter finds is told as the save's, whatever else is being read.
    static Ranges::RangeReport TheSave() { return Ranges::RangeReport("The save"); }

    template <class Number>
    Number Ranged(std::string_view argKey, Number argValue, Number argLowest, Number argHighest) {
        const Ranges::RangeReport report = TheSave();
        if (const PastItsType* saved = FindPastItsType(argKey)) {
            return Ranges::KeepInRangeFromText(argKey, saved->text, saved->isNumber, argValue, argLowest, argHighest);
        }
        return Ranges::KeepInRange(argKey, argValue, argLowest, argHighest);
    }
    template <class Number>
    Number WholeRange(std::string_view argKey, Number argValue) {
        using Limits = std::numeric_limits<Number>;
        if constexpr (Limits::has_infinity) {
            return Ranged(argKey, argValue, -Limits::infinity(), Limits::infinity());
        } else {
            return Ranged(argKey, argValue, Limits::lowest(), Limits::max());
        }
    }
};
