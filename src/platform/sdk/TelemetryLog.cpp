#include "platform/sdk/TelemetryLog.h"

#include <set>

#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Statics.h"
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

/// What has refused a line since the game started, each said once: a log that stands refused by what is at its path,
/// or a reason of the system's (a full disk, a read-only folder), which refuses every log alike.
Static<std::set<std::string>> refusals;

/// Returns false, so that a refusal reads as one line in the caller.
bool Refused(const std::string& path, const std::string& reason, bool everyLog) {
    if (refusals->insert(everyLog ? reason : path).second) {
        Log::Warning(path + " takes no lines (" + reason + "); the lines it" +
                     (everyLog ? " and every log refused so" : "") + " cannot take are dropped, and this is said once");
    }
    return false;
}

/// Why nothing can be written at the path, in words: what stands there, or else the system's reason, which stands for
/// every log.
bool Refused(const std::string& path, const FileError& failure) {
    const Files::Kind kind = Files::KindOf(path);
    if (kind == Files::Kind::File || kind == Files::Kind::Missing) {
        // Said here, so no other file that fails for the same reason, a save's, says it again.
        Files::Told(failure);
        return Refused(path, failure.code().message(), true);
    }
    return Refused(path, std::string("it is ").append(Files::Describe(kind)), false);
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
    } catch (const FileError& failure) {
        // A folder that the data folder's door refuses, and has said so, is a log that drops its lines.
        return failure.said;
    }
}

bool TelemetryLog::Append(std::string_view call, const JsonObject& details, Files::Durability durability) const {
    JsonObject record{{"time", ToText(Clock::UtcNow(), "o")}, {"call", call}};
    for (const auto& [key, value] : details) {
        record.Append(key, value);
    }
    std::string line = Json(record).ToTypedString() + '\n';
    if (line.size() > MAX_LINE_BYTES) {
        line = Json(Shortened(record)).ToTypedString() + '\n';
    }
    const std::string current = path(CURRENT);
    try {
        Files::CreateDirectory(Directory());
    } catch (const FileError& failure) {
        return failure.said ? false
                            : Refused(current, Directory() + " cannot be made: " + failure.code().message(), true);
    }
    try {
        const size_t size = Files::Append(current, line, durability);
        if (size >= size_t(MAX_FILE_BYTES)) {
            Files::Rename(current, path(PREVIOUS));
        }
        // One that was past its size before, as nothing that this writes is, starts the next log with the line.
        if (size > MAX_FILE_BYTES + line.size()) {
            Files::Append(current, line, durability);
        }
        return true;
    } catch (const FileError& failure) {
        // What the data folder's door has said, as a full disk, is not said again for a log.
        return failure.said ? false : Refused(current, failure);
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

bool TelemetryLog::Holds(std::string_view call, std::string_view key, std::string_view text) const {
    for (const std::string_view suffix : {CURRENT, PREVIOUS}) {
        for (const std::string& line : Strings::Split(Files::TryRead(path(suffix)).value_or(""), '\n')) {
            // Only a line with the text in it is worth reading.
            if (!Strings::Contains(line, text)) {
                continue;
            }
            if (auto record = Json::TryParse(line);
                record && record->Get("call").StringOr() == call && record->Get(key).StringOr() == text) {
                return true;
            }
        }
    }
    return false;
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
