/*
 * Keeps up to two copies of one promotion tray, a main one and an optional landscape one, in the
 * same open or closed state while at most one of them is active on screen. Setup creates them,
 * attaching permits opening, and opening toggles all variants and activates the one that suits the
 * orientation. When a variant's slide ends, the base class first reports impressions and then
 * calls OnTrayOpen, which scrolls or bounces the row. Impressions go back through the holder,
 * whose bitset the variants share, so a promotion counts once per opening even if the screen turns
 * meanwhile.
 */
#include "ads/crosspromo/WBNCrossPromoResultScreenTray.h"

#include <algorithm>

#include "ads/crosspromo/WBNCrossPromoManager.h"
#include "core/screen/KRTAppScreenManager.h"
#include "platform/canvas/EventTrigger.h"
#include "platform/canvas/Image.h"
#include "ui/tween/KRTTransformTweeners.h"
#include "ui/tween/KRTTweenSequencer.h"
#include "ui/views/KRTUIManager.h"

REGISTER_COMPONENT(WBNCrossPromoTrayScrollingResultsElement);
REGISTER_COMPONENT(WBNCrossPromoResultScreenTray);

void WBNCrossPromoTrayScrollingResultsElement::Fields(FieldVisitor& argField) {
    WBNCrossPromoTrayScrollingBase::Fields(argField);
    argField("trayBackground", trayBackground);
    argField("trayBackgroundImg", trayBackgroundImg, Optional);
    argField("inputBlocker", inputBlocker);
}

void WBNCrossPromoTrayScrollingResultsElement::OnDestroy() {
    CancelOpenTweenSequence();
    WBNCrossPromoTrayScrollingBase::OnDestroy();
}

void WBNCrossPromoTrayScrollingResultsElement::Init(Action argOnTrayReady, Action argOnTrayClosed) {
    // Found by walking up the parents, so the variant must already sit below its holder when Init
    // runs. The impression and bounce code uses it without a null check.
    holder = GetComponentInParent<WBNCrossPromoResultScreenTray>();
    for (const auto& button : crossPromoButtons) {
        // The test keeps the prefix from being added twice: "shop" becomes "results-shop", and
        // "results-shop" stays as it is. It has to happen before the base Init, which initialises
        // the buttons.
        if (!button->crossPromoTag.starts_with(RESULTS_SCREEN_TAG_PREFIX)) {
            button->crossPromoTag.insert(0, RESULTS_SCREEN_TAG_PREFIX);
        }
    }
    inputBlocker->onPointerDown += Bind(this, [this](const PointerEvent&) { OnTrayClickedDuringAnimation(); });
    WBNCrossPromoTrayScrollingBase::Init(std::move(argOnTrayReady), std::move(argOnTrayClosed));
}

void WBNCrossPromoTrayScrollingResultsElement::OnTrayClickedDuringAnimation() {
    WBNCrossPromoManager::instance()->trayClickedDuringAnimation.Trigger();
}

// The selector outranks shouldAutoScroll, which outranks the manager's pulse flag. One opening
// asks twice, first for the impression's name and then in OnTrayOpen, so a selector has to answer
// the same both times for the report to match what plays.
ResultsTrayOpenAnimType WBNCrossPromoTrayScrollingResultsElement::GetOpenAnimType() const {
    if (resultsTrayOpenAnimSelector) {
        return resultsTrayOpenAnimSelector(*this);
    }
    if (shouldAutoScroll) {
        return ResultsTrayOpenAnimType::Scroll;
    }
    return WBNCrossPromoManager::instance()->pulseAnimationOnResultsScreenPromo ? ResultsTrayOpenAnimType::Bounce
                                                                                : ResultsTrayOpenAnimType::None;
}

