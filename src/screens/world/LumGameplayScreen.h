#pragma once

#include "board/LumScreenShakeParameters.h"
#include "game/inventory/LumBoosterType.h"
#include "platform/assets/Sprite.h"
#include "screens/world/LumScreenBase.h"
#include "ui/tween/KRTTweenerBase.h"

namespace Lumara {

class LumBoardView;
class LumGameScreenFooterController;
class LumGameScreenHeaderController;

struct LumGameScreenThemeData {
    void Fields(FieldVisitor& argField) { argField("backgroundSprite", backgroundSprite); }

    std::shared_ptr<Sprite> backgroundSprite;
};

/// The screen of a level: the board, its header and the booster footer.
class LumGameplayScreen : public LumScreenBase {
public:
    /// The screen controller's; empty without one.
    static Ref<LumGameplayScreen> instance();

    void Fields(FieldVisitor& argField) override;
    /// Finds its header and footer, which are part of the UI's template.
    void OnCreate() override;
    void Init(Ref<LumScreenController> argScreenController) override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    /// For the UI manager, once it knows the layout.
    void SetUpHeaderAndFooter();

    Ref<LumGameScreenHeaderController> headerController() const { return _headerController; }
    Ref<LumGameScreenFooterController> footerController() const { return _footerController; }
    Ref<LumBoardView> lumBoardView() const { return _lumBoardView; }

    void ToggleScreenImmediately(bool argIsShown) override;
    void UpdateLayout(const LumScreenLayoutValues& argLayoutValues) override;
    void OnScreenTransitionStateChanged(bool argIsPlaying) override;
    void ResizeBackground();
    void SetCameraAndBackgroundOffset(Vector2 argOffset);
    void SetTheme(bool argIsChallengeLevel);

    void UpdateBannerSize(float argHeight);

    void CancelAllBoardAnimations();
    /// A shake that is no stronger than the running one can only make that last longer.
    void PerformScreenShake(const LumScreenShakeParameters& argScreenShakeParams);
    void CancelCurrentScreenShake();

    static bool IsBoosterInputAllowed();
    void HandleBoosterButtonClicked(LumBoosterType argBoosterType);

private:
    void ExtendCurrentScreenShake(float argDuration);
    float AdvanceScreenShake(float argStartPhase);
    void ClearScreenShake();

    Ref<LumGameScreenHeaderController> _headerController;
    Ref<LumGameScreenFooterController> _footerController;
    Ref<LumBoardView> _lumBoardView;
    LumGameScreenThemeData defaultThemeData;
    LumGameScreenThemeData challengeThemeData;

    KRTTweenerPtr currentScreenShakeTween;
    LumScreenShakeParameters currentScreenShakeParameters;
    float currentScreenShakeElapsedTime = 0;
    float currentScreenShakeMagnitude = 0;
};

}  // namespace Lumara
