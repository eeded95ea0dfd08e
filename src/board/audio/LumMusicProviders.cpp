/*
 * Supplies tracks, either by forwarding to the playlist of the current mode or by drawing a
 * weighted random track with a random start. GetNextSong remembers its pick, on which volume,
 * start time and unloading then depend.
 */
#include "board/audio/LumMusicProviders.h"

namespace Lumara {

REGISTER_ASSET(LumMusicProvider);
REGISTER_ASSET(LumMusicProviderRandomStart);

void LumMusicProvider::Fields(FieldVisitor& argField) {
    argField("gameplayMusicProvider", gameplayMusicProvider);
    argField("challengeLevelMusicProvider", challengeLevelMusicProvider);
    argField("sagaMapMusicProvider", sagaMapMusicProvider);
}

KRTMusicProviderBaseSO& LumMusicProvider::currentMusicProvider() const {
    if (currentMusicMode_ == LumMusicMode::SagaMap) {
        return *sagaMapMusicProvider;
    }
    return currentMusicMode_ == LumMusicMode::GameplayChallenge ? *challengeLevelMusicProvider : *gameplayMusicProvider;
}

void LumRandomStartAudioHook::Fields(FieldVisitor& argField) {
    WBNWeightedAudioHook::Fields(argField);
    argField("startTimes", startTimes);
}

float LumRandomStartAudioHook::GetNextStartTime() const {
    const auto& clip = audioHook.clip();
    // A start time beyond the end is cut to the clip's length: 95 in a clip of 80 seconds gives
    // 80. Without a clip the result is 0 and no place is drawn from the bag.
    return clip ? Clamp(ArrayExtensions::GetNextRandomElement(startTimes, startTimesBag, true), 0, clip->length()) : 0;
}

void LumMusicProviderRandomStart::Fields(FieldVisitor& argField) {
    argField("musicHooks", musicHooks);
}

std::shared_ptr<AudioClip> LumMusicProviderRandomStart::GetNextSong() {
    currentMusicHook = musicHooks.GetRandomItem();
    return currentMusicHook ? currentMusicHook->audioHook.clip() : nullptr;
}

void LumMusicProviderRandomStart::UnloadAllMusicClips() {
    if (currentMusicHook) {
        currentMusicHook->audioHook.UnloadClip();
    }
}

}  // namespace Lumara
