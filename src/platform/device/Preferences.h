#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/base/Json.h"
#include "platform/base/Range.h"

namespace platform {

/// A small key/value store in a file of the data directory. A key that is missing reads as the fallback. A number is
/// read in the range that its reader gives: one past it reads as the nearer end, and another kind where a number
/// belongs (a text, or a fraction where a whole number does) as the fallback, each told once a key in a warning.
/// Changes reach the disk with Save, or else at the end of the frame. The file is replaced atomically, and then a spare
/// copy beside it (NAME.spare). Should the file be damaged all the same, too large, replaced by something else or
/// missing, it is set aside as the saves' damaged copies are, and the store reads back the newest good copy: the spare,
/// else the last damaged copy that passes every check today; only without one does it start empty.
class Preferences {
public:
    /// The game's own store. Do not keep the reference beyond the current call.
    static Preferences& Main();
    /// A store shared with the outside SDKs; without a name, the default one.
    static Preferences& Shared(std::string_view name = "default");
    /// Saves what has changed, logging failures, and forgets every store, as the end of the process does.
    static void CloseAll();

    explicit Preferences(std::string path);

    bool HasKey(std::string_view key) const { return values.contains(key); }
    int GetInt(std::string_view key, int fallback, int lowest, int highest) const;
    float GetFloat(std::string_view key, float fallback, float lowest, float highest) const;
    /// A flag, stored as 1 or 0 (SetInt): any other value reads as the fallback, told once under its key.
    bool GetFlag(std::string_view key, bool fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// A text kept, sent or shown: one past `mostBytes` reads as the fallback, told once under its key
    /// (Ranges::TextWithin).
    std::string GetText(std::string_view key, size_t mostBytes, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, value); }
    void DeleteKey(std::string_view key);
    /// Also removes the spare and the copies of the file that were set aside as damaged.
    void DeleteAll();

    /// Throws FileError.
    void Save();

private:
    friend class OpenPreferences;

    void Set(std::string_view key, Json value);
    template <class Number>
    Number GetNumber(std::string_view key, Number fallback, Number lowest, Number highest,
                     Ranges::Outside outside = Ranges::Outside::ReadsAsNearerEnd) const;

    std::string path;
    JsonObject values;
    /// The keys whose value has been told as out of range or unreadable, until it is set again.
    mutable std::set<std::string, std::less<>> toldKeys;
    /// Tells the revision in memory from the one last saved, and from the one a save was last tried for.
    unsigned revision = 0;
    unsigned savedRevision = 0;
    unsigned attemptedRevision = 0;
};

}  // namespace platform