void WBNCrossPromoTrayScrollingResultsElement::OnTrayWillOpen() {
    // Reset at the start of an opening, whatever state the last bounce left it in, because an
    // active blocker takes the touches meant for the buttons.
    inputBlocker->sceneObject().SetActive(false);
    if (hasSetUpPips) {
        return;
    }
    // The limit equals the number of buttons, so readiness alone decides which are shown. The pips
    // are counted afterwards because they depend on the active buttons and their laid-out widths.
    ShowReadyButtons(static_cast<int>(crossPromoButtons.size()));
    scrollingContent->setAnchoredPosition({0, 0});
    UpdatePipAmount();
    // With pips on, the row is settled once and kept. With pips off this stays false, so each new
    // opening rebuilds the row and picks up buttons that have become ready since.
    hasSetUpPips = pipsEnabled;
}

void WBNCrossPromoTrayScrollingResultsElement::OnTrayOpen() {
    WBNCrossPromoTrayScrollingBase::OnTrayOpen();
    const ResultsTrayOpenAnimType type = GetOpenAnimType();
    if (type == ResultsTrayOpenAnimType::None) {
        return;
    }
    openTweenSequenceController = KRTTweenSequencer::Create();
    if (type == ResultsTrayOpenAnimType::Scroll) {
        // Slides the row from a quarter of its width to the left back to its resting place: at a
        // width of 1200 it goes from -300 to 0.
        openTweenSequenceController->AddTweener(KRTAnchoredPositionTweener::GetPooledTween(
            Vector2(-0.25f * scrollingContent->sizeDelta().x, 0), Vector2(0), scrollingContent,
            {.duration = 1, .easing = TweenEasing::QuadOut}));
    } else {
        AddBounce(*openTweenSequenceController);
    }
    openTweenSequenceController->StartSequence();
}

// Blocks touches for as long as the sequence runs, and has the sequence itself lift the block when
// it completes.
void WBNCrossPromoTrayScrollingResultsElement::AddBounce(KRTTweenSequencer& argSequence) {
    inputBlocker->sceneObject().SetActive(true);
    const WBNCrossPromoPulse& pulse = holder->pulse;
    // Starts are staggered, for five buttons at most. With a startAnimDelay of 0.5 and 0.1 in
    // between, the third button (i = 2) starts at 0.7.
    for (int i = 0; i < std::ssize(activeCrossPromoButtons) && i < PULSE_ANIMATION_BUTTON_COUNT; ++i) {
        activeCrossPromoButtons[i]->AnimateButtonPulse(argSequence, pulse,
                                                       pulse.startAnimDelay + i * pulse.buttonAnimInBetweenDelay);
    }
    // Captures the blocker instead of this and tests it first, so the callback does not depend on
    // the element still existing.
    argSequence.onSequenceCompleted += [blocker = inputBlocker](bool, bool) {
        if (blocker) {
            blocker->sceneObject().SetActive(false);
        }
    };
}

void WBNCrossPromoTrayScrollingResultsElement::CancelOpenTweenSequence() {
    // The member is emptied before the sequence is cancelled, so a repeated call from closing, a
    // layout change or destruction finds nothing left to cancel.
    if (const auto sequence = std::exchange(openTweenSequenceController, nullptr); sequence && sequence->isPlaying()) {
        sequence->CancelSequence();
    }
}

void WBNCrossPromoTrayScrollingResultsElement::TriggerTrayImpression() {
    WBNCrossPromoManager::instance()->ResultsTrayOpenImpression(holder->GetTrayOpenImpressionAnimationType());
}

void WBNCrossPromoTrayScrollingResultsElement::TriggerImpressionOnVisibleButtons() {
    // Both variants are toggled together, and without this test the hidden one could use up
    // indexes in the holder's shared bitset.
    if (!isActiveAndEnabled()) {
        return;
    }
    for (int i = 0; i < std::ssize(activeCrossPromoButtons); ++i) {
        // The row's x goes negative as it scrolls, so at -300 the view begins 300 into the
        // content. The view test must come first, because AttemptTriggerPromoImpression marks the
        // index as used.
        if (IsButtonInView(i, -scrollingContent->anchoredPosition().x) && holder->AttemptTriggerPromoImpression(i)) {
            activeCrossPromoButtons[i]->ImpressionAction();
        }
    }
}

