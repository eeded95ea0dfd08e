#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Ordered.h"

namespace platform {

/// Named texts, in the order they were added.
using TextParams = OrderedMap<std::string, std::string>;

JsonObject ToJsonObject(const TextParams& params);

/// Where a stand-in writes what the real service would have been sent: `telemetry/<name>.jsonl` in the data directory,
/// one `{"time", "call", ...}` object a line. A full file becomes `<name>.1.jsonl`, replacing the one before, so a log
/// holds at most twice MAX_FILE_BYTES.
class TelemetryLog {
public:
    static constexpr long MAX_FILE_BYTES = 1 << 20;
    /// A longer line has each long value cut to its start.
    static constexpr size_t MAX_LINE_BYTES = 16 << 10;

    constexpr explicit TelemetryLog(std::string_view name) : name_(name) {}

    /// Creates the directory of the logs; false when it cannot be had.
    static bool Prepare();

    /// False when the line could not be written. The first line that a log refuses is told in a warning with the
    /// reason; the rest go unsaid until the game starts again. A line that a power cut must not take back once this has
    /// returned is Synced; the rest are not, since losing the last lines is better than stalling a frame.
    bool Append(std::string_view call, const JsonObject& details = {},
                Files::Durability durability = Files::Durability::Cached) const;
    /// The lines of one kind of call, oldest first.
    std::vector<Json> Read(std::string_view call) const;
    /// Whether a line of that call holds the text under that key, as the disk has it now.
    bool Holds(std::string_view call, std::string_view key, std::string_view text) const;
    void Erase() const;

private:
    std::string path(std::string_view suffix) const;

    std::string_view name_;
};

}  // namespace platform
