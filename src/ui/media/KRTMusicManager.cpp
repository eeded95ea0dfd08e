/*
 * Keeps one current song on the active source and moves it through the play states. While a song
 * plays, DoUpdate watches the time left, and shortly before the end ScheduleNextSong swaps the
 * sources, cues the next song and starts it with a delay, under a cross-fade if one is set. Play,
 * pause, stop and preview cut or take over a fade that is running, and a new fade starts from the
 * volume reached. Where a fade is used, its completion sets the final state, so currentState_
 * settles later than the call.
 */
#include "ui/media/KRTMusicManager.h"

#include "core/logging/KRTLogger.h"
#include "core/timers/KRTTimer.h"
#include "ui/tween/KRTPropertyTweeners.h"

REGISTER_COMPONENT(KRTMusicManager);

namespace {

/// How long before it is due the next song is scheduled.
constexpr float SCHEDULE_AHEAD_SECONDS = 0.25f;
// Added to the switch time so that the new song is already playing when DoUpdate looks at the
// active source again; otherwise a song yet to start could look like one that has ended.
constexpr float SWITCH_MARGIN_SECONDS = 0.05f;

void JumpToEnd(std::shared_ptr<KRTAudioSourceVolumeTweener>& argFade) {
    if (const auto fade = std::exchange(argFade, nullptr)) {
        fade->Remove(true, true);
    }
}

}  // namespace

void KRTMusicManager::Fields(FieldVisitor& argField) {
    KRTSingletonManagerBehaviour::Fields(argField);
    argField("musicProvider", musicProvider, Optional);
    argField("fadeTime", fadeTime);
    argField("previewFadeTime", previewFadeTime);
    argField("crossFadeTime", crossFadeTime);
    argField("loop", loop);
    argField("musicVolume", _musicVolume);
    argField("musicSourceA", musicSourceA, Optional);
    argField("musicSourceB", musicSourceB, Optional);
}

void KRTMusicManager::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    for (Ref<AudioSource>* source : {&musicSourceA, &musicSourceB}) {
        if (!*source) {
            *source = sceneObject().AddComponent<AudioSource>();
        }
    }
    activeMusicSource_ = musicSourceA;
    if (!musicProvider) {
        KRTLogger::LogError("KRTMusicManager: No music provider set. You must set a music provider!");
    }
}

void KRTMusicManager::DoFirstUpdate() {
    CueNextSong();
}

void KRTMusicManager::CueNextSong() {
    if (!musicProvider) {
        return;
    }
    currentSong_ = musicProvider->GetNextSong();
    currentSongVolume = musicProvider->GetNextVolume();
    activeMusicSource_->setClip(currentSong_);
    activeMusicSource_->setVolume(fullVolume());
}

bool KRTMusicManager::isPlaying() const {
    return currentState_ == MusicState::FadingIn || currentState_ == MusicState::Playing ||
           currentState_ == MusicState::Previewing;
}

void KRTMusicManager::setMusicVolume(float argVolume) {
    _musicVolume = argVolume;
    if (activeMusicSource_) {
        activeMusicSource_->setVolume(fullVolume());
    }
}

void KRTMusicManager::DoUpdate(KRTTimeVals) {
    // The flag holds from scheduling until the switch is over; without it, every frame near the
    // end would take another song.
    if (currentState_ != MusicState::Playing || musicSourceTransitionScheduled) {
        return;
    }
    const AudioSource& source = *activeMusicSource_;
    const float remaining = source.isPlaying() ? source.clip()->length() - source.time() : 0;
    // With a cross-fade of 2 seconds the next song is scheduled once less than 2.25 are left. The
    // second test matters if crossFadeTime is -0.25 or lower, when a stopped source with 0 left
    // would fail the first.
    if (remaining < crossFadeTime + SCHEDULE_AHEAD_SECONDS || !source.isPlaying()) {
        ScheduleNextSong(remaining);
    }
}

