#pragma once

#include <compare>

#include "core/events/KRTEvent.h"
#include "core/storage/KRTISaveable.h"
#include "platform/base/DateTime.h"

/// Asks the player, on three days at most, to get the newer version that an ad parameter announces.
class WBNUpdateAppPrompt : public Object, public KRTISaveable {
public:
    struct Version {
        /// "0.0" for a text that is no version.
        static Version Parse(std::string_view argText);
        std::string ToString() const;
        auto operator<=>(const Version&) const = default;

        int major = 0;
        int minor = 0;
    };

    static constexpr int MAX_PROMPT_COUNT = 3;
    static constexpr const char* AD_PARAMS_UPDATE_PROMPT_VERSION_KEY = "UpdatePromptVersionNumber";
    static constexpr const char* UPDATE_PROMPT_VERSION_KEY = "UpdatePromptVersionNumber";
    static constexpr const char* UPDATE_PROMPT_COUNT_KEY = "UpdatePromptCount";
    static constexpr const char* UPDATE_PROMPT_FUTURE_DATE_KEY = "UpdatePromptFutureDate";

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    static Version GetCurrentVersion();
    static Version GetUpdateVersion();
    /// A version that is newer than the one counted so far starts the count again.
    bool ShouldShow();
    void Show();
    bool AttemptToShow();

    KRTEvent<> onPromptShown;
    KRTEvent<> onPromptAccepted;

private:
    void PutOff();
    void UpdateNow();

    Version currentUpdatePromptVersion;
    int timesPrompted = 0;
    DateTime scheduledTime;
};
