#pragma once

#include <optional>

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "core/storage/KRTPlayerPrefs.h"

/// Owns the one store. A save is GetAndResetStorageWriter, then everybody's writes, then WriteStorageValues. The
/// directory of the first call is the one that counts.
class KRTStorageManager : public KRTSingletonManagerBehaviour<KRTStorageManager> {
public:
    KRTPlayerPrefs& Initialize(const std::string& argDirectory);

    KRTIStorageWriter& GetAndResetStorageWriter(const std::string& argDirectory);
    KRTIStorageWriter& GetStorageWriter(const std::string& argDirectory) { return Initialize(argDirectory); }
    void WriteStorageValues(const std::string& argDirectory) { Initialize(argDirectory).SavePrefs(); }

    KRTIStorageReader& GetAndReloadStorageReader(const std::string& argDirectory);
    KRTIStorageReader& GetStorageReader(const std::string& argDirectory) { return Initialize(argDirectory); }

    /// Where the last save that wrote anything went, so that the game can tell the player when saves are lost.
    KRTSaveOutcome lastSaveOutcome() const {
        return thePlayerPrefs ? thePlayerPrefs->lastSaveOutcome() : KRTSaveOutcome{};
    }

private:
    std::optional<KRTPlayerPrefs> thePlayerPrefs;
};
