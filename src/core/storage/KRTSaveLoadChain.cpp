/*
 * Runs one attempt to save or load through a link and calls that link's failure hook when the
 * attempt returns false. The preference link keeps the save text under one key; to load, it
 * empties the given store and refills it from that text. The closing link returns true both ways,
 * so a true result means that the walk ended there, not that data was stored or read.
 */
#include "core/storage/KRTSaveLoadChain.h"

#include "core/logging/KRTLogger.h"
#include "core/storage/KRTPlayerPrefs.h"
#include "platform/base/Log.h"
#include "platform/device/Preferences.h"

bool KRTSaveLoadChain::Save(const std::string& argSaveData) {
    const bool saved = AttemptSave(argSaveData);
    if (!saved) {
        SaveFailed();
    }
    return saved;
}

bool KRTSaveLoadChain::Load(KRTPlayerPrefs& argPlayerPrefs) {
    const bool loaded = AttemptLoad(argPlayerPrefs);
    if (!loaded) {
        LoadFailed();
    }
    return loaded;
}

// A key that holds an empty string counts as no save, just as in AttemptLoad.
bool KRTPlayerPrefsSaveLoad::DoesPlayerPrefsSaveDataExist() {
    return !Preferences::Main().GetString(PLAYER_PREFS_SAVE_KEY).empty();
}

void KRTPlayerPrefsSaveLoad::DeleteKnownPlayerDataFromPlayerPrefs() {
    try {
        Preferences::Main().DeleteAll();
        Preferences::Main().Save();
    } catch (const std::exception& failure) {
        KRTLogger::LogException(failure);
    }
}

bool KRTPlayerPrefsSaveLoad::AttemptSave(const std::string& argSaveData) {
    try {
        Preferences& preferences = Preferences::Main();
        // Both values are set before the one Save() call, so the method on record goes out
        // together with the data it describes.
        preferences.SetString(PLAYER_PREFS_SAVE_KEY, argSaveData);
        preferences.SetString(KRTPlayerPrefs::LAST_SAVE_METHOD_KEY, PLAYER_PREFS_METHOD_VALUE);
        preferences.Save();
        return true;
    } catch (const std::exception& failure) {
        KRTPlayerPrefs::LogFailure("PlayerPrefsSaveException", "Failed to write the save to PlayerPrefs", &failure);
        return false;
    }
}

bool KRTPlayerPrefsSaveLoad::AttemptLoad(KRTPlayerPrefs& argPlayerPrefs) {
    constexpr std::string_view DESCRIPTION = "Unknown exception thrown when loading from PlayerPrefs";
    // Emptied before the lookup, so that entries from earlier do not linger when no save is kept
    // here.
    argPlayerPrefs.DeleteAll();
    const std::string saveData = Preferences::Main().GetString(PLAYER_PREFS_SAVE_KEY);
    if (saveData.empty()) {
        return false;
    }
    // Stays the reason given when DecryptAndDeserialize returns false without throwing; the damage
    // branch below replaces it.
    std::string problem = "it does not decipher with today's key";
    try {
        if (argPlayerPrefs.DecryptAndDeserialize(saveData)) {
            // Damage that did not stop the load is only warned of, and the walk still ends here.
            if (!argPlayerPrefs.damage().empty()) {
                Log::Warning("Loaded the save kept in preferences.json although " + argPlayerPrefs.damage());
            }
            return true;
        }
    } catch (const std::exception& failure) {
        KRTPlayerPrefs::LogFailure("PlayerPrefsLoadException", std::string(DESCRIPTION), &failure);
        // Only damage goes on to the shared warning below; another kind of exception ends the
        // attempt here.
        if (!KRTPlayerPrefs::IsDamage(failure)) {
            KRTPlayerPrefs::LogFailure("PlayerPrefsLoadException", std::string(DESCRIPTION));
            return false;
        }
        problem = Format("it does not load ({0})", failure.what());
    }
    // Damage, or a save under another key: one warning, as for a file.
    Log::Warning("Passed over the save kept in preferences.json: " + problem);
    KRTPlayerPrefs::ReportDamage("PlayerPrefsLoadException", std::string(DESCRIPTION));
    return false;
}

bool KRTSaveLoadFailed::AttemptSave(const std::string&) {
    // The save itself says, in one line, that it reached nothing.
    return true;
}

bool KRTSaveLoadFailed::AttemptLoad(KRTPlayerPrefs&) {
    // With no such key, as before a first save, nothing is reported and the load still ends as
    // true.
    if (Preferences::Main().HasKey(KRTPlayerPrefsSaveLoad::PLAYER_PREFS_SAVE_KEY)) {
        // Each source before this one has said why it failed.
        KRTPlayerPrefs::ReportDamage("FailedToLoadAll",
                                     "No file was loaded, and player prefs could not be loaded either.");
    }
    return true;
}
