#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Voice.h"
#include "platform/scene/Component.h"

namespace platform {

/// Plays one clip at a time. Its position and its end follow the clock, and the device only follows it, so the game
/// behaves the same with and without sound. It holds still while the application is paused.
class AudioSource : public Component {
public:
    void Fields(FieldVisitor& field) override;
    void OnLateFrame() override;
    void OnDisable() override { Stop(); }
    void OnAppPause(bool paused) override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Stops the source.
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    /// 0 to 1.
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    /// A factor on speed and frequency.
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    /// Switching it off lets the current pass finish.
    void setLoop(bool loop);
    /// Seconds into the clip; 0 once it has ended.
    float time() const;
    void setTime(float seconds);

    /// Also while it waits for a scheduled start.
    bool isPlaying() const { return state_ == State::Playing && !hasEnded(); }
    /// From `time`, or from the beginning if it is playing already.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(double seconds);
    void Pause();
    void UnPause();
    /// Also rewinds.
    void Stop();

private:
    enum class State { Stopped, Playing, Paused };

    double elapsed() const;
    double position() const;
    bool hasEnded() const { return !loop_ && position() >= clip_->length(); }
    void Settle();
    void RestartVoice();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool suspended_ = false;
    State state_ = State::Stopped;
    // As of the clock's `settledAt_`: the seconds still to wait, and the position from which it then plays.
    double settledAt_ = 0;
    double wait_ = 0;
    double settledPosition_ = 0;
    std::unique_ptr<Voice> voice_;
};

}  // namespace platform
