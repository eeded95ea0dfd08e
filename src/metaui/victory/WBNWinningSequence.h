#pragma once

#include "core/sequences/KRTISequence.h"
#include "platform/scene/Template.h"
#include "ui/assets/KRTAsset.h"
#include "ui/media/KRTParticleAudioBase.h"

class KRTCountdownTimer;
class KRTStringBackedGameObjectAsset;

/// A step that celebrates a win.
class WBNWinningSequenceBase : public Object, public KRTISequence {
public:
    /// For the frame rate limiter.
    static bool WinningAnimationFrameRateBlocker() { return true; }

    bool canBeSkipped() const override { return skippable; }
    virtual void setCanBeSkipped(bool argValue) { skippable = argValue; }
    bool canBeAutoSkipped() const override { return true; }
    void StartSequence(Action argOnComplete) override { delOnAnimationDone = std::move(argOnComplete); }
    void SkipSequence() override {}
    virtual void Cleanup(bool argPerformCallback);
    virtual std::string GetAdditionalDescription() const { return {}; }

    /// Completes the step after that many seconds.
    void StartAnimationTimer(float argSeconds);

    bool isRunning = false;

protected:
    Action delOnAnimationDone;
    std::shared_ptr<KRTCountdownTimer> animTimer;

private:
    bool skippable = true;
};

/// Plays a template's particles, once, until they have died out.
class WBNWinningSequenceParticles : public WBNWinningSequenceBase {
public:
    static constexpr float FAILSAFE_TIMER_DURATION = 12;

    explicit WBNWinningSequenceParticles(const KRTStringBackedGameObjectAsset& argPrefab);

    /// Completes at once if the template is missing.
    void StartSequence(Action argOnComplete) override;
    void CancelSequence(bool argPerformCallback, bool) override { Cleanup(argPerformCallback); }
    void Cleanup(bool argPerformCallback) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    float GetDuration() const override { return FAILSAFE_TIMER_DURATION; }

private:
    KRTAssetPtr<Template<>> prefabParticleSystem;
    Ref<SceneObject> instantiatedParticles;
    Ref<ParticleSystem> particleSystemToCheck;
};

/// Plays a bang whenever a rocket's particle dies.
class WBNWinningAnimationFireworksParticleAudio : public KRTParticleAudioBase {
    void AssignAudioHooks() override;
};

class WBNWinningAnimationBigFireworksParticleAudio : public KRTParticleAudioBase {
    void AssignAudioHooks() override;
};
