#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/singletons/KRTIUpdatable.h"
#include "game/inventory/LumBoosterType.h"
#include "metaui/manager/WBNStandardUIManager.h"

class KRTBackgroundDimmer;
class WBNVictoryAnimationSequence;

namespace platform {
class Text;
}

namespace Lumara {

class LumBannerAdController;
class LumBoosterSelectedPromptController;
class LumCoinRefillPopupController;
class LumContinueScreenController;
class LumGameScreenFooterController;
class LumGameScreenHeaderController;
class LumHeartRefillPopupController;
class LumInstructionPromptController;
class LumInventoryHeaderController;
class LumLazyLoadingDefinitions;
class LumLevelFailedScreenController;
class LumLevelStartPopupController;
class LumMessageBoxController;
class LumPrizeBoxData;
class LumPrizeBoxPopupController;
class LumScreenController;
class LumSettingsMenuController;
class LumShuffleBoosterPopupController;
class LumShuffleMessageController;
class LumUIAnimationParameters;
class LumWinStreakMeterController;
struct LumScreenLayoutValues;

/// The game's UI manager. It owns the frame of the HUD around the two world-space screens, decides when the banner
/// shows, passes the game logic's news to the header, and opens every popup and prompt. Its template is "screens/ui".
class LumUIManager : public WBNStandardUIManager {
public:
    static constexpr const char* TEXT_SPRITE_ICON_NAME_FORMAT_KEY = "<sprite name=\"{0}\">";

    static Ref<LumUIManager> gameInstance() { return instance().As<LumUIManager>(); }
    static Ref<LumScreenController> lumScreenController();
    /// Turns each "{name}" into an inline sprite.
    static std::string FormatSpriteAssetIcons(const std::string& argText);

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    const WBNStandardLazyLoadingDefinitions& prefabDefs() const override;
    Ref<KRTIBannerAdDisplayer> BannerAdDisplayerFor(const View& argView) const override;
    const LumLazyLoadingDefinitions& gamePrefabDefs() const { return *_prefabDefs; }
    const std::shared_ptr<LumUIAnimationParameters>& uiAnimationParams() const { return _uiAnimationParams; }
    Ref<RectTransform> gameAreaContainer() const { return _gameAreaContainer; }
    Ref<RectTransform> headerContainer() const { return _headerContainer; }
    Ref<LumGameScreenHeaderController> gameScreenHeader() const { return _gameScreenHeader; }
    Ref<LumGameScreenFooterController> gameScreenFooter() const;
    Ref<LumBannerAdController> bannerAdController() const { return _bannerAdController; }
    Ref<LumInventoryHeaderController> inventoryHeaderController() const { return _inventoryHeaderController; }
    Ref<LumWinStreakMeterController> winStreakMeterController() const { return _winStreakMeterController; }
    Ref<Camera> uiForegroundCamera() const { return _uiForegroundCamera; }
    /// The canvas behind the board.
    Ref<Canvas> backgroundCanvas() const { return secondaryCanvases.front().item1; }
    /// Of both letterbox borders together, in canvas units.
    float totalScreenSpaceBorderWidth() const { return _totalScreenSpaceBorderWidth; }

    // Input

    bool IsScreenPointWithinPlayfieldInputArea(Vector2) const { return true; }
    bool IsScreenPointBlockedByButtons(Vector2) const { return false; }
    bool IsScreenPointBlockedByHeader(Vector2 argScreenPosition) const;
    bool IsScreenPointBlockedByUI(Vector2 argScreenPoint) override;
    bool IsHeaderInputBlocked();

    // Layout

    void UpdateUICanvasScaler() override;
    void UpdateLayout(const LumScreenLayoutValues& argLayoutValues);
    /// Both widths are in world units.
    void UpdateLetterBoxSize(float argBoardWidth, float argCameraWidthWorldSpace);
    void UpdateBannerSize(float argHeight);
    void SetHeaderHeight(float argTotalHeaderHeight);

    // The banner

