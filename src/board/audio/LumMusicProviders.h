#pragma once

#include "metaui/audio/WBNMusicProvider.h"

namespace Lumara {

enum class LumMusicMode { GameplayNormal, GameplayChallenge, SagaMap };

/// Three playlists, of which the mode picks one.
class LumMusicProvider : public KRTMusicProviderBaseSO {
public:
    void Fields(FieldVisitor& argField) override;

    void Init() { currentMusicMode_ = LumMusicMode::GameplayNormal; }
    /// Whether the mode changed.
    bool SetMusicProvider(LumMusicMode argMode) { return std::exchange(currentMusicMode_, argMode) != argMode; }
    LumMusicMode currentMusicMode() const { return currentMusicMode_; }
    KRTMusicProviderBaseSO& currentMusicProvider() const;

    std::shared_ptr<AudioClip> GetNextSong() override { return currentMusicProvider().GetNextSong(); }
    float GetNextVolume() override { return currentMusicProvider().GetNextVolume(); }
    bool NoSongsLeftBeforeLooping() override { return currentMusicProvider().NoSongsLeftBeforeLooping(); }
    void UnloadAllMusicClips() override { currentMusicProvider().UnloadAllMusicClips(); }

private:
    std::shared_ptr<KRTMusicProviderBaseSO> gameplayMusicProvider;
    std::shared_ptr<KRTMusicProviderBaseSO> challengeLevelMusicProvider;
    std::shared_ptr<KRTMusicProviderBaseSO> sagaMapMusicProvider;
    LumMusicMode currentMusicMode_ = LumMusicMode::GameplayNormal;
};

/// A track with the places, in seconds, at which it may start.
class LumRandomStartAudioHook : public WBNWeightedAudioHook {
public:
    void Fields(FieldVisitor& argField);
    /// Each place once before any comes again.
    float GetNextStartTime() const;

private:
    std::vector<float> startTimes;
    mutable ArrayExtensions::Bag startTimesBag;
};

using LumRandomStartAudioHookWeightedList = KRTWeightedList<LumRandomStartAudioHook>;

/// An endless playlist that need not start at the top of a track, so that a short level does not always hear the same
/// bars.
class LumMusicProviderRandomStart : public KRTMusicProviderBaseSO {
public:
    void Fields(FieldVisitor& argField) override;
    std::shared_ptr<AudioClip> GetNextSong() override;
    float GetNextVolume() override { return currentMusicHook ? currentMusicHook->audioHook.volume() : 1; }
    bool NoSongsLeftBeforeLooping() override { return false; }
    void UnloadAllMusicClips() override;
    float GetNextStartTime() const { return currentMusicHook ? currentMusicHook->GetNextStartTime() : 0; }

private:
    LumRandomStartAudioHookWeightedList musicHooks;
    const LumRandomStartAudioHook* currentMusicHook = nullptr;
};

}  // namespace Lumara
