/*
 * Runs the bar of booster buttons and the pause button, with one set of elements for each layout.
 * The controller hands its calls on through `ForEachLayout`, so that the layouts agree on
 * selection and theme whichever is on show. A press goes from a button to the controller and on to
 * the callback its owner gave; it arms nothing here. The armed booster is read back from the game
 * logic, and the counts from the inventory at each update while the footer is visible.
 */
#include "screens/hud/LumGameScreenFooterController.h"

#include <algorithm>

#include "board/audio/LumAudioHooks.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumBoosterButton.h"
#include "screens/hud/LumGameScreenHeaderElements.h"
#include "screens/hud/LumHudUtil.h"
#include "screens/prompts/LumInstructionPromptDefinitions.h"
#include "ui/text/LocString.h"
#include "ui/views/KRTUIManager.h"
#include "ui/widgets/KRTBadge.h"

namespace Lumara {

using namespace LumHudUtil;
using Elements = LumGameScreenFooterElements;

REGISTER_COMPONENT(LumGameScreenFooterElements);
REGISTER_COMPONENT(LumGameScreenFooterController);

void LumGameScreenFooterThemeData::Fields(FieldVisitor& argField) {
    argField("boosterCountBackgroundSprite", boosterCountBackgroundSprite);
}

void LumGameScreenFooterElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("safeAreaContainer", safeAreaContainer);
    argField("fullAreaContainer", fullAreaContainer);
    argField("pauseButton", _pauseButton);
    argField("pauseButtonBadgeContainer", pauseButtonBadgeContainer);
    argField("boosterButtons", boosterButtons);
    argField("leftBarContainer", leftBarContainer, Optional);
    argField("rightBarContainer", rightBarContainer, Optional);
    argField("defaultThemeData", defaultThemeData);
    argField("challengeThemeData", challengeThemeData);
}

void LumGameScreenFooterElements::Init() {
    // The bars stay hidden until `HandleLayoutChanged` finds a tablet in landscape. This has to
    // run before that, or it would hide bars already shown.
    if (IsTabletLandscape(layoutType())) {
        SetShown(leftBarContainer, false);
        SetShown(rightBarContainer, false);
    }
}

void LumGameScreenFooterElements::DoFirstUpdate() {
    for (const auto& button : boosterButtons) {
        button->ToggleSelected(button->boosterType() == LumGameLogic::instance()->selectedBooster());
        button->Init();
        button->SetOnLockedClick(Bind(this, [this, type = button->boosterType()] { ShowWhenBoosterUnlocks(type); }));
    }
    // From here on `OnEnable` may refresh the counts. An earlier enable leaves the buttons alone,
    // as they are not set up yet.
    buttonsReady = true;
    UpdateBoosterButtonCounts();
}

void LumGameScreenFooterElements::OnEnable() {
    // Hidden, as under the map, the footer's counts were left as they were: they are brought up to date as it shows.
    if (buttonsReady) {
        UpdateBoosterButtonCounts();
    }
}

void LumGameScreenFooterElements::DoUpdate(KRTTimeVals argTimeVals) {
    // The buttons are updated even while the footer is hidden, since their timers run from here.
    // The counts can wait for `OnEnable`.
    for (const auto& button : boosterButtons) {
        button->DoUpdate(argTimeVals);
    }
    if (sceneObject().activeInHierarchy()) {
        UpdateBoosterButtonCounts();
    }
}

void LumGameScreenFooterElements::ShowWhenBoosterUnlocks(LumBoosterType argType) {
    // The index counts from 0 and the notice from 1: a booster unlocked at index 9 is announced
    // for level 10.
    LumUIManager::gameInstance()->ShowNotice(LocStringExtentions::Format(
        LocKey::BOOSTER_LOCKED_NOTICE, LumGameLogic::instance()->GetLevelIndexUnlockingBooster(argType) + 1));
}

void LumGameScreenFooterElements::UpdateBoosterButtonCounts() {
    for (const auto& button : boosterButtons) {
        // A button that is counting towards a new value is skipped, or the stock would overwrite
        // the number in the middle of its count.
        if (!button->IsAnimatingValueChange()) {
            button->SetCount(LumInventoryManager::instance()->GetCountForBoosterType(button->boosterType()));
        }
    }
}

