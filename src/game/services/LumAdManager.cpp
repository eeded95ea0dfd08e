/*
 * Stores the count of watched videos next to the data of the base ad manager, and answers the ad
 * code's questions on device and sound from the screen manager and the user settings.
 */
#include "game/services/LumAdManager.h"

#include "core/screen/KRTAppScreenManager.h"
#include "game/app/LumUserSettings.h"

namespace Lumara {

REGISTER_COMPONENT(LumAdManager);

namespace {

// Existing saves hold this key, so under another name their count would not be found.
constexpr const char* VIDEOS_WATCHED_KEY = "RVWatchedInGame";

}  // namespace

void LumAdManager::LoadMyData(KRTIStorageReader& argReader) {
    KRTAdManager::LoadMyData(argReader);
    videosWatchedInCurrentGame = argReader.GetInt(VIDEOS_WATCHED_KEY, 0, 0, Ranges::MOST_COUNT);
}

void LumAdManager::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetInt(VIDEOS_WATCHED_KEY, videosWatchedInCurrentGame);
    KRTAdManager::SaveMyData(argWriter);
}

bool LumAdManagerAppDelegate::IsRunningOnTablet() {
    return KRTAppScreenManager::instance()->isTablet();
}

bool LumAdManagerAppDelegate::IsAudioEnabled() {
    return LumUserSettings::instance().areSoundsEnabled();
}

}  // namespace Lumara
