/*
 * Carries a sound effect from request to finish on a borrowed source. A new request waits in
 * requestsToAdd until the next update moves it to activeRequests, where updates advance it until
 * its source falls silent or it is stopped. Both ends go through OnRequestCompleted, which gives
 * back the source and empties the request; the empty hook is what marks it as completed. Limits
 * count both lists, so a sound counts from the moment it is asked for. Once a hook has no requests
 * left, its clip may be unloaded after an idle time kept in pendingTimeouts.
 */
#include "ui/media/KRTAudioManager.h"

#include "core/logging/KRTLogger.h"
#include "platform/audio/AudioSource.h"

REGISTER_COMPONENT(KRTAudioManager);

namespace {

void ResetSource(const Ref<AudioSource>& argSource) {
    argSource->setClip(nullptr);
    argSource->setVolume(1);
    argSource->setPitch(1);
    argSource->setLoop(false);
}

// The result refers to the set, so it must not outlive it. A completed request has no hook and
// never matches. Hooks match by shared settings, so a variant that was played on its own counts
// towards the set as well.
auto IsOfSet(const KRTAudioHookSet& argSet) {
    return [&argSet](const KRTAudioRequestPtr& argRequest) {
        return argRequest->requestedHook() && argSet.Contains(*argRequest->requestedHook());
    };
}

}  // namespace

KRTAudioRequest::KRTAudioRequest(const KRTAudioHook& argHook, Ref<AudioSource> argSource, int argTimesToPlay,
                                 Action argOnPlayed, float argDelay)
    : requestedHook_(argHook),
      usedAudioSource_(std::move(argSource)),
      timesToPlay(argTimesToPlay),
      onAudioHookPlayed(std::move(argOnPlayed)),
      remainingDelay_(argDelay) {}

void KRTAudioRequest::Dispose() {
    requestedHook_.reset();
    usedAudioSource_ = nullptr;
    onAudioHookPlayed = nullptr;
    timesToPlay = 0;
    remainingDelay_ = 0;
}

void KRTAudioManager::Fields(FieldVisitor& argField) {
    KRTSingletonManagerBehaviour::Fields(argField);
    argField("audioUnloadTimeoutDuration", audioUnloadTimeoutDuration);
}

void KRTAudioManager::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    audioSourcePool.Init([this] { return sceneObject().AddComponent<AudioSource>(); }, {}, {}, ResetSource);
}

void KRTAudioManager::OnDestroy() {
    StopAllAudio(false);
}

KRTAudioRequestPtr KRTAudioManager::PlayAudioHook(const KRTAudioHook& argHook, Action argOnPlayed, float argDelay,
                                                  int argTimesToPlay) {
    if (!isAudioEnabled() || !CanPlayAudioHook(argHook)) {
        argOnPlayed();
        return nullptr;
    }
    // A hook that plays again is no longer idle. Were its entry left, the clip could be unloaded
    // in the middle of this play.
    std::erase_if(pendingTimeouts, [&](const PendingTimeout& argTimeout) { return argTimeout.hook == argHook; });
    auto request = std::make_shared<KRTAudioRequest>(argHook, audioSourcePool.Fetch(), argTimesToPlay,
                                                     std::move(argOnPlayed), argDelay);
    requestsToAdd.push_back(request);
    if (argDelay <= 0) {
        DoPlayRequest(*request);
    }
    return request;
}

KRTAudioRequestPtr KRTAudioManager::PlayAudioHookSet(const KRTAudioHookSet& argSet, Action argOnPlayed, float argDelay,
                                                     int argTimesToPlay) {
    const KRTAudioHook* hook =
        isAudioEnabled() && CanPlayFromAudioHookSet(argSet) ? argSet.SelectNextElement() : nullptr;
    if (!hook) {
        argOnPlayed();
        return nullptr;
    }
    const float delay = std::max(argDelay, GetCurrentMinimumDelayForAudioHookSet(argSet));
    return PlayAudioHook(*hook, std::move(argOnPlayed), delay, argTimesToPlay);
}

