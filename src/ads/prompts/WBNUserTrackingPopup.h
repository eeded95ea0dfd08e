#pragma once

#include <string>

#include "core/events/KRTEvent.h"
#include "core/storage/KRTISaveable.h"

/// The start-up step that explains ad tracking and then hands over to the system's own prompt. This platform has no
/// such prompt, so the step never shows by itself.
class WBNUserTrackingPopup : public Object, public KRTISaveable {
public:
    static constexpr const char* POPUP_ENABLED_AD_PARAM = "iOS145UserTrackingPopupEnabled";
    static constexpr const char* TRIGGER_VERSION_AD_PARAM = "UserTrackingPopupTriggerVersion";
    static constexpr const char* PRE_POPUP_BODY_AD_PARAM = "UserTrackingPrePopupBody";
    static constexpr int MIN_DAYS_INSTALLED_TO_SHOW_PROMPT = 0;

    /// Whether anything was shown. If not, the callback does not run.
    bool AttemptToShow(Action argOnPopupDismissed, bool argShouldShowPrePopup);
    bool ShouldShow() const { return false; }
    void ShowPrePopup();
    void ShowPopup();
    std::string GetPrePopupBody() const;

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    KRTEvent<> onPrePopupClicked;
    KRTEvent<> onPrePopupShown;
    KRTEvent<> onPopupComplete;

private:
    void OnSystemPromptComplete();

    bool hasShownPopup = false;
    Action popupDismissedCallback;
};
