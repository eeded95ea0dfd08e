#pragma once

#include <memory>

#include "core/events/KRTEvent.h"
#include "core/storage/KRTDictionaryStorage.h"

class KRTSaveLoadChain;

/// The store that the game saves into. It turns its entries into one enciphered text and hands that down a chain: two
/// alternating files, then the preference store. Loading falls back the same way. See docs/saves.md.
class KRTPlayerPrefs : public KRTDictionaryStorage {
public:
    static constexpr std::string_view LAST_SAVE_METHOD_KEY = "KRT_LastSaveMethod";

    explicit KRTPlayerPrefs(std::string argDefaultDirectory) : defaultDirectory(std::move(argDefaultDirectory)) {}

    /// Raised with the type and the description of each failure.
    static KRTEvent<const std::string&, const std::string&>& onSaveLoadFailure();
    static void LogFailure(const std::string& argFailType, const std::string& argFailDesc,
                           const std::exception* argFailure = nullptr);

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
    /// Adds to the store. A malformed entry is reported and skipped; a bad value or a repeated key throws.
    void Deserialize(std::string_view argClearText);
    std::string SerializeAndEncrypt() const;
    /// False when the text deciphers to nothing.
    bool DecryptAndDeserialize(std::string_view argEncipheredText);

private:
    std::unique_ptr<KRTSaveLoadChain> GetSaveChain() const;
    std::unique_ptr<KRTSaveLoadChain> GetLoadChain() const;

    bool dictionaryChanged = false;
    std::string defaultDirectory;
};
