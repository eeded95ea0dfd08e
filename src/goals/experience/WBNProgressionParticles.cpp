/*
 * Sends pooled particles from a spawn point to a target along bent paths and reports the first
 * arrival. StartUp works out how many to send and how far apart, and ParticleUpdate launches those
 * that are due, moves the ones in flight and handles arrivals. The run ends in Shutdown when all
 * have landed, when the time is up or when the owner cancels. Positions are local to this
 * transform, because the particles are its children.
 */
#include "goals/experience/WBNProgressionParticles.h"

#include "metaui/audio/WBNAudioHooks.h"
#include "metaui/audio/WBNAudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/base/Random.h"

REGISTER_COMPONENT(WBNProgressionParticles);

namespace {

constexpr int INITIAL_POOL_SIZE = 10;

}  // namespace

void WBNProgressionParticles::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("particleLifetime", particleLifetime);
    argField("animationSpawnDuration", animationSpawnDuration);
    argField("travelPerpindicularOffset", travelPerpindicularOffset);
    argField("experiencePointsPerParticle", experiencePointsPerParticle);
    argField("maxParticlesCount", maxParticlesCount);
    argField("particleTemplate", particleTemplate);
    argField("destinationTransform", destinationTransform);
    argField("particleScaleCurve", particleScaleCurve);
    argField("particlePositionCurve", particlePositionCurve);
}

// Instances are made inactive and wait in the pool until Launch switches them on.
void WBNProgressionParticles::FillPool() {
    particlePool.emplace([this] {
        const auto particle = particleTemplate.Instantiate(transform());
        particle->SetActive(false);
        return particle;
    });
    particlePool->Prepopulate(INITIAL_POOL_SIZE);
}

void WBNProgressionParticles::StartUp(Vector3 argSpawnPosition, uint32_t argExpEarned, Action argFirstHitCallback,
                                      Action argDoneCallback) {
    if (!particlePool) {
        FillPool();
    }
    spawnPosition = transform().InverseTransformPoint(argSpawnPosition);
    firstHitCallback = argFirstHitCallback.Weak();
    doneCallback = argDoneCallback.Weak();

    // At 20 XP a particle, 260 XP asks for 13, which a maximum of 10 cuts to 10. 3 XP rounds to 0
    // and is raised to 1, so that even a tiny award has something to arrive.
    const int wanted = experiencePointsPerParticle == 0 ? maxParticlesCount
                                                        : RoundToInt(float(argExpEarned) / experiencePointsPerParticle);
    const int count = std::max(std::min(wanted, maxParticlesCount), 1);
    numParticlesRemaining = count;
    // The first particle leaves at once and the last at the end of the spawn duration, so there is
    // one gap fewer than particles: 5 in 1 s are 0.25 s apart.
    timeForEachParticleSpawn = count > 1 ? animationSpawnDuration / float(count - 1) : 0;
    // A lone particle waits out the whole spawn duration and lands right at the time limit of
    // ParticleUpdate.
    timeUntilNextSpawn = count > 1 ? 0 : animationSpawnDuration;
    particleSoundCounter = particleSoundToPlay = runningTime = 0;
    // With 14 particles each arrival adds 0.5, so every second one is heard. With 7 or fewer, each
    // one is.
    particleSoundSpread = float(MAX_PARTICLE_SOUNDS_COUNT) / float(count);
    hasTriggeredFirstHit = false;
    _isAlive = true;
}

// argAge is how long ago the launch was due. The destination is read at each launch, so later
// particles follow a bar that has moved.
void WBNProgressionParticles::Launch(float argAge) {
    const Vector3 destination = transform().InverseTransformPoint(destinationTransform->position());
    const Vector3 way = destination - spawnPosition;
    // At right angles to the way and of about unit length. The lower limit of 1 avoids a division
    // by zero when start and target coincide.
    const Vector3 sideways = Vector3(way.y, -way.x, 0) / std::max(glm::length(way), 1.f);
    const Vector3 bend = sideways * RandomRange(-travelPerpindicularOffset, travelPerpindicularOffset);
    const Ref<SceneObject> particle = particlePool->Fetch();
    particle->SetActive(true);
    activeParticles.push_back(
        {particle->transform(), argAge, KRTBezierCurve(spawnPosition, spawnPosition + way / 2.f + bend, destination)});
}

