#pragma once

#include "core/app/KRTFrameRateLimiter.h"
#include "core/text/LocKey.h"
#include "metaui/list/WBNListViewEntryModelBase.h"
#include "metaui/manager/WBNStandardLazyLoadingDefinitions.h"
#include "metaui/toasts/WBNIGameToastBehavior.h"
#include "services/KRTILoadingIndicatorService.h"
#include "ui/assets/KRTAsset.h"
#include "ui/views/KRTUIManager.h"

class KRTIBannerAdDisplayer;

namespace platform {
class Texture;
}
enum class WBNExperienceClipType;
struct WBNGameWonExpResult;
class KRTBadge;
class KRTIMultiLayoutUI;
class KRTLoadingIndicator;
class WBNCrossPromoResultScreenTray;
class WBNCrossPromoTrayController;
class WBNExperienceAnimationSequence;
class WBNHeaderController;
class WBNHintsBannerController;
class WBNLevelUpController;
class WBNListViewController;
class WBNMessageBoxController;
class WBNPlayMenuController;
class WBNProgressionController;
class WBNResultsController;
class WBNToastSystem;
class WBNToolbarController;
class WBNVictoryAnimation;
class WBNWeeklyEventsPlayfieldButtonController;
enum class WBNToolbarButtonSlot;

/// The framework's layer of the UI manager: the standard pieces of the HUD, message boxes and list menus. A game
/// switches a piece off by leaving its path out or by emptying its creation step; what touches an absent piece skips
/// it. The template "metaui/ui_root" has everything that it refers to.
class WBNStandardUIManager : public KRTUIManager, public WBNIGameToastBehavior, public KRTILoadingIndicatorService {
public:
    /// Empty if the UI manager is of another class.
    static Ref<WBNStandardUIManager> wbnInstance() { return instance().As<WBNStandardUIManager>(); }

    void Fields(FieldVisitor& argField) override;
    /// Runs the creation steps, in the order in which they are declared below.
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    virtual const WBNStandardLazyLoadingDefinitions& prefabDefs() const = 0;

    // Toasts.
    bool CanEnqueueToast(const WBNToastBaseConfig&) override { return false; }
    bool CanDisplayToast() override;
    bool PerUpdateCanDismissToast() override;
    void DequeueNextToast();

    // The HUD.
    /// Gives the results screen, empty without one.
    virtual Ref<WBNResultsController> ShowResultsScreen(Action argOnTweenInComplete = {});
    virtual void DismissResultsScreen(Action argOnDismiss = {});
    /// The toolbar's height and distance from the lower edge, with the weekly events' playfield button while it shows;
    /// 0 without either.
    virtual float GetToolbarTop();
    virtual void SetToolbarButtonsInteractable(bool argAllow);
    void SetToolbarButtonInteractable(WBNToolbarButtonSlot argButtonSlot, bool argAllow);
    /// Only a change runs `argOnComplete`: a caller must not wait for it when the toolbar is already so, or absent.
    virtual void SetToolbarShowing(bool argShow, Action argOnComplete = {});
    /// Without a toolbar the completion runs at once.
    virtual void ToggleToolbar(Action argOnCompleted = {});
    virtual void SetHeaderButtonsInteractable(bool argAllow);
    virtual void SetHUDButtonsInteractable(bool argAllow);
    /// Whether the toolbar or the header covers the point.
    virtual bool IsScreenPointBlockedByUI(Vector2 argScreenPoint);
    /// A hidden toolbar and header leave the persistent views once they have gone.
    virtual void SetHUDVisible(bool argVisible);
    /// Does nothing unless the weekly events are available.
    void CreateWeeklyEventsPlayfieldButton();
    /// For a game whose other buttons make way for the map's promotion tray.
    virtual Ref<WBNCrossPromoTrayController> GetCrossPromoTray() { return nullptr; }

    /// Gives the operation's id; see `KRTLoadingIndicator::StartLoading`.
    unsigned ShowLoadingIndicator(Action argOnCancel = {}, float argVisualDelay = 0.5f,
                                  bool argAllowCancel = true) final;
    void DismissLoadingIndicator(unsigned argLoadingOperationID) final;
    void SetLoadingIndicatorVisibility(bool argVisible);

