/*
 * Fills the map header: the settings and help buttons, the banner's room and the star meter with
 * its prize box. The controller reads the star numbers from the game logic and hands them to every
 * layout's elements, while the opening animation is made for the displayed layout alone. Each set
 * of elements keeps its count, maximum and box state, and derives text and fill from them. The
 * meter can be lent to another parent; its original parent, remembered in `Init`, then still
 * decides where it sits and whether it shows. The maximum has to be set before the count, which is
 * measured against it.
 */
#include "screens/map/LumSagaMapScreenHeader.h"

#include "board/audio/LumAudioHooks.h"
#include "core/scene/EngineAnimationExtensions.h"
#include "core/scene/RectTransformExtensions.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/logic/LumGameLogic.h"
#include "game/services/LumCustomerServiceManager.h"
#include "platform/base/Format.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/text/Text.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/world/LumSagaMapScreen.h"
#include "ui/text/LocString.h"
#include "ui/widgets/KRTBadge.h"

namespace Lumara {

namespace {

using Elements = LumSagaMapScreenHeaderElements;

// Asked at every tap, so a block set after `Init` takes effect at once. Both the UI manager and
// the map screen must agree.
bool AreButtonsAllowed() {
    return !LumUIManager::gameInstance()->IsHeaderInputBlocked() &&
           LumSagaMapScreen::instance()->IsSagaMapButtonInputAllowed();
}

void OnSettingsButtonPressed() {
    if (AreButtonsAllowed()) {
        LumUIManager::gameInstance()->ShowSettingsMenu();
        KRTAnalyticsManager::Log<LumAnalyticsEvents::SettingsEnter>(false);
        LumAudioHooks::instance().defaultButtonTapSound.Play();
    }
}

void OnHelpButtonPressed() {
    if (AreButtonsAllowed()) {
        LumCustomerServiceManager::gameInstance()->ShowSagaMapFAQPage();
        LumAudioHooks::instance().defaultButtonTapSound.Play();
    }
}

/// The chest opens on its own once the stars are there; a tap only says how to fill it.
void OnStarMeterPressed() {
    if (AreButtonsAllowed()) {
        LumUIManager::gameInstance()->ShowNotice(LocStringExtentions::Get(LocKey::PRIZE_STAR_METER_HEADER_TEXT));
    }
}

}  // namespace

REGISTER_COMPONENT(LumSagaMapScreenHeaderElements);
REGISTER_COMPONENT(LumSagaMapScreenHeaderController);

void LumSagaMapScreenHeaderElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("safeAreaContainer", safeAreaContainer);
    argField("fullAreaContainer", fullAreaContainer);
    argField("bannerAdContainer", bannerAdContainer);
    argField("settingsButton", _settingsButton);
    argField("helpButton", _helpButton);
    argField("pauseButtonBadgeContainer", pauseButtonBadgeContainer);
    argField("starMeterPopupContainer", starMeterPopupContainer);
    argField("starMeterCanvasGroup", _starMeterCanvasGroup);
    argField("starMeterIcon", _starMeterIcon);
    argField("starMeterScoreText", starMeterScoreText);
    argField("starMeterProgressBar", starMeterProgressBar);
    argField("starMeterPrizeBoxAnimation", starMeterPrizeBoxAnimation);
    // The only field marked optional here, which is why `Init` tests it before adding the handler.
    argField("starMeterButton", starMeterButton, Optional);
    argField("defaultResultsStarImages", _defaultResultsStarImages, Required);
    argField("sunGradientTransform", sunGradientTransform);
}

void LumSagaMapScreenHeaderElements::Init(int argStarMax, int argStarCount) {
    _settingsButton->onClick += &OnSettingsButtonPressed;
    _helpButton->onClick += &OnHelpButtonPressed;
    if (starMeterButton) {
        starMeterButton->onClick += &OnStarMeterPressed;
    }
    // With a maximum of 20 and a count of 5 the fill becomes 0.25. In the other order the 5 would
    // be measured against the initial maximum of 1.
    SetStarMeterMax(argStarMax);
    SetStarMeterCount(argStarCount);
    // Must be read while the meter still sits in its original place, since both the detached test
    // and the return rely on it.
    starMeterPopupContainerParent = starMeterPopupContainer->parent();
}

void LumSagaMapScreenHeaderElements::HandleLayoutChanged() {
    KRTUIManager::instance()->UpdateFullscreenRectTransformToSafeAreaSize(rectTransform());
    if (const LumScreenLayoutValues* values = LumScreenController::instance()->layoutValues()) {
        // Unlike the footer, which keeps a taller container, the header takes exactly this height.
        safeAreaContainer->SetSizeWithCurrentAnchors(1, values->minSagaMapHeaderHeight);
    }
    // The strip above the safe area: an inset of 44 gives a height of 44 and a y of 22, half of it
    // upwards.
    fullAreaContainer->SetSizeWithCurrentAnchors(1, KRTUIManager::safeAreaTopOffset());
    RectTransformExtensions::SetAnchoredPositionY(*fullAreaContainer, KRTUIManager::safeAreaTopOffset() / 2);

    // A lent meter no longer moves with its original parent, so its position and visibility are
    // copied from there by hand.
    if (isStarMeterPopupContainerDetached()) {
        starMeterPopupContainer->setPosition(starMeterPopupContainerParent->position());
        starMeterPopupContainer->sceneObject().SetActive(
            starMeterPopupContainerParent->sceneObject().activeInHierarchy());
    }
    // Poses the box at the end of its clip again, so a filled meter shows an open box in the new
    // layout without playing the animation.
    if (isStarMeterPrizeBoxOpen) {
        SetOpenPrizeBox();
    }
    UpdateSunGradientPosition();
}

