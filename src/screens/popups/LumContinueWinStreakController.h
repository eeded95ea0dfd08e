#pragma once

#include "screens/popups/LumContinueOffer.h"
#include "screens/popups/LumWinStreakMeterController.h"

namespace Lumara {

/// The win-streak warning's widgets for one layout.
class LumContinueWinStreakElements : public LumContinueOfferElements {
public:
    void Fields(FieldVisitor& argField) override;

    /// Shrinks the meter and its caption away, for `AnimateWinStreakWarning` to bring back.
    void Init();
    void AnimateWinStreakWarning();
    void SetWinStreakMeterProgress(int argValue) { winStreakMeter->SetMeterProgress(argValue); }

private:
    Ref<LumWinStreakMeterElements> winStreakMeter;
    Ref<SceneObject> loseWinStreakText;
    float appearAnimationDuration = 0.2f;
};

/// Repeats the offer over the continue screen, with the win streak that is at stake, and takes that screen along when
/// it goes. After a refusal, the exit action runs once it has gone.
class LumContinueWinStreakController : public LumContinueOffer {
public:
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "WinStreakEnd";

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void ViewWillBeShown() override;
    void ViewWasShown() override;
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;

protected:
    void LogClick(const std::string& argOption) override;
    void Decline() override;

private:
    Action delOnDismissed;
};

}  // namespace Lumara
