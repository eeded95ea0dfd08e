/*
 * Forwards one key and value per call to Crashlytics, without filtering or buffering.
 */
#include "ads/KRTIAdManagerAppDelegate.h"

#include "services/crash/KRTFirebaseCrashlytics.h"

void WBNStandardAdManagerAppDelegate::LogAdCrashData(const KRTAdCrashDataEventArgs& argData) {
    KRTFirebaseCrashlytics::SetCustomKey(argData.key, argData.value);
}
