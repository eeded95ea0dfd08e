#include "platform/base/Settings.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Range.h"
#include "platform/base/Strings.h"
#include "platform/base/Yaml.h"

namespace platform::Settings {
namespace {

constexpr std::string_view FILE_NAME = "settings.yaml";

using Values = std::map<std::string, std::string, std::less<>>;

struct State {
    Values overrides;
    Values fromFiles;
    Values builtIn;
    /// The data directory that `fromFiles` was read for.
    std::optional<std::string> directory;
    /// The keys whose value has been told as out of range or unreadable.
    std::set<std::string, std::less<>> told;
};

State& state() {
    static auto* current = new State;
    return *current;
}

/// A value past the bound does not count: the one it would have overridden stands.
void Flatten(const YamlNode& node, const std::string& key, Values& values) {
    if (node.kind != YamlNode::Kind::Map) {
        const auto standing = values.find(key);
        if (auto text = Ranges::FindTextWithin(
                Format("{0} (line {1})", key, node.line), node.text, MOST_VALUE_BYTES,
                standing == values.end() ? "none" : Format("\"{0}\"", Strings::Excerpt(standing->second)))) {
            values[key] = std::move(*text);
        }
        return;
    }
    for (const YamlNode& entry : node.items) {
        Flatten(entry, (key.empty() ? key : key + ".") + entry.key, values);
    }
}

/// A file that is refused gives none of its values, and those of the other file stand. One that is there but is not
/// read, as a link, a FIFO or a folder in its place, is said once, as it may be what holds the key of the saves; one
/// past the size limit the door has told.
void ReadFile(const std::string& path, Values& values) {
    std::string text;
    try {
        text = Files::Read(path);
    } catch (const FileError& failure) {
        const Files::Kind kind = Files::KindOf(path);
        if (kind == Files::Kind::File) {
            Log::Warning(std::string(failure.what()) + ": none of its values count");
        } else if (kind != Files::Kind::Missing && kind != Files::Kind::TooLarge) {
            Log::Warning(path + " is " + std::string(Files::Describe(kind)) + ", not a file: none of its values count");
        }
        return;
    }
    try {
        Ranges::RangeReport report(path);
        Flatten(Yaml::Parse(text), "", values);
    } catch (const YamlError& error) {
        // Throwing would fail whoever asks first, and that may be the code that reads the player's save.
        Log::Error(path + ":" + std::to_string(error.line) + ": " + error.what());
    }
}

const Values& FileValues() {
    if (state().directory != Paths::dataDirectory()) {
        state().directory = Paths::dataDirectory();
        state().fromFiles.clear();
        state().builtIn.clear();
        ReadFile(Paths::Asset(FILE_NAME), state().builtIn);
        state().fromFiles = state().builtIn;
        ReadFile(Paths::Join(Paths::dataDirectory(), FILE_NAME), state().fromFiles);
    }
    return state().fromFiles;
}

}  // namespace

std::string GetString(std::string_view key, std::string_view fallback) {
    for (const Values* values : {&std::as_const(state().overrides), &FileValues()}) {
        if (const auto found = values->find(key); found != values->end()) {
            return found->second;
        }
    }
    return std::string(fallback);
}

std::string GetBuiltIn(std::string_view key, std::string_view fallback) {
    FileValues();
    const auto found = state().builtIn.find(key);
    return found != state().builtIn.end() ? found->second : std::string(fallback);
}

namespace {

/// A value read by the range rule, told once a key until it is overridden.
template <class Reader>
auto ReadTold(std::string_view key, Reader read) {
    Ranges::RangeReport report("The settings");
    auto value = read(GetString(key));
    if (!state().told.emplace(key).second) {
        report.Discard();
    }
    return value;
}

}  // namespace

int GetInt(std::string_view key, int fallback, int lowest, int highest) {
    return ReadTold(
        key, [&](std::string_view text) { return Ranges::ReadTextInRange<int>(key, text, fallback, lowest, highest); });
}

bool GetBool(std::string_view key, bool fallback) {
    return ReadTold(key, [&](std::string_view text) { return Ranges::ReadTextAsFlag(key, text, fallback); });
}

void Override(std::string_view key, std::string_view value) {
    state().overrides[std::string(key)] = value;
    state().told.erase(std::string(key));
}

void Reload() {
    state() = {};
}

}  // namespace platform::Settings
