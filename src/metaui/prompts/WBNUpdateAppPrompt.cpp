/*
 * Decides whether to ask for an app update, shows the question and records the answer.
 * AttemptToShow joins the decision to the message box, whose buttons lead to PutOff or UpdateNow.
 * Showing the box does not change the count or the date; the answers do, and ShouldShow resets
 * both when a higher version is announced. The version, count and date are saved together because
 * the count and date have meaning only for that version.
 */
#include "metaui/prompts/WBNUpdateAppPrompt.h"

#include "ads/KRTAdManager.h"
#include "core/app/KRTAppManager.h"
#include "core/device/KRTUtilDevice.h"
#include "core/time/KRTDateTime.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "platform/base/Parse.h"
#include "platform/base/Strings.h"
#include "ui/text/LocString.h"
#include "ui/views/KRTUIManager.h"

// Needs exactly two parts, so "12.0" gives 12.0, while "12" and "1.2.3" both fall back to 0.0.
WBNUpdateAppPrompt::Version WBNUpdateAppPrompt::Version::Parse(std::string_view argText) {
    const std::vector<std::string> numbers = Strings::Split(argText, '.');
    if (numbers.size() != 2) {
        return {};
    }
    // Both parts must be numbers: "7.x" gives 0.0, not 7.0.
    const std::optional<int> first = ParseInt(numbers[0]), second = ParseInt(numbers[1]);
    return first && second ? Version{*first, *second} : Version{};
}

std::string WBNUpdateAppPrompt::Version::ToString() const {
    return Format("{0}.{1}", major, minor);
}

void WBNUpdateAppPrompt::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetString(UPDATE_PROMPT_VERSION_KEY, currentUpdatePromptVersion.ToString());
    argWriter.SetInt(UPDATE_PROMPT_COUNT_KEY, timesPrompted);
    argWriter.SetDateTime(UPDATE_PROMPT_FUTURE_DATE_KEY, scheduledTime);
}

void WBNUpdateAppPrompt::LoadMyData(KRTIStorageReader& argReader) {
    // With nothing saved the version is 0.0, so the first announcement above zero counts as new in
    // ShouldShow.
    currentUpdatePromptVersion = Version::Parse(argReader.GetString(UPDATE_PROMPT_VERSION_KEY, "0.0"));
    timesPrompted = argReader.GetInt(UPDATE_PROMPT_COUNT_KEY, 0, 0, Ranges::MOST_COUNT);
    scheduledTime = argReader.GetDateTime(UPDATE_PROMPT_FUTURE_DATE_KEY, DateTime::MinValue());
}

WBNUpdateAppPrompt::Version WBNUpdateAppPrompt::GetCurrentVersion() {
    // The version code becomes the major number and minor stays 0. GetUpdateVersion builds its
    // value the same way, so comparing the two comes down to the major numbers.
    return {KRTUtil::AndroidGetVersionCode(), 0};
}

WBNUpdateAppPrompt::Version WBNUpdateAppPrompt::GetUpdateVersion() {
    return {KRTAdManager::instance()->GetAdParamInt(AD_PARAMS_UPDATE_PROMPT_VERSION_KEY, 0, 0, Ranges::MOST_COUNT), 0};
}

bool WBNUpdateAppPrompt::ShouldShow() {
    const Version announced = GetUpdateVersion();
    // An equal version counts as up to date, and the saved record is left untouched in that case.
    if (GetCurrentVersion() >= announced) {
        return false;
    }
    // This has to happen before the limits are tested, since the old count and date belong to an
    // earlier version. After three refusals of 41.0, an announcement of 42.0 sets the count back
    // to 0 and clears the wait, so the prompt may appear at once.
    if (currentUpdatePromptVersion < announced) {
        currentUpdatePromptVersion = announced;
        timesPrompted = 0;
        scheduledTime = DateTime::MinValue();
    }
    // Counts 0, 1 and 2 pass and 3 does not; a scheduled time equal to now already passes.
    return timesPrompted < MAX_PROMPT_COUNT && scheduledTime <= KRTDateTime::Now();
}

void WBNUpdateAppPrompt::Show() {
    const auto ui = WBNStandardUIManager::wbnInstance();
    ui->ShowMessageBox({
        .headerText = LocStringExtentions::Get(LocKey::WBN_UPDATE_APP_PROMPT_TITLE),
        .bodyText = LocStringExtentions::Format(LocKey::WBN_UPDATE_APP_PROMPT_MESSAGE,
                                                KRTAppManager::instance()->GetAppTitle()),
        .iconResourceName = ui->GetMessageBoxAppIcon(),
        .button1Text = LocStringExtentions::Get(LocKey::WBN_UPDATE_APP_PROMPT_NO_BUTTON),
        .button1Color = KRTMessageBoxConfig::BLUE,
        .button1Action = Bind(this, &WBNUpdateAppPrompt::PutOff),
        .button2Text = LocStringExtentions::Get(LocKey::WBN_UPDATE_APP_PROMPT_YES_BUTTON),
        .button2Color = KRTMessageBoxConfig::GREEN,
        .button2Action = Bind(this, &WBNUpdateAppPrompt::UpdateNow),
    });
    onPromptShown.Trigger();
}

bool WBNUpdateAppPrompt::AttemptToShow() {
    if (!ShouldShow()) {
        return false;
    }
    Show();
    return true;
}

void WBNUpdateAppPrompt::PutOff() {
    ++timesPrompted;
    // The day is added to Today, not to Now, so the wait goes by calendar day and not by 24 hours
    // from the refusal.
    scheduledTime = KRTDateTime::Today().AddDays(1);
}

void WBNUpdateAppPrompt::UpdateNow() {
    // Listeners hear of the acceptance before the store page is launched, so they are told even if
    // it does not open.
    onPromptAccepted.Trigger();
    KRTUIManager::TellIfNotOpened(KRTUtil::LaunchAppStorePage(KRTAppManager::instance()->GetAppStoreID()));
    // A full count silences the prompt for this version whether or not the store opened; only a
    // higher announced version makes ShouldShow start again from 0.
    timesPrompted = MAX_PROMPT_COUNT;
    scheduledTime = DateTime::MinValue();
}
