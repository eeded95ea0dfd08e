/*
 * Turns a month, a day's status or a trophy type into an asset path, and loads the prefab or
 * texture at that path from the bundle named in the same config. The paths and formats are data,
 * filled in through Fields, so the load methods depend on that having happened. Trophy materials
 * are the exception: they are held directly and handed out without a load.
 */
#include "events/daily/WBNDailyChallengeConfigs.h"

#include "core/logging/KRTLogger.h"
#include "ui/assets/KRTAssetBundleAssetLoader.h"
#include "ui/text/LocString.h"

REGISTER_ASSET(WBNDailyChallengeImagesConfig);
REGISTER_ASSET(WBNDailyChallengeThemeConfig);
REGISTER_ASSET(WBNTrophyMonthConfig);

using Status = WBNDailyChallengeDayStatus;
using Trophy = WBNDailyChallengeTrophyType;

void WBNDailyChallengeImagesConfig::Fields(FieldVisitor& argField) {
    argField("assetBundleBg", assetBundleBg, Required);
    argField("assetDayStatusSolvedImage", assetDayStatusSolvedImage, Required);
    argField("assetDayStatusUnsolvedImage", assetDayStatusUnsolvedImage, Required);
    argField("assetDayStatusSolvedJeweledImage", assetDayStatusSolvedJeweledImage, Required);
}

// Picks the path by exact status, so that every status short of completion gets the unsolved
// picture. The reference binds to a member string, and no path is copied.
KRTAssetPtr<Texture> WBNDailyChallengeImagesConfig::LoadImageForDayStatus(Status argStatus) const {
    const std::string& path = argStatus == Status::CompletedOnTime ? assetDayStatusSolvedJeweledImage
                              : argStatus == Status::CompletedLate ? assetDayStatusSolvedImage
                                                                   : assetDayStatusUnsolvedImage;
    return KRTAssetBundleAssetLoader::LoadAsset<Texture>(assetBundleBg, path);
}

void WBNDailyChallengeThemeConfig::Fields(FieldVisitor& argField) {
    argField("assetBundleBg", assetBundleBg, Required);
    argField("assetPathBgFormat", assetPathBgFormat, Required);
}

// The month goes into the path as given, without the clamping that the numbered trophy assets get,
// so the caller must keep it within 1 to 12.
KRTAssetPtr<Texture> WBNDailyChallengeThemeConfig::LoadBackgroundForMonth(int argMonth) const {
    return KRTAssetBundleAssetLoader::LoadAsset<Texture>(assetBundleBg, Format(assetPathBgFormat, argMonth));
}

void WBNTrophyMonthConfig::Fields(FieldVisitor& argField) {
    argField("bronzeMaterial", bronzeMaterial);
    argField("silverMaterial", silverMaterial);
    argField("goldMaterial", goldMaterial);
    argField("assetBundleName", assetBundleName, Required);
    argField("trophyPrefabFormat", trophyPrefabFormat, Required);
    argField("trophyTextureFormat", trophyTextureFormat, Required);
    argField("wreathTextureFormat", wreathTextureFormat, Required);
    argField("trophyStandTextureFormat", trophyStandTextureFormat, Required);
    argField("crownTextureAssetPath", crownTextureAssetPath, Required);
    argField("bgTextureAssetPath", bgTextureAssetPath, Required);
}

std::string WBNTrophyMonthConfig::GetNameForTrophyType(Trophy argTrophyType) {
    switch (argTrophyType) {
        case Trophy::Bronze:
            return LocStringExtentions::Get(LocKey::WBN_TROPHY_COLOR_BRONZE);
        case Trophy::Silver:
            return LocStringExtentions::Get(LocKey::WBN_TROPHY_COLOR_SILVER);
        case Trophy::Gold:
            return LocStringExtentions::Get(LocKey::WBN_TROPHY_COLOR_GOLD);
        // None has no name: it ends up here, logs an error and yields an empty string.
        default:
            KRTLogger::LogError(Format("Unable to get localization key for TrophyType {0}.", EnumName(argTrophyType)));
            return "";
    }
}

// The month is clamped before it is formatted, so 0 loads the prefab of month 1 and 13 that of
// month 12.
KRTAssetPtr<Template<>> WBNTrophyMonthConfig::LoadPrefabForMonth(int argMonth) const {
    return KRTAssetBundleAssetLoader::LoadAsset<Template<>>(
        assetBundleName, Format(trophyPrefabFormat, ConvertMonthToDataFormat(argMonth)));
}

// Shared by all the texture loaders below, which differ only in how they build the path; they all
// read from the same bundle as the prefab.
KRTAssetPtr<Texture> WBNTrophyMonthConfig::LoadTexture(const std::string& argPath) const {
    return KRTAssetBundleAssetLoader::LoadAsset<Texture>(assetBundleName, argPath);
}

KRTAssetPtr<Texture> WBNTrophyMonthConfig::LoadTrophyTexture(int argMonth) const {
    return LoadTexture(Format(trophyTextureFormat, ConvertMonthToDataFormat(argMonth)));
}

KRTAssetPtr<Texture> WBNTrophyMonthConfig::LoadWreathTexture(int argMonth) const {
    return LoadTexture(Format(wreathTextureFormat, ConvertMonthToDataFormat(argMonth)));
}

KRTAssetPtr<Texture> WBNTrophyMonthConfig::LoadTrophyStandTexture(TrophyStandType argStandType) const {
    // The words "short" and "normal" become part of the asset path, so they must match the names
    // in the bundle.
    return LoadTexture(Format(trophyStandTextureFormat, argStandType == TrophyStandType::Short ? "short" : "normal"));
}

KRTAssetPtr<Texture> WBNTrophyMonthConfig::LoadCrownTexture() const {
    return LoadTexture(crownTextureAssetPath);
}

KRTAssetPtr<Texture> WBNTrophyMonthConfig::LoadBackgroundTexture() const {
    return LoadTexture(bgTextureAssetPath);
}

// Silver is also the fallback, so None gets the silver material without an error, unlike in
// GetNameForTrophyType. The result refers to a member of this config and is valid only as long as
// the config lives.
const std::shared_ptr<Material>& WBNTrophyMonthConfig::GetMaterialForTrophyType(Trophy argTrophyColor) const {
    return argTrophyColor == Trophy::Gold     ? goldMaterial
           : argTrophyColor == Trophy::Bronze ? bronzeMaterial
                                              : silverMaterial;
}
