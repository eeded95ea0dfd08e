#include "core/storage/KRTSaveLoadChain.h"

#include "core/logging/KRTLogger.h"
#include "core/storage/KRTPlayerPrefs.h"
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
    const auto report = [](const std::exception* argFailure) {
        KRTPlayerPrefs::LogFailure("PlayerPrefsLoadException", "Unknown exception thrown when loading from PlayerPrefs",
                                   argFailure);
    };
    argPlayerPrefs.DeleteAll();
    const std::string saveData = Preferences::Main().GetString(PLAYER_PREFS_SAVE_KEY);
    if (saveData.empty()) {
        return false;
    }
    try {
        if (argPlayerPrefs.DecryptAndDeserialize(saveData)) {
            return true;
        }
    } catch (const std::exception& failure) {
        report(&failure);
    }
    report(nullptr);
    return false;
}

bool KRTSaveLoadFailed::AttemptSave(const std::string&) {
    KRTLogger::LogError("All attempts to save have failed!");
    return true;
}

bool KRTSaveLoadFailed::AttemptLoad(KRTPlayerPrefs&) {
    if (Preferences::Main().HasKey(KRTPlayerPrefsSaveLoad::PLAYER_PREFS_SAVE_KEY)) {
        KRTPlayerPrefs::LogFailure("FailedToLoadAll",
                                   "No file was loaded, and player prefs could not be loaded either.");
    }
    return true;
}
