// The settings menu and the game's own message boxes.

#include <algorithm>

#include "board/audio/LumAudioHooks.h"
#include "board/effects/LumCollectCoinEffect.h"
#include "core/device/KRTUtilDevice.h"
#include "core/screen/KRTAppScreenManager.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "metaui/help/WBNTextPageController.h"
#include "metaui/toasts/WBNToastController.h"
#include "metaui/toasts/WBNToastSystem.h"
#include "platform/canvas/Image.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/hud/LumInventoryHeaderController.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/popups/LumLazyLoadingDefinitions.h"
#include "screens/popups/LumMessageBoxController.h"
#include "screens/popups/LumSettingsMenuController.h"
#include "screens/prompts/LumInstructionPromptController.h"
#include "screens/world/LumSagaMapScreen.h"
#include "services/support/KRTCustomerServiceManager.h"
#include "ui/media/KRTAudioManager.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/text/LocString.h"

namespace Lumara {

using LocStringExtentions::Get;

namespace {

// Opens the settings menu, message boxes and help pages, and places the short notices that appear
// over the game. The boxes start from CreateMessageBox and are filled in before they are shown.
// Notices go through the toast system: an answer to a tap is queued at once, while a save notice
// waits in pendingSaveNotices until UpdateSaveNotices finds the screen free. MakeNotice and
// GetRaisedNoticeDepth decide together where either kind stands, depending on whether a lesson is
// up. SetupToastSystem has to run before a notice can appear.
constexpr const char* NOTICE_TEMPLATE = "metaui/toast";
constexpr const char* RAISED_NOTICE_TEMPLATE = "hud/raised_notice";
constexpr float NOTICE_SECONDS = 2.5f;
constexpr float NOTICE_LANDSCAPE_Y = 250;
/// From the header's lower edge to the middle of a raised notice.
constexpr float RAISED_NOTICE_DEPTH = 124;

/// A notice in answer to a tap.
class LumNoticeToastConfig : public WBNToastBaseConfig {
public:
    using WBNToastBaseConfig::WBNToastBaseConfig;
};

/// A notice about saving. Being of its own kind, it is not taken away by a notice in answer to a tap.
class LumSaveNoticeToastConfig : public WBNToastBaseConfig {
public:
    using WBNToastBaseConfig::WBNToastBaseConfig;
};

/// The same notice while a lesson holds the foot of the screen: its view stands below the header.
template <std::derived_from<WBNToastBaseConfig> T>
class LumRaisedToastConfig final : public T {
public:
    using T::T;
};

/// Every notice stands by one rule: at the foot of the screen, or `argRaisedDepth` below the header while a lesson
/// holds the foot.
template <std::derived_from<WBNToastBaseConfig> T, class... Args>
std::shared_ptr<WBNToastBaseConfig> MakeNotice(std::optional<float> argRaisedDepth, Args&&... argArgs) {
    if (argRaisedDepth) {
        // It fades in where it stands, over no lesson.
        auto notice = std::make_shared<LumRaisedToastConfig<T>>(std::forward<Args>(argArgs)...);
        // Negative because the position counts upwards while the depth is measured down from the
        // top. A depth of 224 gives -224, the same in portrait and landscape.
        notice->portraitYPosition = notice->landscapeYPosition = -*argRaisedDepth;
        return notice;
    }
    auto notice = std::make_shared<T>(std::forward<Args>(argArgs)...);
    // On a wide window the board reaches further down, so the notice keeps to the strip below it.
    notice->landscapeYPosition = NOTICE_LANDSCAPE_Y;
    return notice;
}

/// Long enough to read two lines in any language.
constexpr float SAVE_NOTICE_SECONDS = 6;

// Used for the button's label, the number of coins that fly and the counter's final value, so the
// three stay in agreement.
constexpr int NEW_FEATURE_COINS = 10;
}  // namespace

// The checks for a busy board live here and not in ShowSettingsMenu, which opens the menu whatever
// the board is doing. A button on the gameplay screen should therefore come through this method.
void LumUIManager::TryShowGameplaySettingsMenu() {
    const auto game = LumGameLogic::instance();
    if (IsHeaderInputBlocked() || LumGameLogic::isPerformingPreLevelBoosterAnimation() ||
        game->currAnimatingCascade() || game->isPerformingGameWonCelebration()) {
        return;
    }
    ShowSettingsMenu();
    KRTAnalyticsManager::Log<LumAnalyticsEvents::SettingsEnter>(true);
    LumAudioHooks::instance().defaultButtonTapSound.Play();
}

void LumUIManager::ShowSettingsMenu() {
    // The one on the screen stays the only one, so that closing it leaves none behind.
    if (IsViewDisplayed(settingsMenuController)) {
        return;
    }
    // Kept in the member before the check for replies below, because the answer puts its badge on
    // whatever menu the member refers to.
    settingsMenuController = InstantiateMultiLayoutUI<LumSettingsMenuController>(_prefabDefs->settingsMenuController);
    settingsMenuController->SetIsShownInGame(LumGameLogic::instance()->isGameInProgress());
    ShowView(settingsMenuController);
    gameScreenFooter()->DisableBoosterFTUEPulseEffect();
    CheckForCustomerServiceReplies();
}

void LumUIManager::CheckForCustomerServiceReplies() {
    KRTCustomerServiceManager::instance()->IsCustomerServiceResponseWaiting(
        Bind(this, &LumUIManager::UpdateCustomerServiceBadging));
}

// One answer updates three places: the settings menu, the footer and the map header. The menu may
// not exist and is skipped then, but the footer and the map screen have to be there when the
// answer arrives.
void LumUIManager::UpdateCustomerServiceBadging(bool argShouldShowBadging) {
    UpdateSettingsMenuBadging(argShouldShowBadging);
    gameScreenFooter()->SetBadge(argShouldShowBadging, badgePrefab);
    lumScreenController()->sagaMapScreen()->headerController()->SetBadge(argShouldShowBadging, badgePrefab);
}

void LumUIManager::UpdateSettingsMenuBadging(bool argShouldShowBadging) {
    if (settingsMenuController) {
        settingsMenuController->UpdateCustomerSupportBadge(argShouldShowBadging);
    }
}

// Callers cast the result back to LumMessageBoxController to reach what the standard box lacks,
// such as the sprite image, so this must go on creating that type.
Ref<WBNMessageBoxController> LumUIManager::CreateMessageBox() {
    return InstantiateMultiLayoutUI<LumMessageBoxController>(_prefabDefs->lumMessageBoxPath);
}

void LumUIManager::ShowQuitGamePopup() {
    const auto box = CreateMessageBox().As<LumMessageBoxController>();
    box->SetSpriteImage("img_messagebox_warning_sprite");
    box->SetTitle(Get(LocKey::QUIT_GAME_POPUP_HEADER))
        .SetMainText(Get(LocKey::QUIT_GAME_POPUP_BODY))
        .SetButton1(Get(LocKey::WBN_QUIT), &KRTUtil::QuitApplication, WBNMessageBoxButtonColor::Red)
        .SetButton2Active(false);
    ShowView(box);
}

void LumUIManager::ShowGuide(bool argAfterUnopenedLink) {
    // Built once, on the first call. It holds keys and not texts, so a later change of language is
    // not frozen out by the table.
    static const std::vector<WBNTextPageSection> SECTIONS{
        {LocKey::HELP_MATCHING_HEADER, LocKey::HELP_MATCHING_BODY},
        {LocKey::HELP_SPECIALS_HEADER, LocKey::HELP_SPECIALS_BODY},
        {LocKey::HELP_COMBINATIONS_HEADER, LocKey::HELP_COMBINATIONS_BODY},
        {LocKey::HELP_BOOSTERS_HEADER, LocKey::HELP_BOOSTERS_BODY},
        {LocKey::HELP_OBSTACLES_HEADER, LocKey::HELP_OBSTACLES_BODY},
        {LocKey::HELP_GOALS_HEADER, LocKey::HELP_GOALS_BODY},
    };
    if (argAfterUnopenedLink) {
        WBNTextPageController::ShowInPlaceOfPage(LocKey::HELP_LINK_NOT_OPENED_BODY, LocKey::HELP_TITLE, SECTIONS);
    } else {
        WBNTextPageController::Show(LocKey::HELP_TITLE, SECTIONS);
    }
}

// The order of the checks matters: without a support site the guide opens whatever the developer
// option says, and the prompt about that option appears only when there is a page to open.
void LumUIManager::ShowHelpPage(const std::function<void(Callback<void(bool)>)>& argOpenPage) {
    if (!KRTCustomerServiceManager::HasSupportSite()) {
        ShowGuide();
    } else if (KRTUtil::IsDontKeepActivitiesEnabled()) {
        ShowDisableDontKeepActivitiesPrompt();
    } else {
        // The guide depends on the opener reporting back. An answer of true needs nothing more,
        // and if no answer comes, nothing further is shown.
        argOpenPage(Bind(this, [this](bool argOpened) {
            if (!argOpened) {
                ShowGuide(true);
            }
        }));
    }
}

// The button gets an empty action, as there is nothing to do beyond acknowledging the message.
void LumUIManager::ShowWarning(const std::string& argTitle, const std::string& argBody) {
    const auto box = CreateMessageBox().As<LumMessageBoxController>();
    box->SetSpriteImage("img_messagebox_warning_sprite");
    box->SetTitle(argTitle)
        .SetMainText(argBody)
        .SetButton1(
            Get(LocKey::WBN_OK), [] {}, WBNMessageBoxButtonColor::Blue)
        .SetButton2Active(false);
    ShowView(box);
}

void LumUIManager::ShowLinkNotAvailable() {
    ShowWarning(Get(LocKey::LINK_NOT_AVAILABLE_TITLE), Get(LocKey::LINK_NOT_AVAILABLE_BODY));
}

void LumUIManager::SetupToastSystem() {
    toastSystem->Init(Ref<WBNIGameToastBehavior>(this));
    const Template<WBNToastController> atFoot(NOTICE_TEMPLATE);
    const Template<WBNToastController> raised(RAISED_NOTICE_TEMPLATE);
    // Support is registered by config type, so the raised variant of each notice needs an entry of
    // its own, with the template that is placed from the top. A new kind of notice made by
    // MakeNotice needs both entries too.
    toastSystem->AddToastSupport<LumNoticeToastConfig>(atFoot);
    toastSystem->AddToastSupport<LumRaisedToastConfig<LumNoticeToastConfig>>(raised);
    toastSystem->AddToastSupport<LumSaveNoticeToastConfig>(atFoot);
    toastSystem->AddToastSupport<LumRaisedToastConfig<LumSaveNoticeToastConfig>>(raised);
}

void LumUIManager::ShowNotice(const std::string& argText) {
    if (!toastSystem) {
        return;
    }
    // Both variants are dismissed, because the earlier notice was placed by whether a lesson was
    // up at that time, which may have changed since. Save notices are of another type and stay.
    toastSystem->DismissToastsOfType<LumNoticeToastConfig>();
    toastSystem->DismissToastsOfType<LumRaisedToastConfig<LumNoticeToastConfig>>();
    toastSystem->EnqueueToast(
        MakeNotice<LumNoticeToastConfig>(GetRaisedNoticeDepth(), argText, nullptr, NOTICE_SECONDS));
}

// A prompt counts only while its object and all its parents are active. One whose screen has been
// switched off leaves the foot of the screen free for notices.
bool LumUIManager::IsLessonShowing() const {
    return instructionPromptController && instructionPromptController->IsShowingPrompt() &&
           instructionPromptController->sceneObject().activeInHierarchy();
}

// Takes the lower of the banner's and the header's bottom edges, then adds the fixed distance. In
// portrait, with a banner of 100, a header ending 300 below the top of the canvas and a safe area
// offset of 60, the result is max(100, 240) + 124 = 364. In landscape the header is left out,
// giving 100 + 124 = 224.
std::optional<float> LumUIManager::GetRaisedNoticeDepth() const {
    if (!IsLessonShowing()) {
        return std::nullopt;
    }
    // The notice's own area stands inside the safe area, whose top is below the screen's.
    const float banner = LumScreenController::instance()->layoutValuesExist() ? GetCurrentBannerAdHeight() : 0;
    float depth = banner;
    if (KRTAppScreenManager::instance()->isPortrait() && _headerContainer) {
        const Vector3 bottom = _headerContainer->TransformPoint({0, _headerContainer->rect().yMin(), 0});
        // UI space has its origin in the middle of the canvas, so half the height minus y is the
        // distance from the top: on a canvas 2000 high, an edge at y = 700 lies 300 down.
        const float header = GetCanvasSize().y / 2 - WorldToUISpace(bottom, GetUiCamera()).y;
        depth = std::max(depth, header - KRTUIManager::safeAreaTopOffset());
    }
    return depth + RAISED_NOTICE_DEPTH;
}

/// A notice that stands below the header; its view is its own, so that it may be placed from the top.
class LumRaisedNoticeController : public WBNToastController {};

REGISTER_COMPONENT(LumRaisedNoticeController);

// Merely queues the notice, so it may be called before the toast system exists. Equal texts are
// not merged; two calls show two notices.
void LumUIManager::ShowSaveNotice(const std::string& argText, Action argOnShown) {
    pendingSaveNotices.push_back({argText, std::move(argOnShown)});
}

// Meant to be called again and again: a call either takes an interrupted notice back, or queues
// one waiting notice, or does nothing.
void LumUIManager::UpdateSaveNotices() {
    if (!toastSystem) {
        return;
    }
    // A save notice that a popup opens over, or a lesson comes up under, makes way and is shown again in full where
    // the player can read it.
    if (saveNoticeOnScreen && toastSystem->currentState() == WBNToastSystem::ToastState::Showing &&
        (!CanDisplayToast() || (!saveNoticeOnScreen->raised && IsLessonShowing()))) {
        // The text returns to the front of the queue, so it keeps its turn, and with an empty
        // action, so the caller is not told twice. Emptying the member in the same step keeps a
        // further call from queueing the text again while the toast is still leaving.
        pendingSaveNotices.push_front({std::exchange(saveNoticeOnScreen, std::nullopt)->text, Action{}});
        toastSystem->DismissCurrentToast(true);
        return;
    }
    // Queued only once it can show at once, so that it is placed for the screen that it shows on.
    if (pendingSaveNotices.empty() || toastSystem->currentState() != WBNToastSystem::ToastState::Done ||
        !CanDisplayToast()) {
        return;
    }
    SaveNotice notice = std::move(pendingSaveNotices.front());
    pendingSaveNotices.pop_front();
    // Worked out once, so that the place the notice gets and the raised flag recorded for it
    // cannot disagree.
    const std::optional<float> raisedDepth = GetRaisedNoticeDepth();
    // The toast's callbacks may run after this manager is gone, so they hold a Ref that they can
    // test instead of a bare this.
    const Ref<LumUIManager> self(this);
    toastSystem->EnqueueToast(MakeNotice<LumSaveNoticeToastConfig>(
        raisedDepth, notice.text, nullptr, SAVE_NOTICE_SECONDS, Action{},
        [self] {
            // Without this reset a later tap notice, when a popup opens over it, would be taken
            // for the save notice and bring the old text back.
            if (self) {
                self->saveNoticeOnScreen.reset();
            }
        },
        false,
        [self, text = notice.text, onShown = notice.onShown, raised = raisedDepth.has_value()] {
            if (self) {
                self->saveNoticeOnScreen = ShownSaveNotice{text, raised};
            }
            // Empty for a notice that was interrupted and is now showing again.
            if (onShown) {
                onShown();
            }
        }));
}

void LumUIManager::ShowNewFeaturePopup() {
    const auto box = CreateMessageBox().As<LumMessageBoxController>();
    const Action close = GetNewFeaturePopupCloseEffect(box);
    box->SetSpriteImage("IMG_messagebox_Lives_Currency");
    // The label starts as "{currency}+10" and becomes an inline currency sprite followed by +10.
    box->SetTitle(Get(LocKey::NEW_FEATURE_POPUP_TITLE_TEXT))
        .SetMainText(Get(LocKey::NEW_FEATURE_POPUP_BODY_TEXT))
        .SetButton1(FormatSpriteAssetIcons("{currency}+" + std::to_string(NEW_FEATURE_COINS)), close,
                    WBNMessageBoxButtonColor::Gold)
        .SetButton2Active(false);
    // The same action as the button's, so the coins fly whichever way the player closes the box.
    box->SetOnCloseAction(close);
    box->SetControlChildWidth(true);
    ShowView(box);
}

Action LumUIManager::GetNewFeaturePopupCloseEffect(const Ref<LumMessageBoxController>& argMessageBox) {
    return [argMessageBox, counter = _inventoryHeaderController] {
        // Without an image to fly to, the whole effect is left out, sounds and counting included.
        const Ref<Image> target = counter->GetCollectCoinAnimationTargetImage();
        if (!target) {
            return;
        }
        const int coinsBefore = LumInventoryManager::instance()->GetCurrentCoinCount();
        // Shared between two closures: the landing handler stores the sound request once the loop
        // starts, and the cleanup handler reads it later to stop that loop. A plain copy would
        // still be empty in the cleanup.
        const auto jingle = std::make_shared<KRTAudioRequestPtr>();
        // The running total lives inside the closure. Starting from 50 coins, landings of 3, 3 and
        // 4 show 53, 56 and 60. The loop starts on the first landing, while the total is still 0.
        const auto onLanded = [=, landed = 0](int argCoins) mutable {
            if (landed == 0) {
                *jingle = LumAudioHooks::instance().defaultCollectCoinsLoop.Play({}, 0, KRTAudioRequest::INFINITE_LOOP);
            }
            landed += argCoins;
            counter->SetCoinCount(coinsBefore + landed);
            KRTVibrationManager::instance()->Vibrate();
        };
        // Sets the full total outright, so the final figure does not depend on how the landings
        // added up.
        const auto onComplete = [=] {
            counter->SetCoinCount(coinsBefore + NEW_FEATURE_COINS);
            LumAudioHooks::instance().defaultCollectCoinsCap.Play();
        };
        const auto flight = LumCollectCoinEffect::GetEffectInstance()->GetEffectTweener(
            NEW_FEATURE_COINS, *argMessageBox->GetSpriteImage(), *target, onLanded, onComplete);
        // The loop has no end of its own, so the tween's cleanup has to stop it. The handler is
        // attached before the flight starts.
        flight->onTweenCleanup +=
            [jingle](KRTTweenerBase&) { KRTAudioManager::instance()->StopRequest(*jingle, false); };
        flight->Start();
    };
}

}  // namespace Lumara
