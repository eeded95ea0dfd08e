#include "ui/widgets/KRTUISpriteScale.h"

#include <map>

REGISTER_COMPONENT(KRTUISpriteScale);

namespace {

constexpr float MIN_SCALE = 0.01f;
constexpr float MAX_SCALE = 100;

/// By source sprite and scale in hundredths.
Static<std::map<std::pair<std::shared_ptr<Sprite>, int>, std::shared_ptr<Sprite>>> runtimeLookupCache;

}  // namespace

void KRTUISpriteScale::ClearSpriteCache() {
    runtimeLookupCache->clear();
}

void KRTUISpriteScale::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("scaleAmt", scaleAmt);
    argField("targetImage", targetImage, Optional);
}

void KRTUISpriteScale::ImageChanged() {
    FindComponents();
    SwitchScaleSprite();
}

void KRTUISpriteScale::FindComponents() {
    if (!targetImage) {
        targetImage = GetComponent<Image>();
    }
    originalSprite = targetImage->sprite();
}

void KRTUISpriteScale::SwitchScaleSprite() {
    if (!originalSprite) {
        return;
    }
    const float scale = Clamp(scaleAmt, MIN_SCALE, MAX_SCALE);
    std::shared_ptr<Sprite>& variant = (*runtimeLookupCache)[{originalSprite, RoundToInt(scale * 100)}];
    if (!variant) {
        // A sprite's lengths are canvas units, so a denser one is a smaller one over the same pixels.
        variant = std::make_shared<Sprite>(*originalSprite);
        variant->size /= scale;
        variant->border /= scale;
    }
    targetImage->setOverrideSprite(variant);
}
