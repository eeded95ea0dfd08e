/*
 * Declares the particle run that an owner starts with StartUp, steps with ParticleUpdate and
 * watches through isAlive. A finished run can be started again and reuses the pool.
 */
#pragma once

#include "core/collections/KRTPool.h"
#include "core/maths/KRTBezierCurve.h"
#include "core/singletons/KRTTimeVals.h"
#include "platform/scene/AnimationCurve.h"
#include "platform/scene/Template.h"
#include "ui/media/KRTAudioHook.h"

/// The sparks that carry an award into the experience bar.
class WBNProgressionParticles : public Component {
public:
    // Limits the single sounds of one run, however many particles it has.
    static constexpr int MAX_PARTICLE_SOUNDS_COUNT = 7;

    void Fields(FieldVisitor& argField) override;

    /// The position is in the world.
    void StartUp(Vector3 argSpawnPosition, uint32_t argExpEarned, Action argFirstHitCallback,
                 Action argDoneCallback = {});
    void ParticleUpdate(KRTTimeVals argTimeVals);
    void Shutdown(bool argCancelledEarly);

    bool isAlive() const { return _isAlive; }
    // The last particle leaves at the end of the spawn duration and then needs its lifetime: 1 +
    // 0.6 = 1.6 s by default.
    float totalDuration() const { return particleLifetime + animationSpawnDuration; }
    float particleSpawnDuration() const { return animationSpawnDuration; }

private:
    struct Particle {
        Ref<Transform> transform;
        float ageSeconds;
        // Fixed at launch, so a particle in flight does not follow a target that moves.
        KRTBezierCurve positionCurve;
    };

    void FillPool();
    void Launch(float argAge);
    /// True once it has arrived.
    bool Advance(Particle& argParticle, float argSeconds);
    void HandleArrival();

    float particleLifetime = 0.6f;
    float animationSpawnDuration = 1;
    // The furthest that the middle of a path is pushed to either side; 0 gives straight paths.
    float travelPerpindicularOffset = 0;
    // 0 turns the division off and sends maxParticlesCount whatever the award.
    float experiencePointsPerParticle = 0;
    int maxParticlesCount = 1;
    Template<> particleTemplate;
    Ref<Transform> destinationTransform;
    // Read with the progress along the path, not with the age.
    AnimationCurve particleScaleCurve;
    AnimationCurve particlePositionCurve;

    bool _isAlive = false;
    Vector3 spawnPosition{0};
    // Still to be launched; those in flight are in activeParticles.
    int numParticlesRemaining = 0;
    float timeForEachParticleSpawn = 0;
    float timeUntilNextSpawn = 0;
    float runningTime = 0;
    Action firstHitCallback;
    Action doneCallback;
    bool hasTriggeredFirstHit = false;
    float particleSoundSpread = 0;
    float particleSoundCounter = 0;
    float particleSoundToPlay = 0;
    // Kept so that a cancelled run can stop the loop.
    KRTAudioRequestPtr loopingXPSoundRequest;
    std::vector<Particle> activeParticles;
    // Empty until the first StartUp.
    std::optional<KRTPool<Ref<SceneObject>>> particlePool;
};
