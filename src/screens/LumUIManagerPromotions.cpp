/*
 * Runs two cross-promotion trays for the UI manager, one for the saga map and one for the results
 * screen. The map tray is made hidden, switched on when its content reports ready, and opened two
 * frames later if the map is free. After that it is opened and closed on request, and the
 * position, height and touch queries also answer when it does not exist. The results tray has no
 * such wait, but it must be created before its layout is updated.
 */
#include "ads/crosspromo/WBNCrossPromoResultScreenTray.h"
#include "ads/crosspromo/WBNCrossPromoTrayController.h"
#include "core/timers/KRTTimerManager.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/map/LumSagaMapScreenFooter.h"
#include "screens/popups/LumLazyLoadingDefinitions.h"
#include "screens/world/LumSagaMapScreen.h"

namespace Lumara {

void LumUIManager::CreateCrossPromoTray() {
    const Template<WBNCrossPromoTrayController> prefab(_prefabDefs->crossPromoTrayPrefab.GetFixedPath());
    crossPromoTray = prefab.Instantiate(_gameAreaContainer);
    crossPromoTray->closeIfTouchedOutsideTray = false;
    crossPromoTray->Init(currentLayout(), supportedLayouts());
    crossPromoTray->sceneObject().SetActive(false);
    crossPromoTray->RegisterCallbackForWhenTrayIsReady(Bind(this, &LumUIManager::HandleCrossPromoTrayReady));
}

// Makes a single attempt to open the tray. If a popup or a screen transition is in the way by
// then, the tray stays closed until ShowCrossPromoTrayIfAble is called again.
void LumUIManager::HandleCrossPromoTrayReady() {
    crossPromoTray->sceneObject().SetActive(true);
    // The other buttons get their promotions first.
    KRTTimerManager::instance()->StartFrameTimer(2, Bind(this, [this] { ShowCrossPromoTrayIfAble(); }));
}

void LumUIManager::CreateResultsScreenCrossPromoTray() {
    resultsScreenCrossPromoTray = resultsScreenCrossPromoTrayPrefab.Instantiate(uiRoot);
    resultsScreenCrossPromoTray->SetupCrossPromoResultsTray();
    resultsScreenCrossPromoTray->SetAutoScrolling(true);
}

bool LumUIManager::IsCrossPromoTrayReady() const {
    return crossPromoTray && crossPromoTray->IsTrayReady();
}

// Returns whether the tray is allowed to be open now, so the result is also true when it was open
// already and nothing changed.
bool LumUIManager::ShowCrossPromoTrayIfAble() {
    const auto screens = lumScreenController();
    const auto logic = LumGameLogic::instance();
    if (!IsCrossPromoTrayReady() || !screens->isSagaMapScreenCurrent() || IsViewDisplayed() ||
        screens->isAnimatingScreenTransition() || logic->hasAdTimer() || logic->highestUnlockedLevelIndex <= 0) {
        return false;
    }
    // The tray has only a toggle, so its state is checked first: toggling an open tray would close
    // it. A closing tray still counts as visible, hence the second test, which turns it back open.
    if (!crossPromoTray->IsTrayVisible() || crossPromoTray->IsTrayClosing()) {
        crossPromoTray->ToggleTrayVisible();
        screens->sagaMapScreen()->footerController()->UpdateCurrentLevelButtonPosition();
    }
    return true;
}

void LumUIManager::HideCrossPromoTray() {
    // A toggle would open a tray that is closing.
    if (IsCrossPromoTrayReady() && crossPromoTray->IsTrayVisible() && !crossPromoTray->IsTrayClosing()) {
        crossPromoTray->ToggleTrayVisible();
    }
}

// Without a tray the result is 0, which a caller cannot tell from a tray that opens at y 0.
float LumUIManager::GetCrossPromoTrayOpenPosition() const {
    return crossPromoTray ? crossPromoTray->GetOpenedPositionOfCurrentTrayElement().y : 0;
}

float LumUIManager::GetCrossPromoTrayFixedHeight() const {
    return crossPromoTray ? crossPromoTray->GetHeightOfCurrentTrayElement() : 0;
}

void LumUIManager::UpdateResultsScreenCrossPromoTrayLayout() {
    resultsScreenCrossPromoTray->rectTransform().SetSizeWithCurrentAnchors(0, _gameAreaContainer->rect().width);
}

bool LumUIManager::IsScreenPointBlockedByUI(Vector2 argScreenPoint) {
    return crossPromoTray && crossPromoTray->IsTrayBlockingInput(argScreenPoint);
}

}  // namespace Lumara
