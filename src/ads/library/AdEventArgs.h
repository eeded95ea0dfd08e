#pragma once

#include <string>

// What the ad library's reports carry.

struct AdRewardEventArgs {
    /// 0 when the video was watched to its reward.
    int errCode = 0;
};

struct AdCrashDataEventArgs {
    std::string value;
    std::string key;
};

struct AdDataEventArgs {
    std::string json;
};

struct EventEventArgs {
    std::string eventName;
    std::string json;
};

struct AdClickEventArgs {
    std::string adSource;
    std::string adNet;
    std::string placement;
};

struct OfferwallCreditsEventArgs {
    int credits = 0;
    int totalCredits = 0;
};

struct QNIDRecievedEventArgs {
    std::string qnid;
};