void LumGameScreenFooterElements::HandleLayoutChanged(const KRTLayout& argLayout) {
    KRTUIManager::instance()->UpdateFullscreenRectTransformToSafeAreaSize(rectTransform());
    if (const auto screens = LumScreenController::instance(); screens->layoutValuesExist()) {
        // Axis 1 is the vertical one. The height is raised only where it falls short: with a
        // minimum of 220, 180 becomes 220 and 260 stays.
        safeAreaContainer->SetSizeWithCurrentAnchors(
            1, std::max(safeAreaContainer->rect().height, screens->layoutValues()->minGameplayFooterHeight));
    }
    const float inset = KRTUIManager::safeAreaBottomOffset();
    // With stretched anchors and a centred pivot, an inset of 34 makes the area 34 taller and
    // moves its centre down by 17, so the top edge stays put and the bottom one drops by 34.
    fullAreaContainer->setSizeDelta({fullAreaContainer->sizeDelta().x, inset});
    fullAreaContainer->setAnchoredPosition({0, -inset / 2});

    // Elements made for the other orientation are told of the change too, so their own layout type
    // is tested as well as the new one.
    if (layoutType().IsOrientationMatch(argLayout.orientation) && IsTabletLandscape(argLayout)) {
        SetShown(leftBarContainer, true);
        SetShown(rightBarContainer, true);
        LumGameScreenHeaderElements::LayoutForTabletLandscape(rectTransform());
    }
}

Ref<LumBoosterButton> LumGameScreenFooterElements::GetButtonForType(LumBoosterType argType) const {
    const auto found =
        std::ranges::find(boosterButtons, argType, [](const auto& argButton) { return argButton->boosterType(); });
    // Null when this layout has no button of that type, so callers check before use.
    return found != boosterButtons.end() ? *found : nullptr;
}

void LumGameScreenFooterElements::SetOnBoosterButtonsClicked(const Callback<void(LumBoosterType)>& argOnClicked) {
    for (const auto& button : boosterButtons) {
        button->SetOnClick([onClicked = argOnClicked.Weak(), type = button->boosterType()] { onClicked(type); });
    }
}

void LumGameScreenFooterElements::SetSelectedBooster(LumBoosterType argType, bool argPlaySounds) {
    // The hook can be null, for a type without a sound. A layout that is switched off stays
    // silent, so that one selection is not heard once per layout.
    if (const KRTAudioHook* sound = LumAudioHooks::instance().GetSelectAudioHookForType(argType);
        sound && argPlaySounds && sceneObject().activeSelf()) {
        sound->Play();
    }
    for (const auto& button : boosterButtons) {
        button->ToggleSelected(button->boosterType() == argType);
    }
}

void LumGameScreenFooterElements::SetInteractable(bool argInteractable) {
    for (const auto& button : boosterButtons) {
        button->SetInteractable(argInteractable);
    }
}

void LumGameScreenFooterElements::SetBadge(bool argShow, const Template<KRTBadge>& argBadge) {
    if (argShow) {
        KRTBadge::Attach(argBadge, pauseButtonBadgeContainer);
    } else {
        KRTBadge::Remove(pauseButtonBadgeContainer);
    }
}

void LumGameScreenFooterElements::HandleBoosterFTUEPulseEffect(InstructionPromptType argPromptType) {
    const auto game = LumGameLogic::instance();
    const bool isLessonOpen = LumInstructionPromptDefinitions::IsInstructionPromptForBooster(argPromptType) &&
                              !game->HasCorrectFTUEMoveBeenMade(argPromptType);
    for (const auto& button : boosterButtons) {
        // Each button is given true or false, so the same call also stops a pulse. It has to be
        // made again after a booster is armed or the taught move is made.
        button->SetFTUEPulseEffect(isLessonOpen && game->IsCurrentLevelFTUEForBoosterType(button->boosterType()) &&
                                   !button->selected() && !IsButtonSelectedForSharedBoosterFTUE(*button));
    }
}

