/*
 * Decides when to ask for a rating and carries the request through. Show and PrepareRaterIfNeeded
 * first start a new cycle if one is due, then test the day; the latter merely fetches the store's
 * review data early, while Show records the prompt and displays it. The store sheet is tried where
 * it is supported, and a missing or failed request falls back to the in-game prompt. The dates,
 * count and answers are saved between launches.
 */
#include "services/prompts/KRTAppRater.h"

#include "ads/KRTAdManager.h"
#include "core/device/KRTUtilDevice.h"
#include "core/logging/KRTLogger.h"
#include "core/time/KRTDateTime.h"
#include "ui/views/KRTUIManager.h"

namespace {

constexpr int STOP_PROMPTING = -1;
constexpr double MIN_SECONDS_BETWEEN_STORE_REQUESTS = 30;

}  // namespace

KRTAppRater::KRTAppRater(std::string argAppStoreID, std::shared_ptr<KRTIAppRaterUIProvider> argUIProvider,
                         std::shared_ptr<StoreReview> argStore)
    : appStoreID(std::move(argAppStoreID)),
      uiProvider(std::move(argUIProvider)),
      googleReviewManager(std::move(argStore)) {
    // Without an ad manager nothing subscribes, and store reviews keep their enabled default.
    if (const auto ads = KRTAdManager::instance()) {
        ads->RegisterOnAdParamsReadyCB(Bind(this, &KRTAppRater::OnAdParamsReady));
    }
}

void KRTAppRater::OnAdParamsReady() {
    isGoogleReviewsEnabledByAdParams =
        !KRTAdManager::instance()->GetAdParamBool(GOOGLE_PLAY_IN_APP_REVIEWS_DISABLE_ADPARAM, false);
}

void KRTAppRater::SetupWithListOfPromptDays(int argDaysBetweenPrompts, int argDaysBetweenCycles,
                                            std::vector<int> argPromptDays) {
    daysBetweenPrompts = argDaysBetweenPrompts;
    daysBetweenCycles = argDaysBetweenCycles;
    promptDaysList = std::move(argPromptDays);
}

void KRTAppRater::PrepareRaterIfNeeded() {
    const DateTime now = KRTDateTime::Now();
    CheckForNewCycle(now);
    if (ShouldShowNow(now)) {
        PreloadGooglePlayReviewIfNeeded();
    }
}

bool KRTAppRater::Show() {
    return Show(KRTDateTime::Now());
}

bool KRTAppRater::Show(DateTime argNow) {
    // Goes first, because a new cycle moves the start date that the day check counts from.
    CheckForNewCycle(argNow);
    if (!ShouldShowNow(argNow)) {
        return false;
    }
    DoShow(argNow);
    return true;
}

void KRTAppRater::Reset(DateTime argStartDateTime) {
    startDateTime = argStartDateTime;
    numPromptsShown = 0;
    lastPromptShownDateTime = {};
    dontShowAgain = false;
    rated = false;
}

void KRTAppRater::CheckForNewCycle(DateTime argNow) {
    // Counts from the last prompt, not from the start of the cycle; a default date means none was
    // shown yet. With 90 days between cycles, a prompt on day 10 leads to a reset on day 100,
    // which also forgets the player's answer.
    if (lastPromptShownDateTime != DateTime() && (argNow - lastPromptShownDateTime).totalDays() >= daysBetweenCycles) {
        Reset(argNow);
    }
}

bool KRTAppRater::ShouldShowNow(DateTime argNow) const {
    const int today = (argNow - startDateTime).days();
    // Searches from the end for the latest day reached, which is why the days must ascend: with 3,
    // 10 and 30 on day 12, the due day is 10.
    const auto due =
        std::find_if(promptDaysList.rbegin(), promptDaysList.rend(), [&](int argDay) { return argDay <= today; });
    if (rated || dontShowAgain || due == promptDaysList.rend() || *due == STOP_PROMPTING) {
        return false;
    }
    // A due day is served if the last prompt came on or after it. With due day 10 and a prompt on
    // day 4 it is unserved, and on day 12 the 8 days passed must reach daysBetweenPrompts. The
    // first prompt of a cycle skips both tests.
    const bool wasServed = (lastPromptShownDateTime - startDateTime).days() >= *due;
    return numPromptsShown < 1 || (!wasServed && (argNow - lastPromptShownDateTime).days() >= daysBetweenPrompts);
}

void KRTAppRater::DoShow(DateTime argNow) {
    // Recorded before anything appears, so a prompt counts even if the store then fails.
    lastPromptShownDateTime = argNow;
    ++numPromptsShown;
    onShowingCallback();
    if (!IsGoogleReviewsSupported()) {
        ShowInGamePrompt();
        return;
    }
    PreloadGooglePlayReviewIfNeeded();
    isPreloading ? waitingOnPreload.Add(Bind(this, &KRTAppRater::LaunchStoreReview)) : LaunchStoreReview();
}

