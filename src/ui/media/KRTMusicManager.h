#pragma once

#include <memory>
#include <optional>

#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "platform/audio/AudioSource.h"
#include "ui/media/KRTMusicProviders.h"

class KRTAudioSourceVolumeTweener;
class KRTTimerBase;

/// Plays the provider's songs on two sources, so that one can fade out while the next fades in. The game's audio
/// manager updates it.
class KRTMusicManager : public KRTSingletonManagerBehaviour<KRTMusicManager> {
public:
    enum class MusicState { Stopped, FadingIn, Playing, FadingOut, Paused, Previewing };

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    /// Takes the first song, without starting it.
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    /// Starts or resumes the current song.
    void PlayMusic(bool argFadeIn = true, bool argStartFromBeginning = false);
    void PauseMusic(bool argFadeOut = true);
    /// Also unloads the provider's clips.
    void StopMusic(bool argFadeOut = true);
    /// Plays stopped or paused music for a moment, and then leaves it as it was.
    void PreviewMusic(int argSeconds);

    MusicState currentState() const { return currentState_; }
    bool isPlaying() const;
    float musicVolume() const { return _musicVolume; }
    void setMusicVolume(float argVolume);
    const std::shared_ptr<AudioClip>& currentSong() const { return currentSong_; }
    /// The source of the current song.
    const Ref<AudioSource>& activeMusicSource() const { return activeMusicSource_; }

protected:
    /// Puts the provider's next song on the active source, rewound and at its full volume.
    void CueNextSong();

    std::shared_ptr<KRTMusicProviderBaseSO> musicProvider;

private:
    using Fade = std::shared_ptr<KRTAudioSourceVolumeTweener>;

    float fullVolume() const { return _musicVolume * currentSongVolume; }
    void ScheduleNextSong(float argRemaining);
    void StartCrossFade(const Ref<AudioSource>& argOldSource, float argDelay);
    float CancelCrossFade(bool argFadeOut);
    void StartFade(float argFrom, float argTo, float argDuration, Action argOnComplete);
    void FadeOut(float argFrom, Action argOnComplete);
    std::optional<float> CutFade();
    void StopPreviewTimer();
    void EnterPaused();
    void EnterStopped();

    float fadeTime = 0.5f;
    float previewFadeTime = 0.25f;
    /// Without one, a song starts exactly as the last one ends.
    float crossFadeTime = 0;
    /// Whether the playlist starts over.
    bool loop = true;
    float _musicVolume = 0;
    Ref<AudioSource> musicSourceA;
    Ref<AudioSource> musicSourceB;

    MusicState currentState_ = MusicState::Stopped;
    std::shared_ptr<AudioClip> currentSong_;
    float currentSongVolume = 1;
    Ref<AudioSource> activeMusicSource_;
    bool musicSourceTransitionScheduled = false;
    Fade fadeTweener;
    Fade crossFadeInTweener;
    Fade crossFadeOutTweener;
    std::shared_ptr<KRTTimerBase> previewFadeoutTimer;
};
