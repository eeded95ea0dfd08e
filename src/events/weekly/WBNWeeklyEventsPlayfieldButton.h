#pragma once

#include "ui/views/KRTMultiLayoutUI.h"

class KRTButton;
class KRTTweenerBase;
class WBNEventBadgeWidget;
class WBNWeeklyEventDefinition;

/// One layout of the playfield button: the week's badge and countdown above the toolbar, on the side away from the
/// player's hand.
class WBNWeeklyEventsPlayfieldButtonElements : public KRTMultiLayoutElementBase {
public:
    static constexpr float TOGGLE_DURATION = 0.25f;

    void Fields(FieldVisitor& argField) override;
    void Init() { UpdateLayout(); }
    void UpdateLayout();
    void SetOnEventButtonPressedCallback(const Action& argAction);
    void UpdateEventBadge(const WBNWeeklyEventDefinition* argDefinition);
    /// The timer hides once time is up.
    void SetBadgeTimerText(const std::string& argText);
    /// Shows only what the manager allows: never once the week's deals are done.
    void SetButtonVisible(bool argVisible);
    void SetButtonInteractable(bool argInteractable);
    void OnToolbarToggled(bool argIsToolbarShowing);
    void OnToolbarCrossPromoTrayToggled(bool argTrayWasOpen) { SetButtonVisible(argTrayWasOpen); }
    float GetTargetPortraitHeight(bool argIsToolbarShowing) const;
    float GetHeightAboveToolbar() const;
    RectTransform& GetGroupContainerRectTransform() const { return *groupContainer; }
    RectTransform& GetLeftButtonContainerRectTransform() const { return *leftButtonContainer; }
    RectTransform& GetRightButtonContainerRectTransform() const { return *rightButtonContainer; }
    RectTransform& GetBadgeWidgetRectTransform() const;
    bool isShowing() const;
    const Ref<RectTransform>& currentContainer() const { return currentButtonContainer; }

private:
    bool isPortrait() const { return layoutType().orientation == LayoutOrientations::Portrait; }
    void AnimateToolbarToggled(bool argIsToolbarShowing);

    Ref<RectTransform> buttonRoot;
    Ref<RectTransform> groupContainer;
    Ref<RectTransform> heightReference;
    Ref<RectTransform> leftButtonContainer;
    Ref<RectTransform> rightButtonContainer;
    Ref<WBNEventBadgeWidget> badgeWidget;
    Ref<KRTButton> playfieldButton;
    bool matchToolBarOnLandscape = false;

    Ref<RectTransform> currentButtonContainer;
    std::shared_ptr<KRTTweenerBase> toggleAnimation;
};

/// The button over the play area that opens the weekly-events hub while the week's event runs. It follows the toolbar
/// and makes way for the toolbar's promotion tray.
class WBNWeeklyEventsPlayfieldButtonController : public KRTMultiLayoutUI<WBNWeeklyEventsPlayfieldButtonElements>,
                                                 public KRTIPersistentUI,
                                                 public KRTIHandednessChangedHandler {
public:
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void UpdateBadgeTimerText();
    void UpdateEventBadge();
    void OnEventButtonPressed();
    void SetButtonVisible(bool argVisible);
    void SetButtonInteractable(bool argInteractable);
    void OnToolbarToggled(bool argIsToolbarShowing);
    void HandleToolbarCrossPromoTrayToggled(bool argTrayWasOpen);
    void HandleHandednessChanged(KRTHandedness argHandedness) override;
    float GetHeightAboveToolbar() const;
};
