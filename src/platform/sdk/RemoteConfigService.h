#pragma once

#include <cstdint>
#include <string>

#include "platform/sdk/AnalyticsSuite.h"

namespace platform {

/// One value of the remote configuration, and where it came from.
struct ConfigValue {
    enum class Source { Static, Remote, Default };

    std::string text;
    Source source = Source::Static;
};
using ConfigValues = OrderedMap<std::string, ConfigValue>;

/// Stands in for the suite's remote configuration. The service is `remote-config.json` in the data directory, an object
/// of named values; without it a fetch fails. Fetched and activated values outlast the run.
class RemoteConfigService {
public:
    struct Settings {
        uint64_t fetchTimeoutInMs = 0;
        uint64_t minimumFetchIntervalInMs = 0;
    };

    static RemoteConfigService& ForApp(const AnalyticsSuite::App& app);

    void Configure(Settings settings, SdkCallback onDone);
    /// Succeeds without asking the service while the last fetch is younger than the minimum interval.
    void Fetch(SdkCallback onDone);
    void FetchNow(SdkCallback onDone);
    /// Makes the fetched values the ones that are read.
    void Activate(SdkCallback onDone);

    ConfigValue GetValue(const std::string& key) const;
    ConfigValues allValues() const;

private:
    SdkResult FetchUnlessYoungerThan(uint64_t milliseconds);
    SdkResult Store(JsonObject changed);

    Settings settings_;
    JsonObject stored_;
    bool loaded_ = false;
};

}  // namespace platform
