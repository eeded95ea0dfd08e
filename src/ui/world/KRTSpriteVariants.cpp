/*
 * Picks a sprite from a list by its width in pixels. Loading drops empty entries and logs an error
 * for a wrong order but does not sort, and the search relies on both.
 */
#include "ui/world/KRTSpriteVariants.h"

#include "platform/base/Log.h"

namespace {

/// Only the sprite's own part of its texture counts, since it may share a page.
float PixelWidth(const std::shared_ptr<Sprite>& argSprite) {
    return std::round(argSprite->uv.width * argSprite->texture->width());
}

}  // namespace

REGISTER_ASSET(KRTSpriteVariants);

void KRTSpriteVariants::Fields(FieldVisitor& argField) {
    argField("spriteVariants", spriteVariants, Required);
    argField("upsamplingBias", upsamplingBias);
}

void KRTSpriteVariants::OnLoaded() {
    std::erase(spriteVariants, nullptr);
    if (!std::ranges::is_sorted(spriteVariants, std::greater(), PixelWidth)) {
        Log::Error("Texture variants must be ordered descending by width");
    }
}

std::shared_ptr<Sprite> KRTSpriteVariants::GetBestVariantForTargetWidth(float argTargetWidth) const {
    for (const auto& variant : spriteVariants) {
        // With a bias of 0.75 and widths of 1024, 512 and 256, a target of 800 passes 768 and
        // takes 1024, while 600 passes 384 and takes 512.
        if (argTargetWidth > upsamplingBias * PixelWidth(variant)) {
            return variant;
        }
    }
    return spriteVariants.empty() ? nullptr : spriteVariants.back();
}