void LumSagaMapScreenHeaderElements::SetBadge(bool argShouldBadge, const Template<KRTBadge>& argBadgePrefab) {
    if (argShouldBadge) {
        KRTBadge::Attach(argBadgePrefab, pauseButtonBadgeContainer);
    } else {
        KRTBadge::Remove(pauseButtonBadgeContainer);
    }
}

void LumSagaMapScreenHeaderElements::SetBannerAdShown(bool argIsShown) {
    bannerAdContainer->sceneObject().SetActive(argIsShown);
    UpdateSunGradientPosition();
}

void LumSagaMapScreenHeaderElements::UpdateBannerSize(float argHeight) {
    bannerAdContainer->setMinHeight(argHeight);
}

void LumSagaMapScreenHeaderElements::UpdateSunGradientPosition() {
    // Reads the banner's own switch, not whether it is visible on screen, so the result is also
    // right while the header or this layout is hidden. A banner 50 high puts the gradient at y 50,
    // no banner at 0.
    const bool hasBanner = bannerAdContainer->sceneObject().activeSelf();
    RectTransformExtensions::SetAnchoredPositionY(*sunGradientTransform,
                                                  hasBanner ? bannerAdContainer->minHeight() : 0);
}

// Only the text follows at once. The fill and the open flag keep their values until the next
// `SetStarMeterCount`.
void LumSagaMapScreenHeaderElements::SetStarMeterMax(int argMax) {
    starMeterMax = argMax;
    UpdateStarMeterText();
}

void LumSagaMapScreenHeaderElements::SetStarMeterCount(int argCount) {
    _starMeterCount = argCount;
    UpdateStarMeterText();
    SetStarMeterFill(InverseLerp(0, starMeterMax, argCount));
    // The flag alone does not move the box. It tells `HandleLayoutChanged` whether to pose it
    // open: 20 of 20 sets it, 19 of 20 clears it.
    isStarMeterPrizeBoxOpen = argCount == starMeterMax;
}

void LumSagaMapScreenHeaderElements::UpdateStarMeterText() {
    starMeterScoreText->setText(Format("{0}/{1}", _starMeterCount, starMeterMax));
}

// Moves the bar without touching count or text, so a caller can animate it between two counts. The
// next `SetStarMeterCount` computes the fill afresh.
void LumSagaMapScreenHeaderElements::SetStarMeterFill(float argFill) {
    starMeterProgressBar->setFillAmount(argFill);
}

void LumSagaMapScreenHeaderElements::ShowStarMeter() {
    // The box has its own switch, which `HideStarMeter` leaves alone; showing the meter turns it
    // on again in case it was off.
    starMeterPrizeBoxAnimation->sceneObject().SetActive(true);
    starMeterPopupContainer->sceneObject().SetActive(true);
}

void LumSagaMapScreenHeaderElements::HideStarMeter() {
    starMeterPopupContainer->sceneObject().SetActive(false);
}

void LumSagaMapScreenHeaderElements::ShowEmptyStarMeter() {
    // Count 0 also clears the open flag, so a later layout change does not open the box again
    // after the reset below.
    SetStarMeterCount(0);
    ResetAwardPrizeBoxAnimation();
}

bool LumSagaMapScreenHeaderElements::isStarMeterPopupContainerDetached() const {
    // Before `Init` no parent is remembered and the meter counts as attached, which keeps
    // `HandleLayoutChanged` from using an empty reference.
    return starMeterPopupContainerParent && starMeterPopupContainer->parent() != starMeterPopupContainerParent;
}

void LumSagaMapScreenHeaderElements::SetStarMeterAsLastChild(const Ref<Transform>& argNewParent) {
    starMeterPopupContainer->SetParent(argNewParent);
    starMeterPopupContainer->SetAsLastSibling();
    // The controller lends the meters of all layouts to the same parent. Following the original
    // parent's visibility keeps those of undisplayed layouts from appearing there too.
    starMeterPopupContainer->sceneObject().SetActive(starMeterPopupContainerParent->sceneObject().activeInHierarchy());
}

void LumSagaMapScreenHeaderElements::ReturnStarMeterToOriginalParent() {
    starMeterPopupContainer->SetParent(starMeterPopupContainerParent);
    // The screen may have turned, or the borrower moved, while it was away.
    starMeterPopupContainer->setAnchoredPosition(Vector2(0));
    starMeterPopupContainer->setLocalScale(Vector3(1));
    // Switched on without a condition: back under its original parent, the meter is hidden along
    // with that parent anyway.
    starMeterPopupContainer->sceneObject().SetActive(true);
}

