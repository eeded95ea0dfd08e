/*
 * Declares the weekly-events hub as two layers: a set of widgets for one screen layout, and the
 * controller that holds what must outlast a layout. The controller derives from a multi-layout
 * base templated on the widget class, so the chosen page, the badge year and the pending-animation
 * state live in the controller. Input leaves the widgets through events and a page callback;
 * display changes go in through method calls. Several methods exist on both classes under the same
 * name, the controller's being the one for outside callers.
 */
#pragma once

#include <map>

#include "core/events/KRTEvent.h"
#include "core/time/KRTDateTime.h"
#include "events/weekly/WBNWeeklyEventsArchives.h"
#include "ui/assets/KRTStringBackedAsset.h"
#include "ui/tween/KRTTweenSequencer.h"
#include "ui/views/KRTMultiLayoutUI.h"
#include "ui/widgets/KRTButton.h"

namespace platform {
// Forward declarations are enough here because the header handles these types only through
// references, templates and pointers. An inline body that reached into one of them would need its
// full header.
class CanvasGroup;
class Image;
class LayoutGroup;
class ParticleSystem;
class RawImage;
}  // namespace platform
class KRTAudioRequest;
class KRTBadge;
class KRTToggleGroup;
class WBNCrossPromoResultScreenTray;
class WBNEventBadgeTile;
class WBNEventBadgeWidget;
class WBNWeeklyEventDefinition;
class WBNWeeklyEventsMapController;

/// The weekly-events hub's widgets for one layout: the map page and the badges page behind a tab bar.
class WBNWeeklyEventsPopupElements : public KRTMultiLayoutElementBase {
public:
    // These values are also the page numbers that HandlePageToggled takes and selectedPage()
    // reports, so they must change together with the tab order.
    static constexpr int MAP_PAGE_IND = 0;
    static constexpr int BADGE_PAGE_IND = 1;

    /// One deal's number and objective.
    struct DealDescription {
        // The struct exists twice, as the current and the next deal, so that one can fade out
        // while the other fades in. Fading goes through the group, which covers the texts and the
        // image together.
        Ref<CanvasGroup> canvasGroup;
        Ref<Text> numberLabel;
        Ref<Text> objectiveLabel;
        Ref<RawImage> objectiveImage;
        Ref<LayoutGroup> layoutGroup;
    };

    // A widget reference added to this class needs its entry here too, or the visitor never meets
    // it.
    void Fields(FieldVisitor& argField) override;

    /// An offset of -1 shows the map one deal behind, as it was before the deal just won.
    void Init(const WBNWeeklyEventDefinition* argDefinition, bool argShowProgress, int argProgressOffset);
    static std::vector<float> GetCheckpointData(int argDeals);
    void UpdateMapIntermediateMarkers(int argProgressOffset);
    // The count is passed in rather than taken from the definition, so a caller can ask for the
    // label of a deal other than the latest one.
    static std::string GetDealNumberLabelTextForDefinition(const WBNWeeklyEventDefinition* argDefinition,
                                                           int argDealsCompleted);
    // The target is a parameter, so the same code serves both deal descriptions. The method is
    // const because it changes the passed description and not this object.
    void ApplyTextureToImage(const std::shared_ptr<Texture>& argTexture, DealDescription& argDescription) const;
    /// The journey from the first checkpoint index to the last, and the cross-fade to the next deal's description.
    void SetupTraversingPathAnimation(const std::vector<int>& argCheckpointIndices, Action argOnComplete);
    void PlayBadgeEarnedAnimation(WBNWeeklyEventBadgeStatus argStatus, Action argOnComplete);
    void CancelBadgeEarnedAnimation();
    void CleanupBadgeEarnedAnimation();
    void PlayBadgeCompleteCelebration();
    void PlayWeeklyEventMapAnimations();
    void PlayWeeklyEventPingAnimation();
    void HandleViewWillBeDismissed();
    void HandlePageToggled(int argPage);
    void SetBadgePageYearShown(DateTime argDate);
    void ShowEmptyYearBadgeScreen(DateTime argDate);
    void SetBadgePageArrowButtonsEnabledForArchive(DateTime argDate);
    void ToggleGleamEffectOnNewestBadge(bool argOn);
    void AddToggleBadgeAtIndex(int argIndex);
    void ClearToggleBadgeAtIndex(int argIndex);
    void AdjustResultsScreenPositionForCrossPromoTray(float argY);
    // These one-line setters dereference their widget with no null check, so they may run only
    // once the widget references are filled.
    void SetCloseButtonText(const std::string& argText) { buttonClose->label->setText(argText); }
    void SetPlayButtonText(const std::string& argText) { buttonPlay->label->setText(argText); }
    void SetPlayButtonActive(bool argActive) { buttonPlay->sceneObject().SetActive(argActive); }
    void SetCloseButtonActive(bool argActive) { buttonClose->sceneObject().SetActive(argActive); }
    void SetTimeLeftString(const std::string& argText) { textCountdownTimer->setText(argText); }
    void SetPageToggledCallback(const Callback<void(int)>& argCallback);
    void SetButtonsInteractable(bool argInteractable);
    void SetupBadgePageArrowButtons();
    void SetupCloseButton();
    void SetupPlayButton();
    // Returns a reference to the member itself; copy the Ref if it has to outlive these elements.
    const Ref<WBNWeeklyEventsMapController>& map() const { return weeklyEventsMapController; }
    int badgeTileCount() const;

