#include "platform/sdk/TelemetryLog.h"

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

/// Each value whose text is long, as its start.
JsonObject Shortened(const JsonObject& record) {
    constexpr size_t LONGEST = 1024;
    JsonObject shortened;
    for (const auto& [key, value] : record) {
        const std::string text = value.isString() ? value.AsString() : value.ToTypedString();
        shortened.Append(Strings::Excerpt(key), text.size() > LONGEST ? Json(Strings::Excerpt(text, LONGEST)) : value);
    }
    return shortened;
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
    std::string line = Json(record).ToTypedString() + '\n';
    if (line.size() > MAX_LINE_BYTES) {
        line = Json(Shortened(record)).ToTypedString() + '\n';
    }
    if (!Prepare()) {
        return false;
    }
    try {
        // Not synced to the disk: losing the last lines is better than stalling a frame.
        const size_t size = Files::Append(path(CURRENT), line);
        if (size >= size_t(MAX_FILE_BYTES)) {
            Files::Rename(path(CURRENT), path(PREVIOUS));
        }
        // One that was past its size before, as nothing that this writes is, starts the next log with the line.
        if (size > MAX_FILE_BYTES + line.size()) {
            Files::Append(path(CURRENT), line);
        }
        return true;
    } catch (const FileError&) {
        return false;
    }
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
    for (const std::string_view suffix : {CURRENT, PREVIOUS}) {
        try {
            Files::Delete(path(suffix));
        } catch (const FileError&) {
            // A log that cannot be deleted is no reason to fail the one who asked.
        }
    }
}

std::string TelemetryLog::path(std::string_view suffix) const {
    return Paths::Join(Directory(), name_).append(suffix);
}

}  // namespace platform
