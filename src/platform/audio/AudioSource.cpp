/*
 * Works out by arithmetic on the clock where playback stands, and builds a voice to match. The
 * wait and the position are stored as of `settledAt_`, and position() reckons onward from there.
 * Whatever changes how time passes calls Settle first; a jump, a start or a resume then builds a
 * new voice through RestartVoice. Each late frame tops up the voice or stops a source that has
 * ended.
 */
#include "platform/audio/AudioSource.h"

#include "platform/base/Clock.h"

namespace platform {
namespace {

/// At zero a sound would never end.
constexpr float LOWEST_PITCH = 0.01f;

}  // namespace

REGISTER_COMPONENT(AudioSource);

void AudioSource::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("clip", clip_);
    field("volume", volume_);
    field("pitch", pitch_);
    field("loop", loop_);
}

void AudioSource::OnLateFrame() {
    if (state_ == State::Playing && hasEnded()) {
        Stop();
    } else if (voice_) {
        voice_->Feed(loop_);
    }
}

void AudioSource::OnAppPause(bool paused) {
    if (paused != suspended_) {
        // Must come before the flag changes, as elapsed() reads it. On resuming, elapsed() is
        // still 0 here, so the time spent suspended is not counted.
        Settle();
        suspended_ = paused;
        RestartVoice();
    }
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = Clamp01(volume);
    if (voice_) {
        voice_->SetLevels(volume_, pitch_);
    }
}

void AudioSource::setPitch(float pitch) {
    Settle();
    pitch_ = std::max(pitch, LOWEST_PITCH);
    setVolume(volume_);
}

void AudioSource::setLoop(bool loop) {
    // Wraps the position while the old flag holds. A clip of 4 seconds that has looped for 10 is
    // settled at 2, so switching the loop off leaves 2 seconds to play.
    Settle();
    loop_ = loop;
}

float AudioSource::time() const {
    return state_ == State::Playing && hasEnded() ? 0 : static_cast<float>(position());
}

void AudioSource::setTime(float seconds) {
    Settle();
    settledPosition_ = clip_ ? Clamp(seconds, 0, clip_->length()) : 0;
    RestartVoice();
}

void AudioSource::PlayDelayed(double seconds) {
    if (!clip_) {
        return;
    }
    if (state_ == State::Playing) {
        Stop();
    }
    clip_->LoadAudioData();
    // While the source is not playing this just moves `settledAt_` to now. Done after the state
    // change, it would count the idle time as played.
    Settle();
    state_ = State::Playing;
    wait_ = std::max(seconds, 0.0);
    RestartVoice();
}

void AudioSource::Pause() {
    Settle();
    // Checked after settling, which stops a source that has already ended.
    if (state_ == State::Playing) {
        state_ = State::Paused;
        voice_.reset();
    }
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) {
        // A start delayed by 3 seconds and paused after 1 still has 2 to wait.
        PlayDelayed(wait_);
    }
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    wait_ = settledPosition_ = 0;
    voice_.reset();
}

double AudioSource::elapsed() const {
    return state_ == State::Playing && !suspended_ ? Clock::Seconds() - settledAt_ : 0;
}

double AudioSource::position() const {
    // With a wait of 2 seconds, 5 elapsed and a pitch of 1.5, the position has moved on by 4.5
    // seconds.
    const double unwrapped = settledPosition_ + std::max(elapsed() - wait_, 0.0) * pitch_;
    return loop_ && clip_ ? std::fmod(unwrapped, clip_->length()) : unwrapped;
}

/// Books the time that has passed, before a change to how it passes.
void AudioSource::Settle() {
    if (state_ == State::Playing && hasEnded()) {
        Stop();
    }
    // The order matters: position() needs the old wait, and both need the old `settledAt_`.
    settledPosition_ = position();
    wait_ = std::max(wait_ - elapsed(), 0.0);
    settledAt_ = Clock::Seconds();
}

void AudioSource::RestartVoice() {
    voice_.reset();
    if (state_ != State::Playing || suspended_ || !Voice::IsAudible()) {
        return;
    }
    auto decoder = clip_->OpenDecoder();
    if (decoder && settledPosition_ > 0) {
        decoder->Seek(static_cast<int64_t>(settledPosition_ * clip_->format().rate));
    }
    voice_ = Voice::Create(std::move(decoder));
    if (voice_) {
        voice_->SetLevels(volume_, pitch_);
        // The pitch stretches the silence too: a wait of 2 seconds at pitch 0.5 queues 1 second,
        // which takes 2 to play.
        voice_->QueueSilence(wait_ * pitch_);
        voice_->Feed(loop_);
    }
}

}  // namespace platform
