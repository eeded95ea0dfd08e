/*
 * Picks the playlist that suits the game state and restarts music when that choice changes.
 */
#include "board/audio/LumMusicManager.h"

#include "game/app/LumUserSettings.h"
#include "game/logic/LumGameLogic.h"

namespace Lumara {
namespace {

LumMusicMode GetGameplayMode() {
    // Without game logic the normal mode is used.
    const auto gameLogic = LumGameLogic::instance();
    return gameLogic && gameLogic->IsCurrentLevelChallengeLevel() ? LumMusicMode::GameplayChallenge
                                                                  : LumMusicMode::GameplayNormal;
}

}  // namespace

REGISTER_COMPONENT(LumMusicManager);

LumMusicMode LumMusicManager::GetMusicModeFromGameState() {
    const auto gameLogic = LumGameLogic::instance();
    return gameLogic && gameLogic->isGameInProgress() ? GetGameplayMode() : LumMusicMode::SagaMap;
}

void LumMusicManager::DoFirstUpdate() {
    setMusicVolume(1);
    playlists()->Init();
    // Init resets the mode to GameplayNormal, so the real one is set after it and before the base
    // class starts.
    playlists()->SetMusicProvider(GetMusicModeFromGameState());
    KRTMusicManager::DoFirstUpdate();
}

void LumMusicManager::PlayBackgroundMusic(LumMusicMode argMode) {
    // Returning before the mode is stored lets a later call still see the change.
    if (!LumUserSettings::instance().isMusicEnabled()) {
        return;
    }
    if (playlists()->SetMusicProvider(argMode)) {
        StopMusic(false);
        CueNextSong();
        // The start time belongs to the track picked last, so the new one must be cued first.
        if (const auto* provider = dynamic_cast<LumMusicProviderRandomStart*>(&playlists()->currentMusicProvider())) {
            activeMusicSource()->setTime(provider->GetNextStartTime());
        }
    }
    PlayMusic(true, false);
}

void LumMusicManager::PlayGameplayBackgroundMusic() {
    PlayBackgroundMusic(GetGameplayMode());
}

}  // namespace Lumara
