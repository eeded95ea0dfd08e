/*
 * Runs the level map between its header and footer, and passes visibility, layout and updates on
 * to it. The header and footer are found at creation, before Init sets them up with the current
 * layout. Scrolling is allowed only while the screen is shown and no transition plays. Each layout
 * change refits the camera, scroller and background in turn, and the first one also picks the
 * place where the map opens.
 */
#include "screens/world/LumSagaMapScreen.h"

#include "game/logic/LumGameLogic.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/scene/Scene.h"
#include "screens/LumScreenController.h"
#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapScreenFooter.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/world/LumScreenBackground.h"
#include "ui/views/KRTUIManager.h"

namespace Lumara {

REGISTER_COMPONENT(LumSagaMapScreen);

Ref<LumSagaMapScreen> LumSagaMapScreen::instance() {
    const auto controller = LumScreenController::instance();
    return controller ? controller->sagaMapScreen() : nullptr;
}

void LumSagaMapScreen::Fields(FieldVisitor& argField) {
    LumScreenBase::Fields(argField);
    argField("sagaMap", _sagaMap);
}

void LumSagaMapScreen::OnCreate() {
    _headerController = Scene::FindComponent<LumSagaMapScreenHeaderController>(true);
    _footerController = Scene::FindComponent<LumSagaMapScreenFooterController>(true);
}

void LumSagaMapScreen::Init(Ref<LumScreenController> argScreenController) {
    LumScreenBase::Init(std::move(argScreenController));
    // The UI manager must exist and know its layout by now, since the header and footer are set up
    // from it here.
    const KRTLayout& supportedLayouts = KRTUIManager::instance()->supportedLayouts();
    _headerController->Init(KRTUIManager::currentLayout(), supportedLayouts);
    _footerController->Init(KRTUIManager::currentLayout(), supportedLayouts);
}

void LumSagaMapScreen::DoFirstUpdate() {
    _sagaMap->DoFirstUpdate();
}

void LumSagaMapScreen::DoUpdate(KRTTimeVals argTimeVals) {
    _sagaMap->DoUpdate(argTimeVals);
}

void LumSagaMapScreen::ToggleScreenImmediately(bool argIsShown) {
    LumScreenBase::ToggleScreenImmediately(argIsShown);
    _sagaMap->sceneObject().SetActive(argIsShown);
    // The scroller is switched along with the map, so a hidden map takes no drags.
    _sagaMap->SetScrollerInteractable(argIsShown);
    _headerController->sceneObject().SetActive(argIsShown);
    // Alpha is restored on hiding too, so that the next showing does not begin with a half-faded
    // header or footer.
    _headerController->canvasGroup()->setAlpha(1);
    _footerController->canvasGroup()->setAlpha(1);
    // The footer switches itself through its own method, where the header has only its object
    // turned on or off.
    _footerController->ToggleScreenImmediately(argIsShown);
}

void LumSagaMapScreen::UpdateLayout(const LumScreenLayoutValues& argLayoutValues) {
    SetCameraOrthographicSize(argLayoutValues.sagaCameraOrthographicSize);
    // The scroller measures itself by rectangles on the canvas.
    Canvas::ForceUpdateCanvases();
    // The scroller has to know its new size before it is refreshed or moved to a level below.
    _sagaMap->UpdateScrollerSize();
    ResizeBackground();
    // The exchange returns the old flag: the first call finds false and goes to the player's
    // level, and each later one finds true and only refreshes, so a change of layout does not send
    // the player back there.
    if (std::exchange(initializedScrollerSize, true)) {
        _sagaMap->RefreshScroller();
    } else {
        // The map opens on the player's newest level, where its pin stands.
        _sagaMap->SetSagaMapToLevel(LumGameLogic::instance()->highestUnlockedLevelIndex);
    }
}

void LumSagaMapScreen::OnScreenTransitionStateChanged(bool argIsPlaying) {
    // Dragging the map during a transition is blocked here, and its buttons by
    // IsSagaMapButtonInputAllowed.
    _sagaMap->SetScrollerInteractable(!argIsPlaying);
}

void LumSagaMapScreen::ResizeBackground() {
    // Before any layout is known there is nothing to fit to, and the call does nothing.
    if (const LumScreenLayoutValues* values = layoutValues()) {
        background()->ResizeWithRect(screenController->sagaScreenCameraRect(), values->sagaCameraOrthographicSize);
    }
}

// Both the map itself and the screen controller can hold input back; either is enough.
bool LumSagaMapScreen::IsSagaMapButtonInputAllowed() const {
    return !_sagaMap->isInputBlocked() && !screenController->isAnimatingScreenTransition();
}

void LumSagaMapScreen::ShowBannerAd() {
    _headerController->ShowBannerAd();
    // The background is fitted after the header has taken the change, as in the two methods below,
    // so that it uses the camera rectangle as it then stands.
    ResizeBackground();
}

void LumSagaMapScreen::HideBannerAd() {
    _headerController->HideBannerAd();
    ResizeBackground();
}

void LumSagaMapScreen::UpdateBannerSize(float argHeight) {
    _headerController->UpdateBannerSize(argHeight);
    ResizeBackground();
}

}  // namespace Lumara