    KRTEvent<> onBadgePageLeftArrowButtonClicked;
    KRTEvent<> onBadgePageRightArrowButtonClicked;
    KRTEvent<> onButtonCloseClicked;
    KRTEvent<> onButtonPlayClicked;

private:
    void ShowDescription(DealDescription& argDescription, const std::string& argNumber, const std::string& argObjective,
                         const std::shared_ptr<Texture>& argImage, bool argHasImage) const;
    void ShowCompletedDescription(DealDescription& argDescription, const WBNWeeklyEventDefinition* argDefinition) const;
    Color DimmerColor();
    // Both counters are taken by reference, so their values carry over from one call to the next
    // while a caller fills the page.
    Ref<WBNEventBadgeTile> NextTile(bool argIsNew, int& argUsedViewed, int& argUsedNew);

    Ref<RectTransform> contentsContainer;
    Ref<KRTToggleGroup> togglePage;
    Ref<SceneObject> mapPage;
    Ref<SceneObject> badgePage;
    Ref<WBNEventBadgeWidget> earnedBadgeWidget;
    Ref<Image> badgeEarnedDimmerImage;
    Ref<ParticleSystem> badgeCompleteConfetti;
    Ref<KRTButton> badgePageLeftArrowButton;
    Ref<KRTButton> badgePageRightArrowButton;
    Ref<Text> badgeScreenYearText;
    Ref<Transform> badgeScreenTilesContainer;
    // New badges have a template and a tile list of their own, apart from the ones already viewed.
    Template<WBNEventBadgeTile> badgeScreenTile;
    Template<WBNEventBadgeTile> badgeScreenNewTile;
    Ref<SceneObject> badgeScreenWithBadgesContainer;
    Ref<SceneObject> badgeScreenEmptyContainer;
    Ref<RawImage> badgeScreenEmptyImage;
    KRTStringBackedTextureAsset badgeScreenEmptyPrevYearTexture;
    KRTStringBackedTextureAsset badgeScreenEmptyCurrYearTexture;
    Ref<Text> badgeScreenEmptyText;
    Ref<Text> textCountdownTimer;
    Ref<WBNWeeklyEventsMapController> weeklyEventsMapController;
    Ref<Text> locationNameText;
    Ref<KRTTMPButton> buttonClose;
    Ref<KRTTMPButton> buttonPlay;
    DealDescription currentDeal;
    DealDescription nextDeal;
    int imageDescriptionLeftOffset = 0;
    int imageDescriptionRightOffset = 0;

