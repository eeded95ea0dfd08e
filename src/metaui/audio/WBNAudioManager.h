#pragma once

#include "metaui/audio/WBNAudioHooks.h"
#include "ui/media/KRTAudioManager.h"

/// The audio manager of a game that has the framework's sounds.
class WBNAudioManager : public KRTAudioManager {
public:
    /// Empty if the audio manager is of another class.
    static Ref<WBNAudioManager> wbnInstance() { return instance().As<WBNAudioManager>(); }

    virtual const WBNAudioHooks& wbnAudioHooks() const = 0;
};
