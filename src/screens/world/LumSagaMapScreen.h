#pragma once

#include "screens/world/LumScreenBase.h"

namespace Lumara {

class LumSagaMap;
class LumSagaMapScreenFooterController;
class LumSagaMapScreenHeaderController;

/// The screen between levels: the map, its header with the star meter, and its footer.
class LumSagaMapScreen : public LumScreenBase {
public:
    /// The screen controller's; empty without one.
    static Ref<LumSagaMapScreen> instance();

    void Fields(FieldVisitor& argField) override;
    /// Finds its header and footer, which are part of the UI's template.
    void OnCreate() override;
    void Init(Ref<LumScreenController> argScreenController) override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    Ref<LumSagaMapScreenHeaderController> headerController() const { return _headerController; }
    Ref<LumSagaMapScreenFooterController> footerController() const { return _footerController; }
    Ref<LumSagaMap> sagaMap() const { return _sagaMap; }

    void ToggleScreenImmediately(bool argIsShown) override;
    void UpdateLayout(const LumScreenLayoutValues& argLayoutValues) override;
    void OnScreenTransitionStateChanged(bool argIsPlaying) override;
    void ResizeBackground();
    bool IsSagaMapButtonInputAllowed() const;

    void ShowBannerAd();
    void HideBannerAd();
    void UpdateBannerSize(float argHeight);

private:
    Ref<LumSagaMapScreenHeaderController> _headerController;
    Ref<LumSagaMapScreenFooterController> _footerController;
    Ref<LumSagaMap> _sagaMap;
    bool initializedScrollerSize = false;
};

}  // namespace Lumara
