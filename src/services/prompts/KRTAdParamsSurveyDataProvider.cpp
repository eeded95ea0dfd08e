/*
 * Answers the survey prompter's questions one at a time. Ad parameters describe the survey and
 * whom it is for, many with a fallback value for when they are absent; the app, session, clock and
 * network supply the facts about this player. Nothing is cached here, so each question reads its
 * source again.
 */
#include "services/prompts/KRTAdParamsSurveyDataProvider.h"

#include "ads/KRTAdManager.h"
#include "core/app/KRTAppSessionInfo.h"
#include "core/device/KRTUtilDevice.h"
#include "core/time/KRTDateTime.h"
#include "platform/base/Strings.h"
#include "services/abtests/KRTABTestManager.h"

std::string KRTAdParamsSurveyDataProvider::GetSurveyUrl() {
    return adManager->GetAdParamString(SURVEY_URL_AD_PARAM_KEY, "");
}

int KRTAdParamsSurveyDataProvider::GetSurveyVersion() {
    return adManager->GetAdParamInt(SURVEY_VERSION_AD_PARAM_KEY, SURVEY_VERSION_DEFAULT, 0, Ranges::MOST_COUNT);
}

int KRTAdParamsSurveyDataProvider::GetMinDaysBetweenPrompts() {
    // Passes limits of 0 and 3,650 days; 0 lets the prompter ask again without a wait.
    return adManager->GetAdParamInt(SURVEY_MIN_DAYS_AD_PARAM_KEY, SURVEY_MIN_DAYS_DEFAULT, 0, 10 * 365);
}

int KRTAdParamsSurveyDataProvider::GetMaxSurveyPrompts() {
    return adManager->GetAdParamInt(SURVEY_MAX_PROMPTS_AD_PARAM_KEY, SURVEY_MAX_PROMPTS_DEFAULT, 0, Ranges::MOST_COUNT);
}

std::string KRTAdParamsSurveyDataProvider::GetCurrentAppVersion() {
    return Application::version();
}

std::vector<std::string> KRTAdParamsSurveyDataProvider::GetValidAppVersions() {
    // The prompter reads an empty list as every version being allowed.
    return adManager->GetAdParamArray(SURVEY_APP_VERSIONS_KEY);
}

bool KRTAdParamsSurveyDataProvider::IsExistingUser() {
    return KRTAppSessionInfo::isExistingUser();
}

bool KRTAdParamsSurveyDataProvider::IsSurveyForExistingUsersOnly() {
    return adManager->GetAdParamBool(SURVEY_EXISTING_USERS_ONLY_KEY, false);
}

std::vector<std::shared_ptr<KRTABTest>> KRTAdParamsSurveyDataProvider::GetActiveABTests() {
    // With no test manager the list is empty, so a survey that requires a test is not shown.
    const auto tests = KRTABTestManager::instance();
    return tests ? tests->GetActiveABTests() : std::vector<std::shared_ptr<KRTABTest>>();
}

std::string KRTAdParamsSurveyDataProvider::GetRequiredABTestName() {
    return adManager->GetAdParamString(SURVEY_AB_TEST_NAME_KEY, "");
}

int KRTAdParamsSurveyDataProvider::GetRequiredABTestBucketId() {
    // ANY_BUCKET is both the default and the lower limit, so leaving the parameter out accepts
    // each bucket of the required test.
    return adManager->GetAdParamInt(SURVEY_AB_TEST_BUCKET_ID_KEY, ANY_BUCKET, ANY_BUCKET, Ranges::MOST_COUNT);
}

std::vector<RuntimePlatform> KRTAdParamsSurveyDataProvider::GetValidPlatforms() {
    const std::vector<std::string> names = adManager->GetAdParamArray(SURVEY_PLATFORMS_KEY);
    // No list means the two mobile platforms, not every platform.
    if (names.empty()) {
        return {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer};
    }
    std::vector<RuntimePlatform> platforms;
    for (const std::string& name : names) {
        // Case is ignored, so "iOS" and "ios" both match; other names add nothing.
        if (Strings::EqualsIgnoreCase(name, "android")) {
            platforms.push_back(RuntimePlatform::Android);
        } else if (Strings::EqualsIgnoreCase(name, "ios")) {
            platforms.push_back(RuntimePlatform::IPhonePlayer);
        }
    }
    return platforms;
}

DateTime KRTAdParamsSurveyDataProvider::GetCurrentTime() {
    return KRTDateTime::Now();
}

DateTime KRTAdParamsSurveyDataProvider::GetCurrentVersionInstallTime() {
    return KRTAppSessionInfo::currVersionInstallDateTime();
}

bool KRTAdParamsSurveyDataProvider::IsInternetAccessible() {
    return KRTUtil::IsInternetAvailable();
}
