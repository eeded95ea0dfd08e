#pragma once

#include "events/daily/WBNDailyChallengeArchives.h"
#include "platform/assets/Material.h"
#include "platform/assets/Texture.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Template.h"
#include "ui/assets/KRTAsset.h"

enum class WBNDailyChallengeTrophyType { None, Bronze, Silver, Gold };
enum class TrophyStandType { Normal, Short };

/// The pictures of a day's status beside the selected day, from a bundle.
class WBNDailyChallengeImagesConfig : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;
    KRTAssetPtr<Texture> LoadImageForDayStatus(WBNDailyChallengeDayStatus argStatus) const;

    std::string assetBundleBg;
    std::string assetDayStatusSolvedImage;
    std::string assetDayStatusUnsolvedImage;
    std::string assetDayStatusSolvedJeweledImage;
};

/// The calendar's background for each month, from a bundle.
class WBNDailyChallengeThemeConfig : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;
    /// The month runs from 1 to 12.
    KRTAssetPtr<Texture> LoadBackgroundForMonth(int argMonth) const;

    std::string assetBundleBg;
    /// {0} is the month's number.
    std::string assetPathBgFormat;
};

/// Each month's trophy: a view template and its pictures from a bundle, painted by the trophy's material.
class WBNTrophyMonthConfig : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    static int ConvertMonthToDataFormat(int argMonth) { return std::clamp(argMonth, 1, 12); }
    static std::string GetNameForTrophyType(WBNDailyChallengeTrophyType argTrophyType);

    KRTAssetPtr<Template<>> LoadPrefabForMonth(int argMonth) const;
    KRTAssetPtr<Texture> LoadTrophyTexture(int argMonth) const;
    KRTAssetPtr<Texture> LoadWreathTexture(int argMonth) const;
    KRTAssetPtr<Texture> LoadTrophyStandTexture(TrophyStandType argStandType) const;
    KRTAssetPtr<Texture> LoadCrownTexture() const;
    KRTAssetPtr<Texture> LoadBackgroundTexture() const;
    const std::shared_ptr<Material>& GetMaterialForTrophyType(WBNDailyChallengeTrophyType argTrophyColor) const;

    std::shared_ptr<Material> bronzeMaterial, silverMaterial, goldMaterial;
    std::string assetBundleName;
    std::string trophyPrefabFormat, trophyTextureFormat, wreathTextureFormat, trophyStandTextureFormat;
    std::string crownTextureAssetPath, bgTextureAssetPath;

private:
    KRTAssetPtr<Texture> LoadTexture(const std::string& argPath) const;
};
