/*
 * Binds the asset's picture and links to the names they are stored under, so a changed name no
 * longer matches the values in existing assets.
 */
#include "ads/banner/KRTInternalBannerAdDefinition.h"

REGISTER_ASSET(KRTInternalBannerAdDefinition);

void KRTInternalBannerAdDefinition::Fields(FieldVisitor& argField) {
    argField("image", image);
    argField("iosClickUrl", iosClickUrl);
    argField("iosKochavaLink", iosKochavaLink);
    argField("androidClickUrl", androidClickUrl);
    argField("androidKochavaLink", androidKochavaLink);
    argField("amazonClickUrl", amazonClickUrl);
    argField("amazonKochavaLink", amazonKochavaLink);
}
