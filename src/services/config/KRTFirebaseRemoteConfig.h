#pragma once

#include "core/storage/KRTISaveable.h"
#include "services/config/FirebaseRemoteConfig.h"

/// Something that reads its tuning from the remote configuration.
class KRTIFirebaseRemoteConfigDataHandler {
public:
    virtual ~KRTIFirebaseRemoteConfigDataHandler() = default;
    virtual void LoadFirebaseRemoteConfigData() = 0;
};

/// Remote configuration that logs its failures and saves the last activated values as its fallback cache.
class KRTFirebaseRemoteConfig : public FirebaseRemoteConfig, public KRTISaveable {
public:
    static constexpr const char* FIREBASE_REMOTE_CONFIG_FALLBACK_CACHE_KEY = "FirebaseRemoteConfigFallbackCache";

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

protected:
    void OnGetValueExceptionsCaught(const std::string& argKey, const std::exception& argException) override;
    void OnFirebaseRemoteConfigInitFailed(const std::string& argReason) override;
    void OnFirebaseRemoteConfigValuesActivated(const ConfigValues& argValues) override;
};
