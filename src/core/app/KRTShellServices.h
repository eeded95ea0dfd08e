#pragma once

#include <optional>
#include <string>

#include "core/Prelude.h"
#include "platform/scene/Scene.h"

// What the application shell needs of the managers above it. A manager offers one of these simply by
// deriving from it: the shell finds it in the scene, and drives it as the `KRTIUpdatable` that it also is.

class KRTITweenService {
public:
    virtual ~KRTITweenService() = default;
    virtual bool AreBlockFrameRateTweenersActive() = 0;
};

class KRTIUIService {
public:
    virtual ~KRTIUIService() = default;
    virtual bool IsViewAnimating() = 0;
    virtual bool IsViewDisplayed() = 0;
    /// Whether a view took the key.
    virtual bool OnAndroidBackButtonPressed() = 0;
};

class KRTIABTestService {
public:
    virtual ~KRTIABTestService() = default;
    virtual void InitializeTests(bool argIsFreshInstall) = 0;
    virtual void HandleLaunchUrl(const std::optional<std::string>& argTestName,
                                 const std::optional<std::string>& argBucketName) = 0;
};

class KRTIAnalyticsService {
public:
    virtual ~KRTIAnalyticsService() = default;
    virtual void RegisterCallbackOnInitialization(Action argCallback) = 0;
    /// The table service's user id; empty until there is one.
    virtual std::string analyticsUserId() = 0;
    virtual void SetCrashReportKey(const std::string& argKey, const std::string& argValue) = 0;
    virtual void LeaveCrashBreadcrumb(const std::string& argMessage) = 0;
    /// Switches collection off in the outside services and resets what they hold.
    virtual void DeleteOutsideData() = 0;
};

class KRTINotificationService {
public:
    virtual ~KRTINotificationService() = default;
    virtual void ClearAllLocalNotifications() = 0;
};

class KRTIAdService {
public:
    virtual ~KRTIAdService() = default;
    virtual bool isShowingAd() const = 0;
    virtual std::string GetQNVID() = 0;
    virtual bool GetAdParamBool(const std::string& argKey, bool argDefault) = 0;
    /// The whole number in [argLowest, argHighest], read as a setting is (Ranges::ReadTextInRange): there is no getter
    /// without a range.
    virtual int GetAdParamInt(const std::string& argKey, int argDefault, int argLowest, int argHighest) = 0;
    virtual std::string GetAdParamString(const std::string& argKey, const std::string& argDefault) = 0;
};

/// The component that offers the service, if the scene has one.
template <typename Service>
Ref<Service> KRTFindService() {
    static Static<Ref<Service>> found;
    if (!*found) {
        *found = Scene::FindComponent<Service>(true);
    }
    return *found;
}