void WBNProgressionParticles::ParticleUpdate(KRTTimeVals argTimeVals) {
    if (!_isAlive) {
        return;
    }
    const float seconds = argTimeVals.deltaGameTime();
    timeUntilNextSpawn -= seconds;
    runningTime += seconds;
    // A long frame can owe several launches. With gaps of 0.1 s, a first frame of 0.25 s launches
    // three, due 0.25, 0.15 and 0.05 s ago.
    for (; timeUntilNextSpawn < 0 && numParticlesRemaining > 0; --numParticlesRemaining) {
        Launch(-timeUntilNextSpawn);
        timeUntilNextSpawn += timeForEachParticleSpawn;
    }
    // The list is emptied before the loop, so that particles still in flight can be put back
    // without disturbing the iteration.
    for (Particle& particle : std::exchange(activeParticles, {})) {
        if (Advance(particle, seconds)) {
            particle.transform->sceneObject().SetActive(false);
            particlePool->Return(particle.transform->sceneObject());
            HandleArrival();
        } else {
            activeParticles.push_back(particle);
        }
    }
    // The time limit also ends a run whose particles have not arrived. Those go back without
    // HandleArrival, so the first hit may go unreported.
    if ((activeParticles.empty() && numParticlesRemaining == 0) || runningTime >= totalDuration()) {
        Shutdown(false);
    }
}

bool WBNProgressionParticles::Advance(Particle& argParticle, float argSeconds) {
    argParticle.ageSeconds += argSeconds;
    // The curve turns the share of lifetime used into progress along the path. It has to reach 1
    // for the particle to count as arrived.
    const float progress = particlePositionCurve.Evaluate(argParticle.ageSeconds / particleLifetime);
    const float scale = particleScaleCurve.Evaluate(progress);
    // Clearing z keeps the particle in the plane of its parent.
    argParticle.transform->setLocalPosition(argParticle.positionCurve[progress] * Vector3(1, 1, 0));
    argParticle.transform->setLocalScale({scale, scale, 1});
    return progress >= 1;
}

void WBNProgressionParticles::HandleArrival() {
    const bool isFirst = !std::exchange(hasTriggeredFirstHit, true);
    // Reported before the audio check, since the bar has to start filling even without an audio
    // manager.
    if (isFirst) {
        firstHitCallback();
    }
    const auto audio = WBNAudioManager::wbnInstance();
    if (!audio) {
        return;
    }
    const WBNAudioHook& sound = audio->wbnAudioHooks().progressionBarXpAdded;
    if (!audio->wbnAudioHooks().shouldProgressionBarXpAddedLoop) {
        // The counter grows by the spread with each arrival, and a sound plays when it reaches the
        // next whole number.
        if (particleSoundCounter >= particleSoundToPlay) {
            sound.Play();
            ++particleSoundToPlay;
        }
        particleSoundCounter += particleSoundSpread;
    } else if (isFirst && sound.clip()) {
        // One request from the first arrival covers the run: a spawn duration of 1 s and a clip of
        // 0.25 s give a count of 4.
        loopingXPSoundRequest = sound.Play([] { WBNAudioHooks::Play(&WBNAudioHooks::progressionBarXpAddDone); }, 0,
                                           RoundToInt(animationSpawnDuration / sound.clip()->length()));
    }
}

void WBNProgressionParticles::Shutdown(bool argCancelledEarly) {
    for (const Particle& particle : std::exchange(activeParticles, {})) {
        particle.transform->sceneObject().SetActive(false);
        particlePool->Return(particle.transform->sceneObject());
    }
    // Emptied before it is called, so a second Shutdown, such as the one from AnimationCompleted,
    // does not report again. isAlive still reads true during the call.
    std::exchange(doneCallback, {})();
    // After a normal end the loop is left to play out along with its closing sound.
    if (argCancelledEarly && loopingXPSoundRequest) {
        KRTAudioManager::instance()->StopRequest(std::exchange(loopingXPSoundRequest, nullptr));
    }
    _isAlive = false;
}
