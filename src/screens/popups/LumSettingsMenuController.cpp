/*
 * Runs the settings menu: toggles that store the player's choices and apply them, links to help,
 * legal and web pages, and two ways to leave a running level. Init puts the stored values into the
 * widgets of the layouts and adds the listeners, after which a press reaches either a controller
 * handler or a static function of the elements class. SetIsShownInGame switches between the plain
 * menu and the one for a level, and the flag it keeps also affects Dismiss. The close button, the
 * back button and the dimmer all end in Dismiss. Banner calls are passed on to the game's banner
 * controller.
 */
#include "screens/popups/LumSettingsMenuController.h"

#include "board/audio/LumAudioHooks.h"
#include "core/app/KRTAppManager.h"
#include "core/screen/KRTAppScreenManager.h"
#include "core/time/KRTDateTime.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/app/LumUserSettings.h"
#include "game/logic/LumGameLogic.h"
#include "game/services/LumCustomerServiceManager.h"
#include "platform/base/Settings.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumBannerAdController.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "ui/media/KRTMusicManager.h"
#include "ui/media/KRTVibrationManager.h"
#include "ui/text/LocString.h"
#include "ui/widgets/KRTLongPressButton.h"

namespace Lumara {

using namespace LumPopupUtil;

REGISTER_COMPONENT(LumSettingsMenuElements);
REGISTER_COMPONENT(LumSettingsMenuController);

namespace {

void LogSelected(const std::string& argSelection, const std::string& argValue = {}) {
    KRTAnalyticsManager::Log<LumAnalyticsEvents::SettingSelected>(argSelection, argValue);
}

void PlayTapSound() {
    LumAudioHooks::instance().defaultButtonTapSound.Play();
}

// Fetched anew on each call, so no pointer to the banner is kept here. It is dereferenced
// unchecked: the UI manager and its banner controller must exist by then.
LumBannerAdController& Banner() {
    return *LumUIManager::gameInstance()->bannerAdController();
}

}  // namespace

void LumSettingsMenuElements::Fields(FieldVisitor& argField) {
    KRTMultiLayoutElementBase::Fields(argField);
    argField("closeButton", closeButton, Optional);
    argField("footerButtons", footerButtons);
    argField("mapButton", mapButton);
    argField("replayButton", replayButton);
    argField("soundEffectsSettingToggle", sound.toggle);
    argField("soundEffectsSettingEnabledImage", sound.enabledImage);
    argField("soundEffectsSettingDisabledImage", sound.disabledImage);
    argField("musicSettingToggle", music.toggle);
    argField("musicSettingToggleEnabledImage", music.enabledImage);
    argField("musicSettingToggleDisabledImage", music.disabledImage);
    argField("vibrationSettingToggle", vibration.toggle);
    argField("vibrationSettingToggleEnabledImage", vibration.enabledImage);
    argField("vibrationSettingToggleDisabledImage", vibration.disabledImage);
    argField("helpButton", helpButton);
    argField("helpButtonBadge", helpButtonBadge);
    argField("legalButton", legalButton);
    argField("moreGamesButton", moreGamesButton);
    argField("quarnelButton", quarnelButton);
    argField("headerLabel", headerLabel);
    argField("copyrightLabel", copyrightLabel);
    argField("versionLabel", versionLabel);
}

// To be run once per layout. The handlers are added with +=, so a second run would add them again
// and one press would act twice.
void LumSettingsMenuElements::Init() {
    const LumUserSettings& settings = LumUserSettings::instance();
    sound.ShowValue(settings.areSoundsEnabled());
    music.ShowValue(settings.isMusicEnabled());
    vibration.ShowValue(settings.isVibrationEnabled);
    // Hides the toggle on a device that cannot vibrate; the stored setting is left as it is.
    vibration.toggle->sceneObject().SetActive(KRTVibrationManager::instance()->HasVibrationFeature());

    helpButton->onClick += &HelpButtonPressed;
    helpButton->onLongPress += &HelpButtonLongPress;
    legalButton->onClick += &LegalButtonPressed;
    moreGamesButton->onClick += &MoreGamesButtonPressed;
    quarnelButton->onClick += &QuarnelButtonPressed;
    // A link with nowhere to go is not offered.
    moreGamesButton->sceneObject().SetActive(!Settings::GetString("links.storePage").empty());
    quarnelButton->sceneObject().SetActive(!Settings::GetString("links.website").empty());
    // The year is read once, here, and stays until the text is next set.
    copyrightLabel->setText(LocStringExtentions::Format(LocKey::WBN_COPYRIGHT, KRTDateTime::Now().year()));
    versionLabel->setText(
        LocStringExtentions::Format(LocKey::SETTINGS_VERSION, KRTAppManager::GetVersionDescription()));
}

void LumSettingsMenuElements::SetIsShownInGame(bool argShownInGame) {
    footerButtons->SetActive(argShownInGame);
    mapButton->sceneObject().SetActive(argShownInGame);
    replayButton->sceneObject().SetActive(argShownInGame);
}

// Setting the toggle must not notify. The change listener from Connect calls this method, and in
// Init a notification would count as a choice by the player, to be stored and logged.
void LumSettingsMenuElements::Switch::ShowValue(bool argIsOn) const {
    toggle->SetIsOnWithoutNotify(argIsOn);
    enabledImage->sceneObject().SetActive(argIsOn);
    disabledImage->sceneObject().SetActive(!argIsOn);
}

void LumSettingsMenuElements::Connect(const Ref<Button>& argButton, const Action& argCallback,
                                      const char* argSelection) {
    AddClickListener(argButton, argCallback);
    AddClickListener(argButton, [argSelection] { LogSelected(argSelection); });
}

// The lambda holds its own copy of the Switch, and so of its three references, because it runs
// long after this call has returned. Turning the music off, for example, passes false to
// argCallback, shows the disabled picture and logs "Music" with "False".
void LumSettingsMenuElements::Connect(const Switch& argSwitch, const OnToggled& argCallback, const char* argSelection) {
    argSwitch.toggle->onValueChanged += argCallback;
    argSwitch.toggle->onValueChanged += [argSwitch, argSelection](bool argIsOn) {
        argSwitch.ShowValue(argIsOn);
        LogSelected(argSelection, argIsOn ? "True" : "False");
    };
}

// Works in two steps that may both finish later. The help page hands over argOpened, then the
// support query answers: a waiting reply leads to ContactUs, otherwise the FAQs open. Whichever
// ran returns a bool, and argOpened must receive it for the page to learn the outcome. Both
// lambdas copy support, since this function may have returned by then.
void LumSettingsMenuElements::HelpButtonPressed() {
    const auto support = LumCustomerServiceManager::gameInstance();
    support->UpdateMetaData();
    LogSelected("Help");
    LumUIManager::gameInstance()->ShowHelpPage([support](Callback<void(bool)> argOpened) {
        support->IsCustomerServiceResponseWaiting([support, argOpened](bool argIsWaiting) {
            argOpened(argIsWaiting ? support->ContactUs() : support->ShowFaqs());
        });
    });
}

// A direct way to write a support mail. With no mail address it shows the notice for a missing
// link and stops; if the mail cannot be composed, the address itself is shown. Unlike a normal
// press, it logs no selection.
void LumSettingsMenuElements::HelpButtonLongPress() {
    if (!KRTCustomerServiceManager::HasSupportMail()) {
        LumUIManager::gameInstance()->ShowLinkNotAvailable();
        return;
    }
    const auto support = LumCustomerServiceManager::gameInstance();
    support->UpdateMetaData();
    if (!support->ComposeCustomerServiceEmail()) {
        LumUIManager::gameInstance()->ShowMailNotOpened(Settings::GetString("support.email"));
    }
}

// On a tablet the menu is dismissed before the legal list opens, and the music is paused.
// ViewWillBeShown is the counterpart that starts the music again. On other devices the menu is not
// dismissed here.
void LumSettingsMenuElements::LegalButtonPressed() {
    LogSelected("Legal");
    LumUIManager& ui = *LumUIManager::gameInstance();
    if (KRTAppScreenManager::instance()->isTablet()) {
        ui.settingsMenuController->Dismiss();
        KRTMusicManager::instance()->PauseMusic();
    }
    ui.ShowLegalSettings();
}

// Logs two events, the general selection and one that names "Settings" as the place it came from,
// both before the store page is tried.
void LumSettingsMenuElements::MoreGamesButtonPressed() {
    LogSelected("More Games");
    KRTAnalyticsManager::Log<LumAnalyticsEvents::MoreGames>("Settings");
    if (!KRTAppManager::NavigateToQuarnelStorePage()) {
        LumUIManager::gameInstance()->ShowLinkNotOpened();
    }
}

void LumSettingsMenuElements::QuarnelButtonPressed() {
    LogSelected("Quarnel");
    if (!KRTAppManager::NavigateToQuarnelWebsite()) {
        LumUIManager::gameInstance()->ShowLinkNotOpened();
    }
}

void LumSettingsMenuController::Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) {
    LumPopup::Init(argCurrentLayout, argSupportedLayouts);
    // The same callbacks go to every layout, so a press works alike whichever one is displayed.
    // Toggle handlers are static and passed directly, while the others need this controller and
    // are bound to it.
    ForEachLayout([&](LumSettingsMenuElements& argLayout) {
        argLayout.Init();
        argLayout.SetCloseButtonCallback(Bind(this, &LumSettingsMenuController::OnCloseButtonPressed));
        argLayout.SetSfxToggleValueChangedCallback(&OnSfxSettingToggled);
        argLayout.SetMusicToggleValueChangedCallback(&OnMusicSettingToggled);
        argLayout.SetVibrationToggleValueChangedCallback(&OnVibrationSettingToggled);
        argLayout.SetMapButtonCallback(Bind(this, &LumSettingsMenuController::OnMapButtonPressed));
        argLayout.SetReplayButtonCallback(Bind(this, &LumSettingsMenuController::OnReplayButtonPressed));
    });
}