    // Progression. Without an experience bar, a callback that waits for the bar runs at once.
    void ShowProgressionUI(bool argWithInteraction, Action argShownCallback = {});
    void HideProgressionUI(Action argHiddenCallback = {});
    void SetProgressUIInteractable(bool argInteractable);
    void ShowProgressionAutomaticTitle();
    void StartProgressionAnimation(const Transform& argStart, uint32_t argAwardedXp, Action argOnComplete = {});
    void CancelProgressionAnimations(bool argUseOnCompleteCallback);
    std::shared_ptr<WBNExperienceAnimationSequence> CreateExperienceAnimationSequence(
        uint32_t argExperienceEarned, WBNExperienceClipType argClipType, bool argShouldHideProgressionUIAtEnd,
        const WBNGameWonExpResult& argExpResult);
    virtual Ref<WBNLevelUpController> ShowLevelUpDialog(uint32_t argNewLevel, KRTAssetPtr<Texture> argRewardTexture,
                                                        const std::string& argRewardText, Action argDoneCallback);
    void ShowGenderPickerDialog(Action argDoneCallback = {});

    // Banner ads follow the top view.
    virtual bool DoesGameSupportBannerAdsForDevicePlatform() { return true; }
    /// Does nothing while the stack is empty.
    void CheckIfNeedToShowBannerAd();
    /// The view may be empty.
    void CheckIfNeedToShowBannerAd(const View& argView);
    /// What shows or hides the banner while the view is on top: the view, when it carries one.
    virtual Ref<KRTIBannerAdDisplayer> BannerAdDisplayerFor(const View& argView) const;
    bool ShouldBannerAdBeShowing() const;

    // Message boxes.
    /// A new box, for the caller to fill and pass to `ShowView`.
    virtual Ref<WBNMessageBoxController> CreateMessageBox();
    virtual std::string GetMessageBoxAppIcon() = 0;
    void ShowMessageBox(const KRTMessageBoxConfig& argConfig) override;
    void ShowInternetConnectionRequired(Action argOnDismissCallback = {}) override;
    void ShowAdNotAvailableMessage(Action argOnConfirm = {}) override;
    void ShowNoSkippingAdMessage(Action argOnConfirm = {}) override;
    void ShowDisableDontKeepActivitiesPrompt(Action argOnDismissCallback = {});

    // Lists. One never dismisses itself: `argOnClose` does that. An empty button text stands for "Done".
    Ref<WBNListViewController> CreateListViewController();
    virtual Ref<WBNListViewController> CreateASettingsMenu(const std::string& argTitleString,
                                                           const WBNListViewEntries& argEntries, Action argOnClose,
                                                           const std::string& argButtonText = {},
                                                           bool argDestroyOnDimiss = true);
    Ref<WBNListViewController> CreateAndShowListView(const std::string& argTitleString,
                                                     const WBNListViewEntries& argEntries, Action argOnClose,
                                                     const std::string& argButtonText = {},
                                                     bool argDestroyOnDimiss = true);

    // The standard lists stack on a phone, and replace one another on a tablet.
    virtual void ShowSettingsMenu() { ShowSettingsMenu(Action()); }
    virtual void ShowSettingsMenu(Action argOnShown);
    virtual void DismissSettingsMenu();
    virtual void RefreshSettingsMenu();
    void ShowStatisticsMenu();
    void DismissStatisticsMenu();
    virtual void ShowResetStatisticsPrompt();
    virtual void ShowLegalSettings();
    void DismissLegalSettings();
    virtual void ShowUserDataRightsSettings();
    void DismissUserDataRightsSettings();