bool KRTAudioManager::CanPlayAudioHook(const KRTAudioHook& argHook) const {
    return argHook.clip() && (!argHook.limitInstances() || CountRequests(argHook) < argHook.maxInstances());
}

bool KRTAudioManager::CanPlayFromAudioHookSet(const KRTAudioHookSet& argSet) const {
    return !argSet.audioHooks.empty() &&
           (!argSet.limitInstances() ||
            std::ranges::count_if(GetLiveRequests(), IsOfSet(argSet)) < argSet.maxInstances);
}

// Requests that no update has taken over yet have hardly begun, so they are counted, not timed:
// with a spacing of 0.1 and two of them, the next waits 0.2 seconds. Otherwise the playing times
// decide: a variant at 0.03 seconds leaves 0.07 to wait, and one past the spacing leaves nothing.
float KRTAudioManager::GetCurrentMinimumDelayForAudioHookSet(const KRTAudioHookSet& argSet) const {
    const float spacing = argSet.minDelayBetweenInstances;
    if (spacing <= 0) {
        return 0;
    }
    if (const auto startedThisFrame = std::ranges::count_if(requestsToAdd, IsOfSet(argSet))) {
        return spacing * float(startedThisFrame);
    }
    float delay = 0;
    for (const KRTAudioRequestPtr& request : activeRequests | std::views::filter(IsOfSet(argSet))) {
        delay = std::max(delay, spacing - request->usedAudioSource_->time());
    }
    return delay;
}

void KRTAudioManager::PreloadAudioHook(const KRTAudioHook& argHook, bool argLoadEvenIfDisabled) {
    if (isAudioEnabled() || argLoadEvenIfDisabled) {
        argHook.LoadClip();
    }
}

void KRTAudioManager::StopRequest(KRTAudioRequestPtr argRequest, bool argCallOnPlayed) {
    if (argRequest) {
        OnRequestCompleted(*argRequest, argCallOnPlayed);
    }
}

void KRTAudioManager::StopRequestsForAudioHook(const KRTAudioHook& argHook, bool argCallOnPlayed) {
    // The list is a copy, so completions may start and stop sounds during the loop. A request that
    // an earlier completion has stopped has an empty hook by its turn and is passed over.
    for (const KRTAudioRequestPtr& request : GetLiveRequests()) {
        if (request->requestedHook_ == argHook) {
            StopRequest(request, argCallOnPlayed);
        }
    }
}

void KRTAudioManager::StopAllAudio(bool argCallOnPlayed) {
    for (const KRTAudioRequestPtr& request : GetLiveRequests()) {
        StopRequest(request, argCallOnPlayed);
    }
}

std::vector<KRTAudioRequestPtr> KRTAudioManager::GetLiveRequests() const {
    std::vector<KRTAudioRequestPtr> requests = requestsToAdd;
    requests.insert(requests.end(), activeRequests.begin(), activeRequests.end());
    std::erase_if(requests, std::mem_fn(&KRTAudioRequest::isCompleted));
    return requests;
}

int KRTAudioManager::CountRequests(const KRTAudioHook& argHook) const {
    const auto isOfHook = [&](const KRTAudioRequestPtr& argRequest) { return argRequest->requestedHook_ == argHook; };
    return int(std::ranges::count_if(requestsToAdd, isOfHook) + std::ranges::count_if(activeRequests, isOfHook));
}

void KRTAudioManager::DoPlayRequest(KRTAudioRequest& argRequest) {
    const KRTAudioHook& hook = *argRequest.requestedHook_;
    AudioSource& source = *argRequest.usedAudioSource_;
    source.setClip(hook.clip());
    // Several passes use the source's own loop, which AdvanceRequest switches off during the last
    // one. For a clip of 2 seconds played 3 times at normal pitch without delay, that is after 2 *
    // 2.5 = 5 seconds, and the pass then running ends at 6.
    source.setLoop(argRequest.timesToPlay == KRTAudioRequest::INFINITE_LOOP || argRequest.timesToPlay > 1);
    source.setVolume(hook.volume());
    source.setPitch(hook.pitch());
    // Half-way through the last pass.
    argRequest.timeRemainingUntilLoopClear =
        std::min(argRequest.remainingDelay_, 0.f) + hook.clip()->length() * (float(argRequest.timesToPlay) - 0.5f);
    // Zeroing the delay marks the request as started, so AdvanceRequest does not start it again.
    source.PlayDelayed(std::exchange(argRequest.remainingDelay_, 0));
}

