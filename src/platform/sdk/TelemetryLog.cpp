#include "platform/sdk/TelemetryLog.h"

#include <cstdio>

#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"

namespace platform {
namespace {

constexpr std::string_view CURRENT = ".jsonl";
constexpr std::string_view PREVIOUS = ".1.jsonl";

std::string Directory() {
    return Paths::Join(Paths::dataDirectory(), "telemetry");
}

}  // namespace

JsonObject ToJsonObject(const TextParams& params) {
    JsonObject object;
    for (const auto& [key, value] : params) {
        object.Append(key, value);
    }
    return object;
}

bool TelemetryLog::Prepare() {
    try {
        Files::CreateDirectory(Directory());
        return true;
    } catch (const FileError&) {
        return false;
    }
}

bool TelemetryLog::Append(std::string_view call, const JsonObject& details) const {
    JsonObject record{{"time", ToText(Clock::UtcNow(), "o")}, {"call", call}};
    for (const auto& [key, value] : details) {
        record.Append(key, value);
    }
    const std::string line = Json(std::move(record)).ToTypedString() + '\n';

    // Not synced to the disk: losing the last lines is better than stalling a frame.
    std::FILE* file = Prepare() ? std::fopen(path(CURRENT).c_str(), "a") : nullptr;
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    const bool full = std::ftell(file) >= MAX_FILE_BYTES;
    const bool closed = std::fclose(file) == 0;
    if (full) {
        std::rename(path(CURRENT).c_str(), path(PREVIOUS).c_str());
    }
    return written && closed;
}

std::vector<Json> TelemetryLog::Read(std::string_view call) const {
    std::vector<Json> records;
    for (const std::string_view suffix : {PREVIOUS, CURRENT}) {
        for (const std::string& line : Strings::Split(Files::TryRead(path(suffix)).value_or(""), '\n')) {
            if (auto record = Json::TryParse(line); record && record->Get("call").StringOr() == call) {
                records.push_back(std::move(*record));
            }
        }
    }
    return records;
}

void TelemetryLog::Erase() const {
    std::remove(path(CURRENT).c_str());
    std::remove(path(PREVIOUS).c_str());
}

std::string TelemetryLog::path(std::string_view suffix) const {
    return Paths::Join(Directory(), name_).append(suffix);
}

}  // namespace platform