    Ref<KRTLoadingIndicator> loadingIndicator;
    /// The victory banner's largest and smallest text size.
    KRTIntTuple youWinStandardFontSize{200, 100};
    KRTIntTuple youWinSmallerFontSize{150, 100};
    Ref<WBNHeaderController> header;
    Ref<WBNToolbarController> toolbar;
    Ref<WBNPlayMenuController> playMenu;
    Ref<WBNHintsBannerController> hintBanner;
    Ref<WBNResultsController> resultsScreen;
    Ref<WBNListViewController> settingsMenu;
    Ref<WBNListViewController> statisticsMenu;
    /// For the game to create.
    Ref<WBNListViewController> debugMenu;
    Ref<WBNCrossPromoResultScreenTray> resultsScreenCrossPromoTray;
    Ref<WBNVictoryAnimation> youWinAnimUI;
    Ref<WBNProgressionController> progressionBarController;
    Ref<WBNLevelUpController> levelUpController;
    Ref<WBNToastSystem> toastSystem;
    Ref<WBNWeeklyEventsPlayfieldButtonController> weeklyEventsPlayfieldButton;
    Template<KRTBadge> badgePrefab;
    /// A dismissal has ended and left no view showing.
    KRTEvent<> onLastViewPopped;

protected:
    // The creation steps.
    virtual void CreateToolbar();
    virtual void SetUpToolbar();
    virtual void CreateHeader();
    virtual void SetUpHeader();
    virtual void CreatePlayMenu();
    virtual void SetUpPlayMenu();
    /// Runs if there is a toast system. A game that shows toasts calls its `Init` and `AddToastSupport` here.
    virtual void SetupToastSystem() {}
    virtual void CreateResultsScreen();
    virtual void InitializeResultsScreen();
    virtual void CreateSettingsMenu();
    virtual void SetUpSettingsMenu();
    virtual void CreateBasicVictoryUI();
    virtual void InitializeBasicVictoryAnimation();
    virtual void CreateExperienceAnimationUI();
    virtual void InitializeExperienceAnimation();
    virtual void CreateHintTextBanner();
    virtual void InitializeHintTextBanner();
    /// Does nothing without a progression manager.
    virtual void PrecacheProgressionUI();

    virtual WBNListViewEntries GetSettingsMenuEntries() = 0;
    virtual WBNListViewEntries GetStatisticsMenuEntries() = 0;
    virtual void HandleResetStatistics() = 0;
    virtual Ref<WBNListViewController> CreateStatisticsMenu() { return CreateListViewController(); }
    virtual void InitializeStatisticsMenu();

    void UpdateDisplayedUILayout(const std::vector<View>& argUIItems, const KRTLayout& argCurrLayout) override;
    void HandlePushedView(const View& argView) override;
    virtual void HandleFirstViewPushed() {}
    void HandleViewPushAnimationStarted(bool argPlayDefaultSound) override;
    void HandleViewThatWillBeDismissed(const View& argView) override;
    void HandleViewPopAnimationStarted(bool argPlayDefaultSound) override;
    void HandlePoppedView(const View& argView) override;

    Ref<KRTIMultiLayoutUI> experienceAnimationUI;
    Template<WBNMessageBoxController> messageBoxPrefab;
    Ref<WBNListViewController> legalSettings;
    Ref<WBNListViewController> userDataRightsSettings;

private:
    /// A copy of the template as the last child of the UI root; empty if the path names none.
    template <typename Piece>
    Ref<Piece> CreatePiece(const KRTStringBackedAsset& argPath, bool argActive,
                           std::optional<int> argSiblingIndex = {});
    void InitPiece(const Ref<KRTIMultiLayoutUI>& argPiece);
    void SetUpPersistentPiece(const Ref<KRTIMultiLayoutUI>& argPiece);
    void UpdateProgressionUI(KRTTimeVals argTimeVals);
    void SetToolbarVisible(bool argVisible);
    void SetHeaderVisible(bool argVisible);
    void ShowAdMessage(LocKey argTitle, LocKey argBody, Action argOnConfirm);
    Ref<WBNListViewController> CreateFilledListView(const std::string& argTitleString,
                                                    const WBNListViewEntries& argEntries, Action argOnClose,
                                                    const std::string& argButtonText, bool argDestroyOnDimiss);
    void ShowSubmenu(const Ref<WBNListViewController>& argSubmenu, const Ref<WBNListViewController>& argParent);
    /// For a view kept between showings: one still leaving finishes leaving first.
    void ShowKeptView(const View& argView, Action argOnShown = {});
    /// Takes the field's list off the screen at once if it is there, and puts the new one in its place.
    void ReplaceList(Ref<WBNListViewController>& argField, const Ref<WBNListViewController>& argNewList);

    bool statsHiddenWithToolbar = false;
};
