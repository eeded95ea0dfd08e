#pragma once

#include "core/events/KRTEvent.h"
#include "metaui/header/WBNHeaderElementsBase.h"
#include "ui/views/KRTMultiLayoutUI.h"

/// The bar at the top of the HUD: named values or an objective, between up to four buttons. Setters go to every layout;
/// the one on display answers the questions.
class WBNHeaderController : public KRTMultiLayoutUI<WBNHeaderElementsBase>,
                            public KRTIPersistentUI,
                            public KRTIHandednessChangedHandler {
public:
    using Elements = WBNHeaderElementsBase;
    using HeaderButton = Elements::HeaderButton;
    using HeaderContentMode = Elements::HeaderContentMode;

    /// The stats start hidden.
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;
    void HandleHandednessChanged(KRTHandedness argUpdatedHandedness) override;

    // The fields share the bar's width, in the order in which they were added. An id counts once.
    void AddField(int argId, const std::string& argName, const std::string& argValue);
    void SetFieldValue(int argId, const std::string& argValue);
    void SetFieldVisibility(int argId, bool argVisible);
    void SetStatsContainerVisiblity(bool argShow, bool argAnimate);

    void SetButtonVisible(HeaderButton argButton, bool argVisible);
    /// Replaces the one before.
    void SetButtonCallback(HeaderButton argButton, const Action& argCallback);
    void SetButtonSprite(HeaderButton argButton, const std::shared_ptr<Sprite>& argSprite);
    void AttachButtonBadge(HeaderButton argButton, const Template<KRTBadge>& argBadgePrefab);
    void RemoveButtonBadge(HeaderButton argButton);
    Ref<Button> GetButton(HeaderButton argButton) const { return currentlyDisplayedElement()->GetButton(argButton); }
    void SetAllButtonsInteractable(bool argInteractable);
    /// Mirrors the buttons' slots in the layouts that are for portrait only.
    void SwapPortraitButtonPositions();
    void SetFloatingButtonPosition(Vector2 argWorldUIPosition, PivotPreset argPivot);

    /// The callback runs once for each layout.
    void SetVisibility(bool argShow, bool argAnimated, const Action& argOnComplete = {});
    // In canvas units. The panels are what the bar and the screen's unsafe edges take up.
    float GetHeight() const { return currentlyDisplayedElement()->GetHeight(); }
    float GetWidth() const { return currentlyDisplayedElement()->GetWidth(); }
    float GetTopPanelSize() const { return currentlyDisplayedElement()->GetTopPanelSize(); }
    float GetLeftPanelSize() const { return currentlyDisplayedElement()->GetLeftPanelSize(); }
    float GetRightPanelSize() const { return currentlyDisplayedElement()->GetRightPanelSize(); }
    bool BlocksScreenPoint(Vector2 argScreenPoint, const Camera& argUICamera) const;

    // The objective takes the place of the fields.
    void SetHeaderContentMode(HeaderContentMode argMode);
    HeaderContentMode currentHeaderContentMode() const { return contentMode; }
    void SetObjectiveDescriptionText(const std::string& argText);
    void SetObjectiveStatHeaderText(const std::string& argText);
    void SetObjectiveStatText(const std::string& argText);
    /// Null hides the picture.
    void SetObjectiveStatHeaderImage(const std::shared_ptr<Texture>& argTexture);
    void SetObjectiveStatVisibility(bool argVisible);
    void SetObjectiveDescriptionAchievedState(bool argAchieved);
    void SetObjectiveDecorationImages(const KRTStringBackedTextureAsset& argLeft,
                                      const KRTStringBackedTextureAsset& argRight);
    void SetObjectiveTextAlpha(float argAlpha);
    void PlayObjectiveAchievedEffect() { currentlyDisplayedElement()->PlayObjectiveAchievedEffect(); }
    void PrepareForObjectiveIntroAnimation() { currentlyDisplayedElement()->SetObjectiveTextAlpha(0); }
    void PlayObjectiveIntroAnimation();

    KRTEvent<> onFloatingButtonRepositioned;

private:
    HeaderContentMode contentMode = HeaderContentMode::Stats;
};
