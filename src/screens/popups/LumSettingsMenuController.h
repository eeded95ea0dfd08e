/*
 * Declares the settings menu as two parts: an elements class that holds the widgets of one layout,
 * and a controller that acts on them for all layouts. The controller hands its handlers to the
 * elements through the callback setters, and the elements join them to buttons and toggles with
 * Connect. State flows the other way through SetIsShownInGame, SetHeaderLabel and
 * UpdateCustomerSupportBadge. The controller is also a banner displayer, so the ad code can
 * address it while the menu is up.
 */
#pragma once

#include "ads/banner/KRTIBannerAdDisplayer.h"
#include "platform/canvas/Toggle.h"
#include "screens/popups/LumPopup.h"

class KRTLongPressButton;

namespace Lumara {

/// The settings menu's widgets for one layout. Each reports its use to analytics after the controller has acted.
class LumSettingsMenuElements : public KRTMultiLayoutElementBase {
public:
    using OnToggled = Callback<void(bool)>;

    void Fields(FieldVisitor& argField) override;
    void Init();

    // Despite its name, a setter like this adds a listener and does not replace an earlier one, so
    // it is meant to be called once per layout.
    void SetCloseButtonCallback(const Action& argCallback) { Connect(closeButton, argCallback, "Close"); }
    void SetMapButtonCallback(const Action& argCallback) { Connect(mapButton, argCallback, "Saga Map"); }
    void SetReplayButtonCallback(const Action& argCallback) { Connect(replayButton, argCallback, "Replay"); }
    void SetSfxToggleValueChangedCallback(const OnToggled& argCallback) { Connect(sound, argCallback, "Sound"); }
    void SetMusicToggleValueChangedCallback(const OnToggled& argCallback) { Connect(music, argCallback, "Music"); }
    void SetVibrationToggleValueChangedCallback(const OnToggled& argCallback) {
        Connect(vibration, argCallback, "Vibration");
    }

    void SetIsShownInGame(bool argShownInGame);
    void SetHeaderLabel(const std::string& argText) { headerLabel->setText(argText); }
    void UpdateCustomerSupportBadge(bool argShow) { helpButtonBadge->SetActive(argShow); }

private:
    /// A toggle with a picture for each value.
    struct Switch {
        void ShowValue(bool argIsOn) const;

        Ref<Toggle> toggle;
        Ref<Image> enabledImage;
        Ref<Image> disabledImage;
    };

    // The listener keeps argSelection as a bare pointer. Pass a string literal, as the setters do,
    // or other text that outlives the button.
    static void Connect(const Ref<Button>& argButton, const Action& argCallback, const char* argSelection);
    static void Connect(const Switch& argSwitch, const OnToggled& argCallback, const char* argSelection);
    static void HelpButtonPressed();
    static void HelpButtonLongPress();
    static void LegalButtonPressed();
    static void MoreGamesButtonPressed();
    static void QuarnelButtonPressed();

    // Null in a layout that has no close button.
    Ref<Button> closeButton;
    Ref<SceneObject> footerButtons;
    Ref<Button> mapButton;
    Ref<Button> replayButton;
    Switch sound;
    Switch music;
    Switch vibration;
    Ref<KRTLongPressButton> helpButton;
    Ref<SceneObject> helpButtonBadge;
    Ref<Button> legalButton;
    Ref<Button> moreGamesButton;
    Ref<Button> quarnelButton;
    Ref<Text> headerLabel;
    Ref<Text> copyrightLabel;
    Ref<Text> versionLabel;
};

/// The settings, help and legal pages. During a level it is also the pause menu, with the ways out of the level.
class LumSettingsMenuController : public LumPopup<LumSettingsMenuElements>, public KRTIBannerAdDisplayer {
public:
    void Init(const KRTLayout& argCurrentLayout, const KRTLayout& argSupportedLayouts) override;
    void ViewWillBeShown() override;
    bool HandleBackButtonPressed() override;
    bool clickingDimmerDismissesView() const override { return true; }
    void ViewDismissedByClickingDimmer() override { Dismiss(); }

    bool ShouldShowBannerAd() override;
    KRTAdManager::BannerAdPosition GetBannerAdPosition() override;
    void ShowBannerAd(const std::shared_ptr<KRTInternalBannerAdDefinition>& argInternalAd) override;
    void HideBannerAd() override;

    void SetIsShownInGame(bool argShownInGame);
    void UpdateCustomerSupportBadge(bool argShow);
    // The common way out for the close button, the back button and the dimmer. Calling DismissSelf
    // directly would skip the sound, the support badge and the footer update.
    void Dismiss();

    void OnCloseButtonPressed() { Dismiss(); }
    void OnMapButtonPressed();
    void OnReplayButtonPressed();

private:
    // The toggle handlers are static: they touch the shared settings and managers, never the state
    // of this menu.
    static void OnSfxSettingToggled(bool argIsOn);
    static void OnMusicSettingToggled(bool argIsOn);
    static void OnVibrationSettingToggled(bool argIsOn);
    /// Asks first when that would end a win streak.
    void QuitLevel(bool argIsReplay, const Action& argQuit);

    // False until SetIsShownInGame is called, which gives the menu its form outside a level.
    bool shownInGame = false;
};

}  // namespace Lumara
