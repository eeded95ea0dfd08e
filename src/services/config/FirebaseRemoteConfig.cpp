#include "services/config/FirebaseRemoteConfig.h"

#include "core/device/KRTUtilDevice.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Parse.h"
#include "platform/base/Range.h"
#include "platform/base/Settings.h"

void FirebaseRemoteConfig::Initialize(const AnalyticsSuite::App* argApp, bool argEnabled, bool argUseLocalDefaults) {
    useLocalDefaults = argUseLocalDefaults;
    if (!argApp) {
        OnFirebaseRemoteConfigInitFailed("[Firebase] Firebase app is not yet initialized.");
        return;
    }
    if (!argEnabled) {
        OnFirebaseRemoteConfigInitFailed("[Firebase] Failed to obtain Firebase Remote Config instance.");
        return;
    }
    firebaseApp = argApp;
    remoteConfigInstance = &RemoteConfigService::ForApp(*argApp);
    remoteConfigInstance->Configure(settings, Bind(this, &FirebaseRemoteConfig::OnConfigured));
}

void FirebaseRemoteConfig::OnConfigured(const SdkResult& argResult) {
    if (argResult) {
        GetFirebaseInstallationId(Bind(this, [this](const std::string&) { OnInstallationIdKnown(); }), {});
    } else {
        OnFirebaseRemoteConfigInitFailed(
            Format("[Firebase] Could not configure remote configuration settings: {0}", argResult.error));
    }
}

void FirebaseRemoteConfig::OnInstallationIdKnown() {
    initialized = true;
    const Action announce = Bind(this, [this] { onInitialized.Trigger(remoteConfigInstance->allValues()); });
    // Without a fetch, what an earlier run fetched is still worth activating.
    FetchAndActivateValues(announce, Bind(this, [this, announce] { ActivateValues(announce, announce); }));
    GetAuthToken({}, {});
}

void FirebaseRemoteConfig::GetFirebaseInstallationId(TextCallback argOnComplete, Action argOnFail) {
    if (!firebaseApp) {
        argOnFail();
        return;
    }
    AnalyticsSuite::GetInstallationId(Bind(this, [=, this](const SdkResult& argResult) {
        if (argResult) {
            installationId = argResult.value;
            argOnComplete(installationId);
        } else {
            OnFirebaseRemoteConfigInitFailed(
                Format("[Firebase] Could not obtain firebase installation id: {0}", argResult.error));
            argOnFail();
        }
    }));
}

void FirebaseRemoteConfig::GetAuthToken(TextCallback argOnComplete, Action argOnFail) {
    if (!firebaseApp) {
        argOnFail();
        return;
    }
    AnalyticsSuite::GetInstallationToken(Bind(this, [=, this](const SdkResult& argResult) {
        if (argResult) {
            authToken = argResult.value;
            argOnComplete(authToken);
        } else {
            argOnFail();
        }
    }));
}

void FirebaseRemoteConfig::FetchAndActivateValues(Action argOnComplete, Action argOnFail) {
    FetchThenActivate(&RemoteConfigService::Fetch, std::move(argOnComplete), std::move(argOnFail));
}

void FirebaseRemoteConfig::FetchAndActivateValuesImmediately(Action argOnComplete, Action argOnFail) {
    FetchThenActivate(&RemoteConfigService::FetchNow, std::move(argOnComplete), std::move(argOnFail));
}

void FirebaseRemoteConfig::FetchThenActivate(Fetcher argFetch, Action argOnComplete, Action argOnFail) {
    if (!initialized || !KRTUtil::IsInternetAvailable()) {
        argOnFail();
        return;
    }
    (remoteConfigInstance->*argFetch)(Bind(this, [=, this](const SdkResult& argResult) {
        argResult ? ActivateValues(argOnComplete, argOnFail) : argOnFail();
    }));
}

void FirebaseRemoteConfig::ActivateValues(Action argOnComplete, Action argOnFail) {
    if (!initialized) {
        argOnFail();
        return;
    }
    remoteConfigInstance->Activate(Bind(this, [=, this](const SdkResult& argResult) {
        if (argResult) {
            OnFirebaseRemoteConfigValuesActivated(remoteConfigInstance->allValues());
            argOnComplete();
        } else {
            argOnFail();
        }
    }));
}

void FirebaseRemoteConfig::OnFirebaseRemoteConfigValuesActivated(const ConfigValues& argValues) {
    onValuesActivated.Trigger(argValues);
}

void FirebaseRemoteConfig::SetOnRemoteConfigManagerInitialized(const ValuesListener& argListener) {
    AddListener(onInitialized, argListener);
}

void FirebaseRemoteConfig::SetOnRemoteConfigManagerValuesActivated(const ValuesListener& argListener) {
    AddListener(onValuesActivated, argListener);
}

