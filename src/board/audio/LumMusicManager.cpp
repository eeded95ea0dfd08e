#include "board/audio/LumMusicManager.h"

#include "board/audio/LumIAudioContext.h"
#include "core/app/KRTShellServices.h"

namespace Lumara {
namespace {

LumMusicMode GetGameplayMode() {
    const auto context = KRTFindService<LumIAudioContext>();
    return context && context->IsCurrentLevelChallengeLevel() ? LumMusicMode::GameplayChallenge
                                                              : LumMusicMode::GameplayNormal;
}

}  // namespace

REGISTER_COMPONENT(LumMusicManager);

LumMusicMode LumMusicManager::GetMusicModeFromGameState() {
    const auto context = KRTFindService<LumIAudioContext>();
    return context && context->isGameInProgress() ? GetGameplayMode() : LumMusicMode::SagaMap;
}

void LumMusicManager::DoFirstUpdate() {
    setMusicVolume(1);
    playlists()->Init();
    playlists()->SetMusicProvider(GetMusicModeFromGameState());
    KRTMusicManager::DoFirstUpdate();
}

void LumMusicManager::PlayBackgroundMusic(LumMusicMode argMode) {
    if (const auto context = KRTFindService<LumIAudioContext>(); context && !context->isMusicEnabled()) {
        return;
    }
    if (playlists()->SetMusicProvider(argMode)) {
        StopMusic(false);
        CueNextSong();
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
