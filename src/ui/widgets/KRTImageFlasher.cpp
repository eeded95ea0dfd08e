/*
 * Drives the flash with a looping tween of the material's added colour. Starting puts a fresh copy
 * of the material on the graphic and stores the tweener, whose presence marks a flash as running.
 * Stopping drops the tweener and clears the colour.
 */
#include "ui/widgets/KRTImageFlasher.h"

#include "core/logging/KRTLogger.h"
#include "platform/assets/Material.h"
#include "ui/tween/KRTPropertyTweeners.h"

REGISTER_COMPONENT(KRTImageFlasher);

void KRTImageFlasher::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("graphic", graphic);
    argField("materialWithColorAdd", materialWithColorAdd);
    argField("flashStartingColor", flashStartingColor);
    argField("flashFullIntensityColor", flashFullIntensityColor);
}

void KRTImageFlasher::SetFlashing(bool argFlashing, float argFullIntensityValue, float argCycleLength,
                                  float argFullIntensityTime, bool argBlockFrameRateLimiter) {
    // SetFlashingMaterial comes last because it replaces the graphic's material, which must not
    // happen under a running flash.
    if (argFlashing && !flashTweener && SetFlashingMaterial()) {
        flashTweener = KRTMaterialColorNamedTweener::GetPooledTween(
            flashStartingColor, flashFullIntensityColor * argFullIntensityValue, graphic->material().get(),
            COLOR_ADD_PROPERTY_NAME, {.duration = argCycleLength, .style = PlayStyle::Loop});
        // With a peak of 0.2, progress 0.1 gives 0.5, 0.2 gives 1, 0.3 gives 0.5, and from 0.4 on
        // the result is 0. A peak of 0 skips the division. Above 0.5 the cycle ends before the
        // light has faded, so it drops abruptly at each loop.
        flashTweener->setCustomEaseMethod([peak = argFullIntensityTime](float argProgress) {
            return argProgress < 2 * peak ? PingPong(argProgress, peak) / peak : 0.f;
        });
        flashTweener->setBlockFrameRateLimiter(argBlockFrameRateLimiter);
        flashTweener->Start();
    } else if (!argFlashing && flashTweener) {
        std::exchange(flashTweener, nullptr)->Remove(false, true);
        if (graphic && graphic->material()) {
            // A flash stopped midway would otherwise leave its light on.
            graphic->material()->SetColor(COLOR_ADD_PROPERTY_NAME, Color::CLEAR);
        }
    }
}

bool KRTImageFlasher::SetFlashingMaterial() {
    if (!graphic) {
        KRTLogger::LogErrorFormat("KRTImageFlasher, gameObject:{0}, Missing graphic", name());
    } else if (!materialWithColorAdd) {
        KRTLogger::LogErrorFormat("KRTImageFlasher, gameObject:{0}, Missing material", name());
    } else if (!materialWithColorAdd->HasProperty(COLOR_ADD_PROPERTY_NAME)) {
        KRTLogger::LogErrorFormat("KRTImageFlasher, gameObject:{0}, material needs to have a {1} property", name(),
                                  COLOR_ADD_PROPERTY_NAME);
    } else {
        graphic->setMaterial(materialWithColorAdd->Clone());
        graphic->material()->SetColor(COLOR_ADD_PROPERTY_NAME, Color::CLEAR);
        return true;
    }
    return false;
}