void LumSettingsMenuController::ViewWillBeShown() {
    LumAudioHooks::instance().windowInSound.Play();
    // On a tablet the legal list takes this menu's place and pauses the music, and brings the menu back when it closes.
    using State = KRTMusicManager::MusicState;
    KRTMusicManager& music = *KRTMusicManager::instance();
    // A fade-out still under way counts as paused, since the menu can come back before the fade
    // has ended. The check of the setting below keeps music off for a player who has switched it
    // off, even if that fade is still running.
    const bool isPaused = music.currentState() == State::Paused || music.currentState() == State::FadingOut;
    if (isPaused && LumUserSettings::instance().isMusicEnabled()) {
        music.PlayMusic();
    }
}

bool LumSettingsMenuController::HandleBackButtonPressed() {
    Dismiss();
    return true;
}

bool LumSettingsMenuController::ShouldShowBannerAd() {
    return Banner().ShouldShowBannerAd();
}

KRTAdManager::BannerAdPosition LumSettingsMenuController::GetBannerAdPosition() {
    return Banner().GetBannerAdPosition();
}

void LumSettingsMenuController::ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) {
    // The banner stays in its place under the menu's dimmer, as under every popup.
    Banner().ShowBannerAd(argInternalAd);
}

void LumSettingsMenuController::HideBannerAd() {
    Banner().HideBannerAd();
}

