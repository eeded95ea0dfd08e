/*
 * Turns a format text with numbered holes, and the values for them, into one string. FormatList
 * copies literal text and hands what stands between a pair of braces to FillHole, which picks the
 * argument, has FormatArg::Text write it under the specifier, and pads the result. Text chooses by
 * the type held: a string is returned as it is, a number goes to NumberText, and a date goes
 * through DatePattern, which turns a short specifier into a full pattern, and then DateText, which
 * walks that pattern run by run. FillHole reports a bad hole by returning none, and FormatList
 * turns that into a FormatError quoting the whole format.
 */
#include "platform/base/Format.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/base/NumberText.h"
#include "platform/base/Parse.h"
#include "platform/base/Strings.h"

namespace platform {
namespace {

// The limit holds both ways, from -1000 to 1000. A hole that asks for more counts as malformed, so
// a format text cannot demand padding without bound.
constexpr int MAX_WIDTH = 1000;
constexpr std::string_view MONTH_NAMES[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

// The sign comes once from the whole offset and the parts are written without theirs, so three and
// a half hours behind gives "-03:30", and half an hour behind still gets its minus although its
// hours are 0.
std::string ZoneSuffix(DateTime date) {
    if (date.kind() != DateTimeKind::Local) {
        return date.kind() == DateTimeKind::Utc ? "Z" : "";
    }
    const TimeSpan offset = date - date.ToUniversalTime();
    return fmt::format("{}{:02}:{:02}", offset < TimeSpan() ? '-' : '+', std::abs(offset.hours()),
                       std::abs(offset.minutes()));
}

/// What a run of one letter stands for. Names are in English: the game takes translated ones from its texts.
std::string DateField(DateTime date, char letter, size_t run, const Culture& culture) {
    // The run is the least number of digits: 7 is "7" for a run of one and "07" for a run of two,
    // while a longer number is not cut.
    const auto padded = [run](int64_t number) { return fmt::format("{:0{}}", number, run); };
    const auto named = [run](std::string_view name) { return std::string(run == 3 ? name.substr(0, 3) : name); };
    switch (letter) {
        case 'y':
            return padded(run <= 2 ? date.year() % 100 : date.year());
        case 'M':
            return run <= 2 ? padded(date.month()) : named(MONTH_NAMES[date.month() - 1]);
        case 'd':
            return run <= 2 ? padded(date.day()) : named(EnumName(date.dayOfWeek()));
        case 'H':
            return padded(date.hour());
        case 'h':
            // Maps 0 to 23 onto 12, 1, ... 11: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24
            // % 12 + 1 = 1.
            return padded((date.hour() + 11) % 12 + 1);
        case 'm':
            return padded(date.minute());
        case 's':
            return padded(date.second());
        case 'f':
            // Padded to seven digits before the cut, so that leading zeros count: 0450000 under
            // "fff" gives "045". The rest is dropped, not rounded.
            return fmt::format("{:07}", date.ticks() % TimeSpan::TICKS_PER_SECOND).substr(0, run);
        case 't':
            return std::string(date.hour() < 12 ? "AM" : "PM").substr(0, run);
        case 'K':
            return ZoneSuffix(date);
        case '/':
            return culture.dateSeparator;
        default:
            return std::string(run, letter);
    }
}

// The single letters here are taken before any pattern, so "d" alone is the short date and not the
// day's number. Anything unrecognized is itself the pattern.
std::string DatePattern(std::string_view specifier, const Culture& culture) {
    if (specifier.empty() || specifier == "G") {
        return culture.shortDatePattern + " HH:mm:ss";
    }
    if (specifier == "d") {
        return culture.shortDatePattern;
    }
    if (specifier == "s") {
        return "yyyy-MM-ddTHH:mm:ss";
    }
    return std::string(specifier == "o" || specifier == "O" ? "yyyy-MM-ddTHH:mm:ss.fffffffK" : specifier);
}

std::string DateText(DateTime date, std::string_view pattern, const Culture& culture) {
    std::string text;
    while (!pattern.empty()) {
        size_t length = 0;
        if (pattern[0] == '\'') {
            // Quoted text is copied without its quotes: for 'at' the closing quote is found at 3,
            // so two characters are taken and four skipped. Without a closing quote the rest of
            // the pattern is literal, and the min below keeps the skip within it.
            const std::string_view literal = pattern.substr(1, pattern.find('\'', 1) - 1);
            text += literal;
            length = std::min(literal.size() + 2, pattern.size());
        } else {
            length = std::min(pattern.find_first_not_of(pattern[0]), pattern.size());
            text += DateField(date, pattern[0], length, culture);
        }
        pattern.remove_prefix(length);
    }
    return text;
}

/// `hole` is "index[,width][:specifier]". None when it is malformed.
std::optional<std::string> FillHole(std::string_view hole, std::span<const FormatArg> args, const Culture& culture) {
    // The first colon is split off before the comma is looked for, so a specifier may hold both:
    // "0,8:HH:mm" has width 8 and specifier "HH:mm", and the comma in "0:#,##0" is no width.
    const size_t colon = hole.find(':');
    const std::string_view head = hole.substr(0, colon);
    const size_t comma = head.find(',');
    const auto index = ParseUInt(head.substr(0, comma));
    const auto width = comma == std::string_view::npos ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || *index >= args.size() || !width || *width < -MAX_WIDTH || *width > MAX_WIDTH) {
        return std::nullopt;
    }
    std::string text = args[*index].Text(colon == std::string_view::npos ? "" : hole.substr(colon + 1), culture);
    if (*width != 0) {
        // Width counts UTF-16 units, not bytes, and longer text is never cut. Padding goes in
        // front for a positive width and behind for a negative one: "7" becomes "  7" for 3 and "7
        // " for -3.
        const int padding = std::max(std::abs(*width) - int(Strings::Utf16Length(text)), 0);
        text.insert(*width < 0 ? text.size() : 0, padding, ' ');
    }
    return text;
}

}  // namespace

std::string FormatArg::Text(std::string_view specifier, const Culture& culture) const {
    return std::visit(
        [&]<class T>(const T& held) {
            if constexpr (std::same_as<T, std::string>) {
                return held;
            } else if constexpr (std::same_as<T, DateTime>) {
                return DateText(held, DatePattern(specifier, culture), culture);
            } else {
                return NumberText(held, specifier, culture);
            }
        },
        value);
}

std::string FormatList(const Culture& culture, std::string_view format, std::span<const FormatArg> args) {
    std::string text;
    std::string_view rest = format;
    for (size_t brace; (brace = rest.find_first_of("{}")) != std::string_view::npos;) {
        text += rest.substr(0, brace);
        rest.remove_prefix(brace);
        // Doubled braces are tested before holes, so "{{0}}" comes out as "{0}" and takes no
        // argument.
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += rest[0];
            rest.remove_prefix(2);
            continue;
        }
        const size_t close = rest.find('}');
        // A close at 0 is a lone "}", and none at all is a "{" left open: both fail like a
        // malformed hole.
        const bool isHole = close != 0 && close != std::string_view::npos;
        const auto filled = isHole ? FillHole(rest.substr(1, close - 1), args, culture) : std::nullopt;
        if (!filled) {
            throw FormatError(fmt::format("Cannot format \"{}\" with {} arguments", format, args.size()));
        }
        // Filled text goes straight to the result and is not scanned again, so braces inside an
        // argument stay as they are.
        text += *filled;
        rest.remove_prefix(close + 1);
    }
    return text.append(rest);
}

}  // namespace platform
