#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A code with which support gives a player their progress back, and the hash that vouches for it.
struct WBNRestoreLink {
    /// None unless the URL has a value for both keys.
    static std::optional<WBNRestoreLink> FromUrl(const std::string& argUrl, const std::string& argCodeKey,
                                                 const std::string& argHashKey);

    /// Whether the hash is the MD5 of the code followed by the salt that this setting holds.
    bool IsSignedWith(std::string_view argSaltSetting) const;

    std::string code;
    std::string hash;
};
