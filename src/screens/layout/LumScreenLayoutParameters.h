#pragma once

#include "core/scene/KRTAspectRatioLerpedValue.h"
#include "platform/scene/DataAsset.h"

namespace Lumara {

/// The tuning of one kind of screen, from which `LumScreenLayoutValues` follow.
class LumScreenLayoutParametersBase : public DataAsset {
public:
    void Fields(FieldVisitor& argField) override;

    KRTAspectRatioLerpedValue minGameplayHeaderHeight;
    KRTAspectRatioLerpedValue minGameplayFooterHeight;
    KRTAspectRatioLerpedValue minSagaMapHeaderHeight;
    KRTAspectRatioLerpedValue minSagaMapFooterHeight;
    KRTAspectRatioLerpedValue minInventoryHeaderHeight;
    float maxGameplayLetterboxRaio = 0.75f;
    float maxSagaLetterboxRaio = 0.5625f;
    float gameplayHeaderOffscreenOffset = 0;
    KRTAspectRatioLerpedValue headerBackgroundPixelsPerUnitMultiplier;
};

class LumScreenLayoutParametersPortrait : public LumScreenLayoutParametersBase {};

/// In landscape the HUD stands in bars beside the board.
class LumScreenLayoutParametersLandscape : public LumScreenLayoutParametersBase {
public:
    void Fields(FieldVisitor& argField) override;

    KRTAspectRatioLerpedValue minHUDSideBarWidth;
    KRTAspectRatioLerpedValue targetHUDSideBarGameBoardDistance;
};

}  // namespace Lumara
