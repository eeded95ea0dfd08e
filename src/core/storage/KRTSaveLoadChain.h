#pragma once

#include <memory>
#include <string>
#include <string_view>

class KRTPlayerPrefs;

/// One place that a save can go to and come from, linked to the place to try when it fails.
class KRTSaveLoadChain {
public:
    explicit KRTSaveLoadChain(std::unique_ptr<KRTSaveLoadChain> argNextChain = nullptr)
        : nextChain(std::move(argNextChain)) {}
    virtual ~KRTSaveLoadChain() = default;

    /// Whether this link ends the walk. A link that did not runs its failure hook.
    bool Save(const std::string& argSaveData);
    bool Load(KRTPlayerPrefs& argPlayerPrefs);

    /// Called after an attempt that did not end the walk.
    virtual void LoadFailed() {}
    virtual bool AttemptLoad(KRTPlayerPrefs& argPlayerPrefs) = 0;
    virtual bool AttemptSave(const std::string& argSaveData) = 0;
    virtual void SaveFailed() {}

    std::unique_ptr<KRTSaveLoadChain> nextChain;
};

/// Keeps the save in the preference store, for when no file can be written.
class KRTPlayerPrefsSaveLoad : public KRTSaveLoadChain {
public:
    static constexpr std::string_view PLAYER_PREFS_SAVE_KEY = "PlayerPrefsStorage";
    static constexpr std::string_view PLAYER_PREFS_METHOD_VALUE = "EnginePlayerPrefsSave";

    using KRTSaveLoadChain::KRTSaveLoadChain;

    static bool DoesPlayerPrefsSaveDataExist();
    /// Deletes every preference, and logs a failure.
    static void DeleteKnownPlayerDataFromPlayerPrefs();

    bool AttemptSave(const std::string& argSaveData) override;
    bool AttemptLoad(KRTPlayerPrefs& argPlayerPrefs) override;
};

/// The end of every chain. It reports that nothing worked.
class KRTSaveLoadFailed : public KRTSaveLoadChain {
public:
    bool AttemptSave(const std::string& argSaveData) override;
    bool AttemptLoad(KRTPlayerPrefs& argPlayerPrefs) override;
};
