#include "platform/device/Preferences.h"

#include <map>
#include <optional>
#include <ranges>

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

namespace {

/// The spare copy of the store that every save writes after the file itself, so that a file damaged, replaced or made
/// too large from outside can be found again.
std::string SpareOf(const std::string& path) {
    return path + ".spare";
}

/// The values of a file that passes every check: a file within the size limit that holds an object. Anything else is
/// never opened, so a FIFO cannot keep the read waiting, a link lead out of the data directory, or a file past the
/// limit take all the memory.
std::optional<JsonObject> ReadGood(const std::string& path, std::string* bytes = nullptr) {
    if (Files::KindOf(path) != Files::Kind::File) {
        return std::nullopt;
    }
    const std::string text = Files::TryRead(path).value_or("");
    if (bytes) {
        *bytes = text;
    }
    auto stored = Json::TryParse(text);
    if (!stored || !stored->isObject()) {
        return std::nullopt;
    }
    return std::move(stored->AsObject());
}

}  // namespace

Preferences::Preferences(std::string filePath) : path(std::move(filePath)) {
    if (Files::DirectoryExists(Paths::DirectoryName(path))) {
        Log::Guarded([&] {
            for (const std::string& stale : {path, SpareOf(path)}) {
                for (const std::string& draft : Files::DeleteStaleDrafts(stale)) {
                    Log::Info("Removed the draft of preferences that were cut short: " + draft);
                }
            }
        });
    }
    const Files::Kind kind = Files::KindOf(path);
    std::string bytes;
    if (auto good = ReadGood(path, &bytes)) {
        values = std::move(*good);
        // A spare that is missing (as after an older build) or differs is brought up to date at the end of the frame.
        if (Files::KindOf(SpareOf(path)) != Files::Kind::File || Files::TryRead(SpareOf(path)) != bytes) {
            ++revision;
        }
        return;
    }
    std::string what;
    if (kind != Files::Kind::Missing) {
        // The save files do not depend on them: they are told apart by the numbers inside them.
        what = kind == Files::Kind::File       ? (Files::TryRead(path) ? "are damaged," : "cannot be read,")
               : kind == Files::Kind::TooLarge ? "are past the size limit,"
                                               : "are " + std::string(Files::Describe(kind)) + ", not a file,";
        // Kept apart as the saves' copies are, so that damage found later never goes over damage found before.
        try {
            const auto copy = DamagedCopies::Keep(path, DamagedCopies::Original::Goes);
            what +=
                copy ? " set aside as " + Paths::FileName(*copy) : " removed, as a copy set aside before holds them";
        } catch (const FileError&) {
            // Then they are passed over at each start, as now.
            what += " left in place";
        }
    }
    // The newest good copy: the spare, written after every save of the file, else what was set aside last that reads
    // as a whole today (as a file that could not be read for a while).
    const std::string spare = SpareOf(path);
    std::string from = spare;
    std::optional<JsonObject> found = ReadGood(spare);
    if (!found && Files::KindOf(spare) != Files::Kind::Missing) {
        // Kept too, as the next save would go over it.
        try {
            if (const auto copy = DamagedCopies::Keep(spare, DamagedCopies::Original::Goes)) {
                what += (what.empty() ? "are missing, " : "; ") + Paths::FileName(spare) +
                        " is damaged too, set aside as " + Paths::FileName(*copy);
            }
        } catch (const FileError&) {
            // Left in place, as the file itself would be: the next save goes over it.
        }
    }
    for (const DamagedCopies::Copy& copy : DamagedCopies::Newest(path) | std::views::reverse) {
        if (found) {
            break;
        }
        from = copy.path;
        found = ReadGood(copy.path);
    }
    if (found) {
        values = std::move(*found);
        // Written back in the file's place at the end of the frame.
        ++revision;
        Log::Warning("The preferences " + (what.empty() ? std::string("are missing") : what) +
                     ", and are read back from " + Paths::FileName(from) + ": " + path);
    } else if (!what.empty()) {
        Log::Warning(
            "The preferences " + what +
            ", and start afresh, as no good copy of them is kept; the save is read from its own files: " + path);
    }
}

template <class Number>
Number Preferences::GetNumber(std::string_view key, Number fallback, Number lowest, Number highest,
                              Ranges::Outside outside) const {
    const Json* value = values.Find(key);
    if (!value) {
        return Ranges::Clamped(fallback, lowest, highest);
    }
    Ranges::RangeReport report("The preferences");
    const Number read = Ranges::ReadInRange<Number>(key, *value, fallback, lowest, highest, outside);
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

bool Preferences::GetFlag(std::string_view key, bool fallback) const {
    return GetNumber(key, fallback ? 1 : 0, 0, 1, Ranges::Outside::ReadsAsFallback) == 1;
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
    // The spare and what was set aside as damaged held these values too.
    Log::Guarded([&] {
        Files::Delete(SpareOf(path));
        DamagedCopies::DeleteAll(SpareOf(path));
        DamagedCopies::DeleteAll(path);
    });
}

void Preferences::Save() {
    attemptedRevision = revision;
    if (savedRevision != revision) {
        const std::string text = Json(values).ToPrettyString() + "\n";
        Files::WriteAtomically(path, text);
        // Only after the file, so that the spare never holds what the file does not.
        Files::WriteAtomically(SpareOf(path), text);
        savedRevision = revision;
    }
}

}  // namespace platform
