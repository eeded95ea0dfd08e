/*
 * Declares the keys, default texts and saved state of a prompt whose versions are names rather
 * than numbers. It is a KRTISaveable, so its state passes through SaveMyData and LoadMyData, while
 * OnFreshInstall and OnAdParamsReady are its entry points for outside events.
 */
#pragma once

#include <map>
#include <string>

#include "core/Prelude.h"
#include "core/storage/KRTISaveable.h"
#include "platform/base/Callback.h"

/// Has an existing player accept the terms again when an ad parameter announces a new version of them.
class WBNTermsOfServiceUpdatePrompt : public Object, public KRTISaveable {
public:
    // This id is written out again inside the link markup below instead of being built into it, so
    // the two must be changed together. The same holds for the PP pair.
    static constexpr const char* TEXT_LINK_TOS = "TOS";
    static constexpr const char* TEXT_LINK_TOS_STRING =
        R"(<link="TOS"><color=blue><u>Terms of Service</u></color></link>)";
    static constexpr const char* TEXT_LINK_PP = "PP";
    static constexpr const char* TEXT_LINK_PP_STRING = R"(<link="PP"><color=blue><u>Privacy Policy</u></color></link>)";
    static constexpr const char* AD_PARAMS_TOS_UPDATE_PROMPT_VERSION_KEY = "TermsOfServiceUpdatePromptVersion";
    static constexpr const char* DEFAULT_UPDATE_PROMPT_VERSION = "CCPA_2020";
    static constexpr const char* FRESH_INSTALL_UPDATE_PROMPT_VERSION = "FreshInstall";
    static constexpr const char* AD_PARAMS_TOS_UPDATE_PROMPT_MAIN_TEXT = "TermsOfServiceUpdatePromptMainText";
    // The placeholders are numbered, not positional: {1} stands first in the text and {0} last, so
    // arguments must be supplied by index.
    static constexpr const char* DEFAULT_UPDATE_PROMPT_MAIN_TEXT =
        R"(We've updated our {1} and {2} for {0}! Please review and "Accept" to continue)";
    static constexpr const char* CURRENT_UPDATE_PROMPT_VERSION = "CurrentUpdatePromptVersion";

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    // A new player has just consented, so the version at hand counts as accepted.
    void OnFreshInstall();
    void OnAdParamsReady();

    bool ShouldShow();
    void Show();
    bool AttemptToShow();

    std::string GetMainText() const;
    // Static like the two click handlers, so none of them can read the version members.
    static std::map<std::string, Action> GetTextLinkActions();
    static void OnTermsOfServiceClicked();
    static void OnPrivacyPolicyClicked();

private:
    // Versions such as CCPA_2020 and FreshInstall are plain text: comparing them can tell that two
    // differ, but not which is newer.
    std::string currentUpdatePromptVersion;
    std::string latestUpdatePromptVersion;
};
