/*
 * Writes the warnings that KRTEvent gives while subscribing and triggering; they stand outside the
 * template, so one copy serves events of any argument types.
 */
#include "core/events/KRTEvent.h"

#include "platform/base/Log.h"

void KRTEventBase::ReportRepeatedSubscription() const {
    if (logMultipleSubscribes) {
        Log::Warning("Unable to register event as listener was already added");
    }
}

void KRTEventBase::ReportEmptyListener(size_t argIndex) {
    Log::Warning("Invoking event with a null delegate [" + std::to_string(argIndex) + "]");
}

void KRTEventBase::ReportDeadListener() {
    Log::Warning("Invoking event with null target, make sure it is unsubscribed OnDestroy");
}
