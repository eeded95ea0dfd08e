#pragma once

#include "ads/KRTAdManager.h"

namespace Lumara {

/// The game's ad manager. It also counts the videos that paid out during the current level.
class LumAdManager : public KRTAdManager {
public:
    static Ref<LumAdManager> gameInstance() { return instance().As<LumAdManager>(); }

    void ResetVideosWatchedInGame() { videosWatchedInCurrentGame = 0; }

    void LoadMyData(KRTIStorageReader& argReader) override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;

    int videosWatchedInCurrentGame = 0;
};

/// Tells the ad manager about this game's screen and sound.
class LumAdManagerAppDelegate : public WBNStandardAdManagerAppDelegate {
public:
    bool IsRunningOnTablet() override;
    bool IsAudioEnabled() override;
};

}  // namespace Lumara