bool KRTAppRater::IsGoogleReviewsSupported() const {
    return isGoogleReviewsEnabledByAdParams && Device::facts().apiLevel >= ANDROID_GOOGLE_REVIEW_VERSION;
}

void KRTAppRater::PreloadGooglePlayReviewIfNeeded() {
    const DateTime now = KRTDateTime::UtcNow();
    // Skips when a result is in hand or on its way, or when the last request is 30 seconds old or
    // less.
    if (!IsGoogleReviewsSupported() || googlePlayReviewRequestFlowResult || isPreloading ||
        (now - googlePlayReviewRequestTime).totalSeconds() <= MIN_SECONDS_BETWEEN_STORE_REQUESTS) {
        return;
    }
    isPreloading = true;
    googlePlayReviewRequestTime = now;
    googleReviewManager->RequestReviewFlow(Bind(this, [this](const ReviewRequest& argRequest) {
        // Stored before the waiters are answered, since LaunchStoreReview takes it from here; a
        // failed request is stored as well.
        googlePlayReviewRequestFlowResult = argRequest;
        isPreloading = false;
        waitingOnPreload.Answer();
    }));
}

void KRTAppRater::LaunchStoreReview() {
    // Taking the request out makes it single-use, so the next prompt asks for a fresh one.
    const auto request = std::exchange(googlePlayReviewRequestFlowResult, std::nullopt);
    if (!request) {
        KRTLogger::LogError("Google In-App rater request missing!. Running fallback.");
        ShowInGamePrompt();
    } else if (request->error != ReviewError::NoError) {
        FallBack("Error requesting Google In-App Rater: {0}. Running fallback.", request->error);
    } else {
        // A successful launch leaves rated as it was, because the store does not tell whether a
        // review was written.
        googleReviewManager->LaunchReviewFlow(
            request->reviewInfo, Bind(this, [this](ReviewError argError) {
                if (argError != ReviewError::NoError) {
                    FallBack("Unable to Launch Google In-App Rater: {0}. Running fallback.", argError);
                }
            }));
    }
}

void KRTAppRater::FallBack(std::string_view argMessageFormat, ReviewError argError) {
    const std::string message = Format(argMessageFormat, EnumName(argError));
    // Having no store is the normal state of a desktop.
    argError == ReviewError::StoreNotFound ? KRTLogger::LogWarning(message) : KRTLogger::LogError(message);
    ShowInGamePrompt();
}

void KRTAppRater::ShowInGamePrompt() {
    if (uiProvider) {
        uiProvider->ShowInGameAppRaterPrompt(Bind(this, &KRTAppRater::OnInAppPromptDismissed));
    }
}

void KRTAppRater::OnInAppPromptDismissed(bool argRated, bool argDontShowAgain) {
    rated = argRated;
    dontShowAgain = argDontShowAgain;
    onDismissedCallback();
    if (!rated) {
        // One of three outcomes is reported after onDismissedCallback: rated, refused for good, or
        // remind later.
        dontShowAgain ? onNoRateCallback() : onRemindCallback();
        return;
    }
    onRatedCallback();
    if (!appStoreID.empty()) {
        KRTUIManager::TellIfNotOpened(KRTUtil::LaunchAppStorePage(appStoreID));
    }
}

void KRTAppRater::SaveMyData(KRTIStorageWriter& argWriter) {
    argWriter.SetDateTime(START_DATE_KEY, startDateTime);
    argWriter.SetInt(NUM_PROMPTS_SHOWN_KEY, numPromptsShown);
    argWriter.SetDateTime(LAST_PROMPT_SHOWN_DATE_KEY, lastPromptShownDateTime);
    argWriter.SetBool(DONT_SHOW_AGAIN_KEY, dontShowAgain);
    argWriter.SetBool(RATED_KEY, rated);
}

void KRTAppRater::LoadMyData(KRTIStorageReader& argReader) {
    // With nothing saved, day 0 of the cycle is the day of this load.
    startDateTime = argReader.GetDateTime(START_DATE_KEY, KRTDateTime::Now());
    numPromptsShown = argReader.GetInt(NUM_PROMPTS_SHOWN_KEY, 0, 0, Ranges::MOST_COUNT);
    lastPromptShownDateTime = argReader.GetDateTime(LAST_PROMPT_SHOWN_DATE_KEY, DateTime());
    dontShowAgain = argReader.GetBool(DONT_SHOW_AGAIN_KEY, false);
    rated = argReader.GetBool(RATED_KEY, false);
}