// Call it before the menu is shown, and again for another level: the level title is read at this
// moment and not refreshed later. The flag is kept because Dismiss needs it.
void LumSettingsMenuController::SetIsShownInGame(bool argShownInGame) {
    shownInGame = argShownInGame;
    ForEachLayout(&LumSettingsMenuElements::SetIsShownInGame, shownInGame);
    ForEachLayout(&LumSettingsMenuElements::SetHeaderLabel,
                  shownInGame ? GetCurrentLevelTitle() : LocStringExtentions::Get(LocKey::WBN_SETTINGS));
}

void LumSettingsMenuController::UpdateCustomerSupportBadge(bool argShow) {
    ForEachLayout(&LumSettingsMenuElements::UpdateCustomerSupportBadge, argShow);
}

// The support query may answer after the menu has gone, so its result is bound to the UI manager
// and not to this controller. During a level the footer's booster pulse is also updated for the
// level's prompt type. That step reads the current level state, so shownInGame must not be true
// without a level.
void LumSettingsMenuController::Dismiss() {
    const auto ui = LumUIManager::gameInstance();
    LumCustomerServiceManager::instance()->IsCustomerServiceResponseWaiting(
        Bind(ui, &LumUIManager::UpdateCustomerServiceBadging));
    LumAudioHooks::instance().windowOutSound.Play();
    DismissSelf();
    if (shownInGame) {
        ui->gameScreenFooter()->HandleBoosterFTUEPulseEffect(
            LumGameLogic::instance()->currentLevelState()->instructionPromptType);
    }
}

void LumSettingsMenuController::OnMapButtonPressed() {
    QuitLevel(false, [] { LumGameLogic::instance()->AbandonGame(); });
}

// Restarting counts as a loss with the reason "Replay", and then the level popup opens for the
// current level. The lambda captures nothing of the menu, so it can still run after the menu has
// been dismissed.
void LumSettingsMenuController::OnReplayButtonPressed() {
    QuitLevel(true, [] {
        LumGameLogic& logic = *LumGameLogic::instance();
        logic.OnGameLost("Replay");
        LumUIManager::gameInstance()->ShowLevelSelectPopup(logic.currentLevelIndex(), true);
    });
}

// With a win streak of 0, argQuit runs at once. With a streak of 2, it is handed to the
// verification screen instead, and the code goes on without waiting for an answer. In both cases
// the menu is then dismissed if it is still displayed.
void LumSettingsMenuController::QuitLevel(bool argIsReplay, const Action& argQuit) {
    PlayTapSound();
    if (LumGameLogic::instance()->currentWinStreak() > 0) {
        LumUIManager::gameInstance()->ShowLevelQuitVerificationScreen(argIsReplay, argQuit);
    } else {
        argQuit();
    }
    // The end of the level has dismissed the menu already.
    if (KRTUIManager::instance()->IsViewDisplayed(this)) {
        Dismiss();
    }
}

// The setting is stored before the tap sound, so that the sound is already played under the new
// value.
void LumSettingsMenuController::OnSfxSettingToggled(bool argIsOn) {
    LumUserSettings::instance().SetAreSoundsEnabled(argIsOn);
    PlayTapSound();
}

void LumSettingsMenuController::OnMusicSettingToggled(bool argIsOn) {
    LumUserSettings::instance().SetIsMusicEnabled(argIsOn);
    if (argIsOn) {
        KRTMusicManager::instance()->PlayMusic();
    } else {
        KRTMusicManager::instance()->StopMusic();
    }
    PlayTapSound();
}

void LumSettingsMenuController::OnVibrationSettingToggled(bool argIsOn) {
    PlayTapSound();
    // Stored before Vibrate is called, so the sample buzz on switching on comes with the setting
    // already in force.
    LumUserSettings::instance().isVibrationEnabled = argIsOn;
    if (argIsOn) {
        KRTVibrationManager::instance()->Vibrate();
    }
}

}  // namespace Lumara
