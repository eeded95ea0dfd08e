/*
 * Serves configuration values from one stored object, held in memory and mirrored in a cache file.
 * A fetch copies the service file into "fetched" and notes the time in "fetchedAt"; Activate
 * copies "fetched" to "active", the only part that the getters read. New values therefore stay
 * invisible until they are activated.
 */
#include "platform/sdk/RemoteConfigService.h"

#include "platform/base/Clock.h"
#include "platform/base/Statics.h"
#include "platform/sdk/SdkStore.h"

namespace platform {
namespace {

constexpr std::string_view SERVICE_FILE = "remote-config.json";
constexpr std::string_view STORE_FILE = "sdk/remote-config-cache.json";

Static<RemoteConfigService> service;

ConfigValue RemoteValue(const Json& value) {
    // Strings are given bare, other values as their JSON text, so the number 5 becomes "5".
    return {value.isString() ? value.AsString() : value.ToString(), ConfigValue::Source::Remote};
}

}  // namespace

RemoteConfigService& RemoteConfigService::ForApp(const AnalyticsSuite::App&) {
    // The cache is read on the first call only; every app gets the same service.
    if (!std::exchange(service->loaded_, true)) {
        service->stored_ = SdkStore::Read(STORE_FILE).value_or(JsonObject());
    }
    return *service;
}

void RemoteConfigService::Configure(Settings settings, SdkCallback onDone) {
    settings_ = settings;
    RunSdkTask([] { return SdkResult(); }, std::move(onDone));
}

void RemoteConfigService::Fetch(SdkCallback onDone) {
    RunSdkTask([this] { return FetchUnlessYoungerThan(settings_.minimumFetchIntervalInMs); }, std::move(onDone));
}

void RemoteConfigService::FetchNow(SdkCallback onDone) {
    RunSdkTask([this] { return FetchUnlessYoungerThan(0); }, std::move(onDone));
}

void RemoteConfigService::Activate(SdkCallback onDone) {
    const auto activate = [this] {
        JsonObject changed = stored_;
        // With nothing fetched yet, the copy equals what is stored, and Store succeeds without
        // writing.
        if (const Json* fetched = stored_.Find("fetched")) {
            changed["active"] = *fetched;
        }
        return Store(std::move(changed));
    };
    RunSdkTask(activate, std::move(onDone));
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    const Json* active = stored_.Find("active");
    const Json* value = active ? active->Find(key) : nullptr;
    return value ? RemoteValue(*value) : ConfigValue();
}

ConfigValues RemoteConfigService::allValues() const {
    ConfigValues values;
    if (const Json* active = stored_.Find("active"); active && active->isObject()) {
        for (const auto& [key, value] : active->AsObject()) {
            values[key] = RemoteValue(value);
        }
    }
    return values;
}

SdkResult RemoteConfigService::FetchUnlessYoungerThan(uint64_t milliseconds) {
    const int64_t now = Clock::UtcNow().ticks() / TimeSpan::TICKS_PER_MILLISECOND;
    if (const Json* fetchedAt = stored_.Find("fetchedAt")) {
        const int64_t then = fetchedAt->LongOr(0);
        // A time in the future, as after the clock was set back, counts as stale. With an interval
        // of 60000, a fetch 20000 ms ago is still fresh; an interval of 0 never is, which is how
        // FetchNow gets past this check.
        if (then >= 0 && then <= now && static_cast<uint64_t>(now - then) < milliseconds) {
            return {};
        }
    }
    auto values = SdkStore::Read(SERVICE_FILE);
    if (!values) {
        return {.error = "There is no remote-config.json"};
    }
    JsonObject changed = stored_;
    changed["fetched"] = std::move(*values);
    changed["fetchedAt"] = now;
    return Store(std::move(changed));
}

SdkResult RemoteConfigService::Store(JsonObject changed) {
    // The file is written first, so a failed write leaves the values in memory as they were.
    if (changed != stored_ && !SdkStore::Write(STORE_FILE, changed)) {
        return {.error = "The values cannot be stored"};
    }
    stored_ = std::move(changed);
    return {};
}

}  // namespace platform
