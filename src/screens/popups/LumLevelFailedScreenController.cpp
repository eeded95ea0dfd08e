/*
 * Runs the screen shown after a lost level, from its texts and booster choice to the actions that
 * leave or replay. Init fills every layout and binds the buttons. Showing brings up the inventory
 * header and, on a challenge level, the fire loop; dismissal takes both away. The show and dismiss
 * overrides call the base class first, which attaches, opens and detaches the results tray.
 */
#include "screens/popups/LumLevelFailedScreenController.h"

#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumBoosterButton.h"
#include "screens/hud/LumHudUtil.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "ui/text/LocString.h"
#include "ui/tween/Tweens.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumLevelFailedScreenElements);
REGISTER_COMPONENT(LumLevelFailedScreenController);

namespace {

/// Whether the next try could start with a booster, or use one: one in stock, or a video that refills one.
bool CanUseABooster(const LumGameLogic& argLogic) {
    LumInventoryManager& inventory = *LumInventoryManager::instance();
    // The search ends at the first type that qualifies, so one infinite booster is enough even
    // when every count is 0.
    return std::ranges::any_of(ALL_BOOSTER_TYPES, [&](LumBoosterType argType) {
        return inventory.GetCountForBoosterType(argType) > 0 || inventory.IsBoosterInfinite(argType) ||
               argLogic.IsBoosterOffered(argType);
    });
}

/// Suggests boosters to a player who has them and used none.
std::string GetHint() {
    LumGameLogic& logic = *LumGameLogic::instance();
    const bool usedBoosters = logic.gameplayActionHistoryInfo().GetTotalNumBoostersUsed() > 0;
    // With levelIndexWithFirstBooster at 5, index 3 gives 4 < 5 and keeps the plain text; index 4
    // gives 5 < 5, which is false, so the booster hint becomes possible.
    const bool isBeforeBoosters = logic.currentLevelIndex() + 1 < logic.levelIndexWithFirstBooster;
    const bool suggestsBoosters = !usedBoosters && !isBeforeBoosters && CanUseABooster(logic);
    return LocStringExtentions::Get(suggestsBoosters ? LocKey::LEVEL_FAILED_WITHOUT_BOOSTERS_BODY
                                                     : LocKey::LEVEL_FAILED_BODY);
}

}  // namespace

using Elements = LumLevelFailedScreenElements;

void LumLevelFailedScreenElements::Fields(FieldVisitor& argField) {
    LumChallengePopupElements::Fields(argField);
    argField("headerText", headerText);
    argField("bodyText", bodyText);
    argField("selectBoostersHeaderText", selectBoostersHeaderText);
    argField("exitButton", exitButton, Optional);
    argField("homeButton", homeButton);
    argField("replayButton", replayButton);
    argField("preLevelBoostersView", preLevelBoostersView);
    argField("heartFailAnimation", heartFailAnimation);
    argField("delayToStartHeartPulseAnimation", delayToStartHeartPulseAnimation);
}

void LumLevelFailedScreenElements::PlayHeartFailAnimationSequence() {
    const KRTTweenerPtr breakHeart = KRTEngineAnimationTweener::GetPooledTween(heartFailAnimation);
    // Both callbacks capture a copy of the animation reference instead of this, so they do not
    // reach back into the elements object. The heart appears when its tween begins and is hidden
    // again when it completes.
    breakHeart->onTweenBegan += [heart = heartFailAnimation] { LumHudUtil::SetShown(heart, true); };
    breakHeart->onTweenCompleted += [heart = heartFailAnimation] { LumHudUtil::SetShown(heart, false); };

    const auto sequence = KRTTweenSequencer::Create();
    sequence->AddTweener(breakHeart);
    // Queued behind the breaking heart. The callback looks up the inventory header when it fires,
    // so the header has to exist by then; ViewWillBeShown is what brings it up.
    sequence->AddTweener(KRTGenericTweener::CreateDelay(delayToStartHeartPulseAnimation, [] {
        LumUIManager::gameInstance()->inventoryHeaderController()->PlayHeartLostPulse();
    }));
    sequence->StartSequence();
}

