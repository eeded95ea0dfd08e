/*
 * Presents a new level in three parts: the widgets of one layout, the controller that fills all
 * layouts and manages the dialog's life, and the sequence step that opens it. The step goes on
 * only when the player closes the dialog, not after a set time. Done callbacks are handed down
 * from step to controller to button, and a press travels back the same way.
 */
#pragma once

#include "core/sequences/KRTISequence.h"
#include "core/timers/KRTTimer.h"
#include "platform/canvas/Image.h"
#include "ui/assets/KRTAsset.h"
#include "ui/text/LocString.h"
#include "ui/views/KRTMultiLayoutUI.h"
#include "ui/widgets/KRTButton.h"

/// The level-up dialog's widgets.
class WBNLevelUpElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    /// The texture may be null.
    void LoadData(uint32_t argLevelEarned, bool argIsSignificantLevel, const std::shared_ptr<Texture>& argTexture,
                  const std::string& argRewardText);
    void OverrideLevelText(uint32_t argLevelEarned, LocString argLevelUpText);
    // Ends the effect that LoadData switches on for a significant level.
    void StopSignificantLevelCelebration() { significantLevelObject->SetActive(false); }
    void SetCloseCallback(const Action& argCallback);

private:
    Ref<Text> txtLevel;
    Ref<Text> txtLevelShadow;
    Ref<Text> txtReward;
    Ref<RawImage> customRewardImage;
    Ref<SceneObject> defaultRewardImage;
    Ref<Transform> levelTextParent;
    Ref<Transform> graphicParent;
    // When set, LoadData changes the order of text and picture depending on whether there is a
    // custom texture.
    bool reorderContentsForImageType = false;
    Ref<SceneObject> significantLevelObject;
    // Passed to the frame rate limiter, so it should be no shorter than the celebration it covers.
    float significantLevelAnimationLength = 7;
    Ref<KRTButton> doneButton;
};

/// Announces the level reached and the title earned. Its done action dismisses it.
class WBNLevelUpController : public KRTDimmableMultiLayoutUI<WBNLevelUpElements> {
public:
    void Fields(FieldVisitor& argField) override;
    void ViewWillBeShown() override;
    void ViewWasShown() override;
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override;

    // Has to be called before the player can close the dialog, since closing runs the callback
    // given here.
    void SetData(uint32_t argLevelEarned, KRTAssetPtr<Texture> argRewardTexture, const std::string& argRewardText,
                 Action argDoneCallback);
    void OverrideLevelText(uint32_t argLevelEarned, LocString argLevelUpText) {
        ForEachLayout(&WBNLevelUpElements::OverrideLevelText, argLevelEarned, argLevelUpText);
    }
    // Takes the callback out before running it, so a second press, or back after done, does not
    // run it again.
    void HandleDialogCloseClicked() { std::exchange(handleDismissedCallback, {})(); }
    void TitleListShown() { ForEachLayout(&WBNLevelUpElements::StopSignificantLevelCelebration); }

private:
    // Asked by the frame rate limiter for as long as the blocker is registered.
    bool NeedsFullFrameRate() const { return !isDestroyed(); }
    void HandleRefreshUITitle();

    float delayBeforeAutoProgressionRefresh = 0;
    // Set only while the countdown runs; null before it starts and after it has fired or been
    // stopped.
    std::shared_ptr<KRTCountdownTimer> countdownNewTitle;
    Action handleDismissedCallback;
    KRTAssetPtr<Texture> rewardTexture;
};

/// The step that shows the level-up dialog and then, if the new title calls for it, the gender picker.
class WBNLevelUpAnimationSequence : public Object, public KRTPlayerEndedSequence {
public:
    explicit WBNLevelUpAnimationSequence(uint32_t argNewLevel) : newLevel(argNewLevel) {}

    void StartSequence(Action argOnComplete) override;

private:
    void HandleLevelUpDonePressed();
    // The completion is taken out first, so it runs once even if this is reached again.
    void OnAnimationComplete() { std::exchange(onSequenceComplete, {})(); }

    uint32_t newLevel;
    Action onSequenceComplete;
};
