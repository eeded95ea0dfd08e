/*
 * Runs the level-up dialog, from loading its reward to releasing it, and the sequence step around
 * it. SetData fills each layout and stores the done callback; the view hooks then hold the full
 * frame rate, start a countdown that reveals the new title with its sound, and clean up on
 * dismissal. The done button and the back button share one path, which leads back to the sequence.
 * The sequence hides the bar and may ask for a gender before it completes.
 */
#include "goals/experience/WBNLevelUpController.h"

#include "core/app/KRTAppManager.h"
#include "goals/experience/WBNProgressionController.h"
#include "metaui/WBNWidgets.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "metaui/audio/WBNAudioManager.h"
#include "metaui/manager/WBNStandardUIManager.h"

REGISTER_COMPONENT(WBNLevelUpElements);
REGISTER_COMPONENT(WBNLevelUpController);

void WBNLevelUpElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("txtLevel", txtLevel);
    argField("txtLevelShadow", txtLevelShadow, Optional);
    argField("txtReward", txtReward);
    argField("customRewardImage", customRewardImage);
    argField("defaultRewardImage", defaultRewardImage);
    argField("levelTextParent", levelTextParent);
    argField("graphicParent", graphicParent);
    argField("reorderContentsForImageType", reorderContentsForImageType);
    argField("significantLevelObject", significantLevelObject);
    argField("significantLevelAnimationLength", significantLevelAnimationLength);
    argField("doneButton", doneButton);
}

void WBNLevelUpElements::LoadData(uint32_t argLevelEarned, bool argIsSignificantLevel,
                                  const std::shared_ptr<Texture>& argTexture, const std::string& argRewardText) {
    OverrideLevelText(argLevelEarned, LocKey::WBN_YOUVE_REACHED_LEVEL_X);
    customRewardImage->setTexture(argTexture);
    // One of the two pictures is active: the custom one if there is a texture, otherwise the
    // default.
    WBNWidgets::SetActive(customRewardImage, argTexture != nullptr);
    defaultRewardImage->SetActive(!argTexture);
    txtReward->setText(argRewardText);
    WBNWidgets::SetActive(txtReward, !argRewardText.empty());
    // Sibling order sets the order of the contents. With a texture the reward text goes first and
    // the level text last; without one the graphic goes first and the reward text last.
    if (reorderContentsForImageType) {
        (argTexture ? txtReward->transform() : *graphicParent).SetSiblingIndex(0);
        (argTexture ? *levelTextParent : txtReward->transform()).SetAsLastSibling();
    }
    if (argIsSignificantLevel) {
        // Restarts the limiter's timer with the celebration's length, so that the frame rate is
        // not lowered while it plays.
        KRTAppManager::instance()->frameRateLimiter().ResetTimer(significantLevelAnimationLength);
        significantLevelObject->SetActive(true);
    }
}

void WBNLevelUpElements::OverrideLevelText(uint32_t argLevelEarned, LocString argLevelUpText) {
    const std::string text = Format(argLevelUpText.Get(), argLevelEarned);
    // The shadow gets the very same string, or it would no longer match the text above it. It is
    // an optional field, so unlike txtLevel it is not dereferenced here.
    txtLevel->setText(text);
    WBNWidgets::SetText(txtLevelShadow, text);
}

void WBNLevelUpElements::SetCloseCallback(const Action& argCallback) {
    // Cleared first so that setting the data again replaces the callback instead of adding a
    // second one. This drops any other listener on the button too.
    doneButton->onClick.Clear();
    doneButton->onClick += argCallback;
}

void WBNLevelUpController::Fields(FieldVisitor& argField) {
    KRTDimmableMultiLayoutUI::Fields(argField);
    argField("delayBeforeAutoProgressionRefresh", delayBeforeAutoProgressionRefresh);
}

void WBNLevelUpController::SetData(uint32_t argLevelEarned, KRTAssetPtr<Texture> argRewardTexture,
                                   const std::string& argRewardText, Action argDoneCallback) {
    const bool isSignificant = WBNProgressionManager::instance()->GetIsOnSignificantLevel(argLevelEarned);
    // The celebration sound is played only after the countdown, so loading it now gives it time to
    // be ready. There may be no audio manager.
    if (const auto audio = WBNAudioManager::wbnInstance(); audio && isSignificant) {
        audio->wbnAudioHooks().progressionLevelUpPopupCelebration.Preload();
    }
    // Stored before the layouts are filled, as they read the texture from the member. The dialog
    // holds on to it until it has been dismissed.
    rewardTexture = std::move(argRewardTexture);
    handleDismissedCallback = std::move(argDoneCallback);
    ForEachLayout([&](WBNLevelUpElements& argLayout) {
        argLayout.LoadData(argLevelEarned, isSignificant, rewardTexture ? rewardTexture->asset() : nullptr,
                           argRewardText);
        argLayout.SetCloseCallback(Bind(this, &WBNLevelUpController::HandleDialogCloseClicked));
    });
}

