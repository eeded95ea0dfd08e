/*
 * Asks the player to accept updated terms when the version announced in the ad parameters differs
 * from the one stored as current. ShouldShow records the announced version, Show offers it, and
 * the accept button makes it current for SaveMyData to write. ShouldShow therefore has to run
 * before Show, the order that AttemptToShow keeps.
 */
#include "metaui/prompts/WBNTermsOfServiceUpdatePrompt.h"

#include "ads/KRTAdManager.h"
#include "core/app/KRTAppManager.h"
#include "core/app/KRTAppSessionInfo.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "metaui/messagebox/WBNMessageBoxController.h"
#include "services/datarights/KRTUserDataRightsManager.h"
#include "ui/text/LocString.h"

namespace {

std::string AnnouncedVersion(const std::string& argDefault) {
    return KRTAdManager::instance()->GetAdParamString(
        WBNTermsOfServiceUpdatePrompt::AD_PARAMS_TOS_UPDATE_PROMPT_VERSION_KEY, argDefault);
}

}  // namespace

void WBNTermsOfServiceUpdatePrompt::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetString(CURRENT_UPDATE_PROMPT_VERSION, currentUpdatePromptVersion);
}

void WBNTermsOfServiceUpdatePrompt::LoadMyData(KRTIStorageReader& argReader) {
    currentUpdatePromptVersion =
        argReader.GetText(CURRENT_UPDATE_PROMPT_VERSION, DEFAULT_UPDATE_PROMPT_VERSION, Ranges::MOST_NAME_BYTES);
}

void WBNTermsOfServiceUpdatePrompt::OnFreshInstall() {
    // If no version is announced yet, this stores the fresh install marker, which ShouldShow
    // recognises later.
    currentUpdatePromptVersion = AnnouncedVersion(FRESH_INSTALL_UPDATE_PROMPT_VERSION);
}

void WBNTermsOfServiceUpdatePrompt::OnAdParamsReady() {
    // Replaces the marker once the parameters are in, so a new player starts at the announced
    // version and is not prompted for it. On other runs the loaded version stays, so that a
    // difference can still be noticed.
    if (KRTAppSessionInfo::isFreshInstall()) {
        currentUpdatePromptVersion = AnnouncedVersion(DEFAULT_UPDATE_PROMPT_VERSION);
    }
}

bool WBNTermsOfServiceUpdatePrompt::ShouldShow() {
    const std::string latest = AnnouncedVersion(DEFAULT_UPDATE_PROMPT_VERSION);
    // The first run ended before the ad parameters came.
    if (currentUpdatePromptVersion == FRESH_INSTALL_UPDATE_PROMPT_VERSION) {
        // Adopts the announced version without asking. If that is "2", the next call finds "2" on
        // both sides and again returns false.
        currentUpdatePromptVersion = latest;
        return false;
    }
    latestUpdatePromptVersion = latest;
    // The second test covers the case where nothing is announced: the default then comes back, and
    // it must not prompt even when the stored version differs.
    return latest != currentUpdatePromptVersion && latest != DEFAULT_UPDATE_PROMPT_VERSION;
}

void WBNTermsOfServiceUpdatePrompt::Show() {
    const auto ui = WBNStandardUIManager::wbnInstance();
    const auto box = ui->CreateMessageBox();
    // With cancelling and button 2 off, Accept is the button left to answer with. The current
    // version changes only in its action, so opening a link does not count as accepting.
    box->SetTitle(KRTAppManager::instance()->GetAppTitle())
        .SetMainText(GetMainText())
        .SetImage("img_messagebox_happy_king")
        .SetCancelable(false)
        .SetButton2Active(false)
        .EnableTouchOnTextLinks(GetTextLinkActions())
        .SetButton1(LocStringExtentions::Get(LocKey::WBN_ACCEPT),
                    Bind(this, [this] { currentUpdatePromptVersion = latestUpdatePromptVersion; }),
                    WBNMessageBoxButtonColor::Blue);
    ui->ShowView(box);
}

bool WBNTermsOfServiceUpdatePrompt::AttemptToShow() {
    if (!ShouldShow()) {
        return false;
    }
    Show();
    return true;
}

std::string WBNTermsOfServiceUpdatePrompt::GetMainText() const {
    const auto fill = [](std::string_view argFormat) {
        return Format(argFormat, KRTAppManager::instance()->GetAppTitle(), TEXT_LINK_TOS_STRING, TEXT_LINK_PP_STRING);
    };
    // The announced text is a format string that arrives at run time, so it may not fit the
    // arguments. The built-in text then takes its place, and the prompt still has a body.
    try {
        return fill(KRTAdManager::instance()->GetAdParamString(AD_PARAMS_TOS_UPDATE_PROMPT_MAIN_TEXT,
                                                               DEFAULT_UPDATE_PROMPT_MAIN_TEXT));
    } catch (const FormatError&) {
        return fill(DEFAULT_UPDATE_PROMPT_MAIN_TEXT);
    }
}

std::map<std::string, Action> WBNTermsOfServiceUpdatePrompt::GetTextLinkActions() {
    // Both handlers are static, so the actions stored in the box do not depend on this object's
    // lifetime.
    return {{TEXT_LINK_TOS, &OnTermsOfServiceClicked}, {TEXT_LINK_PP, &OnPrivacyPolicyClicked}};
}

void WBNTermsOfServiceUpdatePrompt::OnTermsOfServiceClicked() {
    KRTUserDataRightsManager::ShowTermsOfService();
}

void WBNTermsOfServiceUpdatePrompt::OnPrivacyPolicyClicked() {
    KRTUserDataRightsManager::ShowPrivacyPolicy();
}
