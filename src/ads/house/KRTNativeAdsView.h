/*
 * Separates the source of native ads, an interface, from the view that shows them. The view's
 * static functions work on one shared display object, so callers need no view instance to count
 * games, set up an ad or ask about clicks. Commands without arguments or results go through
 * Forward, while the two queries test the pointer themselves and answer false without a display
 * object.
 */
#pragma once

#include <memory>
#include <string>

#include "core/Prelude.h"
#include "platform/scene/Component.h"

namespace platform {
class Button;
class RawImage;
class Text;
class Texture;
}  // namespace platform

/// Fetches native ads and decides when one is due.
class KRTINativeAdsDisplay {
public:
    virtual ~KRTINativeAdsDisplay() = default;

    virtual bool hasAdToShow() const = 0;
    virtual bool nativeAdWasShown() const = 0;
    virtual void setNativeAdWasShown(bool argShown) = 0;
    virtual bool nativeAdWasClicked() const = 0;
    virtual std::shared_ptr<Texture> iconImage() const = 0;
    virtual std::shared_ptr<Texture> privacyImage() const = 0;
    virtual std::string titleText() const = 0;
    virtual std::string bodyText() const = 0;
    virtual std::string callToActionText() const = 0;
    virtual void RetrieveNativeAd() = 0;
    virtual void DismissNativeAd() = 0;
    virtual void IncrementGamesPlayed() = 0;
    virtual void DecrementGamesPlayed() = 0;
    virtual bool displaying() const = 0;
    virtual void SetupNativeAd() = 0;
    virtual void PrivacyButtonClicked() = 0;
    virtual void AdClicked() = 0;
    virtual void ResetGameCounter() = 0;
};

/// The widgets of a native ad, which pass their clicks on to the display object. This game has no display object, and
/// without one nothing here does anything.
class KRTNativeAdsView : public Component {
public:
    // True only when a display object is set, ads are enabled and that object reports that it is
    // displaying. The static flag below plays no part.
    static bool shouldDisplay();
    static bool nativeAdWasClicked();
    static void NativeAdClicked() { Forward(&KRTINativeAdsDisplay::AdClicked); }
    static void NativeAdPrivacyClicked() { Forward(&KRTINativeAdsDisplay::PrivacyButtonClicked); }
    static void IncrementGamesCount() { Forward(&KRTINativeAdsDisplay::IncrementGamesPlayed); }
    static void ResetGameCounter() { Forward(&KRTINativeAdsDisplay::ResetGameCounter); }
    static void SetupNativeAd() { Forward(&KRTINativeAdsDisplay::SetupNativeAd); }

    void Hide();

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;

    // Shared by all views; hiding any one of them clears it.
    inline static Static<bool> displaying{false};
    inline static Static<std::shared_ptr<KRTINativeAdsDisplay>> nativeAdsDisplay{};

private:
    // Takes a pointer to a virtual method, so the call still reaches the override of the actual
    // display object.
    static void Forward(void (KRTINativeAdsDisplay::*argCall)());

    Ref<Text> adTitleText;
    Ref<Text> adText;
    // OnCreate attaches to this button, the icon button and the privacy button without a check, so
    // all three must be assigned by then.
    Ref<Button> callToActionButton;
    Ref<Text> callToActionButtonText;
    Ref<Button> iconButton;
    Ref<RawImage> iconImage;
    Ref<Button> privacyButton;
    Ref<RawImage> privacyIcon;
};