std::shared_ptr<KRTEngineAnimationTweener> LumSagaMapScreenHeaderElements::GetOpenPrizeBoxTween() const {
    return KRTEngineAnimationTweener::GetPooledTween(starMeterPrizeBoxAnimation);
}

void LumSagaMapScreenHeaderElements::SetOpenPrizeBox() {
    EngineAnimationExtensions::SampleNormalizedTime(*starMeterPrizeBoxAnimation, 1);
}

void LumSagaMapScreenHeaderElements::ResetAwardPrizeBoxAnimation() {
    EngineAnimationExtensions::SampleNormalizedTime(*starMeterPrizeBoxAnimation, 0);
}

void LumSagaMapScreenHeaderController::Fields(FieldVisitor& argField) {
    KRTMultiLayoutUI::Fields(argField);
    argField("canvasGroup", _canvasGroup);
}

void LumSagaMapScreenHeaderController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    KRTMultiLayoutUI::Init(argCurrentLayout, argSupportedLayouts);
    const auto gameLogic = LumGameLogic::instance();
    // Both numbers are read once, so every layout starts from the same pair.
    ForEachLayout(&Elements::Init, gameLogic->starCountForNextPrizeBox(), gameLogic->starMeterCount());
}

void LumSagaMapScreenHeaderController::HandleLayoutChanged(const KRTLayout& argCurrentLayout) {
    KRTMultiLayoutUI::HandleLayoutChanged(argCurrentLayout);
    ForEachLayout(&Elements::HandleLayoutChanged);
}

// Going from 20 of 20 to 0 of 30, the text passes through 20/30 within this call and ends at 0/30,
// with the fill measured against 30.
void LumSagaMapScreenHeaderController::SyncStarMeter() {
    SetStarMeterMax(LumGameLogic::instance()->starCountForNextPrizeBox());
    SetStarMeterCount(LumGameLogic::instance()->starMeterCount());
}

std::shared_ptr<KRTEngineAnimationTweener> LumSagaMapScreenHeaderController::GetOpenPrizeBoxTween() const {
    // Only the displayed box plays. The others are posed open at the next layout change if their
    // count has reached the maximum.
    return currentlyDisplayedElement()->GetOpenPrizeBoxTween();
}

void LumSagaMapScreenHeaderController::SetBadge(bool argShouldBadge, const Template<KRTBadge>& argBadgePrefab) {
    ForEachLayout(&Elements::SetBadge, argShouldBadge, argBadgePrefab);
}

void LumSagaMapScreenHeaderController::ShowBannerAd() {
    ForEachLayout(&Elements::SetBannerAdShown, true);
}

void LumSagaMapScreenHeaderController::HideBannerAd() {
    ForEachLayout(&Elements::SetBannerAdShown, false);
}

void LumSagaMapScreenHeaderController::UpdateBannerSize(float argHeight) {
    ForEachLayout(&Elements::UpdateBannerSize, argHeight);
}

void LumSagaMapScreenHeaderController::SetStarMeterMax(int argMax) {
    ForEachLayout(&Elements::SetStarMeterMax, argMax);
}

void LumSagaMapScreenHeaderController::SetStarMeterCount(int argCount) {
    ForEachLayout(&Elements::SetStarMeterCount, argCount);
}

void LumSagaMapScreenHeaderController::SetStarMeterFill(float argFill) {
    ForEachLayout(&Elements::SetStarMeterFill, argFill);
}

void LumSagaMapScreenHeaderController::ShowStarMeter() {
    ForEachLayout(&Elements::ShowStarMeter);
}

void LumSagaMapScreenHeaderController::HideStarMeter() {
    ForEachLayout(&Elements::HideStarMeter);
}

void LumSagaMapScreenHeaderController::ShowEmptyStarMeter() {
    ForEachLayout(&Elements::ShowEmptyStarMeter);
}

void LumSagaMapScreenHeaderController::SetStarMeterAsLastChild(const Ref<Transform>& argNewParent) {
    // Each layout's meter moves to the new parent, so `ReturnStarMeterToOriginalParent` has to
    // bring all of them back, not just the displayed one.
    ForEachLayout(&Elements::SetStarMeterAsLastChild, argNewParent);
}

void LumSagaMapScreenHeaderController::ReturnStarMeterToOriginalParent() {
    ForEachLayout(&Elements::ReturnStarMeterToOriginalParent);
}

std::vector<Ref<RectTransform>> LumSagaMapScreenHeaderController::starMeters() {
    std::vector<Ref<RectTransform>> meters;
    // Includes the meters of layouts not on display; a caller that wants only the visible one has
    // to check for itself.
    ForEachLayout([&](Elements& argLayout) { meters.push_back(argLayout.starMeter()); });
    return meters;
}

}  // namespace Lumara
