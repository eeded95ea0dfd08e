#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "core/events/KRTEvent.h"
#include "core/storage/KRTDictionaryStorage.h"

class KRTFileSaveLoad;
class KRTSaveLoadChain;

/// Where the last save that wrote anything went. A save that reached no file and no fallback is lost at the next start,
/// which the player must be told.
struct KRTSaveOutcome {
    enum class Destination { File, Preferences, Nowhere };

    Destination destination = Destination::File;
    /// The system's answer to the first save file it could not write, such as a full disk; empty when none failed.
    std::error_code fileFailure;
};

/// The store that the game saves into. It turns its entries into one enciphered text and hands that down a chain: two
/// alternating files, then the preference store. Loading falls back the same way. See docs/saves.md.
class KRTPlayerPrefs : public KRTDictionaryStorage {
public:
    static constexpr std::string_view LAST_SAVE_METHOD_KEY = "KRT_LastSaveMethod";
    /// The last two entries of every save's text: its number, one more than the save before, and the digest of
    /// everything before the digest's own entry. Readers that know neither keep them as unused keys.
    static constexpr std::string_view SAVE_COUNT_KEY = "KRT_SaveCount";
    static constexpr std::string_view CHECKSUM_KEY = "KRT_SaveChecksum";

    explicit KRTPlayerPrefs(std::string argDefaultDirectory) : defaultDirectory(std::move(argDefaultDirectory)) {}

    /// Names a key whose text holds records that the game parses, such as the levels played: of two damaged saves, one
    /// whose records parse is kept over one whose records do not. At namespace scope, as in
    /// `const KRTPlayerPrefs::RecordCheck LEVELS{"LEVEL_SAGA_DATA", &LevelRecordsParse};`.
    struct RecordCheck {
        RecordCheck(std::string_view argKey, bool (*argParses)(std::string_view argText));
    };

    /// What a save's text shows wrong with it, as opposed to a fault of the game: one changed character, another
    /// key's cipher. The reader that found it says so in its own line.
    struct Damage : std::invalid_argument {
        using std::invalid_argument::invalid_argument;
    };
    /// Damage to what was read, as a text that does not decipher with today's key is, rather than a fault of the game.
    static bool IsDamage(const std::exception& argFailure);

    /// Raised with the type and the description of each failure.
    static KRTEvent<const std::string&, const std::string&>& onSaveLoadFailure();
    /// Logs the failure as an error and reports it as a crash, unless it is damage to what was read: that is only
    /// raised, as ReportDamage does.
    /// A file's failure that has been said already (as one that failed just as its last one did) says nothing, and
    /// one met while a save is under way is said once the save has gone as far as it can.
    static void LogFailure(const std::string& argFailType, const std::string& argFailDesc,
                           const std::exception* argFailure = nullptr);
    /// Damage that a file or the preferences hold is to be expected, as after a session under another key: it is
    /// raised, but it is no error and no crash. The reader that found it says it in one warning that names the file.
    static void ReportDamage(const std::string& argFailType, const std::string& argFailDesc);

    static bool DoesPlayerPrefsDataExist(const std::string& argDirectory);
    static void DeleteAllFilesOnDisk(const std::string& argDirectory);
    /// Also deletes the directory itself and every preference.
    static void ClearAllPlayerPrefsSaveData(const std::string& argDirectory);

    bool SetValue(std::string_view argKey, Value argValue) override;
    void DeleteKey(std::string_view argFullKey) override;
    void DeleteAll() override;

    /// Does nothing unless the store has changed since the last save.
    void SavePrefs();
    /// Leaves the store with what one source held, or empty.
    void LoadPrefs();

