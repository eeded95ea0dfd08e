#pragma once

#include <array>

#include "ui/tween/KRTEngineAnimationTweener.h"
#include "ui/views/KRTMultiLayoutUI.h"

class KRTBadge;

namespace platform {
class Button;
class CanvasGroup;
class Image;
class LayoutElement;
class Text;
}  // namespace platform

namespace Lumara {

/// The map header's widgets for one layout.
class LumSagaMapScreenHeaderElements : public KRTMultiLayoutElementBase {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(int argStarMax, int argStarCount);
    void HandleLayoutChanged();

    /// The bar with the buttons and the star meter, below the banner's room.
    Ref<RectTransform> barArea() const { return safeAreaContainer; }
    Ref<Button> settingsButton() const { return _settingsButton; }
    Ref<Button> helpButton() const { return _helpButton; }
    Ref<CanvasGroup> starMeterCanvasGroup() const { return _starMeterCanvasGroup; }
    Ref<Image> starMeterIcon() const { return _starMeterIcon; }
    /// Where stars fly from when no results popup is showing.
    const std::array<Ref<Image>, 3>& defaultResultsStarImages() const { return _defaultResultsStarImages; }
    int starMeterCount() const { return _starMeterCount; }
    bool isStarMeterPopupContainerDetached() const;

    void SetBadge(bool argShouldBadge, const Template<KRTBadge>& argBadgePrefab);
    void SetBannerAdShown(bool argIsShown);
    void UpdateBannerSize(float argHeight);

    void SetStarMeterMax(int argMax);
    void SetStarMeterCount(int argCount);
    void SetStarMeterFill(float argFill);
    void ShowStarMeter();
    void HideStarMeter();
    void ShowEmptyStarMeter();
    void SetStarMeterAsLastChild(const Ref<Transform>& argNewParent);
    void ReturnStarMeterToOriginalParent();
    std::shared_ptr<KRTEngineAnimationTweener> GetOpenPrizeBoxTween() const;
    Ref<RectTransform> starMeter() const { return starMeterPopupContainer; }

private:
    void UpdateStarMeterText();
    void SetOpenPrizeBox();
    void ResetAwardPrizeBoxAnimation();
    void UpdateSunGradientPosition();

    Ref<RectTransform> safeAreaContainer;
    Ref<RectTransform> fullAreaContainer;
    Ref<LayoutElement> bannerAdContainer;
    Ref<Button> _settingsButton;
    Ref<Button> _helpButton;
    Ref<Button> starMeterButton;
    Ref<RectTransform> pauseButtonBadgeContainer;
    Ref<RectTransform> starMeterPopupContainer;
    Ref<CanvasGroup> _starMeterCanvasGroup;
    Ref<Image> _starMeterIcon;
    Ref<Text> starMeterScoreText;
    Ref<Image> starMeterProgressBar;
    Ref<Animation> starMeterPrizeBoxAnimation;
    std::array<Ref<Image>, 3> _defaultResultsStarImages;
    Ref<RectTransform> sunGradientTransform;

    int _starMeterCount = 0;
    int starMeterMax = 1;
    Ref<Transform> starMeterPopupContainerParent;
    bool isStarMeterPrizeBoxOpen = false;
};

/// The top of the map: the settings and help buttons, room for a banner, and the meter that counts stars towards a
/// prize box.
class LumSagaMapScreenHeaderController : public KRTMultiLayoutUI<LumSagaMapScreenHeaderElements> {
public:
    void Fields(FieldVisitor& argField) override;
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;

    Ref<CanvasGroup> canvasGroup() const { return _canvasGroup; }
    void SetBadge(bool argShouldBadge, const Template<KRTBadge>& argBadgePrefab);
    void ShowBannerAd();
    void HideBannerAd();
    void UpdateBannerSize(float argHeight);

    int starMeterCount() const { return currentlyDisplayedElement()->starMeterCount(); }
    Ref<RectTransform> barArea() const { return currentlyDisplayedElement()->barArea(); }
    /// Shows the game logic's numbers.
    void SyncStarMeter();
    /// Leaves the fill as it is.
    void SetStarMeterMax(int argMax);
    void SetStarMeterCount(int argCount);
    void SetStarMeterFill(float argFill);
    void ShowStarMeter();
    void HideStarMeter();
    void ShowEmptyStarMeter();
    /// Lends the meter to a view that wants it on top of itself.
    void SetStarMeterAsLastChild(const Ref<Transform>& argNewParent);
    void ReturnStarMeterToOriginalParent();
    /// The meter of each layout, wherever it is.
    std::vector<Ref<RectTransform>> starMeters();
    /// Not started.
    std::shared_ptr<KRTEngineAnimationTweener> GetOpenPrizeBoxTween() const;

private:
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace Lumara
