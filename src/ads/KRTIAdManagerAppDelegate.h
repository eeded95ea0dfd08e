#pragma once

#include <optional>
#include <string>

#include "ads/library/AdEventArgs.h"

using KRTAdClickEventArgs = AdClickEventArgs;
using KRTAdCrashDataEventArgs = AdCrashDataEventArgs;
using KRTAdEventEventArgs = EventEventArgs;

/// What the ad manager needs to know about the game.
class KRTIAdManagerAppDelegate {
public:
    virtual ~KRTIAdManagerAppDelegate() = default;

    virtual bool IsRunningOnTablet() = 0;
    virtual bool IsAudioEnabled() = 0;
    virtual void LogAdCrashData(const KRTAdCrashDataEventArgs& argData) = 0;
    virtual std::optional<std::string> GetDebugAdParamUrl() = 0;
};

/// Turns the library's crash data into keys of the crash reports.
class WBNStandardAdManagerAppDelegate : public KRTIAdManagerAppDelegate {
public:
    void LogAdCrashData(const KRTAdCrashDataEventArgs& argData) override;
    std::optional<std::string> GetDebugAdParamUrl() override { return {}; }
};
