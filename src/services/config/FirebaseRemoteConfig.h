#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "core/Prelude.h"
#include "platform/base/Signal.h"
#include "platform/sdk/RemoteConfigService.h"

/// Tuning from the remote-configuration service. A read never waits and never fails: it answers from the activated
/// values, or from the fallback cache while the service is unavailable, or with the caller's default.
class FirebaseRemoteConfig : public Object {
public:
    using ValuesListener = Callback<void(const ConfigValues&)>;
    using TextCallback = Callback<void(const std::string&)>;

    static constexpr const char* GENERIC_ABTEST_BUCKET_KEY = "abtest_bucket";
    static constexpr const char* GENERIC_ABTESTX_BUCKET_KEY = "abtest{0}_bucket";
    static constexpr const char* FIREBASE_REMOTE_CONFIG_KILLSWITCH_KEY = "firebaseRemoteConfig";
    static constexpr const char* FIREBASE_REMOTE_CONFIG_USE_LOCAL_DEFAULTS_KEY = "firebaseRemoteConfigUseLocalDefaults";

    explicit FirebaseRemoteConfig(uint64_t argFetchTimeoutInMs = 30'000,
                                  uint64_t argMinimumFetchIntervalInMs = 12 * 60 * 60 * 1000)
        : settings{argFetchTimeoutInMs, argMinimumFetchIntervalInMs} {}

    /// Configures the service, then fetches and activates its values. Once a run.
    void Initialize(const AnalyticsSuite::App* argApp, bool argEnabled, bool argUseLocalDefaults);
    /// While set, every read gives its default.
    void SetUseLocalDefaults(bool argUseLocalDefaults) { useLocalDefaults = argUseLocalDefaults; }

    std::string GetRemoteConfigValueString(const std::string& argKey, const std::string& argDefault);
    bool GetRemoteConfigValueBool(const std::string& argKey, bool argDefault);
    // For readers with no range of their own. A value that is no number of the type reads as the default, and is told
    // by OnGetValueExceptionsCaught.
    int64_t GetRemoteConfigValueLong(const std::string& argKey, int64_t argDefault);
    double GetRemoteConfigValueDouble(const std::string& argKey, double argDefault);
    /// The service's value is a 64-bit number, of which this keeps the low 32 bits; a value of the fallback cache must
    /// be an int.
    int GetRemoteConfigValueInt(const std::string& argKey, int argDefault);
    /// The game's reads. A number in [argLowest, argHighest], read as a setting is (Ranges::ReadTextInRange): one past
    /// the range, of any size, reads as the nearer end, and one of another kind as the default, told once a key.
    int GetRemoteConfigValueInt(const std::string& argKey, int argDefault, int argLowest, int argHighest);
    /// As GetRemoteConfigValueInt, for a value that may be absent: none when the key holds nothing, or no whole number.
    std::optional<int> FindRemoteConfigValueInt(const std::string& argKey, int argLowest, int argHighest);
    float GetRemoteConfigValueFloat(const std::string& argKey, float argDefault, float argLowest, float argHighest);
    /// The generic A/B buckets that the service assigns, as key and name, without the empty ones.
    std::vector<std::pair<std::string, std::string>> GetGenericABTestBuckets(int argCount = 5);

    void FetchAndActivateValues(Action argOnComplete, Action argOnFail);
    /// Ignores the minimum fetch interval.
    void FetchAndActivateValuesImmediately(Action argOnComplete, Action argOnFail);
    void ActivateValues(Action argOnComplete, Action argOnFail);
    void GetFirebaseInstallationId(TextCallback argOnComplete, Action argOnFail);
    void GetAuthToken(TextCallback argOnComplete, Action argOnFail);

    // A listener added after the start-up is also called at once.
    void SetOnRemoteConfigManagerInitialized(const ValuesListener& argListener);
    void SetOnRemoteConfigManagerValuesActivated(const ValuesListener& argListener);

    bool isInitialized() const { return initialized; }
    bool remoteConfigInstanceAvailable() const { return remoteConfigInstance != nullptr; }
    const std::string& firebaseInstallationId() const { return installationId; }
    const std::string& firebaseAuthToken() const { return authToken; }

protected:
    virtual void OnGetValueExceptionsCaught(const std::string& /*argKey*/, const std::exception& /*argException*/) {}
    virtual void OnFirebaseRemoteConfigInitFailed(const std::string& /*argReason*/) {}
    virtual void OnFirebaseRemoteConfigValuesActivated(const ConfigValues& argValues);

    JsonObject fallbackCache;

private:
    using Fetcher = void (RemoteConfigService::*)(SdkCallback);

    void OnConfigured(const SdkResult& argResult);
    void OnInstallationIdKnown();
    void FetchThenActivate(Fetcher argFetch, Action argOnComplete, Action argOnFail);
    void AddListener(Signal<const ConfigValues&>& argListeners, const ValuesListener& argListener);
    /// None for a text past the most a setting may hold, which would go into saves and logs (Ranges::FindTextWithin),
    /// told in the report of ReadTold, which every read goes through.
    std::optional<std::string> FindText(const std::string& argKey) const;
    std::optional<std::string> FindStoredText(const std::string& argKey) const;
    template <typename T>
    T Read(const std::string& argKey, T argDefault, std::optional<T> (*argParse)(std::string_view));
    /// What `argRead` makes of the key's text, none when it has none, with what either tells of it told once a key.
    template <typename Reader>
    auto ReadTold(const std::string& argKey, Reader argRead);

    RemoteConfigService::Settings settings;
    const AnalyticsSuite::App* firebaseApp = nullptr;
    RemoteConfigService* remoteConfigInstance = nullptr;
    bool initialized = false;
    bool useLocalDefaults = false;
    std::string installationId;
    std::string authToken;
    /// The keys whose value has been told as out of range or unreadable.
    mutable std::set<std::string, std::less<>> told;
    Signal<const ConfigValues&> onInitialized;
    Signal<const ConfigValues&> onValuesActivated;
};
