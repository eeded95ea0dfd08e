#pragma once

#include <optional>
#include <string>

#include "platform/base/Callback.h"
#include "platform/base/Json.h"

namespace platform {

/// Stands in for the ad-parameter service: the named values of an optional `ad-params.json` in the data directory. They
/// arrive on a later frame, with or without the file. A value of another type reads as the fallback.
class AdParameters : public Object {
public:
    explicit AdParameters(Action onReady);

    std::string GetString(const std::string& key, const std::string& fallback) const;
    /// A whole number that an int holds, or else the fallback.
    int GetInt(const std::string& key, int fallback) const;
    bool GetBool(const std::string& key, bool fallback) const;
    /// `{"arraydata": [...]}`
    std::string GetArray(const std::string& key, const std::string& fallback) const;

private:
    std::optional<std::string> FindText(const std::string& key) const;

    JsonObject values_;
};

}  // namespace platform