void WBNCrossPromoTrayScrollingResultsElement::SetTrayBackgroundColor(Color argColor) {
    if (trayBackgroundImg) {
        trayBackgroundImg->setColor(argColor);
    }
}

// The holder

void WBNCrossPromoResultScreenTray::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("scrollingTrayPhonePortraitPrefab", scrollingTrayPhonePortraitPrefab, Optional);
    argField("scrollingTrayPhoneLandscapePrefab", scrollingTrayPhoneLandscapePrefab, Optional);
    argField("scrollingTrayTabletPrefab", scrollingTrayTabletPrefab, Optional);
    argField("scrollingTrayTabletLandscapePrefab", scrollingTrayTabletLandscapePrefab, Optional);
    argField("bufferAboveToolbar", bufferAboveToolbar);
    pulse.Fields(argField);
}

void WBNCrossPromoResultScreenTray::SetupCrossPromoResultsTray() {
    const auto manager = WBNCrossPromoManager::instance();
    const bool isTablet = KRTAppScreenManager::instance()->isTablet();
    // Tablets skip the aspect ratio test. With a minimum of 1.6, a phone at 1.5 gets no tray.
    if (!manager || (!isTablet && KRTUtil::GetScreenAspectRatio() < manager->resultsScreenTrayMinAspectRatioPhone)) {
        return;
    }
    // Variants that exist are kept, so setup can run again, for instance to add the landscape one
    // after its flag is turned on. Each run that gets this far ends by hiding them all, an open
    // one included.
    if (!crossPromoTray) {
        crossPromoTray = CreateVariant(isTablet ? scrollingTrayTabletPrefab : scrollingTrayPhonePortraitPrefab);
    }
    if (manager->useAlternateResultScreenUIForCrossPromoTray && !optionalLandscapeCrossPromoTray) {
        optionalLandscapeCrossPromoTray =
            CreateVariant(isTablet ? scrollingTrayTabletLandscapePrefab : scrollingTrayPhoneLandscapePrefab);
    }
    UpdateCrossPromoTrayVisibility(false);
}

auto WBNCrossPromoResultScreenTray::CreateVariant(const Template<Variant>& argPrefab) -> Ref<Variant> {
    if (!argPrefab) {
        return nullptr;
    }
    // Instantiated below this transform because Init searches the parents for the holder. Being in
    // `variants` is what lets the loops of the other methods reach it.
    const Ref<Variant> variant = variants.emplace_back(argPrefab.Instantiate(transform()));
    variant->Init({}, {});
    return variant;
}

bool WBNCrossPromoResultScreenTray::ScreenIsLandscapeWithOptionalTrayReady() const {
    return optionalLandscapeCrossPromoTray &&
           KRTUIManager::currentLayout().orientation == LayoutOrientations::Landscape;
}

auto WBNCrossPromoResultScreenTray::shownVariant() const -> Ref<Variant> {
    return ScreenIsLandscapeWithOptionalTrayReady() ? optionalLandscapeCrossPromoTray : crossPromoTray;
}

void WBNCrossPromoResultScreenTray::AttachCrossPromoTray() {
    // Attached therefore implies that the main tray exists, which is why UpdateTrayOpenedPosition
    // can use shownVariant() without a check.
    if (crossPromoTray) {
        _trayIsAttached = true;
        transform().SetAsLastSibling();
    }
}

void WBNCrossPromoResultScreenTray::DetachCrossPromoTray() {
    for (const auto& variant : variants) {
        variant->ForceCrossPromoTrayClosed(0);
        variant->sceneObject().SetActive(false);
    }
    _trayIsAttached = false;
}

