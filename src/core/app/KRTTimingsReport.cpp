/*
 * Forwards to the platform's timings, so callers need not include that header.
 */
#include "core/app/KRTTimingsReport.h"

#include "platform/base/Timings.h"

bool KRTTimingsReport::IsOn() {
    return platform::Timings::IsOn();
}

void KRTTimingsReport::Note(std::string_view argWhat, double argValue) {
    platform::Timings::Note(argWhat, argValue);
}