    std::vector<Ref<WBNEventBadgeTile>> badgeScreenTiles;
    std::vector<Ref<WBNEventBadgeTile>> badgeScreenNewTiles;
    std::vector<float> checkpointData;
    // Keyed by index, so an index without a badge simply has no entry.
    std::map<int, Ref<KRTBadge>> toggleBadges;
    // Empty until a colour is stored, which keeps "not yet known" distinct from a real colour such
    // as transparent black.
    std::optional<Color> badgeEarnedDimmerColor;
    std::shared_ptr<KRTAudioRequest> confettiFlutterAudioRequest;
    // Kept as a member so that the cancel and cleanup calls can still reach a sequence started
    // earlier.
    std::shared_ptr<KRTTweenSequencer> badgeEarnedSequence;
};

/// The weekly events' main popup. From the menus it shows the week's journey and the player's badges; after a won deal
/// the arrow travels on, a new badge flies into its tab, and the results' promotion tray sits below.
class WBNWeeklyEventsPopupController : public KRTDimmableMultiLayoutUI<WBNWeeklyEventsPopupElements> {
public:
    static constexpr float ANIMATION_TIMER_DELAY = 1.0f;
    static constexpr float GAME_RESULTS_TRAY_SMALL_PHONE_CUTOFF = 1.75f;

    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void SetupPlayMenuPopup();
    /// The manager has already counted the won deal.
    void SetupGameWonPopup(Action argOnCloseButtonClicked);
    void SetOnPlayButtonPressed(const Action& argAction);
    void SetOnCloseButtonPressed(const Action& argAction);
    // Calls the controller's handler with page 1 instead of going to the widgets directly, so the
    // controller takes part in the change.
    void ToggleToBadgePage() { HandlePageToggled(WBNWeeklyEventsPopupElements::BADGE_PAGE_IND); }
    void HandlePageToggled(int argPage);
    void SetBadgePageYearShown(DateTime argDate);
    void PlayBadgeEarnedAnimation(WBNWeeklyEventBadgeStatus argStatus, Action argOnComplete);
    void ToggleGleamEffectOnNewestBadge(bool argOn);
    void AddToggleBadgeAtIndex(int argIndex);
    void ClearToggleBadgeAtIndex(int argIndex);
    void HandleCloseButtonClicked();
    void HandleMenuButtonClicked();
    void LogMenuButtonAnalyticsEvent(const std::string& argEventName) const;
    bool CurrentLayoutSupportsCrossPromoTray() const;
    Ref<WBNCrossPromoResultScreenTray> resultsScreenCrossPromoTray() const;
    // True for the popup's whole life, whether or not an animation is running, and false only once
    // it is destroyed.
    bool WeeklyEventsFrameRateBlocker() const { return !isDestroyed(); }
    int selectedPage() const { return selectedPageInd; }
    DateTime badgePageYear() const { return badgePageYearShown; }

    void ViewWillBeShown() override;
    void ViewWasShown() override;
    void ViewWillBeDismissed() override;
    void ViewWasDismissed() override;
    bool HandleBackButtonPressed() override { return false; }
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void HandleLayoutChanged(const KRTLayout& argCurrentLayout) override;

private:
    void PlayDefault();
    void ShowYear(int argYearsFromShown);
    // The badge status is handed on from the journey's end to the badge's landing, so neither step
    // has to look it up again.
    void OnJourneyEnded(WBNWeeklyEventBadgeStatus argNewBadge);
    void OnBadgeLanded(WBNWeeklyEventBadgeStatus argNewBadge);
    void MoveContentsAboveTray();

    bool animationsPending = false;
    float animationDelayTimer = 0;
    // Starts at 0, so a first reading of 90 differs from it, while a first reading of 0 does not.
    int prevTimeLeftSeconds = 0;
    DateTime badgePageYearShown;
    // The map page counts as selected until a toggle changes this, so selectedPage() gives 0 at
    // first.
    int selectedPageInd = WBNWeeklyEventsPopupElements::MAP_PAGE_IND;
    bool shouldShowCrossPromoTrayForPopup = false;
    /// Set once it starts to leave, so that an ending animation starts nothing new.
    bool isClosing = false;
};
