/*
 * Connects the UI manager to the experience bar, the level-up dialog and the gender picker. The
 * bar's controller is created only when a progression manager exists, and the methods that drive
 * the bar test that pointer first, so callers need not know whether there is one. Showing, hiding
 * and animating take a callback that runs at once when the bar is absent, which keeps a waiting
 * sequence moving. The two dialogs are created afresh for each call, and their own callbacks
 * dismiss them.
 */
#include "goals/experience/WBNExperienceAnimation.h"
#include "goals/experience/WBNGenderPickerController.h"
#include "goals/experience/WBNLevelUpController.h"
#include "goals/experience/WBNProgressionController.h"
#include "metaui/audio/WBNAudioHooks.h"
#include "metaui/manager/WBNStandardUIManager.h"

void WBNStandardUIManager::PrecacheProgressionUI() {
    if (WBNProgressionManager::instance()) {
        progressionBarController = InstantiateMultiLayoutUI<WBNProgressionController>(prefabDefs().progressionBarPath);
    }
}

void WBNStandardUIManager::UpdateProgressionUI(KRTTimeVals argTimeVals) {
    // Whether progression is enabled is asked on each update, so an existing bar stops being
    // driven while the feature is off.
    if (progressionBarController && WBNProgressionManager::IsProgressionEnabled()) {
        progressionBarController->DoUpdate(argTimeVals);
    }
}

void WBNStandardUIManager::ShowProgressionUI(bool argWithInteraction, Action argShownCallback) {
    if (progressionBarController) {
        progressionBarController->ShowProgressionUI(argWithInteraction, std::move(argShownCallback));
    } else {
        // With no bar there is nothing to wait for, so the callback runs before this method
        // returns.
        argShownCallback();
    }
}

void WBNStandardUIManager::HideProgressionUI(Action argHiddenCallback) {
    if (progressionBarController) {
        progressionBarController->HideProgressionUI(std::move(argHiddenCallback));
    } else {
        argHiddenCallback();
    }
}

void WBNStandardUIManager::SetProgressUIInteractable(bool argInteractable) {
    if (progressionBarController) {
        progressionBarController->SetInteractable(argInteractable);
        progressionBarController->BringToFront();
    }
}

void WBNStandardUIManager::ShowProgressionAutomaticTitle() {
    if (progressionBarController) {
        progressionBarController->ShowTitlesUnlocked();
    }
}

void WBNStandardUIManager::StartProgressionAnimation(const Transform& argStart, uint32_t argAwardedXp,
                                                     Action argOnComplete) {
    if (progressionBarController) {
        progressionBarController->StartProgressionAnimation(argStart, argAwardedXp, std::move(argOnComplete));
    } else {
        argOnComplete();
    }
}

// Without a bar nothing has to be cancelled: StartProgressionAnimation has then already run its
// callback, and none is left pending.
void WBNStandardUIManager::CancelProgressionAnimations(bool argUseOnCompleteCallback) {
    if (progressionBarController) {
        progressionBarController->CancelAnimation(argUseOnCompleteCallback);
    }
}

std::shared_ptr<WBNExperienceAnimationSequence> WBNStandardUIManager::CreateExperienceAnimationSequence(
    uint32_t argExperienceEarned, WBNExperienceClipType argClipType, bool argShouldHideProgressionUIAtEnd,
    const WBNGameWonExpResult& argExpResult) {
    return std::make_shared<WBNExperienceAnimationSequence>(
        experienceAnimationUI.As<WBNExperienceAnimation>(), progressionBarController, argExperienceEarned, argClipType,
        argShouldHideProgressionUIAtEnd, youWinStandardFontSize, argExpResult);
}

Ref<WBNLevelUpController> WBNStandardUIManager::ShowLevelUpDialog(uint32_t argNewLevel,
                                                                  KRTAssetPtr<Texture> argRewardTexture,
                                                                  const std::string& argRewardText,
                                                                  Action argDoneCallback) {
    const auto dialog = levelUpController = InstantiateMultiLayoutUI<WBNLevelUpController>(prefabDefs().levelUpPath);
    // The lambda captures the local, not levelUpController, so it dismisses its own dialog even if
    // a later call has put another one in the field. Data is set before ShowView, so the dialog
    // has its contents when it is shown.
    dialog->SetData(argNewLevel, std::move(argRewardTexture), argRewardText, [dialog, argDoneCallback] {
        instance()->DismissView(dialog);
        argDoneCallback();
    });
    ShowView(dialog);
    return dialog;
}

void WBNStandardUIManager::ShowGenderPickerDialog(Action argDoneCallback) {
    const auto picker = InstantiateMultiLayoutUI<WBNGenderPickerController>(prefabDefs().genderPickerPath);
    // The gender is stored before the callback runs, so argDoneCallback can already use titles in
    // the picked form.
    picker->SetGenderPickedCallback([picker, argDoneCallback](KRTGender argGender) {
        // Any value other than Male plays the female sound.
        WBNAudioHooks::Play(argGender == KRTGender::Male ? &WBNAudioHooks::progressionGenderMalePicked
                                                         : &WBNAudioHooks::progressionGenderFemalePicked);
        WBNProgressionManager::instance()->SetTitleGender(argGender);
        instance()->DismissView(picker);
        argDoneCallback();
    });
    ShowView(picker);
}