    bool ShouldShowBannerAd() const;
    /// Shows or hides it as the level asks, unless a view, a transition or the loading screen is in the way.
    void TryToShowBannerAd();
    void ForceShowBannerAd(bool argShow) { ShowBannerAd(argShow); }
    float GetCurrentBannerAdHeight() const;
    /// The banner's room, while the banner is out.
    float heightKeptAtTop() const override;
    /// The game shows its banner, whichever view is on top.
    bool isBannerOut() const;

    // The promotion trays

    bool IsCrossPromoTrayReady() const;
    /// Only on a map at rest, and once the first level has been won.
    bool ShowCrossPromoTrayIfAble();
    void HideCrossPromoTray();
    float GetCrossPromoTrayOpenPosition() const;
    float GetCrossPromoTrayFixedHeight() const;
    void UpdateResultsScreenCrossPromoTrayLayout();

    // The gameplay header

    void SetupForNewGameDealt();
    void UpdateGameScreenHeader();
    void UpdateMovesCount(bool argAnimate = false);
    void SetMovesCount(int argCount, bool argAnimate = false);
    void OnMoveMade();
    void SetObjectiveCount();
    void SyncObjectiveProgress();
    void DecrementObjectiveCountForKey(int argKey);
    void SetMeterMaxScore(int argMaxScore);
    void SyncScoreMeter();
    void SyncScoreMeterFillTarget();
    void ResetLowMovesIndicatorAnimation();
    void StartLowMovesIndicatorAnimation();

    // This game never shows its hearts and coins, so requests for the inventory header are declined.

    static bool ShouldShowPersistentInventoryHeader() { return false; }
    void SetInventoryHeaderShown(bool /*argShow*/, bool /*argAnimate*/) {}
    void ShowInventoryHeaderForPopup() {}
    void DismissInventoryHeaderForPopup() {}
    void ShowInventoryHeaderAboveDimmer() {}

    // The win-streak meter, and dimming

    void SetWinStreakMeterVisible(bool argVisible, bool argAnimate);
    void ShowWinStreakMeterAboveDimmer();
    /// Sends the HUD behind the board, and darkens all but the board.
    void DimHUDUnderGameBoard(bool argDim, bool argInstant);
    void SetHUDBackgrounded(bool argBackground);
    void DimBackgroundCanvas(bool argDim, bool argInstant, Action argOnComplete = {});
    /// Does nothing while a view uses the dimmer.
    void ForceToggleSharedDimmer(bool argShow);

    // Popups of the level's flow. One that is displayed already is not shown a second time.

    using WBNStandardUIManager::ShowView;
    /// Also reports the popup to analytics.
    void ShowView(View argView, const std::string& argPopupName, KRTTweenerPtr argTweener = nullptr,
                  Action argOnViewTweenComplete = {}, bool argAddTweenIfMissing = true,
                  bool argPlayDefaultSound = true);
    void ShowLevelSelectPopup(int argLevelIndex, bool argIsInGameReplay = false, Action argOnViewShown = {});
    /// Levels cost no hearts.
    static bool TryShowHeartRefillPopup() { return false; }
    /// No popup comes between the deal and the first move.
    bool AttemptToShowLevelStartPopups(const Action& argOnComplete);
    void ShowWinStreakFTUEPopup();
    void ShowLumResultsScreen();
    void ShowLumLevelFailedScreen();
    void ShowContinueLevelScreen();
    void ContinueLevelScreenClosed();
    void ShowContinueWinStreakScreen();
    void ShowLevelQuitVerificationScreen(bool argIsReplay, Action argOnQuitButtonPressed);
    bool AttemptToShowPostGameWonTransitionPopups();
    void ShowPrizeBoxPopupForLevel(int argLevelIndex, Action argOnDismissed = {});
    void ShowPrizeBoxPopupForStarMeter(Action argOnDismissed = {});
    Ref<LumPrizeBoxPopupController> GetPrizeBoxPopupForData(const LumPrizeBoxData& argPrizeBoxData);

