#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/EnumNames.h"
#include "platform/base/Json.h"

/// The one rule for a number that the game reads from outside itself (a save, a preference, the level in play, the
/// settings): it is brought into the range that the game can show and play, and a value that was changed is told in a
/// warning that names its key.
namespace platform::Ranges {

/// A count that a player reaches by playing: a score, gems cleared, attempts, games dealt, moves left over all levels.
/// It lies far below what an int holds, so that what any amount of play adds to a count loaded at its most, and any
/// sum of such counts taken in 64 bits, stays well inside it.
inline constexpr int MOST_COUNT = 1'000'000'000;

/// The most bytes of a name the game keeps, sends or shows: an id, a version, a code, a checksum.
inline constexpr size_t MOST_NAME_BYTES = 256;
/// The most bytes of an address the game keeps, sends or opens.
inline constexpr size_t MOST_ADDRESS_BYTES = 4096;

/// A sum or difference of counts, taken in 64 bits, kept to MOST_COUNT of either sign.
constexpr int AsCount(int64_t argSum) {
    return static_cast<int>(std::clamp<int64_t>(argSum, -MOST_COUNT, MOST_COUNT));
}

/// Adds to a count where play changes it, so that a count loaded at its most stays there and is saved as it was read.
constexpr void AddToCount(int& argCount, int64_t argAmount) {
    argCount = AsCount(int64_t{argCount} + argAmount);
}

/// The sum of counts that may each stand at MOST_COUNT, or at any value of an int or an unsigned int, taken in 64 bits
/// and kept to MOST_COUNT.
constexpr int SumOfCounts(std::initializer_list<int64_t> argCounts) {
    int64_t sum = 0;
    for (const int64_t count : argCounts) {
        sum += count;
    }
    return AsCount(sum);
}

/// The value, or the nearer end of [argLowest, argHighest] when it lies outside; a floating value that is no number
/// gives the lowest end.
template <class Number>
requires std::is_arithmetic_v<Number>
constexpr Number Clamped(Number argValue, std::type_identity_t<Number> argLowest,
                         std::type_identity_t<Number> argHighest) {
    if constexpr (std::is_floating_point_v<Number>) {
        if (std::isnan(argValue)) {
            return argLowest;
        }
    }
    return std::clamp(argValue, argLowest, argHighest);
}

/// Clamped, and a value that it changed is told under the key: at once, or in the warning of the report that is open.
template <class Number>
requires std::is_arithmetic_v<Number> Number KeepInRange(std::string_view argKey, Number argValue,
                                                         std::type_identity_t<Number> argLowest,
                                                         std::type_identity_t<Number> argHighest);

/// KeepInRange for a value read from a text that its kind could not hold: a number past the kind, held as the nearest
/// the kind holds, or no number at all, held as the default. It is told by that text whether the range changed it or
/// not, since what was stored is not what is read.
template <class Number>
requires std::is_arithmetic_v<Number> Number KeepInRangeFromText(std::string_view argKey, std::string_view argText,
                                                                 bool argIsNumber, Number argValue,
                                                                 std::type_identity_t<Number> argLowest,
                                                                 std::type_identity_t<Number> argHighest);

/// What a number read outside its range reads as: the nearer end, or, for a field whose ends are no value it ever had
/// (moves left past what a level gives), the fallback.
enum class Outside { ReadsAsNearerEnd, ReadsAsFallback };

/// A number read from JSON (a preference, a setting, a field of the level in play or of a record) in the range: a
/// whole number of any size is brought into it (or reads as the fallback, told, as `argOutside` says), a fraction where
/// a whole number belongs, a text or a flag is told as unreadable and reads as the fallback, and a null reads as the
/// fallback untold. Nothing is rounded. The fallback itself is brought into the range.
template <class Number>
requires std::is_arithmetic_v<Number> Number ReadInRange(std::string_view argKey, const Json& argValue,
                                                         std::type_identity_t<Number> argFallback,
                                                         std::type_identity_t<Number> argLowest,
                                                         std::type_identity_t<Number> argHighest,
                                                         Outside argOutside = Outside::ReadsAsNearerEnd);

/// As ReadInRange, for a whole number that is of use only as it was written, as what a prize box was drawn to hold:
/// none for a null, untold, and none, told under the key as reading as none, for one outside the range or no whole
/// number at all.
template <class Number>
requires std::is_integral_v<Number> std::optional<Number> FindInRange(std::string_view argKey, const Json& argValue,
                                                                      std::type_identity_t<Number> argLowest,
                                                                      std::type_identity_t<Number> argHighest);

/// A number written as text (a setting, an ad parameter), read as ReadInRange reads one from JSON; an empty text reads
/// as the fallback untold.
template <class Number>
requires std::is_arithmetic_v<Number> Number ReadTextInRange(std::string_view argKey, std::string_view argText,
                                                             std::type_identity_t<Number> argFallback,
                                                             std::type_identity_t<Number> argLowest,
                                                             std::type_identity_t<Number> argHighest);

/// As ReadTextInRange, for a value that may be absent: none for an empty text, and none for one that is no number of
/// the kind, which is told as unreadable.
template <class Number>
requires std::is_arithmetic_v<Number> std::optional<Number> FindTextInRange(std::string_view argKey,
                                                                            std::string_view argText,
                                                                            std::type_identity_t<Number> argLowest,
                                                                            std::type_identity_t<Number> argHighest);

/// A flag written as text (a setting): "true" or "false" in any letter case. An empty text reads as the fallback
/// untold, and any other as the fallback, told as not a flag.
bool ReadTextAsFlag(std::string_view argKey, std::string_view argText, bool argFallback);

/// The one rule for the size of a text read from outside the game, which is kept, sent and shown only at a size that
/// fits what it holds: the text, or none when it holds more than `argMostBytes`, which is told under the key with
/// that bound, as reading as `argKept`.
std::optional<std::string> FindTextWithin(std::string_view argKey, std::string argText, size_t argMostBytes,
                                          std::string_view argKept);

/// FindTextWithin for a text that has a fallback: the text, or else the fallback.
std::string TextWithin(std::string_view argKey, std::string argText, size_t argMostBytes,
                       std::string_view argFallback = {});

/// Tells of a value under the key that the game cannot use, as a type it does not know, and reads as the kept one.
void TellOutOfRange(std::string_view argKey, std::string_view argValue, std::string_view argKept);

/// The enumerator of the kind that the number stands for, or the fallback when the kind has none of that value, which
/// is told under the key: a number read from a file is never taken for a kind the game does not know.
template <class Enum>
requires std::is_enum_v<Enum> Enum KnownEnum(std::string_view argKey, long long argValue, Enum argFallback) {
    for (const EnumEntry& entry : EnumEntries<Enum>()) {
        if (entry.value == argValue) {
            return static_cast<Enum>(entry.value);
        }
    }
    TellOutOfRange(argKey, std::to_string(argValue), EnumName(argFallback));
    return argFallback;
}

/// Tells of a value under the key that is not of its kind, as "x" or 0.5 where a whole number belongs, a number where
/// a flag or a text belongs, and reads as the kept one instead. The kind is named as "number", "flag" or "text".
void TellUnreadable(std::string_view argKey, std::string_view argValue, std::string_view argKept,
                    std::string_view argKind = "number");

/// While it is open, what KeepInRange and TellUnreadable find on this thread is told when it closes, in one warning
/// a key, as the values of one thing read ("The level in play", "The settings"). Each door that reads from outside
/// the game opens one that names it where the data enters, so a report opened inside another stands apart: a setting
/// first asked for while the save is read is told as the settings'. Only the reading of a part of what the outer one
/// reads joins it, as a level's pieces do the level in play. A value told with none open is told at once, naming no
/// source, since none was given.
class RangeReport {
public:
    enum class Nesting { StandsApart, JoinsOuter };

    explicit RangeReport(std::string argSource, Nesting argNesting = Nesting::StandsApart);
    ~RangeReport();
    RangeReport(const RangeReport&) = delete;
    RangeReport& operator=(const RangeReport&) = delete;

    /// What was read is set aside, so its values go untold.
    void Discard() { entries.clear(); }

    /// What was found wrong with a value: `what` holds the value's kind for one that is not of it, the bound for a
    /// text past it.
    struct Finding {
        enum class Kind { OutOfRange, NotOfItsKind, PastItsBound };
        Kind kind = Kind::OutOfRange;
        std::string what;
    };

    /// Notes one value of the key; false when no report is open.
    static bool Note(std::string_view argKey, std::string_view argValue, std::string_view argKept,
                     const Finding& argFinding);

private:
    struct Entry {
        std::string key;
        std::string firstValue;
        std::string firstKept;
        Finding finding;
        int count = 0;
    };

    std::string source;
    std::vector<Entry> entries;
    bool joinsOuter;
    /// The report that was open when one standing apart opened, open again once it closes.
    RangeReport* outer = nullptr;
};

}  // namespace platform::Ranges