void FirebaseRemoteConfig::AddListener(Signal<const ConfigValues&>& argListeners, const ValuesListener& argListener) {
    argListeners += argListener;
    if (initialized) {
        argListener(remoteConfigInstance->allValues());
    }
}

std::optional<std::string> FirebaseRemoteConfig::FindText(const std::string& argKey) const {
    std::optional<std::string> text = FindStoredText(argKey);
    return text ? Ranges::FindTextWithin(argKey, std::move(*text), Settings::MOST_VALUE_BYTES, "its default")
                : std::nullopt;
}

std::optional<std::string> FirebaseRemoteConfig::FindStoredText(const std::string& argKey) const {
    if (useLocalDefaults) {
        return {};
    }
    if (remoteConfigInstance) {
        ConfigValue value = remoteConfigInstance->GetValue(argKey);
        return value.source == ConfigValue::Source::Remote ? std::optional(std::move(value.text)) : std::nullopt;
    }
    const Json* cached = fallbackCache.Find(argKey);
    if (!cached || cached->isNull()) {
        return {};
    }
    return cached->isString() ? cached->AsString() : cached->ToString();
}

template <typename Reader>
auto FirebaseRemoteConfig::ReadTold(const std::string& argKey, Reader argRead) {
    Ranges::RangeReport report("The remote configuration");
    auto read = argRead(FindText(argKey));
    // Values are read again and again, and each key is told once.
    if (!told.emplace(argKey).second) {
        report.Discard();
    }
    return read;
}

template <typename T>
T FirebaseRemoteConfig::Read(const std::string& argKey, T argDefault, std::optional<T> (*argParse)(std::string_view)) {
    return ReadTold(argKey, [&](const std::optional<std::string>& argText) {
        const auto value = argText ? argParse(*argText) : argDefault;
        if (!value) {
            OnGetValueExceptionsCaught(argKey,
                                       std::invalid_argument(Format("\"{0}\" is not of the type asked for", argText)));
        }
        return value.value_or(argDefault);
    });
}

std::string FirebaseRemoteConfig::GetRemoteConfigValueString(const std::string& argKey, const std::string& argDefault) {
    return ReadTold(argKey,
                    [&](std::optional<std::string> argText) { return std::move(argText).value_or(argDefault); });
}

bool FirebaseRemoteConfig::GetRemoteConfigValueBool(const std::string& argKey, bool argDefault) {
    return Read(argKey, argDefault, &ParseBool);
}

int64_t FirebaseRemoteConfig::GetRemoteConfigValueLong(const std::string& argKey, int64_t argDefault) {
    return Read(argKey, argDefault, &ParseLong);
}

double FirebaseRemoteConfig::GetRemoteConfigValueDouble(const std::string& argKey, double argDefault) {
    return Read(argKey, argDefault, &ParseDouble);
}

int FirebaseRemoteConfig::GetRemoteConfigValueInt(const std::string& argKey, int argDefault) {
    if (remoteConfigInstance) {
        return static_cast<int>(static_cast<uint32_t>(GetRemoteConfigValueLong(argKey, argDefault)));
    }
    return Read(argKey, argDefault, &ParseInt);
}

int FirebaseRemoteConfig::GetRemoteConfigValueInt(const std::string& argKey, int argDefault, int argLowest,
                                                  int argHighest) {
    return ReadTold(argKey, [&](const std::optional<std::string>& argText) {
        return Ranges::ReadTextInRange<int>(argKey, argText.value_or(""), argDefault, argLowest, argHighest);
    });
}

std::optional<int> FirebaseRemoteConfig::FindRemoteConfigValueInt(const std::string& argKey, int argLowest,
                                                                  int argHighest) {
    return ReadTold(argKey, [&](const std::optional<std::string>& argText) {
        return Ranges::FindTextInRange<int>(argKey, argText.value_or(""), argLowest, argHighest);
    });
}

float FirebaseRemoteConfig::GetRemoteConfigValueFloat(const std::string& argKey, float argDefault, float argLowest,
                                                      float argHighest) {
    return ReadTold(argKey, [&](const std::optional<std::string>& argText) {
        return Ranges::ReadTextInRange<float>(argKey, argText.value_or(""), argDefault, argLowest, argHighest);
    });
}

std::vector<std::pair<std::string, std::string>> FirebaseRemoteConfig::GetGenericABTestBuckets(int argCount) {
    std::vector<std::pair<std::string, std::string>> buckets;
    for (int number = 1; number <= argCount; ++number) {
        const std::string key = number == 1 ? GENERIC_ABTEST_BUCKET_KEY : Format(GENERIC_ABTESTX_BUCKET_KEY, number);
        if (std::string name = GetRemoteConfigValueString(key, ""); !name.empty()) {
            buckets.emplace_back(key, std::move(name));
        }
    }
    return buckets;
}
