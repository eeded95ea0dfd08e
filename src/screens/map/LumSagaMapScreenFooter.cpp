/*
 * Runs the map footer's button that takes the player back to the highest unlocked level. The
 * controller passes each call on to the elements of every layout, so the layouts stay in step
 * whichever one is displayed. Within one layout, manual scrolling decides whether the button
 * should show, and showing or hiding it goes through a single fade on the button's canvas group. A
 * target flag and the stored tween keep scroll events from restarting a fade that already heads
 * the right way. `Init` must run first, since it fetches the canvas group that the other methods
 * use.
 */
#include "screens/map/LumSagaMapScreenFooter.h"

#include "core/scene/RectTransformExtensions.h"
#include "core/screen/KRTAppScreenManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/canvas/CanvasGroup.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIAnimationParameters.h"
#include "screens/LumUIManager.h"
#include "screens/map/LumSagaMap.h"
#include "screens/map/LumVerticalScrollerElement.h"
#include "ui/text/KRTLocalization.h"
#include "ui/text/LocString.h"
#include "ui/tween/Tweens.h"
#include "ui/widgets/KRTButton.h"

namespace Lumara {

using Elements = LumSagaMapScreenFooterElements;

REGISTER_COMPONENT(LumSagaMapScreenFooterElements);
REGISTER_COMPONENT(LumSagaMapScreenFooterController);

void LumSagaMapScreenFooterElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("safeAreaContainer", safeAreaContainer);
    argField("fullAreaContainer", fullAreaContainer);
    argField("currentLevelButton", currentLevelButton);
    argField("currentButtonYOffset", currentButtonYOffset);
}

void LumSagaMapScreenFooterElements::Init() {
    // The canvas group has to sit on the button's own object; every fade and every change of input
    // goes through it.
    currentLevelButtonCanvasGroup = currentLevelButton->GetComponent<CanvasGroup>();
    currentLevelButton->onClick += Bind(this, &Elements::OnCurrentLevelButtonClicked);
    LumSagaMap::instance()->AddOnScrollerCurrentIndexUpdatedListener(
        Bind(this, &Elements::OnScrollerCurrentIndexUpdated));
    KRTAppScreenManager::instance()->onScreenSizeChanged +=
        Bind(this, [this](int, int) { UpdateCurrentLevelButtonPosition(); });
}

void LumSagaMapScreenFooterElements::HandleLayoutChanged() {
    KRTUIManager::instance()->UpdateFullscreenRectTransformToSafeAreaSize(rectTransform());
    if (const LumScreenLayoutValues* values = LumScreenController::instance()->layoutValues()) {
        // Axis 1 is the vertical one. The layout's value is a minimum: a container 120 high with a
        // minimum of 150 becomes 150, while one already 180 high stays 180.
        safeAreaContainer->SetSizeWithCurrentAnchors(
            1, std::max(safeAreaContainer->rect().height, values->minSagaMapFooterHeight));
    }
    // This strip covers the inset below the safe area. An inset of 34 gives a height of 34 and a y
    // of -17, which for a centred pivot spans 0 down to -34.
    fullAreaContainer->SetSizeWithCurrentAnchors(1, KRTUIManager::safeAreaBottomOffset());
    RectTransformExtensions::SetAnchoredPositionY(*fullAreaContainer, -KRTUIManager::safeAreaBottomOffset() / 2);
}

void LumSagaMapScreenFooterElements::ToggleScreenImmediately(bool argIsShown) {
    if (argIsShown) {
        // This only ever shows the button, so the label is refreshed separately for the case where
        // the button stays hidden.
        TryShowCurrentLevelButton(false);
        UpdateCurrentLevelLabel();
    } else {
        // A fade still running would go on writing alpha over the 0 set next.
        StopFade();
        currentLevelButtonCanvasGroup->setAlpha(0);
        levelButtonVisible = false;
        SetCurrentLevelButtonInteractable(false);
    }
}

void LumSagaMapScreenFooterElements::UpdateCurrentLevelButtonPosition() {
    float y = currentButtonYOffset;
    // The button is lifted above the cross promo tray once that is ready: an offset of 45, a tray
    // height of 100 and an open position of 10 give 155.
    if (const auto ui = LumUIManager::gameInstance(); ui && ui->IsCrossPromoTrayReady()) {
        y += ui->GetCrossPromoTrayFixedHeight() + ui->GetCrossPromoTrayOpenPosition();
    }
    RectTransformExtensions::SetAnchoredPositionY(currentLevelButton->rectTransform(), y);
}

// The distance counts in both directions and must exceed the offset: with an offset of 3, an index
// 3 away keeps the button hidden and 4 away shows it. During a screen transition the answer is no
// at any distance.
bool LumSagaMapScreenFooterElements::ShouldCurrentLevelButtonBeVisible(int argScrollerIndex) {
    const int distance = std::abs(LumSagaMap::instance()->GetScrollerIndexForCurrentHighestLevel() - argScrollerIndex);
    return LumUIAnimationParameters::instance()->indexOffsetToShowCurrentLevelButton < distance &&
           !LumScreenController::instance()->isAnimatingScreenTransition();
}

void LumSagaMapScreenFooterElements::TryShowCurrentLevelButton(bool argAnimate) {
    if (ShouldCurrentLevelButtonBeVisible(LumSagaMap::instance()->GetCurrentScrollerIndex())) {
        ShowCurrentLevelButton(argAnimate);
    }
}

