#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "ui/tween/KRTTweenerBase.h"

class KRTAudioHookSet;
class KRTTweenSequencer;
struct KRTLayout;

namespace platform {
class ParticleSystem;
}

/// What the parts of the HUD have in common.
namespace Lumara::LumHudUtil {

/// Switches a widget's object on or off. An optional widget that is absent is skipped.
void SetShown(const Ref<SceneObject>& argObject, bool argShown);
void SetShown(const Ref<Component>& argWidget, bool argShown);
/// Shows the particles and plays them.
void PlayParticles(const Ref<ParticleSystem>& argParticles);
/// Ends the tween, if there is one, where it stands and forgets it.
void CancelTween(KRTTweenerPtr& argTween, bool argCallOnComplete = false);
/// With the thousands separators of the player's language.
std::string FormatCount(int argCount);
bool IsTabletLandscape(const KRTLayout& argLayout);

/// The number swells as its count begins, and settles when that ends.
void AddCountSwell(KRTTweenSequencer& argSequence, Transform& argNumber, float argScale, float argStart, float argEnd);
/// The sound and the vibration of a count's step. Steps beyond the last sound repeat it.
void PlayCountStep(const KRTAudioHookSet& argSounds, int argStep);

}  // namespace Lumara::LumHudUtil
