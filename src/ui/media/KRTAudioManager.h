#pragma once

#include <vector>

#include "core/collections/KRTPool.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "ui/media/KRTAudioHook.h"

namespace platform {
class AudioSource;
}

/// One play of one hook: the handle with which to stop it.
class KRTAudioRequest {
public:
    static constexpr int INFINITE_LOOP = -1;

    KRTAudioRequest(const KRTAudioHook& argHook, Ref<AudioSource> argSource, int argTimesToPlay, Action argOnPlayed,
                    float argDelay);

    // Both are empty once the request has completed.
    const std::optional<KRTAudioHook>& requestedHook() const { return requestedHook_; }
    const Ref<AudioSource>& usedAudioSource() const { return usedAudioSource_; }
    /// Positive until the sound has been started or scheduled.
    float remainingDelay() const { return remainingDelay_; }
    bool isCompleted() const { return !requestedHook_; }

private:
    friend class KRTAudioManager;

    void Dispose();

    std::optional<KRTAudioHook> requestedHook_;
    Ref<AudioSource> usedAudioSource_;
    int timesToPlay;
    float timeRemainingUntilLoopClear = 0;
    Action onAudioHookPlayed;
    float remainingDelay_;
};

/// Plays every sound effect, on real time: it lends out sources, keeps the limits of hooks and sets, and unloads a
/// clip whose hook has been idle for a while. A refused sound runs its completion at once and gives no request.
class KRTAudioManager : public KRTSingletonManagerBehaviour<KRTAudioManager> {
public:
    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnDestroy() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    virtual bool isAudioEnabled() const { return true; }

    KRTAudioRequestPtr PlayAudioHook(const KRTAudioHook& argHook, Action argOnPlayed = {}, float argDelay = 0,
                                     int argTimesToPlay = 1);
    KRTAudioRequestPtr PlayAudioHookSet(const KRTAudioHookSet& argSet, Action argOnPlayed = {}, float argDelay = 0,
                                        int argTimesToPlay = 1);
    bool CanPlayAudioHook(const KRTAudioHook& argHook) const;
    bool CanPlayFromAudioHookSet(const KRTAudioHookSet& argSet) const;
    /// How long the next variant must wait to keep the set's spacing.
    float GetCurrentMinimumDelayForAudioHookSet(const KRTAudioHookSet& argSet) const;

    void PreloadAudioHook(const KRTAudioHook& argHook, bool argLoadEvenIfDisabled = false);
    void UnloadAudioHook(const KRTAudioHook& argHook) { argHook.UnloadClip(); }

    /// Ignores a missing or completed request.
    void StopRequest(KRTAudioRequestPtr argRequest, bool argCallOnPlayed = true);
    void StopRequestsForAudioHook(const KRTAudioHook& argHook, bool argCallOnPlayed = true);
    void StopAllAudio(bool argCallOnPlayed = true);
    /// Every request that has not completed, this frame's first.
    std::vector<KRTAudioRequestPtr> GetLiveRequests() const;

private:
    /// A delay this short is left to the sound device, which is more exact than a frame.
    static constexpr float DELAYED_AUDIO_SCHEDULE_TIME = 0.5f;

    struct PendingTimeout {
        KRTAudioHook hook;
        float idleTime = 0;
    };

    int CountRequests(const KRTAudioHook& argHook) const;
    void DoPlayRequest(KRTAudioRequest& argRequest);
    void UnloadIdleClips(float argDeltaTime);
    void AdvanceRequest(KRTAudioRequest& argRequest, float argDeltaTime);
    void OnRequestCompleted(KRTAudioRequest& argRequest, bool argCallOnPlayed);

    float audioUnloadTimeoutDuration = 5;
    KRTPool<Ref<AudioSource>> audioSourcePool;
    std::vector<KRTAudioRequestPtr> requestsToAdd;
    /// Changes only at the start of an update, so completions may start and stop sounds.
    std::vector<KRTAudioRequestPtr> activeRequests;
    std::vector<PendingTimeout> pendingTimeouts;
};
