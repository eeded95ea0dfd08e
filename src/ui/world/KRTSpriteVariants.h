#pragma once

#include <memory>
#include <vector>

#include "core/Prelude.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/DataAsset.h"

/// One picture in several resolutions.
class KRTSpriteVariants : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;
    void OnLoaded() override;

    /// The widest that is not much wider than that many pixels, else the narrowest. Null if there are none.
    std::shared_ptr<Sprite> GetBestVariantForTargetWidth(float argTargetWidth) const;

    /// From the widest to the narrowest.
    std::vector<std::shared_ptr<Sprite>> spriteVariants;
    float upsamplingBias = 0.75f;
};
