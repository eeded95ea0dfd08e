#pragma once

#include "core/random/KRTWeightedList.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "ui/media/KRTMusicProviders.h"

/// A track, and its chance of being picked.
class WBNWeightedAudioHook {
public:
    void Fields(FieldVisitor& argField);
    int weight() const { return _weight; }

    WBNAudioHook audioHook;

private:
    int _weight = 1;
};

using WBNWeightedAudioHookList = KRTWeightedList<WBNWeightedAudioHook>;

/// Endless music in which phrases and bridges alternate, each picked by weight and never the same twice running.
class WBNMusicProvider : public KRTMusicProviderBaseSO {
public:
    void Fields(FieldVisitor& argField) override;
    std::shared_ptr<AudioClip> GetNextSong() override;
    float GetNextVolume() override { return lastTrack ? lastTrack->audioHook.volume() : 1; }
    bool NoSongsLeftBeforeLooping() override { return false; }
    void UnloadAllMusicClips() override;

private:
    WBNWeightedAudioHookList bridgeList;
    WBNWeightedAudioHookList phraseList;
    /// Starts true, so that a phrase comes first.
    bool isCurrentTrackBridge = true;
    const WBNWeightedAudioHook* lastBridge = nullptr;
    const WBNWeightedAudioHook* lastPhrase = nullptr;
    const WBNWeightedAudioHook* lastTrack = nullptr;
};
