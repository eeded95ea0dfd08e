#include "platform/device/Preferences.h"

#include <map>

#include "platform/base/DamagedCopies.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Range.h"
#include "platform/base/Statics.h"
#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"

namespace platform {

/// The stores that have been read so far, by their path.
class OpenPreferences {
public:
    static OpenPreferences& instance() {
        static Static<OpenPreferences> open;
        return *open;
    }

    ~OpenPreferences() { SaveChanged(); }

    Preferences& Get(std::string_view relativePath) {
        const std::string path = Paths::Join(Paths::dataDirectory(), relativePath);
        return stores.try_emplace(path, path).first->second;
    }

    /// A save that fails is not tried again until the next change.
    void SaveChanged() {
        for (auto& entry : stores) {
            if (Preferences& store = entry.second; store.attemptedRevision != store.revision) {
                Log::Guarded([&] { store.Save(); });
            }
        }
    }

    std::map<std::string, Preferences> stores;
};

namespace {

const FrameHook SAVE_CHANGED{FramePhase::EndOfFrame, [] { OpenPreferences::instance().SaveChanged(); }};

}  // namespace

Preferences& Preferences::Main() {
    return OpenPreferences::instance().Get("preferences.json");
}

Preferences& Preferences::Shared(std::string_view name) {
    return OpenPreferences::instance().Get("shared-preferences/" + Strings::UrlEscape(name) + ".json");
}

void Preferences::CloseAll() {
    OpenPreferences::instance().SaveChanged();
    OpenPreferences::instance().stores.clear();
}

Preferences::Preferences(std::string filePath) : path(std::move(filePath)) {
    if (Files::DirectoryExists(Paths::DirectoryName(path))) {
        Log::Guarded([&] {
            for (const std::string& draft : Files::DeleteStaleDrafts(path)) {
                Log::Info("Removed the draft of preferences that were cut short: " + draft);
            }
        });
    }
    const Files::Kind kind = Files::KindOf(path);
    if (kind == Files::Kind::Missing) {
        return;
    }
    // Anything but a file, such as a FIFO, could keep the read waiting for ever; a link could lead out of the data
    // directory, and a file past the limit take all the memory.
    if (kind == Files::Kind::File) {
        if (auto stored = Json::TryParse(Files::TryRead(path).value_or("")); stored && stored->isObject()) {
            values = std::move(stored->AsObject());
            return;
        }
    }
    // The save files do not depend on them: they are told apart by the numbers inside them.
    const std::string what = kind == Files::Kind::File       ? "damaged,"
                             : kind == Files::Kind::TooLarge ? "past the size limit,"
                                                             : std::string(Files::Describe(kind)) + ", not a file,";
    // Kept apart as the saves' copies are, so that damage found later never goes over damage found before.
    std::string kept;
    try {
        const auto copy = DamagedCopies::Keep(path, DamagedCopies::Original::Goes);
        kept = copy ? "set aside as " + Paths::FileName(*copy) : "removed, as a copy set aside before holds them";
    } catch (const FileError&) {
        // Then they are passed over at each start, as now.
        kept = "left in place";
    }
    Log::Warning("The preferences are " + what + " " + kept +
                 ", and start afresh; the save is read from its own files: " + path);
}

template <class Number>
Number Preferences::GetNumber(std::string_view key, Number fallback, Number lowest, Number highest) const {
    const Json* value = values.Find(key);
    if (!value) {
        return Ranges::Clamped(fallback, lowest, highest);
    }
    Ranges::RangeReport report("The preferences");
    const Number read = Ranges::ReadInRange<Number>(key, *value, fallback, lowest, highest);
    if (!toldKeys.emplace(key).second) {
        report.Discard();
    }
    return read;
}

int Preferences::GetInt(std::string_view key, int fallback, int lowest, int highest) const {
    return GetNumber(key, fallback, lowest, highest);
}

float Preferences::GetFloat(std::string_view key, float fallback, float lowest, float highest) const {
    return GetNumber(key, fallback, lowest, highest);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Json* value = values.Find(key);
    return value ? value->StringOr(fallback) : std::string(fallback);
}

std::string Preferences::GetText(std::string_view key, size_t mostBytes, std::string_view fallback) const {
    Ranges::RangeReport report("The preferences");
    std::string text = Ranges::TextWithin(key, GetString(key, fallback), mostBytes, fallback);
    if (!toldKeys.emplace(key).second) {
        report.Discard();
    }
    return text;
}

void Preferences::Set(std::string_view key, Json value) {
    if (Json& stored = values[key]; stored != value) {
        stored = std::move(value);
        ++revision;
        toldKeys.erase(std::string(key));
    }
}

void Preferences::DeleteKey(std::string_view key) {
    revision += values.erase(key);
}

void Preferences::DeleteAll() {
    revision += !values.empty();
    values = {};
    // What was set aside as damaged held these values too.
    Log::Guarded([&] { DamagedCopies::DeleteAll(path); });
}

void Preferences::Save() {
    attemptedRevision = revision;
    if (savedRevision != revision) {
        Files::WriteAtomically(path, Json(values).ToPrettyString() + "\n");
        savedRevision = revision;
    }
}

}  // namespace platform