void WBNCrossPromoResultScreenTray::OpenCrossPromoTray() {
    if (!IsResultScreenTrayReady() || !_trayIsAttached) {
        return;
    }
    // Runs even when the tray is already open, so a call after a rotation swaps the visible
    // variant without replaying the opening.
    for (const auto& variant : variants) {
        variant->sceneObject().SetActive(variant == shownVariant());
    }
    // The main tray speaks for all variants, since they are toggled together. A closing tray is
    // turned round by the same toggle.
    if (!crossPromoTray->IsTrayOpen() || crossPromoTray->IsTrayClosing()) {
        // Cleared before the toggle, since the impressions of the new opening are checked against
        // it.
        promoImpressionArray.reset();
        for (const auto& variant : variants) {
            variant->ToggleCrossPromoTray(0);
        }
    }
}

void WBNCrossPromoResultScreenTray::UpdateCrossPromoTrayVisibility(bool argSetActive) {
    if (_trayIsAttached && argSetActive) {
        OpenCrossPromoTray();
        return;
    }
    for (const auto& variant : variants) {
        variant->sceneObject().SetActive(false);
    }
}

void WBNCrossPromoResultScreenTray::UpdateTrayOpenedPosition(bool argTrayAboveToolbar) {
    // With a toolbar top of 140 and the default buffer of 20, the tray opens at 160.
    UpdateTrayOpenedPosition(0, argTrayAboveToolbar ? getToolbarTop() + bufferAboveToolbar : getToolbarOffset());
}

void WBNCrossPromoResultScreenTray::UpdateTrayOpenedPosition(float argX, float argY) {
    if (_trayIsAttached) {
        // The hidden variant keeps its old position, so the position has to be set again once the
        // other one is shown.
        shownVariant()->SetTrayOpenPosition(argX, argY);
    }
}

float WBNCrossPromoResultScreenTray::GetResultsTrayHeight(bool argIncludeOffset) const {
    return crossPromoTray ? shownVariant()->GetResultsTrayHeight() + (argIncludeOffset ? getToolbarOffset() : 0) : 0;
}

void WBNCrossPromoResultScreenTray::UpdateTrayBackgroundColor(Color argColor) {
    for (const auto& variant : variants) {
        variant->SetTrayBackgroundColor(argColor);
    }
}

void WBNCrossPromoResultScreenTray::HandleTrayLayoutChanged() {
    std::ranges::for_each(variants, &Variant::CancelOpenTweenSequence);
}

void WBNCrossPromoResultScreenTray::UpdatePipAmount() {
    std::ranges::for_each(variants, &Variant::UpdatePipAmount);
}

// Reaches the variants that exist at the time of the call, so it belongs after setup. The same
// holds for the selector below.
void WBNCrossPromoResultScreenTray::SetAutoScrolling(bool argAutoScroll) {
    for (const auto& variant : variants) {
        variant->shouldAutoScroll = argAutoScroll;
    }
}

void WBNCrossPromoResultScreenTray::SetTrayOpenAnimTypeSelector(
    const Variant::ResultsTrayOpenAnimTypeSelector& argSelector) {
    for (const auto& variant : variants) {
        variant->resultsTrayOpenAnimSelector = argSelector;
    }
}

bool WBNCrossPromoResultScreenTray::AttemptTriggerPromoImpression(int argIndex) {
    // Indexes 0 to 9 are tracked. From 10 up the answer is false, so those buttons report no
    // impression.
    if (argIndex < 0 || argIndex >= PROMO_IMPRESSION_ARRAY_SIZE || promoImpressionArray[argIndex]) {
        return false;
    }
    promoImpressionArray.set(argIndex);
    return true;
}

std::string WBNCrossPromoResultScreenTray::GetTrayOpenImpressionAnimationType() const {
    // Indexed by the enum's value, so the order must follow ResultsTrayOpenAnimType.
    constexpr const char* NAMES[] = {"None", "Scroll", "Bounce"};
    const auto variant = shownVariant();
    return NAMES[static_cast<int>(variant ? variant->GetOpenAnimType() : ResultsTrayOpenAnimType::None)];
}