void LumSagaMapScreenFooterElements::ShowCurrentLevelButton(bool argAnimate) {
    UpdateCurrentLevelButtonPosition();
    UpdateCurrentLevelLabel();
    levelButtonVisible = true;
    if (argAnimate) {
        // Input is enabled only when the fade in completes, whereas hiding cuts it off before the
        // fade out starts. A half faded button therefore takes no taps.
        TweenCurrentButtonGroupAlphaTo(1, Bind(this, [this] { SetCurrentLevelButtonInteractable(true); }));
    } else {
        StopFade();
        currentLevelButtonCanvasGroup->setAlpha(1);
        SetCurrentLevelButtonInteractable(true);
    }
}

void LumSagaMapScreenFooterElements::HideCurrentLevelButton() {
    levelButtonVisible = false;
    SetCurrentLevelButtonInteractable(false);
    TweenCurrentButtonGroupAlphaTo(0);
}

// Level indices start at 0 and the label at 1, so index 1233 reads as 1,234 where the culture
// groups digits with commas.
void LumSagaMapScreenFooterElements::UpdateCurrentLevelLabel() {
    const std::string number =
        ToText(LumGameLogic::instance()->highestUnlockedLevelIndex + 1, "N0", KRTLocalization::currentCulture());
    currentLevelButton->label->setText(LocStringExtentions::Format(LocKey::LEVEL_NUMBER, number));
    // The button fades in as the player scrolls away from the level: its glyphs are made before that.
    currentLevelButton->label->Prepare();
}

void LumSagaMapScreenFooterElements::SetCurrentLevelButtonInteractable(bool argIsInteractable) {
    currentLevelButtonCanvasGroup->setInteractable(argIsInteractable);
    // Without this the faded out button would still catch taps meant for what lies beneath it.
    currentLevelButtonCanvasGroup->setBlocksRaycasts(argIsInteractable);
}

// Starts from the present alpha, so a fade turned round at 0.4 goes on from 0.4 without a jump.
// The old fade is stopped first, as two tweens would fight over the same alpha.
void LumSagaMapScreenFooterElements::TweenCurrentButtonGroupAlphaTo(float argAlpha, Action argOnComplete) {
    StopFade();
    const auto parameters = LumUIAnimationParameters::instance();
    currentLevelButtonFadeTweener = KRTCanvasGroupAlphaTweener::GetPooledTween(
        currentLevelButtonCanvasGroup->alpha(), argAlpha, currentLevelButtonCanvasGroup,
        {parameters->currentLevelButtonFadeDuration, parameters->currentLevelButtonFadeDelay, TweenEasing::Linear,
         std::move(argOnComplete)});
    currentLevelButtonFadeTweener->Start();
}

void LumSagaMapScreenFooterElements::StopFade() {
    // The field is emptied before `Remove` runs, so anything called from there already finds no
    // fade stored.
    if (const KRTTweenerPtr fade = std::exchange(currentLevelButtonFadeTweener, nullptr)) {
        fade->Remove(false, false);
    }
}

void LumSagaMapScreenFooterElements::OnScrollerCurrentIndexUpdated(Ref<LumVerticalScrollerElement> argElement,
                                                                   bool argIsManualScroll) {
    // Scrolls not made by the player leave the button alone; the code that starts them has to show
    // or hide it.
    if (!argIsManualScroll) {
        return;
    }
    const bool shouldShow = ShouldCurrentLevelButtonBeVisible(argElement->currentIndex());
    const bool isFading = currentLevelButtonFadeTweener && currentLevelButtonFadeTweener->tweenRunning();
    // A fade already heading for the wanted state is left to finish. Otherwise each index passed
    // while scrolling would start it again, delay included.
    if (isFading && levelButtonVisible == shouldShow) {
        return;
    }
    if (shouldShow) {
        ShowCurrentLevelButton(true);
    } else {
        HideCurrentLevelButton();
    }
}

void LumSagaMapScreenFooterElements::OnCurrentLevelButtonClicked() {
    // The button is still within reach while the map fades into a level.
    if (LumGameLogic::instance()->isGameInProgress()) {
        return;
    }
    // Hidden directly, because the scroll listener ignores movement that is not manual.
    HideCurrentLevelButton();
    const int levelIndex = LumGameLogic::instance()->highestUnlockedLevelIndex;
    LumSagaMap::instance()->SetSagaMapToLevel(levelIndex);
    LumUIManager::gameInstance()->ShowLevelSelectPopup(levelIndex);
}

void LumSagaMapScreenFooterController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    argField("canvasGroup", _canvasGroup);
}

void LumSagaMapScreenFooterController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    ForEachLayout(&Elements::Init);
}

void LumSagaMapScreenFooterController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    ForEachLayout(&Elements::HandleLayoutChanged);
}

void LumSagaMapScreenFooterController::ToggleScreenImmediately(bool argIsShown) {
    // The elements are set before the shared object is switched, so the button already has its
    // final look when the footer appears.
    ForEachLayout(&Elements::ToggleScreenImmediately, argIsShown);
    sceneObject().SetActive(argIsShown);
}

void LumSagaMapScreenFooterController::TryShowCurrentLevelButton() {
    ForEachLayout(&Elements::TryShowCurrentLevelButton, true);
}

void LumSagaMapScreenFooterController::HideCurrentLevelButton() {
    ForEachLayout(&Elements::HideCurrentLevelButton);
}

void LumSagaMapScreenFooterController::UpdateCurrentLevelButtonPosition() {
    ForEachLayout(&Elements::UpdateCurrentLevelButtonPosition);
}

}  // namespace Lumara