void LumLevelFailedScreenController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumEndOfLevelPopup::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([&](Elements& argLayout) {
        argLayout.headerText->setText(GetCurrentLevelTitle());
        // The hint is worked out here and not refreshed, so it reflects the boosters used and in
        // stock at Init.
        argLayout.bodyText->setText(GetHint());
        argLayout.selectBoostersHeaderText->setText(LumPreLevelBoostersView::GetHeaderText());
        SetButtonLabel(argLayout.replayButton, LocStringExtentions::Get(LocKey::WBN_REPLAY));
        AddClickListener(argLayout.exitButton, Bind(this, &LumLevelFailedScreenController::HandleExitButtonClicked));
        AddClickListener(argLayout.homeButton, Bind(this, &LumLevelFailedScreenController::HandleHomeButtonClicked));
        AddClickListener(argLayout.replayButton,
                         Bind(this, &LumLevelFailedScreenController::HandleReplayButtonClicked));
        argLayout.preLevelBoostersView->Init();
    });
}

void LumLevelFailedScreenController::DoUpdate(KRTTimeVals argTimeVals) {
    // Layouts that are not displayed are updated too, so their booster views do not fall behind.
    ForEachLayout([&](Elements& argLayout) { argLayout.preLevelBoostersView->DoUpdate(argTimeVals); });
}

void LumLevelFailedScreenController::ViewWillBeShown() {
    LumEndOfLevelPopup::ViewWillBeShown();
    LumUIManager::gameInstance()->ShowInventoryHeaderForPopup();
}

void LumLevelFailedScreenController::ViewWasShown() {
    LumEndOfLevelPopup::ViewWasShown();
    // SetIsChallengeLevel has to be called before the screen is shown, or the flames stay silent.
    if (isChallengeLevel) {
        challengeLevelFireLoopSound.Start();
    }
}

void LumLevelFailedScreenController::ViewWillBeDismissed() {
    LumEndOfLevelPopup::ViewWillBeDismissed();
    // Needs no challenge check, since Stop does nothing without a request.
    challengeLevelFireLoopSound.Stop();
    // Covers every layout, because an animation may have begun in one that is no longer displayed.
    ForEachLayout([](Elements& argLayout) { argLayout.preLevelBoostersView->CancelAllAnimations(); });
    LumUIManager::gameInstance()->DismissInventoryHeaderForPopup();
}

bool LumLevelFailedScreenController::HandleBackButtonPressed() {
    // Back runs the home action and is logged as "SagaMap", the same as a press on the home
    // button.
    HandleHomeButtonClicked();
    return true;
}

const LumPreLevelBoostersView::BoosterSet& LumLevelFailedScreenController::GetSelectedPreLevelBoosters() const {
    // Asks the displayed layout alone and hands out a reference, not a copy.
    return currentlyDisplayedElement()->preLevelBoostersView->selectedTypes();
}

void LumLevelFailedScreenController::AnimatePreLevelBoosterValueChange(LumBoosterType argBoosterType, int argBefore,
                                                                       int argAfter) {
    const LumPreLevelBoostersView& boosters = *currentlyDisplayedElement()->preLevelBoostersView;
    // The type must have a button in the displayed view, as the result is used directly. The other
    // layouts do not play the change.
    boosters.GetPreLevelBoosterButtonForType(argBoosterType)->AnimateValueChange(argBefore, argAfter);
}

void LumLevelFailedScreenController::HandlePress(const Action& argAction, const std::string& argOption) {
    // The action dismisses the screen, so argAction, which refers to one of its members, is not
    // used again after the call.
    argAction();
    LogPopupClicked(POPUP_NAME_FOR_ANALYTICS, argOption);
}

}  // namespace Lumara
