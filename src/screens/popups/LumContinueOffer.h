#pragma once

#include "platform/canvas/CanvasGroup.h"
#include "screens/popups/LumEndOfLevelPopup.h"

namespace Lumara {

/// The widgets of an offer of more moves, for one layout.
class LumContinueOfferElements : public LumChallengePopupElements {
public:
    void Fields(FieldVisitor& argField) override;

    Ref<Button> exitButton;
    Ref<KRTTMPButton> coinsButton;
    Ref<KRTTMPButton> moreMovesButton;
    Ref<KRTTMPButton> declineButton;
    Ref<Text> rewardAmountText;
};

/// Offers more moves for a video or for coins: the base of the two popups that come when the moves run out.
class LumContinueOffer : public LumEndOfLevelPopup<LumContinueOfferElements> {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void ViewWillBeShown() override;
    void ViewWillBeDismissed() override;
    /// Takes the key, but does not decline while a video is pending.
    bool HandleBackButtonPressed() override;

    void SetShowRVButton(bool argShow);
    void SetShowCoinsButton(bool argShow);
    void SetShowDeclineButton(bool argShow);
    /// The video action must end by dismissing the popup or by making it interactable again.
    void SetupButtonActions(Action argOnExit, Action argOnCoin, Action argOnMoreMoves);
    void SetCanvasGroupInteractable(bool argInteractable);
    void Dismiss();

    void OnExitButtonPressed() { HandleDecline("Close"); }
    void OnDeclineButtonPressed() { HandleDecline("No"); }
    void OnCoinsButtonPressed();
    void OnMoreMovesButtonPressed();

protected:
    virtual void LogClick(const std::string& argOption) = 0;
    virtual void Decline() = 0;

    Action delOnExitButtonPressed;

private:
    void HandleDecline(const std::string& argOption);

    Ref<CanvasGroup> canvasGroup;
    Action delOnCoinButtonPressed;
    Action delOnMoreMovesButtonPressed;
    bool isInteractable = true;
};

}  // namespace Lumara