void KRTMusicManager::ScheduleNextSong(float argRemaining) {
    // Asked before CueNextSong, which takes a song from the provider and so may change the answer.
    const bool wasLastSong = !musicProvider || (!loop && musicProvider->NoSongsLeftBeforeLooping());
    const Ref<AudioSource> oldSource = activeMusicSource_;
    JumpToEnd(crossFadeOutTweener);
    JumpToEnd(crossFadeInTweener);
    activeMusicSource_ = oldSource == musicSourceA ? musicSourceB : musicSourceA;
    CueNextSong();

    const bool isFinishing = wasLastSong || !currentSong_;
    // A song cued above stays ready for a later PlayMusic even when the playlist is finished. The
    // timer then sets Stopped only after the old song has run out: with 0.2 seconds left, after
    // 0.25.
    musicSourceTransitionScheduled = true;
    KRTCountdownTimer::StartNew(argRemaining + SWITCH_MARGIN_SECONDS, Bind(this, [this, isFinishing] {
                                    musicSourceTransitionScheduled = false;
                                    if (isFinishing) {
                                        currentState_ = MusicState::Stopped;
                                    }
                                }));
    if (isFinishing) {
        return;
    }
    // With 2.2 seconds left and a cross-fade of 2, the new song starts in 0.2 seconds; with 1.5
    // left it starts at once. Without a cross-fade it waits out the whole remaining time.
    const float startDelay = std::max(argRemaining - std::max(crossFadeTime, 0.f), 0.f);
    if (crossFadeTime > 0) {
        StartCrossFade(oldSource, startDelay);
    }
    activeMusicSource_->PlayDelayed(startDelay);
}

void KRTMusicManager::StartCrossFade(const Ref<AudioSource>& argOldSource, float argDelay) {
    crossFadeOutTweener = KRTAudioSourceVolumeTweener::GetPooledTween(
        argOldSource->volume(), 0, argOldSource,
        {.duration = crossFadeTime, .delay = argDelay, .onComplete = Bind(this, [this] {
                                                           crossFadeOutTweener = nullptr;
                                                       })});
    crossFadeInTweener = KRTAudioSourceVolumeTweener::GetPooledTween(
        0, fullVolume(), activeMusicSource_,
        {.duration = crossFadeTime, .delay = argDelay, .onComplete = Bind(this, [this] {
                                                           crossFadeInTweener = nullptr;
                                                       })});
    // CueNextSong has set the full volume, and the song must not sound at it before its fade-in
    // takes over.
    activeMusicSource_->setVolume(0);
    crossFadeOutTweener->Start();
    crossFadeInTweener->Start();
}

/// Silences the old song, and gives the volume that the new one has reached.
float KRTMusicManager::CancelCrossFade(bool argFadeOut) {
    const Fade fadeIn = crossFadeInTweener;
    if (!fadeIn) {
        return fullVolume();
    }
    fadeIn->Remove(false, true);
    if (const Fade fadeOut = crossFadeOutTweener; fadeOut && argFadeOut) {
        // The old song is on the source that is no longer active, which the tween still knows. Its
        // cross-fade is replaced by a fade over fadeTime from its present volume, in step with the
        // fade-out of the new song.
        const Ref<AudioSource> oldSource = fadeOut->target();
        fadeOut->Remove(false, true);
        crossFadeOutTweener =
            KRTAudioSourceVolumeTweener::GetPooledTween(oldSource->volume(), 0, oldSource, {fadeTime});
        crossFadeOutTweener->Start();
    } else {
        JumpToEnd(crossFadeOutTweener);
    }
    return fadeIn->value();
}

void KRTMusicManager::PlayMusic(bool argFadeIn, bool argStartFromBeginning) {
    if (!activeMusicSource_ || !activeMusicSource_->clip() || currentState_ == MusicState::Playing) {
        return;
    }
    if (argStartFromBeginning) {
        activeMusicSource_->setTime(0);
    }
    // A paused source goes on where it was; one that was stopped is still not playing after this
    // and is started.
    activeMusicSource_->UnPause();
    if (!activeMusicSource_->isPlaying()) {
        activeMusicSource_->Play();
    }
    // Play may take over from a preview, whose timer would otherwise still fade the music out.
    StopPreviewTimer();
    // A fade-out interrupted at 0.3 gives a fade-in from 0.3; with no fade running it begins at
    // silence.
    const float startVolume = CutFade().value_or(0);
    if (argFadeIn) {
        StartFade(startVolume, fullVolume(), fadeTime, Bind(this, [this] { currentState_ = MusicState::Playing; }));
        currentState_ = MusicState::FadingIn;
    } else {
        activeMusicSource_->setVolume(fullVolume());
        currentState_ = MusicState::Playing;
    }
}

