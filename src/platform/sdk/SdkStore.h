#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Json.h"

/// The small JSON files that the stand-ins keep in the data directory.
namespace platform::SdkStore {

/// None when the file is missing, may not be read (which is said once) or holds no JSON object.
std::optional<JsonObject> Read(std::string_view relativePath);
/// False when the file could not be written, or is one that its player may not read, which is kept as it is.
bool Write(std::string_view relativePath, const JsonObject& content);

/// A random identifier that lasts as long as the installation, or while the game runs when it cannot be stored.
std::string Identifier(std::string_view name);
void ForgetIdentifier(std::string_view name);

}  // namespace platform::SdkStore
