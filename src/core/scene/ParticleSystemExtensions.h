#pragma once

#include "core/Prelude.h"
#include "platform/render/ParticleSystem.h"

/// Recolours a particle system together with the particles that it has already emitted.
namespace ParticleSystemExtensions {

void SetColor(ParticleSystem& argParticleSystem, const Color& argColor);
/// Keeps the gradient's times and alphas.
void SetColorOverLifeTime(ParticleSystem& argParticleSystem, const Color& argColor);

float GetAlpha(const ParticleSystem& argParticleSystem);
void SetAlpha(ParticleSystem& argParticleSystem, float argAlpha);
/// New particles get that share of the default's alphas, and live ones that share of their own.
void SetAlpha(ParticleSystem& argParticleSystem, const MinMaxGradient& argDefaultGradient, float argAlpha);

}  // namespace ParticleSystemExtensions
