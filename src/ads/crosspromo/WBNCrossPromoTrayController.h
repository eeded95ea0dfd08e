#pragma once

#include <set>

#include "ads/crosspromo/WBNCrossPromoTrayElements.h"
#include "ui/views/KRTMultiLayoutUI.h"

/// A layout of the map's tray. At its first opening it scrolls by itself, to show that there is more.
class WBNCrossPromoTrayScrollingElement : public WBNCrossPromoTrayScrollingBase {
public:
    void UpdatePipAmount() override;
    /// Ends it at its last position.
    void KillAutoScroll();

private:
    void TriggerImpressionOnVisibleButtons() override;
    void OnTrayWillOpen() override;
    void OnTrayOpen() override;
    void OnTrayClose() override { KillAutoScroll(); }
    void OnPlayerScrolled() override { KillAutoScroll(); }

    /// The indexes of those that had their impression in this opening.
    std::set<int> seenCrossPromoButtons;
    bool hasAutoScrolled = false;
    KRTTweenerPtr autoscrollTweener;
};

/// The tray of promotions at the bottom of the map. It opens and closes all of its layouts together.
class WBNCrossPromoTrayController : public KRTMultiLayoutUI<WBNCrossPromoTrayElements> {
public:
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    void ToggleTrayVisible();
    void ForceCloseTray();
    /// Also while it moves.
    bool IsTrayVisible() const;
    bool IsTrayClosing() const { return currentlyDisplayedElement()->IsTrayClosing(); }
    bool IsTrayReady() const { return isTrayReady; }
    bool IsTrayBlockingInput(Vector2 argScreenPoint) const;
    /// Calls back at once if it is.
    void RegisterCallbackForWhenTrayIsReady(const Action& argCallback);
    void RegisterCallbackForWhenTrayIsClosed(const Action& argCallback);
    float GetHeightOfCurrentTrayElement() const;
    Vector2 GetOpenedPositionOfCurrentTrayElement() const;
    void SetTrayOpenPosition(float argX, float argY);

    bool closeIfTouchedOutsideTray = true;
    /// Tells whether it was open.
    KRTEvent<bool> onCrossPromoTrayToggled;

private:
    void HandleTrayElementReady();

    bool isTrayReady = false;
    bool startedTouchInTray = false;
    KRTEvent<> trayReady;
    KRTEvent<> onTrayClosed;
};
