#pragma once

#include "core/Prelude.h"
#include "platform/canvas/Image.h"

/// Shows an image's sprite `scaleAmt` times as dense, so that its sliced borders are that much thinner. Images with
/// the same sprite and scale share one variant.
class KRTUISpriteScale : public Component {
public:
    static void ClearSpriteCache();

    void Fields(FieldVisitor& argField) override;
    void OnEnable() override { ImageChanged(); }

    /// Call it after giving the image another sprite.
    void ImageChanged();
    void FindComponents();
    void SwitchScaleSprite();

    float scaleAmt = 2;

private:
    Ref<Image> targetImage;
    std::shared_ptr<Sprite> originalSprite;
};
