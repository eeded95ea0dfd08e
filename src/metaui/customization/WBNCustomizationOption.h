#pragma once

#include "platform/scene/DataAsset.h"
#include "ui/assets/KRTAsset.h"
#include "ui/assets/KRTStringBackedAsset.h"

namespace platform {
class Texture;
class Transform;
}  // namespace platform

/// Something the player can choose in the customization picker.
class WBNCustomizationOption : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    /// Its identity everywhere: picker items, the active option, the preview.
    int uniqueId() const { return _uniqueId; }
    /// The picker shows the lowest first.
    int sortNumber() const { return _sortNumber; }

private:
    int _uniqueId = 0;
    int _sortNumber = 0;
};

/// A background, with how it is cropped, scaled and turned to fit a screen.
class WBNBackgroundOption : public WBNCustomizationOption {
public:
    enum class BgScaleMode : int32_t { Crop = 0, ScaleToFit = 1, QuadFit = 2 };
    enum class BgRotationMode : int32_t { DontRotate = 0, RotateInLandscape = 1 };
    enum class BgPortraitCropMode : int32_t { Center = 0, Left = 1, Right = 2 };
    enum class BgLandscapeCropMode : int32_t { Bottom = 0, Center = 1, Top = 2 };

    void Fields(FieldVisitor& argField) override;

    /// Empty when it does not load.
    virtual KRTAssetPtr<Texture> LoadBackground() = 0;
    virtual KRTAssetPtr<Texture> LoadThumbnail() = 0;
    /// Texture coordinates, from the texture's bottom left, for a target of that size.
    virtual Rect GetUVRectForBackground(float argTargetWidth, float argTargetHeight) const;
    virtual Rect GetUVRectForThumbnails(float argTargetWidth, float argTargetHeight) const;

    float GetPortraitCropOffset() const;
    float GetLandscapeCropOffset() const;
    /// The source image counts as square; `QuadFit` shows it twice each way.
    Rect GetUVRectForBackground(BgScaleMode argMode, float argTargetWidth, float argTargetHeight) const;
    /// Turns the transform, if given, a quarter clockwise for a landscape target when it should, and upright
    /// otherwise. Whether it turns.
    bool RotateBackgroundIfNeeded(float argWidth, float argHeight, Transform* argTransformToRotate) const;

    BgScaleMode scaleMode = BgScaleMode::Crop;
    BgRotationMode rotationMode = BgRotationMode::DontRotate;
    BgPortraitCropMode portraitCropMode = BgPortraitCropMode::Center;
    BgLandscapeCropMode landscapeCropMode = BgLandscapeCropMode::Center;
};

/// A background whose picture and thumbnail are among the game's own assets.
class WBNResourcesBackgroundOption : public WBNBackgroundOption {
public:
    void Fields(FieldVisitor& argField) override;

    KRTAssetPtr<Texture> LoadBackground() override;
    KRTAssetPtr<Texture> LoadThumbnail() override;

    KRTStringBackedTextureAsset background;
    KRTStringBackedTextureAsset thumbnail;

private:
    KRTAssetPtr<Texture> Load(const KRTStringBackedTextureAsset& argPath) const;
};
