/*
 * Brings numbers read from a save into their bounds and tells of those that had to change. A
 * message first goes to the report open on this thread, through Note, and is logged at once only
 * when there is none. An open report gathers messages by key and logs them when it is destroyed,
 * so a fault repeated through a save takes one line.
 */
#include "core/util/KRTUtilRange.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/Strings.h"

namespace KRTUtil {
namespace {

// Only open while something is read, and closed by then: nothing of it outlives the read, so no reset needs it.
thread_local RangeReport* openReport = nullptr;

std::string Told(std::string_view argKey, std::string_view argValue, std::string_view argKept, bool argIsNumber) {
    return argIsNumber ? fmt::format("{} of {} is out of range and reads as {}", argKey, argValue, argKept)
                       : fmt::format("{} of {} is not a number it can hold and reads as {}", argKey,
                                     Strings::Excerpt(argValue), argKept);
}

}  // namespace

// The bounds take no part in deducing Number, so plain literals can bound an int64_t or a float.
// With bounds 0 and 99, 120 is told of and reads as 99.
template <class Number>
requires std::is_arithmetic_v<Number> Number KeepInRange(std::string_view argKey, Number argValue,
                                                         std::type_identity_t<Number> argLowest,
                                                         std::type_identity_t<Number> argHighest) {
    const Number kept = Clamped(argValue, argLowest, argHighest);
    if (kept != argValue || (std::is_floating_point_v<Number> && std::isnan(argValue))) {
        TellOutOfRange(argKey, fmt::format("{}", argValue), fmt::format("{}", kept));
    }
    return kept;
}

// The template's body is visible only here, so a further number type needs its own line.
template int KeepInRange(std::string_view, int, int, int);
template int64_t KeepInRange(std::string_view, int64_t, int64_t, int64_t);
template float KeepInRange(std::string_view, float, float, float);
template double KeepInRange(std::string_view, double, double, double);

void TellOutOfRange(std::string_view argKey, std::string_view argValue, std::string_view argKept) {
    if (!RangeReport::Note(argKey, argValue, argKept, true)) {
        Log::Warning("The save's " + Told(argKey, argValue, argKept, true));
    }
}

void TellUnreadable(std::string_view argKey, std::string_view argValue, std::string_view argKept) {
    if (!RangeReport::Note(argKey, argValue, argKept, false)) {
        Log::Warning("The save's " + Told(argKey, argValue, argKept, false));
    }
}

// A report opened inside another leaves the pointer alone: its messages go to the outer one and
// appear under the outer one's source.
RangeReport::RangeReport(std::string argSource) : source(std::move(argSource)), joinsOuter(openReport != nullptr) {
    if (!joinsOuter) {
        openReport = this;
    }
}

RangeReport::~RangeReport() {
    if (joinsOuter) {
        return;
    }
    // Closed before the lines are written, so nothing told meanwhile can add to the list being
    // walked.
    openReport = nullptr;
    for (const Entry& entry : entries) {
        std::string line = source + "'s " + Told(entry.key, entry.firstValue, entry.firstKept, entry.isNumber);
        if (entry.count > 1) {
            // The line already spells out the first, so a count of 4 adds "and 3 more like it".
            line += fmt::format(", and {} more like it", entry.count - 1);
        }
        Log::Warning(line);
    }
}

bool RangeReport::Note(std::string_view argKey, std::string_view argValue, std::string_view argKept, bool argIsNumber) {
    if (!openReport) {
        return false;
    }
    std::vector<Entry>& entries = openReport->entries;
    const auto found = std::ranges::find(entries, argKey, &Entry::key);
    // Later messages for a key only raise its count; the first value, what it read as and its kind
    // stand.
    if (found != entries.end()) {
        ++found->count;
    } else {
        entries.push_back({std::string(argKey), std::string(argValue), std::string(argKept), argIsNumber, 1});
    }
    return true;
}

}  // namespace KRTUtil
