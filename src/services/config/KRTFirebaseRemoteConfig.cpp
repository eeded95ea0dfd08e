/*
 * Keeps the fallback cache in step with the service: each activation rebuilds it, a save writes it
 * as one JSON text and a load takes it back.
 */
#include "services/config/KRTFirebaseRemoteConfig.h"

#include "core/logging/KRTLogger.h"

void KRTFirebaseRemoteConfig::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetString(FIREBASE_REMOTE_CONFIG_FALLBACK_CACHE_KEY, Json(fallbackCache).ToString());
}

void KRTFirebaseRemoteConfig::LoadMyData(KRTIStorageReader& argReader) {
    const auto saved = Json::TryParse(argReader.GetString(FIREBASE_REMOTE_CONFIG_FALLBACK_CACHE_KEY, ""));
    // Text that does not parse, or holds something other than an object, leaves the cache as it
    // was.
    if (saved && saved->isObject()) {
        fallbackCache = saved->AsObject();
    }
}

void KRTFirebaseRemoteConfig::OnGetValueExceptionsCaught(const std::string& argKey,
                                                         const std::exception& argException) {
    KRTLogger::LogErrorFormat("[Firebase] Remote Config Exception Caught when trying to get key: {0} {1}", argKey,
                              argException);
}

void KRTFirebaseRemoteConfig::OnFirebaseRemoteConfigInitFailed(const std::string& argReason) {
    KRTLogger::LogError(argReason);
}

void KRTFirebaseRemoteConfig::OnFirebaseRemoteConfigValuesActivated(const ConfigValues& argValues) {
    FirebaseRemoteConfig::OnFirebaseRemoteConfigValuesActivated(argValues);
    // Emptied first, so that a key missing from the new values drops out of the cache and of the
    // next save.
    fallbackCache = {};
    for (const auto& [key, value] : argValues) {
        fallbackCache.Append(key, value.text);
    }
}
