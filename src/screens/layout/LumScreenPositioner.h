#pragma once

#include "screens/layout/LumScreenLayoutParameters.h"
#include "screens/layout/LumScreenLayoutValues.h"

namespace Lumara {

/// Works out the HUD's heights and how much of the world each camera shows, for one orientation.
class LumScreenPositionerBase {
public:
    static constexpr float GEM_BOARD_BORDER_THICKNESS = 0.15f;

    explicit LumScreenPositionerBase(std::shared_ptr<const LumScreenLayoutParametersBase> argParameters)
        : playfieldParameters(std::move(argParameters)) {}
    virtual ~LumScreenPositionerBase() = default;

    /// In canvas units, whether or not a banner shows.
    static float GetBannerAdHeight();

    void LayoutPlayfield();

    const LumScreenLayoutValues& layoutValues() const { return _layoutValues; }
    // In world units, around the origin.
    Rect gameScreenCameraRect() const { return CalcCameraRect(_layoutValues.gameplayCameraOrthographicSize); }
    Rect sagaScreenCameraRect() const { return CalcCameraRect(_layoutValues.sagaCameraOrthographicSize); }
    static Rect gameBoardRect() { return CalcGameBoardRect(); }

protected:
    virtual void LayoutForOrientation(LumScreenLayoutValues& argLayoutValues) const;

private:
    static Rect CalcGameBoardRect();
    float CalculateCameraOrthographicSize(float argMaxLetterboxRatio) const;
    Rect CalcCameraRect(float argOrthoSize) const;

    std::shared_ptr<const LumScreenLayoutParametersBase> playfieldParameters;
    LumScreenLayoutValues _layoutValues;
    /// Width over height, at the last layout.
    float screenAspect = 1;
};

class LumScreenPositionerPortrait : public LumScreenPositionerBase {
public:
    explicit LumScreenPositionerPortrait(std::shared_ptr<const LumScreenLayoutParametersPortrait> argParameters)
        : LumScreenPositionerBase(std::move(argParameters)) {}
};

class LumScreenPositionerLandscape : public LumScreenPositionerBase {
public:
    explicit LumScreenPositionerLandscape(std::shared_ptr<const LumScreenLayoutParametersLandscape> argParameters)
        : LumScreenPositionerBase(std::move(argParameters)) {}
};

}  // namespace Lumara
