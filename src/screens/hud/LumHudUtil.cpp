/*
 * Small helpers shared by the HUD classes for switching widgets, ending tweens, formatting counts
 * and giving a counting number its swell, sound and vibration.
 */
#include "screens/hud/LumHudUtil.h"

#include <algorithm>
#include <utility>

#include "platform/base/Format.h"
#include "platform/render/ParticleSystem.h"
#include "ui/media/KRTAudioHook.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/text/KRTLocalization.h"
#include "ui/tween/Tweens.h"
#include "ui/views/KRTLayout.h"

namespace Lumara::LumHudUtil {

void SetShown(const Ref<SceneObject>& argObject, bool argShown) {
    if (argObject) {
        argObject->SetActive(argShown);
    }
}

void SetShown(const Ref<Component>& argWidget, bool argShown) {
    if (argWidget) {
        argWidget->sceneObject().SetActive(argShown);
    }
}

void PlayParticles(const Ref<ParticleSystem>& argParticles) {
    if (argParticles) {
        // Activation comes first because the object may have been switched off after the last run.
        argParticles->sceneObject().SetActive(true);
        argParticles->Play();
    }
}

void CancelTween(KRTTweenerPtr& argTween, bool argCallOnComplete) {
    // The caller's pointer is emptied before Remove, so a completion callback that cancels the
    // same tween finds null and does not remove it again.
    if (const KRTTweenerPtr tween = std::exchange(argTween, nullptr)) {
        tween->Remove(false, argCallOnComplete);
    }
}

std::string FormatCount(int argCount) {
    // Grouped and without decimals: 12345 reads 12,345 in English.
    return ToText(argCount, "N0", KRTLocalization::currentCulture());
}

bool IsTabletLandscape(const KRTLayout& argLayout) {
    return argLayout.device == LayoutDevices::Tablet && argLayout.orientation == LayoutOrientations::Landscape;
}

// The settling starts at argEnd and takes 0.05 more, so the sequence lasts slightly longer than
// the count. Only x and y grow.
void AddCountSwell(KRTTweenSequencer& argSequence, Transform& argNumber, float argScale, float argStart, float argEnd) {
    constexpr float DURATION = 0.05f;
    const Vector3 rest(1), swollen(argScale, argScale, 1);
    argSequence.AddTweener(KRTScaleTweener::GetPooledTween(rest, swollen, argNumber, {DURATION, argStart}));
    argSequence.AddTweener(KRTScaleTweener::GetPooledTween(swollen, rest, argNumber, {DURATION, argEnd}));
}

void PlayCountStep(const KRTAudioHookSet& argSounds, int argStep) {
    if (const int count = static_cast<int>(argSounds.audioHooks.size()); count > 0) {
        // With three sounds, steps 0 to 4 play sounds 0, 1, 2, 2, 2. An empty set plays nothing,
        // yet the vibration still happens.
        argSounds[std::min(argStep, count - 1)].Play();
    }
    KRTVibrationManager::instance()->Vibrate();
}

}  // namespace Lumara::LumHudUtil
