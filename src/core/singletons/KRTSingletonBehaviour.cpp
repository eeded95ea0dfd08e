/*
 * Logs an error for a second instance, which OnCreate leaves unregistered.
 */
#include "core/singletons/KRTSingletonBehaviour.h"

#include "core/logging/KRTLogger.h"

void KRTISingleton::ReportSecondInstance() {
    KRTLogger::LogError("Singleton object already exists!");
}
