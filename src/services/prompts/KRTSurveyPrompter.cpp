/*
 * Decides whether to offer the player a survey, shows the offer and records the answer. An attempt
 * passes through CanShowSurvey, which checks the network, resets the counters if the survey is
 * new, and then applies the rules from the data provider. The answer comes back through a callback
 * that opens the link if the player accepts and then notifies listeners. Prompt count, time and
 * answer are saved, so the limits hold across launches.
 */
#include "services/prompts/KRTSurveyPrompter.h"

#include "core/logging/KRTLogger.h"
#include "services/abtests/KRTABTest.h"
#include "services/network/KRTNetworkingManager.h"
#include "ui/views/KRTUIManager.h"

namespace {

/// A list that is empty, or cannot be read, allows everything.
bool Allows(const auto& argReadList, const auto& argCurrent) {
    try {
        // The reader runs inside the try, so a list that throws is logged and does not block the
        // survey.
        const auto allowed = argReadList();
        return allowed.empty() || std::ranges::count(allowed, argCurrent) > 0;
    } catch (const std::exception& exception) {
        KRTLogger::LogException(exception);
        return true;
    }
}

}  // namespace

KRTSurveyPrompter::KRTSurveyPrompter(std::shared_ptr<KRTISurveyDataProvider> argDataProvider,
                                     std::shared_ptr<KRTISurveyPromptUIProvider> argUIProvider)
    : dataProvider(std::move(argDataProvider)), uiProvider(std::move(argUIProvider)) {
    // Both providers are required here so that later methods can use them unchecked; if both are
    // null, the data provider is named.
    if (!dataProvider || !uiProvider) {
        throw std::invalid_argument(dataProvider
                                        ? "Attempted to create an KRTSurveyPrompter with an invalid UI provider."
                                        : "Attempted to create an KRTSurveyPrompter with an invalid data provider.");
    }
}

bool KRTSurveyPrompter::AttemptToShowSurveyPrompt(Action argOnDismissed) {
    const std::string url = dataProvider->GetSurveyUrl();
    // The address is tested first, so a bad one leaves the counters of the current survey
    // untouched.
    if (!KRTNetworkingManager::IsWebUrl(url) || !CanShowSurvey(url)) {
        return false;
    }
    ShowPrompt(url, std::move(argOnDismissed));
    ++currSurveyTimesPrompted;
    lastSurveyPromptTime = dataProvider->GetCurrentTime();
    onShowingCallback();
    return true;
}

void KRTSurveyPrompter::DebugForceShowSurveyPrompt() {
    // Skips the rules and does not count as a prompt, but taking the survey is still recorded.
    ShowPrompt(dataProvider->GetSurveyUrl(), {});
}

void KRTSurveyPrompter::ShowPrompt(const std::string& argUrl, Action argOnDismissed) {
    // Captures the address and the callback by value, since the answer may come after this method
    // has returned.
    const auto onAnswered = [=, this](bool argTaken) {
        if (argTaken) {
            currSurveyTaken = true;
            // Needed for the forced path, which does not test the address beforehand.
            if (KRTNetworkingManager::IsWebUrl(argUrl)) {
                KRTUIManager::OpenLink(argUrl);
            }
        }
        argTaken ? onSurveyTakenCallback() : onSurveyNotTakenCallback();
        onDismissedCallback();
        argOnDismissed();
    };
    uiProvider->ShowSurveyPrompt(argUrl, Bind(this, onAnswered));
}

bool KRTSurveyPrompter::CanShowSurvey(const std::string& argSurveyUrl) {
    KRTISurveyDataProvider& data = *dataProvider;
    if (!data.IsInternetAccessible()) {
        return false;
    }
    // Must run before the counters are read, or a new survey would be judged by the old one's
    // counts.
    NoteSurvey(argSurveyUrl);
    return !currSurveyTaken && data.GetCurrentLanguage() == SystemLanguage::English &&
           currSurveyTimesPrompted < data.GetMaxSurveyPrompts() && HasWaitedLongEnough() &&
           Allows([&] { return data.GetValidAppVersions(); }, data.GetCurrentAppVersion()) &&
           (!data.IsSurveyForExistingUsersOnly() || data.IsExistingUser()) && IsInRequiredABTest() &&
           Allows([&] { return data.GetValidPlatforms(); }, data.GetCurrentPlatform());
}

void KRTSurveyPrompter::NoteSurvey(const std::string& argSurveyUrl) {
    if (const int version = dataProvider->GetSurveyVersion();
        argSurveyUrl != lastSurveyUrl || version != lastSurveyVersion) {
        lastSurveyUrl = argSurveyUrl;
        lastSurveyVersion = version;
        // The last prompt time is kept, so a new survey still waits out the minimum days.
        currSurveyTimesPrompted = 0;
        currSurveyTaken = false;
    }
}

bool KRTSurveyPrompter::HasWaitedLongEnough() const {
    // The later date counts: prompted on day 8, updated on day 10 and a minimum of 3 days put the
    // next prompt on day 13 at the earliest.
    const DateTime since = std::max(lastSurveyPromptTime, dataProvider->GetCurrentVersionInstallTime());
    return (dataProvider->GetCurrentTime() - since).totalDays() >= dataProvider->GetMinDaysBetweenPrompts();
}

bool KRTSurveyPrompter::IsInRequiredABTest() const {
    const std::string name = dataProvider->GetRequiredABTestName();
    if (name.empty()) {
        return true;
    }
    const auto tests = dataProvider->GetActiveABTests();
    const auto test = std::ranges::find(tests, name, &KRTABTest::testName);
    if (test == tests.end() || !(*test)->IsUserInTest()) {
        return false;
    }
    const int bucketId = dataProvider->GetRequiredABTestBucketId();
    const KRTABTest::Bucket* bucket = (*test)->GetActiveBucket();
    // ANY_BUCKET passes even without an active bucket; a specific id needs one that matches.
    return bucketId == KRTISurveyDataProvider::ANY_BUCKET || (bucket && bucket->id == bucketId);
}

void KRTSurveyPrompter::SaveMyData(KRTIStorageWriter& argWriter) {
    // The address and version are saved with the counts so that NoteSurvey can recognise the same
    // survey after a restart.
    argWriter.SetString(LAST_SURVEY_URL_KEY, lastSurveyUrl);
    argWriter.SetInt(LAST_SURVEY_VERSION_KEY, lastSurveyVersion);
    argWriter.SetDateTime(LAST_SURVEY_PROMPT_TIME, lastSurveyPromptTime);
    argWriter.SetInt(CURR_SURVEY_TIMES_PROMPTED, currSurveyTimesPrompted);
    argWriter.SetBool(CURR_SURVEY_TAKEN, currSurveyTaken);
}

void KRTSurveyPrompter::LoadMyData(KRTIStorageReader& argReader) {
    lastSurveyUrl = argReader.GetText(LAST_SURVEY_URL_KEY, "", Ranges::MOST_ADDRESS_BYTES);
    lastSurveyVersion = argReader.GetInt(LAST_SURVEY_VERSION_KEY, 0, 0, Ranges::MOST_COUNT);
    // With no saved prompt, the default date lets the install date decide the wait.
    lastSurveyPromptTime = argReader.GetDateTime(LAST_SURVEY_PROMPT_TIME, DateTime());
    currSurveyTimesPrompted = argReader.GetInt(CURR_SURVEY_TIMES_PROMPTED, 0, 0, Ranges::MOST_COUNT);
    currSurveyTaken = argReader.GetBool(CURR_SURVEY_TAKEN, false);
}