void WBNLevelUpController::ViewWillBeShown() {
    KRTAppManager::instance()->frameRateLimiter().AddFrameRateLimiterBlocker(
        Bind(this, &WBNLevelUpController::NeedsFullFrameRate));
}

void WBNLevelUpController::ViewWasShown() {
    // Counted from when the dialog is fully shown, so the title does not change behind it while it
    // is still coming in.
    countdownNewTitle = KRTCountdownTimer::StartNew(delayBeforeAutoProgressionRefresh,
                                                    Bind(this, &WBNLevelUpController::HandleRefreshUITitle));
}

void WBNLevelUpController::ViewWillBeDismissed() {
    // Closing the dialog before the countdown ends must stop it, or the title refresh and its
    // sounds would come while the dialog is leaving.
    if (const auto countdown = std::exchange(countdownNewTitle, nullptr)) {
        countdown->Stop();
    }
}

void WBNLevelUpController::ViewWasDismissed() {
    // Binds the same method on the same object as ViewWillBeShown did, which is what identifies
    // the blocker to remove.
    KRTAppManager::instance()->frameRateLimiter().RemoveFrameRateLimiterBlocker(
        Bind(this, &WBNLevelUpController::NeedsFullFrameRate));
    // Waits until the view is gone, because the layouts show this texture during the closing
    // animation.
    KRTAssetExtensions::UnloadSafely(rewardTexture);
    sceneObject().Destroy();
}

bool WBNLevelUpController::HandleBackButtonPressed() {
    // Back counts as pressing done, so the sequence always gets its answer and cannot be left
    // waiting.
    HandleDialogCloseClicked();
    return true;
}

void WBNLevelUpController::HandleRefreshUITitle() {
    // The timer has run out, so there is nothing left for ViewWillBeDismissed to stop.
    countdownNewTitle = nullptr;
    WBNStandardUIManager::wbnInstance()->ShowProgressionAutomaticTitle();
    WBNAudioHooks::Play(&WBNAudioHooks::progressionLevelUpPopup);
    if (const auto progression = WBNProgressionManager::instance();
        progression->GetIsOnSignificantLevel(progression->playerLevel)) {
        WBNAudioHooks::Play(&WBNAudioHooks::progressionLevelUpPopupCelebration);
    }
}

void WBNLevelUpAnimationSequence::StartSequence(Action argOnComplete) {
    onSequenceComplete = std::move(argOnComplete);
    const WBNProgressionManager& progression = *WBNProgressionManager::instance();
    WBNStandardUIManager& ui = *WBNStandardUIManager::wbnInstance();
    const auto dialog = ui.ShowLevelUpDialog(newLevel, progression.GetRewardImageForPlayerLevel(newLevel),
                                             progression.GetRewardTextForPlayerLevel(newLevel),
                                             Bind(this, &WBNLevelUpAnimationSequence::HandleLevelUpDonePressed));
    // The player may open the title list while the dialog is up. Doing so ends the celebration in
    // the dialog, through the callback set below.
    ui.SetProgressUIInteractable(true);
    if (ui.progressionBarController) {
        ui.progressionBarController->SetOnTitleListShown(Bind(dialog, &WBNLevelUpController::TitleListShown));
    }
}

void WBNLevelUpAnimationSequence::HandleLevelUpDonePressed() {
    const WBNProgressionManager& progression = *WBNProgressionManager::instance();
    WBNStandardUIManager& ui = *WBNStandardUIManager::wbnInstance();
    ui.HideProgressionUI();
    // The picker is shown only if the gender is still unknown and the level's titles differ by
    // gender. The sequence then completes through the picker's callback; in every other case it
    // completes at once.
    if (progression.titleGender == KRTGender::Unknown &&
        progression.TitlesForLevelAreGenderNeutral(newLevel) == false) {
        ui.ShowGenderPickerDialog(Bind(this, &WBNLevelUpAnimationSequence::OnAnimationComplete));
    } else {
        OnAnimationComplete();
    }
}
