#pragma once

#include "ads/crosspromo/WBNCrossPromoButton.h"
#include "ui/tween/KRTTweenerBase.h"
#include "ui/views/KRTMultiLayoutElementBase.h"

class KRTCountdownTimer;

namespace platform {
class HorizontalLayoutGroup;
class Image;
}  // namespace platform

/// One layout of a promotion tray: a panel of buttons that slides and fades between two positions, and records its
/// impressions once it has opened.
class WBNCrossPromoTrayElements : public KRTMultiLayoutElementBase {
public:
    static constexpr float TOGGLE_DURATION = 0.25f;

    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override;

    /// Closes the tray, which starts out open.
    virtual void Init(Action argOnTrayReady, Action argOnTrayClosed);
    virtual bool IsCrossPromoTrayReady() const;

    /// Reverses a slide that is running.
    void ToggleCrossPromoTray(float argDuration);
    void ForceCrossPromoTrayClosed(float argDuration = TOGGLE_DURATION);
    /// Also while it moves.
    bool IsTrayOpen() const { return opened || tweening; }
    bool IsTrayClosing() const { return opened && tweening; }
    bool IsTrayInteractable() const { return opened && !tweening; }
    bool IsScreenPointOnTray(Vector2 argScreenPoint) const;
    void SetTrayOpenPosition(float argX, float argY);
    Vector2 GetOpenedPosition() const { return openedPosition; }
    float GetHeightOfTray() const { return trayRootContainer->rect().height; }
    Ref<RectTransform> GetBlockingUIRectTransform() const { return trayContentContainer; }
    /// The tray's own impression, then those of the buttons in view.
    void TriggerImpressionsForTrayButtons();

protected:
    virtual void TriggerTrayImpression();
    virtual void TriggerImpressionOnVisibleButtons();
    virtual void OnTrayWillOpen() {}
    virtual void OnTrayOpen() { hasSentAnalyticsEvent = false; }
    virtual void OnTrayClose() {}

    std::vector<Ref<WBNCrossPromoButton>> crossPromoButtons;
    Ref<RectTransform> trayRootContainer;
    Ref<RectTransform> trayContentContainer;
    Ref<HorizontalLayoutGroup> trayButtonsLayoutGroup;
    /// Scrolling is reported once an opening.
    bool hasSentAnalyticsEvent = false;

private:
    void HandleButtonReady(WBNCrossPromoButton& argButton);
    void StopSlide();
    void TweenFinished();

    Vector2 closedPosition{0};
    Vector2 openedPosition{0};
    Ref<RectTransform> trayContentRect;

    /// Where the panel last came to rest.
    bool opened = true;
    bool tweening = false;
    KRTTweenerPtr trayTweener;
    KRTTweenerPtr fadeTweener;
    Action onTrayReady;
    Action onTrayClosed;
};

/// What the layouts of both trays share: a row that scrolls, with page pips below it.
class WBNCrossPromoTrayScrollingBase : public WBNCrossPromoTrayElements {
public:
    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override;
    void Init(Action argOnTrayReady, Action argOnTrayClosed) override;
    /// One button is enough.
    bool IsCrossPromoTrayReady() const override;

    virtual void UpdatePipAmount();
    void SetActivePip(int argIndex);

protected:
    /// Shows the ready buttons among so many at the front, and hides the others.
    void ShowReadyButtons(int argLimit);
    /// 0 when all the buttons fit.
    int GetPageCount() const;
    /// The left edge of the view is measured from that of the row.
    bool IsButtonInView(int argIndex, float argViewLeft) const;
    virtual void OnPlayerScrolled() {}

    bool pipsEnabled = true;
    bool hasSetUpPips = false;
    std::vector<Ref<WBNCrossPromoButton>> activeCrossPromoButtons;
    Ref<RectTransform> scrollingContent;

private:
    void OnScroll(Vector2 argValue);
    void HoldFrameRate();
    void ReleaseFrameRate();
    bool CrossPromoTrayFrameRateBlocker() { return true; }

    Ref<Transform> pipParent;
    Color pipOnColor;
    Color pipOffColor;
    std::vector<Ref<Image>> allPips;
    int numPips = 0;
    std::shared_ptr<KRTCountdownTimer> frameRateLimiterTimer;
};
