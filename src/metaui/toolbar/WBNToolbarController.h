#pragma once

#include "metaui/toolbar/WBNToolbarElements.h"
#include "ui/views/KRTMultiLayoutUI.h"

namespace platform {
class CanvasGroup;
}
class KRTTweenerBase;

/// The bar of up to five buttons at the bottom of the menus. It slides out of view and back, keeps clear of the
/// screen's lower edge and mirrors its buttons for a left-handed player. Setters go to every layout; the one on display
/// answers the questions.
class WBNToolbarController : public KRTMultiLayoutUI<WBNToolbarElements>,
                             public KRTIHandednessChangedHandler,
                             public KRTIPersistentUI {
public:
    using Elements = WBNToolbarElements;
    using Slot = WBNToolbarButtonSlot;
    using ButtonFlashData = WBNToolbarElements::ButtonFlashData;

    static constexpr float TOGGLE_ANIMATION_DURATION = 0.25f;
    static constexpr float TOGGLE_ANIMATION_DELAY = 0;

    void Fields(FieldVisitor& argField) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void HandleHandednessChanged(KRTHandedness argUpdatedHandedness) override;

    void SetButton(Slot argSlot, const std::shared_ptr<Sprite>& argSprite, const std::string& argLabel,
                   const Action& argOnClick);
    void SetButtonCallback(Slot argSlot, const Action& argOnClick);
    void SetButtonSprite(Slot argSlot, const std::shared_ptr<Sprite>& argSprite);
    void SetButtonInteractable(Slot argSlot, bool argInteractable);
    void SetPressReleaseToolbarButtonCallbacks(Slot argSlot, const Action& argOnPress, const Action& argOnRelease);
    void SetAllButtonsInteractable(bool argInteractable);
    void ShowToolbarButton(Slot argSlot, bool argShow);
    void SetButtonFlashing(Slot argSlot, bool argFlashing);
    void SetButtonFlashData(Slot argSlot, const ButtonFlashData& argData);
    void AttachButtonBadge(Slot argSlot, const Template<KRTBadge>& argBadgePrefab);
    void RemoveButtonBadge(Slot argSlot);
    void SetVisibility(bool argVisible);

    /// Also while it is sliding in.
    virtual bool IsToolbarShowing() const { return isShowing; }
    /// Slides it out of view or back. A slide under way ends where it is, and its completion runs.
    virtual void ToggleToolbar(Action argOnComplete = {});
    // In canvas units, of the layout on display.
    virtual float GetWidth() const;
    /// Its height and its distance from the lower edge.
    virtual float GetTopPosition() const;
    virtual float GetSidePanelSize() const;
    virtual bool BlocksScreenPoint(Vector2 argScreenPoint, const Camera& argUICamera) const;
    /// For a layout, shown or not.
    float GetTopPositionForLayout(const KRTLayout& argLayout) const;
    /// How far it stands from the lower edge: the configured distance, or more where the safe area asks for it.
    virtual Vector2 GetOffsetForOrientation(LayoutOrientations argOrientation) const;
    virtual void ApplyOffsetToCurrentLayout();

protected:
    float landscapeOffset = 0;
    float portraitOffset = 0;
    float tabletLandscapeOffset = 0;
    float tabletPortraitOffset = 0;
    float androidSafeAreaBufferOffset = 20;
    bool fadeInAndOut = false;
    LayoutOrientations currentOrientation = LayoutOrientations::Any;

private:
    Ref<CanvasGroup> canvasGroup;
    std::shared_ptr<KRTTweenerBase> toggleAnimation;
    bool isShowing = true;
    bool wasToggleInterrupted = false;
};
