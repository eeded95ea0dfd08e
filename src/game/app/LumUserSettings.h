#pragma once

#include "core/storage/KRTISaveable.h"

namespace Lumara {

/// The player's three switches. They are off until the first load, and on after a fresh install.
class LumUserSettings : public KRTISaveable {
public:
    static LumUserSettings& instance();

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    bool areSoundsEnabled() const { return _areSoundsEnabled; }
    /// Passes the switch on to the ads, whose sound follows the game's.
    void SetAreSoundsEnabled(bool argEnabled);
    bool isMusicEnabled() const { return _isMusicEnabled; }
    void SetIsMusicEnabled(bool argEnabled) { _isMusicEnabled = argEnabled; }

    bool isVibrationEnabled = false;

private:
    bool _areSoundsEnabled = false;
    bool _isMusicEnabled = false;
};

}  // namespace Lumara
