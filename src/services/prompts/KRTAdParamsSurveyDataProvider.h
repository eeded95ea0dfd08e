/*
 * Supplies survey rules to the prompter by reading ad parameters under fixed keys, and player
 * facts by asking the device and the session. The constants pair remote names with the values used
 * when a parameter is missing, and the getters combine them on each call.
 */
#pragma once

#include "services/prompts/KRTSurveyPrompter.h"

class KRTAdManager;

/// Describes the survey from the ad parameters, and the player from the device and the session.
class KRTAdParamsSurveyDataProvider : public KRTISurveyDataProvider {
public:
    // These strings must match the names under which the parameters are served; a key that matches
    // nothing makes its getter return the fallback.
    static constexpr const char* SURVEY_URL_AD_PARAM_KEY = "surveyUrl";
    static constexpr const char* SURVEY_VERSION_AD_PARAM_KEY = "surveyVersion";
    static constexpr const char* SURVEY_MIN_DAYS_AD_PARAM_KEY = "surveyMinDays";
    static constexpr const char* SURVEY_MAX_PROMPTS_AD_PARAM_KEY = "surveyMaxPrompts";
    static constexpr const char* SURVEY_APP_VERSIONS_KEY = "surveyAppVersions";
    static constexpr const char* SURVEY_EXISTING_USERS_ONLY_KEY = "surveyExistingUsersOnly";
    static constexpr const char* SURVEY_AB_TEST_NAME_KEY = "surveyABTestName";
    static constexpr const char* SURVEY_AB_TEST_BUCKET_ID_KEY = "surveyABTestBucketId";
    static constexpr const char* SURVEY_PLATFORMS_KEY = "surveyPlatforms";
    // With these fallbacks a survey is offered at most 2 times, at least 3 days apart.
    static constexpr int SURVEY_VERSION_DEFAULT = 1;
    static constexpr int SURVEY_MIN_DAYS_DEFAULT = 3;
    static constexpr int SURVEY_MAX_PROMPTS_DEFAULT = 2;

    // The ad manager must not be null, since the getters use it without a check.
    explicit KRTAdParamsSurveyDataProvider(Ref<KRTAdManager> argAdManager) : adManager(std::move(argAdManager)) {}

    std::string GetSurveyUrl() override;
    int GetSurveyVersion() override;
    int GetMinDaysBetweenPrompts() override;
    int GetMaxSurveyPrompts() override;
    std::string GetCurrentAppVersion() override;
    std::vector<std::string> GetValidAppVersions() override;
    bool IsExistingUser() override;
    bool IsSurveyForExistingUsersOnly() override;
    std::vector<std::shared_ptr<KRTABTest>> GetActiveABTests() override;
    std::string GetRequiredABTestName() override;
    int GetRequiredABTestBucketId() override;
    RuntimePlatform GetCurrentPlatform() override { return Device::PLATFORM; }
    std::vector<RuntimePlatform> GetValidPlatforms() override;
    DateTime GetCurrentTime() override;
    DateTime GetCurrentVersionInstallTime() override;
    SystemLanguage GetCurrentLanguage() override { return Device::systemLanguage(); }
    bool IsInternetAccessible() override;

private:
    Ref<KRTAdManager> adManager;
};
