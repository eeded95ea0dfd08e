#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The settings of the build: keys, salts and addresses. They come from settings.yaml among the assets; a settings.yaml
/// in the data directory overrides single values. Nested keys are joined by dots ("storage.key"). A file that is not
/// valid YAML is reported and ignored.
namespace platform::Settings {

/// Keys, salts, addresses and versions are short. A value goes into saves, logs, labels and every request, so a longer
/// one, which could make a save too large to be read again, does not count, with one warning.
constexpr size_t MOST_VALUE_BYTES = 4096;

std::string GetString(std::string_view key, std::string_view fallback = {});
/// The whole number in [lowest, highest]: one past it reads as the nearer end, and one that is not a whole number as
/// the fallback, each told once in a warning that names the key.
int GetInt(std::string_view key, int fallback, int lowest, int highest);
/// "true" or "false" in any letter case; anything else reads as the fallback, told once in a warning that names the
/// key.
bool GetBool(std::string_view key, bool fallback = false);
/// The value among the assets, whatever the data directory's file or an override says.
std::string GetBuiltIn(std::string_view key, std::string_view fallback = {});

/// Takes precedence over both files until Reload.
void Override(std::string_view key, std::string_view value);
/// Drops the overrides and reads the files again.
void Reload();

}  // namespace platform::Settings
