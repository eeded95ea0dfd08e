#include "platform/sdk/SdkStore.h"

#include <map>
#include <set>

#include "platform/base/DamagedCopies.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Random.h"
#include "platform/base/Statics.h"

namespace platform::SdkStore {
namespace {

constexpr std::string_view IDENTIFIERS_FILE = "sdk/identifiers.json";

/// The identifiers that could not be stored, as on a full disk or behind a folder that the door refuses: each lasts
/// while the game runs, so the SDKs work on, and why it could not be stored is the door's to say.
Static<std::map<std::string, std::string, std::less<>>> unstored;

/// The paths whose trouble has been said: each is said once while the game runs.
Static<std::set<std::string>> told;

/// The file's text; none for any failure. A file there that its player may not read is said once, and kept as it is by
/// whoever would write over it, so that what it holds is there again once it may be read.
std::optional<std::string> ReadText(const std::string& path, bool* unreadable = nullptr) {
    try {
        return Files::Read(path);
    } catch (const FileError& failure) {
        if (failure.IsDenied()) {
            if (unreadable) {
                *unreadable = true;
            }
            if (told->insert(path).second) {
                Log::Warning(path + " cannot be read (" + failure.code().message() + "): passed over and kept");
            }
        }
        return std::nullopt;
    }
}

void ForgetUnstored(std::string_view name) {
    if (const auto kept = unstored->find(name); kept != unstored->end()) {
        unstored->erase(kept);
    }
}

}  // namespace

std::optional<JsonObject> Read(std::string_view relativePath) {
    const std::string path = Paths::Join(Paths::dataDirectory(), relativePath);
    // Anything but a file is passed over, and said once: the next write takes its place. Only a folder would refuse
    // every write, so it is moved aside and the store starts afresh.
    if (const Files::Kind kind = Files::KindOf(path); kind != Files::Kind::Missing && kind != Files::Kind::File) {
        const std::string what = path + " is " + std::string(Files::Describe(kind));
        if (kind == Files::Kind::Directory) {
            try {
                // Kept apart as the saves' copies are, so that one set aside before is never gone over.
                if (const auto copy = DamagedCopies::Keep(path, DamagedCopies::Original::Goes)) {
                    Log::Warning(what + ", set aside as " + Paths::FileName(*copy));
                    return std::nullopt;
                }
            } catch (const FileError&) {
                // Such as one in a folder that leads out of the data directory.
            }
        }
        if (told->insert(path).second) {
            Log::Warning(what + ", and passed over");
        }
        return std::nullopt;
    }
    const auto text = ReadText(path);
    auto json = text ? Json::TryParse(*text) : std::nullopt;
    if (!json || !json->isObject()) {
        return std::nullopt;
    }
    return std::move(json->AsObject());
}

bool Write(std::string_view relativePath, const JsonObject& content) {
    const std::string path = Paths::Join(Paths::dataDirectory(), relativePath);
    bool unreadable = false;
    ReadText(path, &unreadable);
    if (unreadable) {
        return false;
    }
    try {
        Files::WriteAtomically(path, Json(content).ToPrettyString());
        return true;
    } catch (const FileError&) {
        return false;
    }
}

std::string Identifier(std::string_view name) {
    JsonObject identifiers = Read(IDENTIFIERS_FILE).value_or(JsonObject());
    if (identifiers[name].StringOr().empty()) {
        if (const auto kept = unstored->find(name); kept != unstored->end()) {
            return kept->second;
        }
        identifiers[name] = NewGuid();
        if (!Write(IDENTIFIERS_FILE, identifiers)) {
            return unstored->insert_or_assign(std::string(name), identifiers[name].AsString()).first->second;
        }
    }
    ForgetUnstored(name);
    return identifiers[name].AsString();
}

void ForgetIdentifier(std::string_view name) {
    ForgetUnstored(name);
    if (auto identifiers = Read(IDENTIFIERS_FILE); identifiers && identifiers->erase(name)) {
        Write(IDENTIFIERS_FILE, *identifiers);
    }
}

}  // namespace platform::SdkStore
