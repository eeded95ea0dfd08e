/*
 * Recolours or fades a particle system in two places: the start colour that new particles draw
 * from, and the colour stored in each live particle. The two-argument `SetAlpha` goes through
 * `SetColor`, so it overwrites colours, while the one with a default gradient multiplies. That one
 * works out the start colour from the caller's unfaded default, so repeated fades of it do not
 * build up.
 */
#include "core/scene/ParticleSystemExtensions.h"

namespace ParticleSystemExtensions {
namespace {

Color Faded(const Color& argColor, float argAlpha) {
    return argColor.WithAlpha(argColor.a * argAlpha);
}

// Pairs keys by index and leaves their times alone. Keys beyond the shorter list stay as they are.
void FadeKeys(std::optional<Gradient>& argGradient, const std::optional<Gradient>& argDefault, float argAlpha) {
    if (!argGradient || !argDefault) {
        return;
    }
    for (size_t i = 0; i < std::min(argGradient->alphaKeys.size(), argDefault->alphaKeys.size()); ++i) {
        argGradient->alphaKeys[i].alpha = argDefault->alphaKeys[i].alpha * argAlpha;
    }
    for (size_t i = 0; i < std::min(argGradient->colorKeys.size(), argDefault->colorKeys.size()); ++i) {
        argGradient->colorKeys[i].color = Faded(argDefault->colorKeys[i].color, argAlpha);
    }
}

}  // namespace

void SetColor(ParticleSystem& argParticleSystem, const Color& argColor) {
    // Only `colorMax` is written; `colorMin` and the gradients keep their values.
    argParticleSystem.startColor.colorMax = argColor;
    for (ParticleSystem::Particle& particle : argParticleSystem.particles()) {
        particle.startColor = Color32::From(argColor);
    }
}

void SetColorOverLifeTime(ParticleSystem& argParticleSystem, const Color& argColor) {
    std::vector<Gradient::ColorKey>& keys = argParticleSystem.colorOverLifetime.colorKeys;
    // An empty gradient gets one key, as the loop would otherwise have nothing to colour.
    keys.resize(std::max<size_t>(keys.size(), 1));
    for (Gradient::ColorKey& key : keys) {
        key.color = argColor;
    }
}

float GetAlpha(const ParticleSystem& argParticleSystem) {
    return argParticleSystem.startColor.colorMax.a;
}

void SetAlpha(ParticleSystem& argParticleSystem, float argAlpha) {
    // Live particles also take the red, green and blue of `colorMax`, so differences between them
    // are lost.
    SetColor(argParticleSystem, argParticleSystem.startColor.colorMax.WithAlpha(argAlpha));
}

void SetAlpha(ParticleSystem& argParticleSystem, const MinMaxGradient& argDefaultGradient, float argAlpha) {
    MinMaxGradient& start = argParticleSystem.startColor;
    // Copied before the test, so a default without a `colorMin` clears the system's own.
    start.colorMin = argDefaultGradient.colorMin;
    if (start.colorMin) {
        start.colorMin = Faded(*start.colorMin, argAlpha);
    }
    start.colorMax = Faded(argDefaultGradient.colorMax, argAlpha);
    FadeKeys(start.gradientMin, argDefaultGradient.gradientMin, argAlpha);
    FadeKeys(start.gradientMax, argDefaultGradient.gradientMax, argAlpha);
    for (ParticleSystem::Particle& particle : argParticleSystem.particles()) {
        particle.startColor = Color32::From(Faded(particle.startColor.ToColor(), argAlpha));
    }
}

}  // namespace ParticleSystemExtensions
