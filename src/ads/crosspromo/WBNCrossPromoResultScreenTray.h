#pragma once

#include <bitset>

#include "ads/crosspromo/WBNCrossPromoTrayElements.h"
#include "platform/scene/Template.h"

namespace platform {
class EventTrigger;
}

class WBNCrossPromoResultScreenTray;

enum class ResultsTrayOpenAnimType { None, Scroll, Bounce };

/// A layout of the results tray. It must be below its holder.
class WBNCrossPromoTrayScrollingResultsElement : public WBNCrossPromoTrayScrollingBase {
public:
    using ResultsTrayOpenAnimTypeSelector =
        Callback<ResultsTrayOpenAnimType(const WBNCrossPromoTrayScrollingResultsElement&)>;

    static constexpr const char* RESULTS_SCREEN_TAG_PREFIX = "results-";
    static constexpr int PULSE_ANIMATION_BUTTON_COUNT = 5;

    void Fields(FieldVisitor& argField) override;
    void OnDestroy() override;
    void Init(Action argOnTrayReady, Action argOnTrayClosed) override;

    ResultsTrayOpenAnimType GetOpenAnimType() const;
    void CancelOpenTweenSequence();
    void SetTrayBackgroundColor(Color argColor);
    /// A touch on the tray while its buttons bounce, which the input blocker swallows.
    void OnTrayClickedDuringAnimation();
    float GetResultsTrayHeight() const { return trayBackground->rect().height; }

    bool shouldAutoScroll = false;
    /// Without one, it scrolls or bounces as `shouldAutoScroll` and the manager say.
    ResultsTrayOpenAnimTypeSelector resultsTrayOpenAnimSelector;

private:
    void TriggerTrayImpression() override;
    void TriggerImpressionOnVisibleButtons() override;
    void OnTrayWillOpen() override;
    void OnTrayOpen() override;
    void OnTrayClose() override { CancelOpenTweenSequence(); }
    void AddBounce(KRTTweenSequencer& argSequence);

    Ref<RectTransform> trayBackground;
    Ref<Image> trayBackgroundImg;
    Ref<EventTrigger> inputBlocker;
    Ref<WBNCrossPromoResultScreenTray> holder;
    std::shared_ptr<KRTTweenSequencer> openTweenSequenceController;
};

/// The tray of promotions below the popups that end a level. There is one; each popup attaches it, opens it, and
/// detaches it again. A phone that is not tall enough has none, and then nothing here does anything.
class WBNCrossPromoResultScreenTray : public Component {
public:
    using Variant = WBNCrossPromoTrayScrollingResultsElement;

    static constexpr int PROMO_IMPRESSION_ARRAY_SIZE = 10;

    void Fields(FieldVisitor& argField) override;

    void SetupCrossPromoResultsTray();
    bool IsResultScreenTrayReady() const { return crossPromoTray && crossPromoTray->IsCrossPromoTrayReady(); }
    bool ScreenIsLandscapeWithOptionalTrayReady() const;
    bool trayIsAttached() const { return _trayIsAttached; }

    void AttachCrossPromoTray();
    void DetachCrossPromoTray();
    void OpenCrossPromoTray();
    void UpdateCrossPromoTrayVisibility(bool argSetActive);
    virtual void UpdateTrayOpenedPosition(bool argTrayAboveToolbar);
    void UpdateTrayOpenedPosition(float argX, float argY);
    float GetResultsTrayHeight(bool argIncludeOffset) const;
    void UpdateTrayBackgroundColor(Color argColor);
    void HandleTrayLayoutChanged();
    void UpdatePipAmount();
    void SetAutoScrolling(bool argAutoScroll);
    void SetTrayOpenAnimTypeSelector(const Variant::ResultsTrayOpenAnimTypeSelector& argSelector);
    /// True once for each button and opening, whichever variant asks.
    bool AttemptTriggerPromoImpression(int argIndex);
    std::string GetTrayOpenImpressionAnimationType() const;

    WBNCrossPromoPulse pulse;
    /// A game with a toolbar tells where its top is, and how far it stands from the screen's edge.
    Callback<float()> getToolbarTop;
    Callback<float()> getToolbarOffset;

private:
    Ref<Variant> CreateVariant(const Template<Variant>& argPrefab);
    Ref<Variant> shownVariant() const;

    Template<Variant> scrollingTrayPhonePortraitPrefab;
    Template<Variant> scrollingTrayPhoneLandscapePrefab;
    Template<Variant> scrollingTrayTabletPrefab;
    Template<Variant> scrollingTrayTabletLandscapePrefab;
    float bufferAboveToolbar = 20;

    Ref<Variant> crossPromoTray;
    Ref<Variant> optionalLandscapeCrossPromoTray;
    /// Those of the two that exist.
    std::vector<Ref<Variant>> variants;
    bool _trayIsAttached = false;
    std::bitset<PROMO_IMPRESSION_ARRAY_SIZE> promoImpressionArray;
};
