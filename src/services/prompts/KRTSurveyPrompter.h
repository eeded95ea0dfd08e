#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/storage/KRTISaveable.h"
#include "platform/device/Device.h"

class KRTABTest;

/// What the survey prompter decides from. An empty list of versions or platforms means any.
class KRTISurveyDataProvider {
public:
    static constexpr int ANY_BUCKET = INT32_MIN;

    virtual ~KRTISurveyDataProvider() = default;

    virtual std::string GetSurveyUrl() = 0;
    virtual int GetSurveyVersion() = 0;
    virtual int GetMinDaysBetweenPrompts() = 0;
    virtual int GetMaxSurveyPrompts() = 0;
    virtual std::string GetCurrentAppVersion() = 0;
    virtual std::vector<std::string> GetValidAppVersions() = 0;
    virtual bool IsExistingUser() = 0;
    virtual bool IsSurveyForExistingUsersOnly() = 0;
    virtual std::vector<std::shared_ptr<KRTABTest>> GetActiveABTests() = 0;
    virtual std::string GetRequiredABTestName() = 0;
    virtual int GetRequiredABTestBucketId() = 0;
    virtual RuntimePlatform GetCurrentPlatform() = 0;
    virtual std::vector<RuntimePlatform> GetValidPlatforms() = 0;
    virtual DateTime GetCurrentTime() = 0;
    virtual DateTime GetCurrentVersionInstallTime() = 0;
    virtual SystemLanguage GetCurrentLanguage() = 0;
    virtual bool IsInternetAccessible() = 0;
};

class KRTISurveyPromptUIProvider {
public:
    virtual ~KRTISurveyPromptUIProvider() = default;
    virtual void ShowSurveyPrompt(const std::string& argSurveyURL, Callback<void(bool argTaken)> argOnDismissed) = 0;
};

/// Invites the player to a web survey, a few times at most for each survey, and opens it when they accept.
class KRTSurveyPrompter : public Object, public KRTISaveable {
public:
    static constexpr const char* LAST_SURVEY_URL_KEY = "LastSurveyUrl";
    static constexpr const char* LAST_SURVEY_VERSION_KEY = "LastSurveyVersion";
    static constexpr const char* LAST_SURVEY_PROMPT_TIME = "LastSurveyPromptTime";
    static constexpr const char* CURR_SURVEY_TIMES_PROMPTED = "CurrSurveyTimesPrompted";
    static constexpr const char* CURR_SURVEY_TAKEN = "CurrSurveyTaken";

    /// Throws std::invalid_argument when a provider is missing.
    KRTSurveyPrompter(std::shared_ptr<KRTISurveyDataProvider> argDataProvider,
                      std::shared_ptr<KRTISurveyPromptUIProvider> argUIProvider);

    /// Whether the invitation was shown.
    bool AttemptToShowSurveyPrompt(Action argOnDismissed = {});
    /// Also starts the count again when the survey is a new one.
    bool CanShowSurvey(const std::string& argSurveyUrl);
    void DebugForceShowSurveyPrompt();
    void DebugMarkSurveyAsTaken() { currSurveyTaken = true; }

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    Action onShowingCallback;
    Action onDismissedCallback;
    Action onSurveyTakenCallback;
    Action onSurveyNotTakenCallback;

private:
    void ShowPrompt(const std::string& argUrl, Action argOnDismissed);
    void NoteSurvey(const std::string& argSurveyUrl);
    bool HasWaitedLongEnough() const;
    bool IsInRequiredABTest() const;

    std::shared_ptr<KRTISurveyDataProvider> dataProvider;
    std::shared_ptr<KRTISurveyPromptUIProvider> uiProvider;

    std::string lastSurveyUrl;
    int lastSurveyVersion = 0;
    DateTime lastSurveyPromptTime;
    int currSurveyTimesPrompted = 0;
    bool currSurveyTaken = false;
};
