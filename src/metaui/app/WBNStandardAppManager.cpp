/*
 * Adds the framework's prompts, a restore link and a startup flag to the base application manager.
 * Each override here runs the base's step first and then its own. OnStart creates the two prompts
 * that saving, loading and showing use without a null check, so it has to come before them. A
 * restore link is handed on at once or kept in two strings until AttemptPendingRestore, depending
 * on whether the first update has been performed. The flag set after that update is saved, and
 * later runs read it back.
 */
#include "metaui/app/WBNStandardAppManager.h"

#include "ads/KRTAdManager.h"
#include "ads/prompts/WBNUserTrackingPopup.h"
#include "core/app/KRTAppSessionInfo.h"
#include "core/timers/KRTTimerManager.h"
#include "events/WBNRestoreLink.h"
#include "events/weekly/WBNWeeklyEventsManager.h"
#include "metaui/prompts/WBNTermsOfServiceUpdatePrompt.h"

void WBNStandardAppManager::OnStart() {
    KRTAppManager::OnStart();
    userTrackingPopup = std::make_shared<WBNUserTrackingPopup>();
    termsOfServicePrompt = std::make_shared<WBNTermsOfServiceUpdatePrompt>();
}

void WBNStandardAppManager::DoFirstUpdate() {
    KRTAppManager::DoFirstUpdate();
    KRTAdManager::instance()->RegisterOnAdParamsReadyCB(Bind(this, &WBNStandardAppManager::HandleAdParamsReady));
}

void WBNStandardAppManager::OnFirstUpdateFinished() {
    // The boot screen asks from the base's event, and must still get the stored answer.
    KRTAppManager::OnFirstUpdateFinished();
    hasEverPerformedATTPromptStartupDelay = true;
}

void WBNStandardAppManager::LaunchUrl(const std::string& argLaunchUrl) {
    KRTAppManager::LaunchUrl(argLaunchUrl);
    if (!WBNWeeklyEventsManager::IsFeatureAvailable()) {
        return;
    }
    const auto link = WBNRestoreLink::FromUrl(argLaunchUrl, "brst", "brsth");
    if (!link) {
        return;
    }
    if (FirstUpdatePerformed()) {
        WBNWeeklyEventsManager::instance()->AttemptBadgeCollectionRestoreFromUrl(link->code, link->hash);
    } else {
        // There is room for one pending link: a second one that arrives before the first update
        // replaces the first.
        pendingWeeklyEventsBadgeCollectionRestoreCode = link->code;
        pendingWeeklyEventsBadgeCollectionRestoreHash = link->hash;
    }
}

void WBNStandardAppManager::AttemptPendingRestore() {
    KRTAppManager::AttemptPendingRestore();
    if (WBNWeeklyEventsManager::IsFeatureAvailable() && !pendingWeeklyEventsBadgeCollectionRestoreCode.empty() &&
        !pendingWeeklyEventsBadgeCollectionRestoreHash.empty()) {
        WBNWeeklyEventsManager::instance()->AttemptBadgeCollectionRestoreFromUrl(
            pendingWeeklyEventsBadgeCollectionRestoreCode, pendingWeeklyEventsBadgeCollectionRestoreHash);
    }
}

void WBNStandardAppManager::HandleAdParamsReady() {
    // Without a prompt, as before OnStart, the call does nothing.
    if (termsOfServicePrompt) {
        termsOfServicePrompt->OnAdParamsReady();
    }
}

void WBNStandardAppManager::AttemptToShowStartupPrompts() {
    if (FirstUpdatePerformed()) {
        ShowStartupPrompts();
    } else {
        KRTTimerManager::instance()->StartFrameTimer(1, Bind(this, [this] { ShowStartupPrompts(); }));
    }
}

bool WBNStandardAppManager::ShowStartupPrompts() {
    // On a fresh install the first test ends the expression, so the prompt is not tried and the
    // result is false.
    return !KRTAppSessionInfo::isFreshInstall() && termsOfServicePrompt->AttemptToShow();
}

bool WBNStandardAppManager::AttemptToShowUserTrackingPopup(Action argOnPopupDismissed, bool argShouldShowPrePopup) {
    return userTrackingPopup->AttemptToShow(std::move(argOnPopupDismissed), argShouldShowPrePopup);
}

void WBNStandardAppManager::SaveMyData(KRTIStorageWriter& argWriter) {
    KRTAppManager::SaveMyData(argWriter);
    userTrackingPopup->SaveMyData(argWriter);
    termsOfServicePrompt->SaveMyData(argWriter);
    argWriter.SetBool(HAS_EVER_PERFORMED_ATT_PROMPT_STARTUP_DELAY_KEY, hasEverPerformedATTPromptStartupDelay);
}

void WBNStandardAppManager::LoadMyData(KRTIStorageReader& argReader) {
    KRTAppManager::LoadMyData(argReader);
    userTrackingPopup->LoadMyData(argReader);
    termsOfServicePrompt->LoadMyData(argReader);
    // Comes after the prompt's own load, so that what OnFreshInstall sets is not overwritten by
    // the values read.
    if (KRTAppSessionInfo::isFreshInstall()) {
        termsOfServicePrompt->OnFreshInstall();
    }
    // Data saved without this key reads as false, and the loading screen is then told to wait.
    hasEverPerformedATTPromptStartupDelay = argReader.GetBool(HAS_EVER_PERFORMED_ATT_PROMPT_STARTUP_DELAY_KEY, false);
}