    // Prompts during a level

    void ShowShuffleBoosterPopup(Action argOnClaim, Action argOnCancel);
    void ShowShuffleMessage();
    void HideShuffleMessage();
    void ShowBoosterInstructionPrompt(LumBoosterType argBoosterType);
    void HideBoosterInstructionPrompt();
    /// False on a level that teaches nothing.
    bool AttemptToShowFTUEPrompts();
    void HideFTUEPrompts();
    void UpdateFTUEPromptForCorrectMoveMade();
    /// The board has come to rest after a move or a booster.
    void UpdateFTUEPromptForBoardSettled();

    // Refills

    void ShowHeartRefillPopup();
    void DismissHeartRefillPopup();
    void ShowCoinRefillPopup(CoinRefillPopupEntryPoint argEntryPoint, Action argOnCompletedShowing = {});
    void DismissCoinRefillPopup();
    void ShowBoosterRefillPopup(LumBoosterType argBoosterType);

    // Settings and message boxes

    /// Does nothing while the board or the screen is busy.
    void TryShowGameplaySettingsMenu();
    using WBNStandardUIManager::ShowSettingsMenu;
    void ShowSettingsMenu() override;
    void UpdateCustomerServiceBadging(bool argShouldShowBadging);
    void ShowQuitGamePopup();
    void ShowNewFeaturePopup();
    /// How to play, in the player's language. After a help page that could not be opened, it first says so.
    void ShowGuide(bool argAfterUnopenedLink = false);
    /// Help: the support site's page that `argOpenPage` opens, answering now or later whether it did. Without a site
    /// the guide stands in, and under a note when the page would not open. While the developer option that discards
    /// activities is on, the prompt to turn it off comes instead of the page.
    void ShowHelpPage(const std::function<void(Callback<void(bool)>)>& argOpenPage);
    /// For the support mail, whose address this copy does not have.
    void ShowLinkNotAvailable();
    void ShowWarning(const std::string& argTitle, const std::string& argBody) override;
    /// A line at the foot of the screen that answers a tap, such as on a booster that is still locked. A newer one
    /// takes the place of one still waiting. While a lesson is up it stands below the header, never over the lesson.
    void ShowNotice(const std::string& argText);
    /// A lesson is on the gameplay screen.
    bool IsLessonShowing() const;
    /// A longer notice about saving, such as that progress cannot be saved. Each one is shown, in turn, placed as any
    /// notice is; one that a popup opens over is shown again once the popup has gone. `argOnShown` is called when it
    /// first shows.
    void ShowSaveNotice(const std::string& argText, Action argOnShown = {});
    Ref<WBNMessageBoxController> CreateMessageBox() override;
    std::string GetMessageBoxAppIcon() override { return "LUM_messagebox_app_icon"; }
    std::shared_ptr<WBNVictoryAnimationSequence> CreateVictorySequence(const std::string& argHeaderText,
                                                                       const std::string& argSubheaderText,
                                                                       bool argGotNewRecord);

    // The latest popup of each kind, for as long as it lives.
    Ref<LumSettingsMenuController> settingsMenuController;
    Ref<LumContinueScreenController> continueLevelScreenController;
    Ref<LumBoosterSelectedPromptController> boosterSelectedPromptController;
    Ref<LumShuffleBoosterPopupController> shuffleBoosterController;
    Ref<LumLevelStartPopupController> levelStartPopupController;
    Ref<LumLevelFailedScreenController> levelFailedScreenController;

protected:
    void SetUpHeader() override;
    void HandleFirstViewPushed() override { HideCrossPromoTray(); }
    void HandlePushedView(const View& argView) override;
    void HandlePoppedView(const View& argView) override;
    using WBNStandardUIManager::CheckForUIVisibility;
    bool CheckForUIVisibility(int argStartingIndex) override;

    // Each popup plays its own sounds.
    void HandleViewPushAnimationStarted(bool) override {}
    void HandleViewPopAnimationStarted(bool) override {}

