#pragma once

#include "game/analytics/LumEventBases.h"
#include "platform/base/Strings.h"

namespace Lumara::LumAnalyticsEvents {

// Starting up

/// With a flag for each of the studio's other apps: bit i of the mask is the i-th app of `StudioApps`.
class Start : public Named<"Start", ColumnEvent> {
public:
    struct StudioApp {
        /// Its flag's column is "parameter_" and this, in lower case.
        std::string name;
        std::string package;
    };

    /// The setting "analytics.studioApps": "name=package" pairs separated by commas, at most one for each bit.
    static std::vector<StudioApp> StudioApps();
    /// Which of them are installed.
    static int InstalledAppsMask();

    Start(int argGamesDealt, int argInstalledAppsMask);

    void FillFlurryParameters(KRTTextParams& argParams) const override { argParams["Games"] = gamesDealt; }

private:
    std::string gamesDealt;
};

class LoadFailure : public Named<"load_save_failed", TableEvent> {
public:
    LoadFailure(const std::string& argFailType, const std::string& argFailDesc) {
        columns["parameter_load_save_fail_type"] = argFailType;
        columns["parameter_load_save_fail_desc"] = argFailDesc;
    }
};

class LaunchSource : public Named<"LaunchSource", ColumnEvent> {
public:
    explicit LaunchSource(const std::string& argSource) { columns["parameter_launch_source"] = argSource; }
};

class ComebackNotification : public Named<"Comeback_Notification", TableEvent> {
public:
    explicit ComebackNotification(int64_t argDayId) { columns["parameter_CBNotification"] = argDayId; }
};

class FirebaseRemoteConfigInitFailEvent : public Named<"FirebaseRemoteConfigInitFail", TableEvent> {
public:
    explicit FirebaseRemoteConfigInitFailEvent(const std::string& argReason) {
        columns["FirebaseRemoteConfigError"] = argReason;
    }
};

// Prompts

using SurveyPrompt = Named<"SurveyPrompt">;
using SurveyYes = Named<"SurveyYes">;
using SurveyNo = Named<"SurveyNo">;
using UpdateAppPromptShown = Named<"NewUpdatePrompt_Show">;
using UpdateAppPromptAccepted = Named<"NewUpdatePrompt_Confirm">;
using AdUserTrackingPrePopupShown = Named<"AdUserTrackingPrePrompt">;
using AdUserTrackingPrePopupClicked = Named<"AdUserTrackingPreClick">;
using AdUserTrackingPromptComplete = Named<"AdUserTrackingPromptComplete">;
using AppReviewPromptShown = Named<"RateMessageShown">;
using AppReviewPromptNoRate = Named<"NoRate">;
using AppReviewPromptRated = Named<"Rated">;
using AppReviewPromptRemind = Named<"Remind">;

// Data rights

using CcpaPortabilitySubmit = Named<"CCPADataRequest">;
using GdprPortabilitySubmit = Named<"gdpr_portability_submit">;

class CcpaConfirm : public Named<"CCPAConfirm"> {
public:
    explicit CcpaConfirm(bool /*argDeclinedFirst*/) {}
};

class GdprConfirm : public Named<"gdpr_confirm", ColumnEvent> {
public:
    explicit GdprConfirm(bool argDeclinedFirst) {
        columns["parameter_gdpr_declinefirst"] = argDeclinedFirst ? "yes" : "no";
    }
};

class CCPAStatusChange : public Named<"CCPAStatusChange", MirroredEvent> {
public:
    explicit CCPAStatusChange(bool argUserOptedOut) {
        columns["data_rights"] = argUserOptedOut ? "CCPANoData" : "CCPAYesData";
    }
};

// Cross-promotion

/// A tray was shown, with the app in each of its spots.
class TrayImpression : public ColumnEvent {
public:
    template <typename Assignments>
    TrayImpression(const std::string& argName, const Assignments& argAssignments) : ColumnEvent(argName) {
        for (const auto& [spot, app] : argAssignments) {
            columns[Strings::ToLower("parameter_" + spot)] = app;
        }
        if (!columns.contains(ANIMATION_COLUMN)) {
            columns[ANIMATION_COLUMN] = ANIMATION;
        }
    }

    void FillFlurryParameters(KRTTextParams& argParams) const override { argParams[ANIMATION_COLUMN] = ANIMATION; }

private:
    static constexpr const char* ANIMATION_COLUMN = "parameter_cp_animation";
    static constexpr const char* ANIMATION = "Scroll";
};

/// Something happened to the promotion of one app.
class PromotedAppEvent : public MirroredEvent {
public:
    PromotedAppEvent(const std::string& argName, const std::string& argAppName) : MirroredEvent(argName) {
        columns["parameter_appname"] = argAppName;
    }
    PromotedAppEvent(const std::string& argName, const std::string& argPlacementTag, const std::string& argAppName)
        : MirroredEvent(argName) {
        columns["parameter_placementtag"] = argPlacementTag;
        columns["parameter_appname"] = argAppName;
    }
};

using CrossPromoTrayImpression = Named<"CP_Tray_Impression", TrayImpression>;
using CrossPromoResultsTrayImpression = Named<"CP_Results_Tray_Impression", TrayImpression>;
using CrossPromoTrayClick = Named<"CP_Tray_Click", PromotedAppEvent>;
using CrossPromoResultsTrayClick = Named<"CP_Results_Tray_Click", PromotedAppEvent>;
using CrossPromoBurstImpression = Named<"CP_Prompt", PromotedAppEvent>;
using CrossPromoBurstTryNow = Named<"CP_Prompt_TryNow", PromotedAppEvent>;
using CrossPromoTrayScrolled = Named<"TrayScroll">;

}  // namespace Lumara::LumAnalyticsEvents
