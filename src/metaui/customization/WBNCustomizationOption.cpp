/*
 * Describes how a background fills a target and loads its textures. The scale mode links the two
 * halves: it selects the texture coordinates, and on loading it also decides whether the texture
 * must mirror beyond its edges. The crop modes matter only when cropping, while rotation is worked
 * out separately from the target's shape.
 */
#include "metaui/customization/WBNCustomizationOption.h"

#include "platform/assets/Texture.h"
#include "ui/assets/KRTResourcesAssetLoader.h"

REGISTER_ASSET(WBNResourcesBackgroundOption);

void WBNCustomizationOption::Fields(FieldVisitor& argField) {
    argField("uniqueId", _uniqueId);
    argField("sortNumber", _sortNumber);
}

void WBNBackgroundOption::Fields(FieldVisitor& argField) {
    WBNCustomizationOption::Fields(argField);
    argField("scaleMode", scaleMode);
    argField("rotationMode", rotationMode);
    argField("portraitCropMode", portraitCropMode);
    argField("landscapeCropMode", landscapeCropMode);
}

// The share of the cut-off width that lies left of the visible part: 0 keeps the left edge, 1 the
// right edge and 0.5 the centre.
float WBNBackgroundOption::GetPortraitCropOffset() const {
    switch (portraitCropMode) {
        case BgPortraitCropMode::Left:
            return 0;
        case BgPortraitCropMode::Right:
            return 1;
        default:
            return 0.5f;
    }
}

float WBNBackgroundOption::GetLandscapeCropOffset() const {
    switch (landscapeCropMode) {
        case BgLandscapeCropMode::Bottom:
            return 0;
        case BgLandscapeCropMode::Top:
            return 1;
        default:
            return 0.5f;
    }
}

Rect WBNBackgroundOption::GetUVRectForBackground(BgScaleMode argMode, float argTargetWidth,
                                                 float argTargetHeight) const {
    // Coordinates run to 2, past the texture's edge, which relies on the mirror wrapping set in
    // Load.
    if (argMode == BgScaleMode::QuadFit) {
        return {0, 0, 2, 2};
    }
    if (argMode != BgScaleMode::Crop) {
        return {0, 0, 1, 1};
    }
    const float aspect = argTargetWidth / argTargetHeight;
    // A wide target keeps the full width and cuts height. For 2000 by 1000 the aspect is 2, so the
    // height is 0.5 and the bottom edge sits at 0, 0.25 or 0.5 for Bottom, Center or Top.
    if (aspect > 1) {
        const float height = 1 / aspect;
        return {0, (1 - height) * GetLandscapeCropOffset(), 1, height};
    }
    // A tall or square target keeps the full height instead. For 500 by 1000 the width is 0.5,
    // starting at 0.25 when centred; a square one shows the whole texture.
    return {(1 - aspect) * GetPortraitCropOffset(), 0, aspect, 1};
}

Rect WBNBackgroundOption::GetUVRectForBackground(float argTargetWidth, float argTargetHeight) const {
    return GetUVRectForBackground(scaleMode, argTargetWidth, argTargetHeight);
}

Rect WBNBackgroundOption::GetUVRectForThumbnails(float argTargetWidth, float argTargetHeight) const {
    return GetUVRectForBackground(scaleMode, argTargetWidth, argTargetHeight);
}

bool WBNBackgroundOption::RotateBackgroundIfNeeded(float argWidth, float argHeight,
                                                   Transform* argTransformToRotate) const {
    const bool rotate = rotationMode == BgRotationMode::RotateInLandscape && argWidth > argHeight;
    // Written even when no turn is needed, so a transform turned earlier for landscape comes
    // upright again. Equal sides do not count as landscape.
    if (argTransformToRotate) {
        argTransformToRotate->setEulerAngles({0, 0, rotate ? -90.f : 0.f});
    }
    return rotate;
}

void WBNResourcesBackgroundOption::Fields(FieldVisitor& argField) {
    WBNBackgroundOption::Fields(argField);
    argField("background", background);
    argField("thumbnail", thumbnail);
}

KRTAssetPtr<Texture> WBNResourcesBackgroundOption::Load(const KRTStringBackedTextureAsset& argPath) const {
    KRTAssetPtr<Texture> loaded = KRTResourcesAssetLoader::LoadAsset<Texture>(argPath.GetFixedPath(), true);
    // Quad fitting shows the picture twice each way, mirrored; a thumbnail too, or it would show smeared edges.
    if (loaded && loaded->asset() && scaleMode == BgScaleMode::QuadFit) {
        loaded->asset()->wrapMode = TextureWrapMode::Mirror;
    }
    return loaded;
}

KRTAssetPtr<Texture> WBNResourcesBackgroundOption::LoadBackground() {
    return Load(background);
}

KRTAssetPtr<Texture> WBNResourcesBackgroundOption::LoadThumbnail() {
    return Load(thumbnail);
}
