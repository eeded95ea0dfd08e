/*
 * Declares the rating prompt and the interface through which a game draws its own version. Call
 * SetupWithListOfPromptDays before Show, since without prompt days nothing is due. State falls
 * into three groups: the schedule from setup, the saved record of the current cycle, and the store
 * request in flight, which is not saved.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/storage/KRTISaveable.h"
#include "platform/sdk/StoreReview.h"
#include "services/KRTPendingCallbacks.h"

class KRTIAppRaterUIProvider {
public:
    virtual ~KRTIAppRaterUIProvider() = default;
    virtual void ShowInGameAppRaterPrompt(Callback<void(bool argRated, bool argDontShowAgain)> argOnDismissed) = 0;
};

/// Asks for a rating on set days of a cycle: with the store's review sheet where it works, else with the game's own
/// prompt.
class KRTAppRater : public Object, public KRTISaveable {
public:
    // Saved data is found by these keys, so renaming one loses the player's earlier value.
    static constexpr const char* START_DATE_KEY = "AppRater_StartDate";
    static constexpr const char* NUM_PROMPTS_SHOWN_KEY = "AppRater_NumPromptsShown";
    static constexpr const char* LAST_PROMPT_SHOWN_DATE_KEY = "AppRater_LastPromptShownDate";
    static constexpr const char* DONT_SHOW_AGAIN_KEY = "AppRater_DontShowAgain";
    static constexpr const char* RATED_KEY = "AppRater_Rated";
    static constexpr const char* GOOGLE_PLAY_IN_APP_REVIEWS_DISABLE_ADPARAM = "DisableGPReviewSDK";
    // Compared with the device's API level; a lower level gets the in-game prompt.
    static constexpr int ANDROID_GOOGLE_REVIEW_VERSION = 21;

    KRTAppRater(std::string argAppStoreID, std::shared_ptr<KRTIAppRaterUIProvider> argUIProvider,
                std::shared_ptr<StoreReview> argStore = std::make_shared<StoreReview>());

    /// The days ascend; a -1 that is reached stops the prompts.
    void SetupWithListOfPromptDays(int argDaysBetweenPrompts, int argDaysBetweenCycles, std::vector<int> argPromptDays);
    /// Asks the store ahead of time when a prompt is due.
    void PrepareRaterIfNeeded();
    /// Whether a prompt was due.
    bool Show();
    // Uses the given time for the schedule, while the spacing of store requests still follows the
    // real clock.
    bool Show(DateTime argNow);
    void Reset(DateTime argStartDateTime);
    void OnAdParamsReady();

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    // Fires before a prompt appears, for both kinds. The other four come from the in-game prompt
    // alone.
    Action onShowingCallback;
    Action onDismissedCallback;
    Action onRatedCallback;
    Action onNoRateCallback;
    Action onRemindCallback;

private:
    void CheckForNewCycle(DateTime argNow);
    bool ShouldShowNow(DateTime argNow) const;
    void DoShow(DateTime argNow);
    bool IsGoogleReviewsSupported() const;
    void PreloadGooglePlayReviewIfNeeded();
    void LaunchStoreReview();
    void FallBack(std::string_view argMessageFormat, ReviewError argError);
    void ShowInGamePrompt();
    void OnInAppPromptDismissed(bool argRated, bool argDontShowAgain);

    std::string appStoreID;
    std::shared_ptr<KRTIAppRaterUIProvider> uiProvider;
    std::vector<int> promptDaysList;
    int daysBetweenPrompts = 0;
    int daysBetweenCycles = 0;

    DateTime startDateTime;
    int numPromptsShown = 0;
    // A default date means no prompt in this cycle.
    DateTime lastPromptShownDateTime;
    bool dontShowAgain = false;
    bool rated = false;

    std::shared_ptr<StoreReview> googleReviewManager;
    bool isGoogleReviewsEnabledByAdParams = true;
    bool isPreloading = false;
    KRTPendingCallbacks<> waitingOnPreload;
    // Holds the store's answer, good or bad, until a launch takes it.
    std::optional<ReviewRequest> googlePlayReviewRequestFlowResult;
    DateTime googlePlayReviewRequestTime;
};
