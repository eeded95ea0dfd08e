/*
 * Registers the two tuning assets and ties their stored field names to members. The landscape type
 * visits the shared fields first and then adds its two side bar lengths; the portrait type uses
 * the shared list as it stands.
 */
#include "screens/layout/LumScreenLayoutParameters.h"

namespace Lumara {

REGISTER_ASSET(LumScreenLayoutParametersPortrait);
REGISTER_ASSET(LumScreenLayoutParametersLandscape);

void LumScreenLayoutParametersBase::Fields(FieldVisitor& argField) {
    argField("minGameplayHeaderHeight", minGameplayHeaderHeight, Required);
    argField("minGameplayFooterHeight", minGameplayFooterHeight, Required);
    argField("minSagaMapHeaderHeight", minSagaMapHeaderHeight, Required);
    argField("minSagaMapFooterHeight", minSagaMapFooterHeight, Required);
    argField("minInventoryHeaderHeight", minInventoryHeaderHeight, Required);
    // These two ratios are not marked Required, and their members start out at 0.75 and 0.5625.
    argField("maxGameplayLetterboxRatio", maxGameplayLetterboxRaio);
    argField("maxSagaLetterboxRatio", maxSagaLetterboxRaio);
    argField("gameplayHeaderOffscreenOffset", gameplayHeaderOffscreenOffset, Required);
    argField("headerBackgroundPixelsPerUnitMultiplier", headerBackgroundPixelsPerUnitMultiplier, Required);
}

void LumScreenLayoutParametersLandscape::Fields(FieldVisitor& argField) {
    LumScreenLayoutParametersBase::Fields(argField);
    argField("minHUDSideBarWidth", minHUDSideBarWidth);
    argField("targetHUDSideBarGameBoardDistance", targetHUDSideBarGameBoardDistance);
}

}  // namespace Lumara