void KRTAudioManager::DoUpdate(KRTTimeVals argTimeVals) {
    UnloadIdleClips(argTimeVals.deltaRealTime());

    activeRequests.insert(activeRequests.end(), requestsToAdd.begin(), requestsToAdd.end());
    requestsToAdd.clear();
    std::erase_if(activeRequests, std::mem_fn(&KRTAudioRequest::isCompleted));
    for (const KRTAudioRequestPtr& request : activeRequests) {
        // One failing request must not hold up the others. It is completed without its callback;
        // if that callback was what threw, the request is already completed and the call does
        // nothing.
        try {
            AdvanceRequest(*request, argTimeVals.deltaRealTime());
        } catch (const std::exception& exception) {
            KRTLogger::LogError(KRTLogger::Describe(exception));
            OnRequestCompleted(*request, false);
        }
    }
}

void KRTAudioManager::UnloadIdleClips(float argDeltaTime) {
    const auto isDue = [this](const PendingTimeout& argTimeout) {
        return argTimeout.idleTime > audioUnloadTimeoutDuration;
    };
    for (PendingTimeout& timeout : pendingTimeouts) {
        timeout.idleTime += argDeltaTime;
        if (isDue(timeout)) {
            timeout.hook.UnloadClip();
        }
    }
    std::erase_if(pendingTimeouts, isDue);
}

void KRTAudioManager::AdvanceRequest(KRTAudioRequest& argRequest, float argDeltaTime) {
    if (argRequest.isCompleted()) {
        return;
    }
    // With a delay of 1 second and frames of 0.2, the third frame leaves 0.4. That is within the
    // schedule time, so the source is started with 0.4 seconds still to wait.
    if (argRequest.remainingDelay_ > 0) {
        argRequest.remainingDelay_ -= argDeltaTime;
        if (argRequest.remainingDelay_ > DELAYED_AUDIO_SCHEDULE_TIME) {
            return;
        }
        DoPlayRequest(argRequest);
    }
    if (argRequest.timesToPlay == KRTAudioRequest::INFINITE_LOOP) {
        return;
    }
    // Setting timesToPlay to 0 ends the countdown, and later updates only wait for the source to
    // finish its pass.
    if (argRequest.timesToPlay > 1 && (argRequest.timeRemainingUntilLoopClear -= argDeltaTime) <= 0) {
        argRequest.usedAudioSource_->setLoop(false);
        argRequest.timesToPlay = 0;
    } else if (!argRequest.usedAudioSource_->isPlaying()) {
        OnRequestCompleted(argRequest, true);
    }
}

void KRTAudioManager::OnRequestCompleted(KRTAudioRequest& argRequest, bool argCallOnPlayed) {
    if (argRequest.isCompleted()) {
        return;
    }
    // Copied first, because Dispose empties both.
    const KRTAudioHook hook = *argRequest.requestedHook_;
    const Action onPlayed = argRequest.onAudioHookPlayed;
    audioSourcePool.Return(argRequest.usedAudioSource_);
    argRequest.Dispose();
    // Counted after Dispose, so this request is left out: of two plays of one hook, the first to
    // end finds 1, and the second finds 0 and starts the idle time.
    if (!hook.keepInMemory() && CountRequests(hook) == 0) {
        pendingTimeouts.push_back({hook});
    }
    // Last, because it may stop this request again, or throw.
    if (argCallOnPlayed) {
        onPlayed();
    }
}