bool LumGameScreenFooterElements::IsButtonSelectedForSharedBoosterFTUE(const LumBoosterButton& argButton) const {
    // With the row breaker armed this is true for the column breaker too. A booster that is not an
    // arrow gets false at once.
    return IsArrowBooster(argButton.boosterType()) && std::ranges::any_of(boosterButtons, [](const auto& argOther) {
               return IsArrowBooster(argOther->boosterType()) && argOther->selected();
           });
}

void LumGameScreenFooterElements::SetThemeForLevel(bool argIsChallengeLevel) {
    // Both themes set the same sprite, so a return to a normal level undoes the challenge look.
    const LumGameScreenFooterThemeData& theme = argIsChallengeLevel ? challengeThemeData : defaultThemeData;
    for (const auto& button : boosterButtons) {
        button->SetCountBackgroundSprite(theme.boosterCountBackgroundSprite);
    }
}

void LumGameScreenFooterController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    argField("canvasGroup", _canvasGroup);
}

void LumGameScreenFooterController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    // Kept before any layout work, because the `HandleLayoutChanged` call below already moves the
    // bar back to it. Depth is dropped: (10, -40, 5) is kept as (10, -40, 0).
    defaultLocalPosition = Vector3(Vector2(transform().localPosition()), 0);
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout([this](Elements& argLayout) {
        argLayout.Init();
        // The controller's handler looks up `onBoosterButtonPressed` at the press, so the owner
        // can set or replace its callback after `Init` without binding the buttons again.
        argLayout.SetOnBoosterButtonsClicked(Bind(this, &LumGameScreenFooterController::HandleBoosterButtonClicked));
    });
    HandleLayoutChanged(argCurrentLayout);
}

void LumGameScreenFooterController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    transform().setLocalPosition(defaultLocalPosition);
    ForEachLayout(&Elements::HandleLayoutChanged, argCurrentLayout);
}

void LumGameScreenFooterController::DoFirstUpdate() {
    ForEachLayout(&Elements::DoFirstUpdate);
}

void LumGameScreenFooterController::DoUpdate(KRTTimeVals argTimeVals) {
    ForEachLayout(&Elements::DoUpdate, argTimeVals);
}

void LumGameScreenFooterController::SetOnBoosterButtonsClicked(const Callback<void(LumBoosterType)>& argOnClicked) {
    onBoosterButtonPressed = argOnClicked.Weak();
}

void LumGameScreenFooterController::UpdateSelectedBooster(bool argPlaySounds) {
    // The game logic must have armed or disarmed the booster before this runs, as its value is
    // read at the call.
    ForEachLayout(&Elements::SetSelectedBooster, LumGameLogic::instance()->selectedBooster(), argPlaySounds);
}

void LumGameScreenFooterController::SetInteractable(bool argInteractable) {
    ForEachLayout(&Elements::SetInteractable, argInteractable);
}

void LumGameScreenFooterController::SetBadge(bool argShow, const Template<KRTBadge>& argBadge) {
    ForEachLayout(&Elements::SetBadge, argShow, argBadge);
}

void LumGameScreenFooterController::AnimateValueChange(LumBoosterType argType, int argBefore, int argAfter) {
    ForEachLayout([=](Elements& argLayout) {
        // A layout without this booster is passed over. Elsewhere the running count keeps
        // `UpdateBoosterButtonCounts` off the button until it ends.
        if (const auto button = argLayout.GetButtonForType(argType)) {
            button->AnimateValueChange(argBefore, argAfter);
        }
    });
}

void LumGameScreenFooterController::HandleBoosterFTUEPulseEffect(InstructionPromptType argPromptType) {
    ForEachLayout(&Elements::HandleBoosterFTUEPulseEffect, argPromptType);
}

void LumGameScreenFooterController::SetThemeForLevel(bool argIsChallengeLevel) {
    ForEachLayout(&Elements::SetThemeForLevel, argIsChallengeLevel);
}

}  // namespace Lumara
