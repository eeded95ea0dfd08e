#pragma once

#include "platform/scene/Template.h"
#include "ui/views/KRTIUIView.h"
#include "ui/views/KRTMultiLayoutElementBase.h"

namespace platform {
class Camera;
struct Sprite;
}  // namespace platform
class KRTBadge;
class KRTTMPButton;

/// The five places of the toolbar, from left to right as a right-handed player sees them.
enum class WBNToolbarButtonSlot { FarLeft, MidLeft, Center, MidRight, FarRight };

/// One layout of the toolbar: a bar of up to five buttons. Every button is optional, and what needs a missing one does
/// nothing, except `SetButton`.
class WBNToolbarElements : public Component,
                           public virtual KRTIMultiLayoutElement,
                           public KRTIHandednessChangedHandler {
public:
    static constexpr float BUTTON_FLASH_DEFAULT_INTENSITY = 0.7f;
    static constexpr float BUTTON_FLASH_DEFAULT_CYCLE_SECS = 1.5f;
    static constexpr float BUTTON_FLASH_DEFAULT_FULL_FLASH_TIME = 0.2f;

    /// How a button flashes while it is marked as flashing.
    struct ButtonFlashData {
        float fullIntensity = BUTTON_FLASH_DEFAULT_INTENSITY;
        float flashCycleDurSecs = BUTTON_FLASH_DEFAULT_CYCLE_SECS;
        float flashFullIntesityTime = BUTTON_FLASH_DEFAULT_FULL_FLASH_TIME;
    };

    void Fields(FieldVisitor& argField) override;
    const KRTLayout& layoutType() const override { return _layoutType; }
    /// Mirrors the buttons when the hand changes.
    void HandleHandednessChanged(KRTHandedness argUpdatedHandedness) override;

    /// Any value other than the four sides gives the centre button.
    Ref<KRTTMPButton> GetButton(WBNToolbarButtonSlot argSlot) const;
    /// Fits the image's width to the sprite at its current height. The slot's button must exist.
    void SetButton(WBNToolbarButtonSlot argSlot, const std::shared_ptr<Sprite>& argSprite, const std::string& argLabel,
                   const Action& argOnClick);
    /// Replaces the listeners that code added.
    void SetButtonCallback(WBNToolbarButtonSlot argSlot, const Action& argOnClick);
    void SetButtonImage(WBNToolbarButtonSlot argSlot, const std::shared_ptr<Sprite>& argSprite);
    /// Only for a button that tells of its press and release.
    void SetPressReleaseToolbarButtonCallbacks(WBNToolbarButtonSlot argSlot, const Action& argOnPress,
                                               const Action& argOnRelease);
    /// A button marked as flashing starts to flash, whichever way it is set.
    void SetButtonInteractable(WBNToolbarButtonSlot argSlot, bool argInteractable);
    void SetAllButtonsInteractable(bool argInteractable);
    void ShowToolbarButton(WBNToolbarButtonSlot argSlot, bool argShow);
    void SetButtonFlashing(WBNToolbarButtonSlot argSlot, bool argFlashing);
    void SetButtonFlashData(WBNToolbarButtonSlot argSlot, const ButtonFlashData& argData);
    /// A value besides the five gives the far left's, after an error.
    const ButtonFlashData& GetButtonFlashData(WBNToolbarButtonSlot argSlot) { return FlashDataFor(argSlot); }
    void AttachButtonBadge(WBNToolbarButtonSlot argSlot, const Template<KRTBadge>& argBadgePrefab);
    void RemoveButtonBadge(WBNToolbarButtonSlot argSlot);
    /// Switches the bar itself.
    void SetVisibility(bool argVisible);

    // In canvas units.
    float GetWidth() const;
    float GetHeight() const;
    bool BlocksScreenPoint(Vector2 argScreenPoint, const Camera& argUICamera) const;

protected:
    void FlashButton(WBNToolbarButtonSlot argSlot);
    /// Exchanges the places of the buttons' first and last, second and second to last, and so on.
    void LeftRightSwap();

    Ref<RectTransform> toolbarContainerRect;
    Ref<Transform> buttonParent;
    KRTHandedness currentHandedness = KRTHandedness::Right;

private:
    ButtonFlashData& FlashDataFor(WBNToolbarButtonSlot argSlot);

    KRTLayout _layoutType;
    Ref<KRTTMPButton> farLeftButton, midLeftButton, centerButton, midRightButton, farRightButton;
    std::vector<ButtonFlashData> flashData;
    std::vector<Ref<KRTTMPButton>> flashingButtons;
};

/// A toolbar that stands at the side of the screen: at the left for a left-handed player, else at the right.
class WBNVerticalToolbarElements : public WBNToolbarElements, public KRTIMultiLayoutElementFull {
public:
    bool isCovering() const override { return false; }
    bool constrainToSafeArea() const override { return false; }
    Ref<Transform> GetPresentationTarget() const override { return transform(); }
    /// It moves with the toolbar, which has no transition of its own.
    std::shared_ptr<KRTPresentationParams> GetPresentationParams() const override { return nullptr; }
    /// Docks the bar at the player's side, as far from the edge as before. The buttons keep their order.
    void HandleHandednessChanged(KRTHandedness argUpdatedHandedness) override;
};
