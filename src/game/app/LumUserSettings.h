#pragma once

#include "core/storage/KRTISaveable.h"

namespace Lumara {

/// The player's three switches. They are off until the first load, and on after a fresh install.
class LumUserSettings : public KRTISaveable {
public:
    static LumUserSettings& instance();

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    bool areSoundsEnabled = false;
    bool isMusicEnabled = false;
    bool isVibrationEnabled = false;
};

}  // namespace Lumara
