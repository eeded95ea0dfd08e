/*
 * Brings numbers, flags and texts from outside within the bounds their callers set, and tells what
 * it changed. Values come as JSON, as text that ParsedText turns into JSON, or already parsed;
 * NumberInRange does the work shared by ReadInRange and the number readers for text. Findings go
 * through Tell to the report open on this thread, or straight to the log when none is open. A
 * RangeReport has to live around the reads it collects, since its destructor writes the warnings,
 * one for a key. Null JSON and empty number or flag text give the fallback, or none, without a
 * warning.
 */
#include "platform/base/Range.h"

#include <fmt/format.h>

#include <limits>
#include <utility>

#include "platform/base/Log.h"
#include "platform/base/Parse.h"
#include "platform/base/Strings.h"

namespace platform::Ranges {
namespace {

// Only open while something is read, and closed by then: nothing of it outlives the read, so no reset needs it.
thread_local RangeReport* openReport = nullptr;

/// "The save's", "The settings'".
std::string Possessive(std::string_view argSource) {
    return std::string(argSource) + (argSource.ends_with('s') ? "'" : "'s");
}

using Finding = RangeReport::Finding;

std::string Told(std::string_view argKey, std::string_view argValue, std::string_view argKept,
                 const Finding& argFinding) {
    // There is no default case, so a kind added to Finding needs its own sentence here; until then
    // it falls through to the empty text below.
    switch (argFinding.kind) {
        case Finding::Kind::OutOfRange:
            return fmt::format("{} of {} is out of range and reads as {}", argKey, argValue, argKept);
        case Finding::Kind::NotOfItsKind:
            // The value can be any text at all here, or a whole JSON value written out by TextOf,
            // so an excerpt of it is shown.
            return fmt::format("{} of {} is not a {} it can hold and reads as {}", argKey, Strings::Excerpt(argValue),
                               argFinding.what, argKept);
        case Finding::Kind::PastItsBound:
            return fmt::format("{} holds {}, past the {} it may, and reads as {}", argKey, argValue, argFinding.what,
                               argKept);
    }
    return {};
}

void Tell(std::string_view argKey, std::string_view argValue, std::string_view argKept, const Finding& argFinding) {
    // Note returns false when no report is open on this thread. The warning is then logged at
    // once, without a source's name in front.
    if (!RangeReport::Note(argKey, argValue, argKept, argFinding)) {
        Log::Warning("A value read from outside the game: " + Told(argKey, argValue, argKept, argFinding));
    }
}

/// A number as the warning gives it: a whole number in all its digits, which the shortest form of a float or a
/// double would round (2147483647 read into a float is 2147483648, not "2147483600").
template <class Number>
std::string Shown(Number argValue) {
    if constexpr (std::is_floating_point_v<Number>) {
        // Just under 2^63, about 9.223e18, so the cast to int64_t below stays defined. Infinity
        // equals its own trunc but fails this bound, and NaN fails the first comparison; both go
        // to fmt.
        constexpr double WHOLE_TO = 9.2e18;
        const double value = argValue;
        if (value == std::trunc(value) && std::abs(value) < WHOLE_TO) {
            return std::to_string(static_cast<int64_t>(value));
        }
        return fmt::format("{}", value);
    } else {
        return fmt::format("{}", argValue);
    }
}

}  // namespace

// The kind is deduced from argValue alone: type_identity_t keeps the ends out of deduction, so
// plain literals convert to it.
template <class Number>
requires std::is_arithmetic_v<Number> Number KeepInRange(std::string_view argKey, Number argValue,
                                                         std::type_identity_t<Number> argLowest,
                                                         std::type_identity_t<Number> argHighest) {
    const Number kept = Clamped(argValue, argLowest, argHighest);
    // A NaN is told whatever it was clamped to, since it equals nothing.
    if (kept != argValue || (std::is_floating_point_v<Number> && std::isnan(argValue))) {
        TellOutOfRange(argKey, Shown(argValue), Shown(kept));
    }
    return kept;
}

// The template bodies are in this file, so other files can link only against the kinds
// instantiated here. A new kind needs its own line, and likewise for the templates below.
template int KeepInRange(std::string_view, int, int, int);
template uint32_t KeepInRange(std::string_view, uint32_t, uint32_t, uint32_t);
template int64_t KeepInRange(std::string_view, int64_t, int64_t, int64_t);
template uint64_t KeepInRange(std::string_view, uint64_t, uint64_t, uint64_t);
template float KeepInRange(std::string_view, float, float, float);
template double KeepInRange(std::string_view, double, double, double);

// For a value the caller has already parsed from text. It tells a finding even when clamping
// changes nothing, so it is meant for text already known not to stand as it was read. The warning
// quotes the text itself, not the parsed number.
template <class Number>
requires std::is_arithmetic_v<Number> Number KeepInRangeFromText(std::string_view argKey, std::string_view argText,
                                                                 bool argIsNumber, Number argValue,
                                                                 std::type_identity_t<Number> argLowest,
                                                                 std::type_identity_t<Number> argHighest) {
    const Number kept = Clamped(argValue, argLowest, argHighest);
    if (argIsNumber) {
        TellOutOfRange(argKey, argText, Shown(kept));
    } else {
        TellUnreadable(argKey, argText, Shown(kept));
    }
    return kept;
}

template int KeepInRangeFromText(std::string_view, std::string_view, bool, int, int, int);
template uint32_t KeepInRangeFromText(std::string_view, std::string_view, bool, uint32_t, uint32_t, uint32_t);
template int64_t KeepInRangeFromText(std::string_view, std::string_view, bool, int64_t, int64_t, int64_t);
template uint64_t KeepInRangeFromText(std::string_view, std::string_view, bool, uint64_t, uint64_t, uint64_t);
template float KeepInRangeFromText(std::string_view, std::string_view, bool, float, float, float);

namespace {

/// Whether the number is the end of a float that it was kept at, as a float at its largest reads back from its own
/// shortest digits: a double of those lies just past it, nearer it than infinity.
template <class Number>
bool IsFloatEnd(Number argKept, double argNumber) {
    if constexpr (std::is_same_v<Number, float>) {
        using Limits = std::numeric_limits<float>;
        // Half the gap between neighbouring floats at the top of the range: 2^(128 - 24 - 1) =
        // 2^103. The largest float prints as 3.4028235e+38, which as a double is about 3.4e30 too
        // large, within the half step of about 1.0e31. The comparison below is strict because a
        // number exactly half a step past rounds to infinity.
        const double halfStep = std::ldexp(1.0, Limits::max_exponent - Limits::digits - 1);
        return std::abs(argKept) == Limits::max() && std::signbit(argKept) == std::signbit(argNumber) &&
               std::abs(argNumber) < static_cast<double>(Limits::max()) + halfStep;
    }
    return false;
}

/// The number that the JSON holds in the range, with what was changed told; one outside it reads as the nearer end, or
/// as `argOutside` where that is given. None for a null, and for what is no number of the kind, which the caller tells.
template <class Number>
std::optional<Number> NumberInRange(std::string_view argKey, const Json& argValue, Number argLowest, Number argHighest,
                                    std::optional<Number> argOutside = std::nullopt) {
    // Integers bound for a floating kind skip this branch and are compared as doubles below.
    if (argValue.isInteger() && std::is_integral_v<Number>) {
        // In 64 bits, where every end of the range and every integer that JSON holds compare as they are.
        const int64_t number = argValue.AsLong();
        const int64_t nearer =
            Clamped<int64_t>(number, static_cast<int64_t>(argLowest), static_cast<int64_t>(argHighest));
        if (nearer == number) {
            return static_cast<Number>(number);
        }
        const Number kept = argOutside.value_or(static_cast<Number>(nearer));
        TellOutOfRange(argKey, std::to_string(number), Shown(kept));
        return kept;
    }
    // An integral kind takes a real without a fraction: 3.0 reads as 3, while 3.5 falls through to
    // none.
    if (argValue.isNumber() &&
        (std::is_floating_point_v<Number> || argValue.AsDouble() == std::trunc(argValue.AsDouble()))) {
        // The ends are compared while a double, since a cast of one past what the kind holds is undefined; so is a
        // floating end cast to an integer, as the range of a float is.
        const double number = argValue.AsDouble();
        // Strict on both sides, so a number equal to an end is never cast. The largest int64_t
        // becomes 2^63 as a double, and casting that back would be undefined; the check for
        // equality below returns the end itself instead.
        if (number > static_cast<double>(argLowest) && number < static_cast<double>(argHighest)) {
            return static_cast<Number>(number);
        }
        // The number is at or past one of the ends here. A NaN fails both comparisons and takes
        // the lowest.
        const Number nearer = number > static_cast<double>(argLowest) ? argHighest : argLowest;
        if (static_cast<double>(nearer) == number || IsFloatEnd(nearer, number)) {
            return nearer;
        }
        const Number kept = argOutside.value_or(nearer);
        // An integer is told from its 64-bit form, as a double would round its digits above 2^53.
        TellOutOfRange(argKey, argValue.isInteger() ? std::to_string(argValue.AsLong()) : Shown(number), Shown(kept));
        return kept;
    }
    return std::nullopt;
}

std::string TextOf(const Json& argValue) {
    return argValue.isString() ? argValue.AsString() : argValue.ToString();
}

/// A number written as text, as JSON holds it: a whole number, a real one, or else the text itself; null when empty.
Json ParsedText(std::string_view argText) {
    // Whole numbers are tried first to keep all 64 bits: 9007199254740993 would lose its last
    // digit as a double. "1,000" and "1e3" are no integers to ParseLong, so they become the real
    // 1000, which an integral kind still accepts.
    if (const std::optional<int64_t> number = ParseLong(argText)) {
        return *number;
    }
    if (const std::optional<double> real = ParseDouble(argText)) {
        return *real;
    }
    // Only a text of no characters counts as absent. Blanks alone become a JSON string, which the
    // readers then tell as unreadable.
    return argText.empty() ? Json() : Json(std::string(argText));
}

}  // namespace

// Gives a number inside the range whatever the JSON holds. With 0 to 100 and a fallback of 50, a
// null gives 50 silently, 150 gives 100 (or 50 under ReadsAsFallback) and a JSON string gives 50,
// the last two with a finding. A string holding digits is not parsed here; ReadTextInRange does
// that for text.
template <class Number>
requires std::is_arithmetic_v<Number> Number ReadInRange(std::string_view argKey, const Json& argValue,
                                                         std::type_identity_t<Number> argFallback,
                                                         std::type_identity_t<Number> argLowest,
                                                         std::type_identity_t<Number> argHighest, Outside argOutside) {
    // The fallback is clamped as well, so it cannot carry a value past the ends.
    const Number fallback = Clamped(argFallback, argLowest, argHighest);
    if (argValue.isNull()) {
        return fallback;
    }
    const std::optional<Number> outside =
        argOutside == Outside::ReadsAsFallback ? std::optional(fallback) : std::nullopt;
    if (const std::optional<Number> number = NumberInRange<Number>(argKey, argValue, argLowest, argHighest, outside)) {
        return *number;
    }
    TellUnreadable(argKey, TextOf(argValue), Shown(fallback));
    return fallback;
}

template int ReadInRange(std::string_view, const Json&, int, int, int, Outside);
template int64_t ReadInRange(std::string_view, const Json&, int64_t, int64_t, int64_t, Outside);
template float ReadInRange(std::string_view, const Json&, float, float, float, Outside);
template double ReadInRange(std::string_view, const Json&, double, double, double, Outside);

// Unlike ReadInRange, a number outside the range gives none and not the nearer end: with 1 to 10,
// 12 gives none and a finding, while 7 and 7.0 both give 7.
template <class Number>
requires std::is_integral_v<Number> std::optional<Number> FindInRange(std::string_view argKey, const Json& argValue,
                                                                      std::type_identity_t<Number> argLowest,
                                                                      std::type_identity_t<Number> argHighest) {
    static_assert(sizeof(Number) <= sizeof(int32_t), "its ends compare exactly as doubles");
    if (argValue.isNull()) {
        return std::nullopt;
    }
    const bool isWhole =
        argValue.isInteger() || (argValue.isNumber() && argValue.AsDouble() == std::trunc(argValue.AsDouble()));
    if (!isWhole) {
        TellUnreadable(argKey, TextOf(argValue), "none");
        return std::nullopt;
    }
    // An integer is compared in 64 bits and a real as a double, both before the cast, so a large
    // value cannot wrap round into the range.
    const bool isWithin = argValue.isInteger() ? argValue.AsLong() >= argLowest && argValue.AsLong() <= argHighest
                                               : argValue.AsDouble() >= argLowest && argValue.AsDouble() <= argHighest;
    if (!isWithin) {
        TellOutOfRange(argKey, TextOf(argValue), "none");
        return std::nullopt;
    }
    // Exact for integers too: the number lies within 32-bit ends by now, and a double holds all of
    // those.
    return static_cast<Number>(argValue.AsDouble());
}

template std::optional<int> FindInRange(std::string_view, const Json&, int, int);

template <class Number>
requires std::is_arithmetic_v<Number> Number ReadTextInRange(std::string_view argKey, std::string_view argText,
                                                             std::type_identity_t<Number> argFallback,
                                                             std::type_identity_t<Number> argLowest,
                                                             std::type_identity_t<Number> argHighest) {
    return ReadInRange<Number>(argKey, ParsedText(argText), argFallback, argLowest, argHighest);
}

// None stands for empty or unreadable text only. A number outside the range still gives the nearer
// end: with 0 to 100, "150" gives 100 and a finding, where FindInRange would give none.
template <class Number>
requires std::is_arithmetic_v<Number> std::optional<Number> FindTextInRange(std::string_view argKey,
                                                                            std::string_view argText,
                                                                            std::type_identity_t<Number> argLowest,
                                                                            std::type_identity_t<Number> argHighest) {
    const Json value = ParsedText(argText);
    if (value.isNull()) {
        return std::nullopt;
    }
    const std::optional<Number> number = NumberInRange<Number>(argKey, value, argLowest, argHighest);
    if (!number) {
        TellUnreadable(argKey, TextOf(value), "none");
    }
    return number;
}

template std::optional<int> FindTextInRange(std::string_view, std::string_view, int, int);
template int ReadTextInRange(std::string_view, std::string_view, int, int, int);
template float ReadTextInRange(std::string_view, std::string_view, float, float, float);

// Takes what ParseBool takes, "true" or "false" in any case with blanks around it. Other text, "1"
// and "yes" included, gives the fallback and a finding; empty text gives the fallback silently.
bool ReadTextAsFlag(std::string_view argKey, std::string_view argText, bool argFallback) {
    const std::optional<bool> read = ParseBool(argText);
    if (!read && !argText.empty()) {
        TellUnreadable(argKey, argText, argFallback ? "true" : "false", "flag");
    }
    return read.value_or(argFallback);
}

// Passes the text through whole or gives none; it does not cut it. The limit counts bytes, so a
// UTF-8 character may use up several. argKept only words the warning: the caller must itself use
// what it names there.
std::optional<std::string> FindTextWithin(std::string_view argKey, std::string argText, size_t argMostBytes,
                                          std::string_view argKept) {
    if (argText.size() <= argMostBytes) {
        return argText;
    }
    Tell(argKey, fmt::format("{} bytes", argText.size()), argKept,
         {Finding::Kind::PastItsBound, fmt::format("{} bytes", argMostBytes)});
    return std::nullopt;
}

std::string TextWithin(std::string_view argKey, std::string argText, size_t argMostBytes,
                       std::string_view argFallback) {
    // argKept views a temporary string, which lives to the end of this whole expression and so
    // outlasts the call. The fallback is returned as given, without being measured against
    // argMostBytes.
    return FindTextWithin(argKey, std::move(argText), argMostBytes,
                          argFallback.empty() ? "empty" : fmt::format("\"{}\"", Strings::Excerpt(argFallback)))
        .value_or(std::string(argFallback));
}

void TellOutOfRange(std::string_view argKey, std::string_view argValue, std::string_view argKept) {
    // The empty Finding has to stand for OutOfRange, the one kind whose sentence needs no `what`.
    Tell(argKey, argValue, argKept, {});
}

void TellUnreadable(std::string_view argKey, std::string_view argValue, std::string_view argKept,
                    std::string_view argKind) {
    Tell(argKey, argValue, argKept, {Finding::Kind::NotOfItsKind, std::string(argKind)});
}

// joinsOuter is settled before the body replaces openReport, so it looks at the report that was
// open before. A joining report leaves that one in place, and its findings appear under the outer
// source. Otherwise this one takes over and remembers the outer, so reports must end on their own
// thread in the reverse of the order they began.
RangeReport::RangeReport(std::string argSource, Nesting argNesting)
    : source(std::move(argSource)), joinsOuter(openReport != nullptr && argNesting == Nesting::JoinsOuter) {
    if (!joinsOuter) {
        outer = std::exchange(openReport, this);
    }
}

RangeReport::~RangeReport() {
    if (joinsOuter) {
        return;
    }
    // The outer report is put back before anything is logged, so a finding made during the loop
    // cannot add to the entries being walked.
    openReport = outer;
    for (const Entry& entry : entries) {
        std::string line = Possessive(source) + " " + Told(entry.key, entry.firstValue, entry.firstKept, entry.finding);
        if (entry.count > 1) {
            // The first finding is spelled out in the line and the rest are counted: a key noted
            // three times ends with "and 2 more like it".
            line += fmt::format(", and {} more like it", entry.count - 1);
        }
        Log::Warning(line);
    }
}

bool RangeReport::Note(std::string_view argKey, std::string_view argValue, std::string_view argKept,
                       const Finding& argFinding) {
    if (!openReport) {
        return false;
    }
    std::vector<Entry>& entries = openReport->entries;
    // Findings are grouped by key alone. A later one with another value, or of another kind,
    // raises the count while the first one's details stay.
    const auto found = std::ranges::find(entries, argKey, &Entry::key);
    if (found != entries.end()) {
        ++found->count;
    } else {
        // The views are copied into strings, because several callers pass temporaries that are
        // gone long before the report is written.
        entries.push_back({std::string(argKey), std::string(argValue), std::string(argKept), argFinding, 1});
    }
    return true;
}

}  // namespace platform::Ranges
