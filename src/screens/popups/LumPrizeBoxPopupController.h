#pragma once

#include "game/inventory/LumPrizeBoxPopupType.h"
#include "screens/popups/LumPrizeBoxPopupElements.h"

namespace Lumara {

/// Shows what a prize box holds and hands it out, doubled after a video. Closing the popup claims the box too.
class LumPrizeBoxPopupController : public LumPopup<LumPrizeBoxPopupElements> {
public:
    static constexpr const char* POPUP_NAME_FOR_ANALYTICS = "PrizeBox";

    static std::string GetEntryPointNameForAnalytics(LumPrizeBoxPopupType argType);
    static std::string GetPopupNameForAnalytics(LumPrizeBoxPopupType argType);

    using LumPopup::Init;
    void Init(const LumPrizeBoxData& argPrizeBoxData);
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void ViewWillBeShown() override;
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;

    void SetPrizeBoxPopupType(LumPrizeBoxPopupType argType) { prizeBoxPopupType = argType; }
    const LumPrizeBoxData& prizeBox() const { return prizeBoxData; }
    void SetOnDismissedCallback(Action argCallback) { onDismissedCallback = std::move(argCallback); }
    void SetHeaderText(const std::string& argText) { ForEachLayout(&LumPrizeBoxPopupElements::SetHeaderText, argText); }
    /// What is drawn over the popup's top, such as the star meter that filled for the box: the window keeps below the
    /// lowest of them that shows, centred in the room that it leaves and shrunk to fit there, wherever they move.
    void KeepBelow(std::vector<Ref<RectTransform>> argCovers);
    void OnLateFrame() override;

    void HandleClaimButtonPressed(const std::string& argButtonName);
    void HandleRewardButtonPressed();
    void HandleExitButtonPressed() { HandleClaimButtonPressed("Close"); }

private:
    void HandleVideoFinished(bool argWasWatched);
    /// The source is this popup's type or a name.
    template <typename Source>
    void Award(const Source& argClaimSource, bool argWatchedVideo);
    void FinishClaim();
    void PlaceWindowsBelowCovers();

    Action onDismissedCallback;
    LumPrizeBoxData prizeBoxData;
    LumPrizeBoxPopupType prizeBoxPopupType = LumPrizeBoxPopupType::None;
    bool isAnimatingClaimRewards = false;
    std::vector<Ref<RectTransform>> covers;
};

}  // namespace Lumara