    std::string Serialize() const;
    /// Adds to the store. A malformed entry or an unknown type is reported, noted as damage and skipped; a number
    /// that its type cannot hold is kept as the nearest the type holds, and a value that is none of its type (a flag
    /// neither True nor False, "x" as a number) is left out, and its reader tells either under its key; a repeated key
    /// throws Damage.
    void Deserialize(std::string_view argClearText);
    /// The entries, then the save's number and its digest.
    std::string SerializeAndEncrypt() const;
    /// Every enciphered save that is read, from a file, a kept copy or the preferences, is deciphered here. None when
    /// it does not decipher with today's key, as a save under another key or a damaged one does, without a word: the
    /// reader says so. A key that cannot serve at all throws.
    static std::optional<std::string> Decipher(std::string_view argEncipheredText);
    /// False when the text deciphers to nothing. Otherwise the entries are in the store, and `damage` says what, if
    /// anything, shows that the text is not the one that was saved. A key stored twice or, in a text whose checksum
    /// does not show it whole, a value that is none of its type, throws Damage.
    bool DecryptAndDeserialize(std::string_view argEncipheredText);
    /// The same for a text deciphered already, as a kept copy is once to tell whether it is whole.
    bool DeserializeDeciphered(std::string_view argClearText);

    /// The key and initialisation vector of the saves' cipher: the setting `storage.key`, or the built-in key where
    /// that is not the 8 bytes the cipher takes, which is said once as an error naming the setting.
    static std::string CipherKey();
    /// Whether a clear text is the whole of a save as the game wrote it: its checksum, the last entry, matches.
    static bool IsWholeSave(std::string_view argClearText);
    /// Empty when the last text read passed every check.
    const std::string& damage() const { return foundDamage; }
    /// The number of the last save read or written; 0 before any, and for a text saved before saves were numbered.
    uint64_t saveCount() const { return saveCounter; }
    /// Before the first save, a save that went to a file.
    const KRTSaveOutcome& lastSaveOutcome() const { return lastOutcome; }
    /// Takes over the entries, the number and the file of a store that was read.
    void TakeLoadedFrom(KRTPlayerPrefs&& argLoaded, const std::string& argPath);
    /// Whether the text of every key named by a RecordCheck is there and parses.
    bool RecordsParse() const;
    /// Files that failed their checks when they were read: a save keeps each beside itself before it goes over it.
    void NoteDamagedFiles(const std::set<std::string>& argPaths);
    /// After a load that kept no file, the highest number that the files hold, which the next save goes past.
    void NoteSaveCountOnDisk(uint64_t argHighest);

protected:
    /// A value of another kind in a loaded save is damage, not a mistake of the reader: it is reported once and reads
    /// as the default, so that one changed character cannot stop the game from starting.
    bool TakesDefaultForOtherKind(const std::string& argFullKey) const override;
    const PastItsType* FindPastItsType(std::string_view argKey) const override;

private:
    /// The file link comes first, and the rest of the chain follows it.
    std::unique_ptr<KRTFileSaveLoad> GetSaveChain() const;
    std::unique_ptr<KRTSaveLoadChain> GetLoadChain() const;
    /// Checks the number and the digest at the end of the text, and takes them out of the store; true when the digest
    /// matches.
    bool CheckSeal(std::string_view argClearText);
    /// Before the first save of a store that was not loaded, the saves on the disk tell which number comes next.
    void LearnSaveCountFromDisk();
    void NoteDamage(std::string_view argWhat);

    bool dictionaryChanged = false;
    std::string defaultDirectory;
    std::string foundDamage;
    uint64_t saveCounter = 0;
    bool saveCountKnown = false;
    /// The file that holds the newest good save, once known: the next save goes to the other one.
    std::optional<std::string> newestFile;
    std::set<std::string> damagedFilesRead;
    /// The entries came from a save that was read, not from the game.
    bool holdsLoadedSave = false;
    mutable std::set<std::string> reportedOtherKinds;
    /// The loaded entries, by their full keys, whose values their types could not hold, until the game sets them.
    std::map<std::string, PastItsType, std::less<>> pastItsType;
    /// What the first of them that is no number of its type at all was, for a text without a matching checksum.
    std::optional<std::string> firstUnreadable;
    KRTSaveOutcome lastOutcome;
};
