/*
 * Plays a win's particle effect as one step of a sequence and supplies the sounds for fireworks.
 * Starting stores the completion, spawns the template and arms a timer. From then on the step ends
 * when the particles have died or the timer runs out, whichever comes first. Both ways lead
 * through Cleanup, which takes the effect down before it hands control back through the
 * completion.
 */
#include "metaui/victory/WBNWinningSequence.h"

#include "core/timers/KRTTimer.h"
#include "metaui/audio/WBNAudioManager.h"
#include "platform/render/ParticleSystem.h"
#include "ui/assets/KRTResourcesAssetLoader.h"
#include "ui/assets/KRTStringBackedAsset.h"

REGISTER_COMPONENT(WBNWinningAnimationFireworksParticleAudio);
REGISTER_COMPONENT(WBNWinningAnimationBigFireworksParticleAudio);

namespace {

// The member pointer picks which list of the audio manager to read. Without a manager the result
// is empty.
std::vector<KRTAudioHook> SoundsOf(std::vector<WBNAudioHook> WBNAudioHooks::*argSounds) {
    const auto audio = WBNAudioManager::wbnInstance();
    if (!audio) {
        return {};
    }
    const auto& sounds = audio->wbnAudioHooks().*argSounds;
    return {sounds.begin(), sounds.end()};
}

}  // namespace

void WBNWinningSequenceBase::StartAnimationTimer(float argSeconds) {
    animTimer = KRTCountdownTimer::StartNew(argSeconds, Bind(this, [this] { Cleanup(true); }));
}

void WBNWinningSequenceBase::Cleanup(bool argPerformCallback) {
    isRunning = false;
    // The timer's own callback ends up here too, so the member is emptied before Stop, and a
    // repeated Cleanup finds no timer.
    if (const auto timer = std::exchange(animTimer, nullptr)) {
        timer->Stop();
    }
    // The completion is moved out even when it is not to be called, so a cancelled step cannot
    // report later.
    if (const Action onDone = std::exchange(delOnAnimationDone, nullptr); argPerformCallback) {
        onDone();
    }
}

WBNWinningSequenceParticles::WBNWinningSequenceParticles(const KRTStringBackedGameObjectAsset& argPrefab)
    : prefabParticleSystem(KRTResourcesAssetLoader::LoadAsset<Template<>>(argPrefab.assetPath(), true)) {}

void WBNWinningSequenceParticles::StartSequence(Action argOnComplete) {
    if (isRunning) {
        return;
    }
    WBNWinningSequenceBase::StartSequence(std::move(argOnComplete));
    // Nothing can be shown, yet the completion must still come, or whoever waits for this step
    // would be stuck.
    if (!prefabParticleSystem || !prefabParticleSystem->asset()) {
        Cleanup(true);
        return;
    }
    isRunning = true;
    instantiatedParticles = prefabParticleSystem->asset()->Instantiate();
    particleSystemToCheck = instantiatedParticles->GetComponentInChildren<ParticleSystem>();
    if (particleSystemToCheck) {
        particleSystemToCheck->Play();
    }
    // DoUpdate cannot end a step whose template has no particle system, or whose particles loop.
    // This timer does, after 12 seconds.
    StartAnimationTimer(FAILSAFE_TIMER_DURATION);
}

void WBNWinningSequenceParticles::DoUpdate(KRTTimeVals) {
    if (isRunning && particleSystemToCheck && !particleSystemToCheck->IsAlive()) {
        Cleanup(true);
    }
}

void WBNWinningSequenceParticles::Cleanup(bool argPerformCallback) {
    KRTAssetExtensions::UnloadSafely(prefabParticleSystem);
    if (const auto particles = std::exchange(instantiatedParticles, nullptr)) {
        particles->Destroy();
    }
    particleSystemToCheck = nullptr;
    // Last, because the completion may drop this step.
    WBNWinningSequenceBase::Cleanup(argPerformCallback);
}

void WBNWinningAnimationFireworksParticleAudio::AssignAudioHooks() {
    onDeathSoundsHooks = SoundsOf(&WBNAudioHooks::winningAnimationFireworksSounds);
}

void WBNWinningAnimationBigFireworksParticleAudio::AssignAudioHooks() {
    onDeathSoundsHooks = SoundsOf(&WBNAudioHooks::winningAnimationBigFireworksSounds);
}