void KRTMusicManager::PauseMusic(bool argFadeOut) {
    if (currentState_ == MusicState::Stopped || currentState_ == MusicState::Paused) {
        return;
    }
    StopPreviewTimer();
    const float volume = CancelCrossFade(argFadeOut);
    if (argFadeOut) {
        FadeOut(volume, Bind(this, &KRTMusicManager::EnterPaused));
    } else if (currentState_ == MusicState::FadingOut) {
        JumpToEnd(fadeTweener);
    } else {
        CutFade();
        EnterPaused();
    }
}

void KRTMusicManager::StopMusic(bool argFadeOut) {
    if (currentState_ == MusicState::Stopped) {
        return;
    }
    StopPreviewTimer();
    const float volume = CancelCrossFade(argFadeOut);
    if (argFadeOut && currentState_ != MusicState::Paused) {
        FadeOut(volume, Bind(this, &KRTMusicManager::EnterStopped));
        return;
    }
    CutFade();
    // Both are stopped, since the old song of a cross-fade may be on the other source, and
    // EnterStopped deals only with the active one.
    musicSourceA->Stop();
    musicSourceB->Stop();
    EnterStopped();
}

void KRTMusicManager::PreviewMusic(int argSeconds) {
    if (isPlaying()) {
        KRTLogger::LogError("Cannot preview music unless music has been stopped or paused");
        return;
    }
    if (!currentSong_) {
        return;
    }
    const bool wasStopped = currentState_ == MusicState::Stopped;
    if (wasStopped) {
        activeMusicSource_->setClip(currentSong_);
        activeMusicSource_->Play();
    } else {
        activeMusicSource_->UnPause();
    }
    currentState_ = MusicState::Previewing;
    StartFade(CutFade().value_or(0), fullVolume(), previewFadeTime, {});

    StopPreviewTimer();
    const auto leavePreview = wasStopped ? &KRTMusicManager::EnterStopped : &KRTMusicManager::EnterPaused;
    // With the default fade time and 3 seconds asked for, the timer fires after 3.25 and the
    // closing fade ends at 3.5. The state stays Previewing until then.
    previewFadeoutTimer = KRTCountdownTimer::StartNew(
        previewFadeTime + float(argSeconds), Bind(this, [this, leavePreview] {
            previewFadeoutTimer = nullptr;
            CutFade();
            StartFade(activeMusicSource_->volume(), 0, previewFadeTime, Bind(this, leavePreview));
        }));
}

// Callers cut the running fade first, as this overwrites fadeTweener without removing the old
// tween.
void KRTMusicManager::StartFade(float argFrom, float argTo, float argDuration, Action argOnComplete) {
    fadeTweener = KRTAudioSourceVolumeTweener::GetPooledTween(argFrom, argTo, activeMusicSource_, {argDuration});
    if (argOnComplete) {
        // Added before the caller's completion, so that a new fade begun there is not cleared
        // again.
        fadeTweener->onTweenCompleted += Bind(this, [this] { fadeTweener = nullptr; });
        fadeTweener->onTweenCompleted += std::move(argOnComplete);
    }
    fadeTweener->Start();
}

/// A fade-out that is running already keeps its own end.
void KRTMusicManager::FadeOut(float argFrom, Action argOnComplete) {
    if (currentState_ != MusicState::FadingOut) {
        // argFrom counts only if no fade was running; after a cancelled cross-fade it is the
        // volume that the new song had reached.
        StartFade(CutFade().value_or(argFrom), 0, fadeTime, std::move(argOnComplete));
        currentState_ = MusicState::FadingOut;
    }
}

/// Gives the volume that the fade had reached, if there was one.
std::optional<float> KRTMusicManager::CutFade() {
    const Fade fade = std::exchange(fadeTweener, nullptr);
    if (!fade) {
        return std::nullopt;
    }
    fade->Remove(false, false);
    return fade->value();
}

void KRTMusicManager::StopPreviewTimer() {
    if (const auto timer = std::exchange(previewFadeoutTimer, nullptr)) {
        timer->Stop();
    }
}

void KRTMusicManager::EnterPaused() {
    currentState_ = MusicState::Paused;
    if (activeMusicSource_) {
        activeMusicSource_->Pause();
    }
}

// The active source stops before the clips are unloaded, so it is not left playing one of them.
// currentSong_ is kept, so PreviewMusic can put the same song back on the source.
void KRTMusicManager::EnterStopped() {
    currentState_ = MusicState::Stopped;
    if (activeMusicSource_) {
        activeMusicSource_->Stop();
    }
    if (musicProvider) {
        musicProvider->UnloadAllMusicClips();
    }
}
