#pragma once

#include <memory>

#include "core/Prelude.h"
#include "platform/canvas/Graphic.h"

class KRTTweenerBase;

/// Makes a graphic pulse with light, on its own copy of `materialWithColorAdd` (such as `materials/flash`).
class KRTImageFlasher : public Component {
public:
    static constexpr const char* COLOR_ADD_PROPERTY_NAME = "_ColorAdd";

    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override { SetFlashing(false); }

    /// The light peaks at `argFullIntensityTime`, a fraction of the cycle, fades as fast and then rests. A flash that
    /// is running keeps its values.
    void SetFlashing(bool argFlashing, float argFullIntensityValue = 1, float argCycleLength = 1,
                     float argFullIntensityTime = 0.5f, bool argBlockFrameRateLimiter = false);
    /// False, after an error, if the graphic or a fitting material is missing.
    bool SetFlashingMaterial();

private:
    Ref<Graphic> graphic;
    std::shared_ptr<Material> materialWithColorAdd;
    Color flashStartingColor = Color::CLEAR;
    Color flashFullIntensityColor{1, 1, 1, 0};
    std::shared_ptr<KRTTweenerBase> flashTweener;
};