    // The standard pieces that this game goes without.
    void CreateToolbar() override {}
    void SetUpToolbar() override {}
    void CreateHeader() override {}
    void CreatePlayMenu() override {}
    void SetUpPlayMenu() override {}
    void CreateResultsScreen() override {}
    void InitializeResultsScreen() override {}
    void CreateSettingsMenu() override {}
    void SetUpSettingsMenu() override {}
    void CreateExperienceAnimationUI() override {}
    void InitializeExperienceAnimation() override {}
    void SetupToastSystem() override;
    void CreateHintTextBanner() override {}
    void InitializeHintTextBanner() override {}
    WBNListViewEntries GetSettingsMenuEntries() override { return {}; }
    WBNListViewEntries GetStatisticsMenuEntries() override { return {}; }
    void HandleResetStatistics() override {}

private:
    /// While a lesson is up: from the top of the safe area to the middle of a notice, which then stands below the
    /// header.
    std::optional<float> GetRaisedNoticeDepth() const;
    void SetupInventoryHeader();
    void SetupWinStreakMeter();
    void ShowOnlyTheTopPopup();
    void PutAwayPopupsBelow(std::ptrdiff_t argIndex);
    void CreateCrossPromoTray();
    void HandleCrossPromoTrayReady();
    void CreateResultsScreenCrossPromoTray();
    void ShowBannerAd(bool argShow);
    void CheckForCustomerServiceReplies();
    void UpdateSettingsMenuBadging(bool argShouldShowBadging);
    void GrantIntroductoryPreLevelBoosters();
    void UpdateSaveNotices();
    /// Opens the coin popup when the player cannot pay.
    bool TrySpendCoinsOnHearts(int argCost);
    void BuyFullHearts(int argMaxHearts);
    /// What closes the popup with the usual sound.
    Action GetCloseAction(const View& argPopup);
    /// What flies the popup's coins into the inventory header, if that has been set up.
    Action GetNewFeaturePopupCloseEffect(const Ref<LumMessageBoxController>& argMessageBox);

    std::shared_ptr<LumLazyLoadingDefinitions> _prefabDefs;
    std::shared_ptr<LumUIAnimationParameters> _uiAnimationParams;
    Ref<RectTransform> _gameAreaContainer;
    Ref<RectTransform> leftBorderContainer;
    Ref<RectTransform> rightBorderContainer;
    Ref<RectTransform> _headerContainer;
    Ref<RectTransform> headerSafeAreaContainer;
    Ref<LumGameScreenHeaderController> _gameScreenHeader;
    Ref<Text> debugFPSLabel;
    Ref<LumBannerAdController> _bannerAdController;
    Ref<LumInventoryHeaderController> _inventoryHeaderController;
    Ref<KRTBackgroundDimmer> backgroundCanvasDimmer;
    Ref<Camera> _uiForegroundCamera;
    Ref<LumWinStreakMeterController> _winStreakMeterController;
    Template<WBNCrossPromoResultScreenTray> resultsScreenCrossPromoTrayPrefab;
    int costOfSingleHeart = 100;
    int costOfFullHearts = 375;

    Ref<WBNCrossPromoTrayController> crossPromoTray;
    Ref<LumShuffleMessageController> shuffleMessageController;
    Ref<LumInstructionPromptController> instructionPromptController;
    Ref<LumHeartRefillPopupController> heartRefillPopupController;
    Ref<LumCoinRefillPopupController> coinRefillPopupController;
    float _totalScreenSpaceBorderWidth = 0;
    int originalHUDSiblingIndex = 0;
    struct SaveNotice {
        std::string text;
        /// Empty once it has shown.
        Action onShown;
    };
    std::deque<SaveNotice> pendingSaveNotices;
    struct ShownSaveNotice {
        std::string text;
        bool raised;
    };
    std::optional<ShownSaveNotice> saveNoticeOnScreen;
};

}  // namespace Lumara
