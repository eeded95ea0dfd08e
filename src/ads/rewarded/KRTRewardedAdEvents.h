/*
 * Defines the names of rewarded-video events and their parameters, a container for the values of
 * one request, and the interface that hears about each step. The container starts with the place
 * and the reward, grows through Add and is read as a whole through ToDictionary. Handlers receive
 * it as a const reference to its interface, so they can read the values but not add to them.
 */
#pragma once

#include <string>

#include "core/Prelude.h"
#include "platform/base/Json.h"

/// The analytics vocabulary of rewarded videos.
namespace KRTRewardedAdEventKeys {

namespace Events {
inline constexpr const char* REQUESTED = "RVRequested";
inline constexpr const char* CLICKED = "RVClicked";
inline constexpr const char* STARTED = "RVStarted";
inline constexpr const char* COMPLETED = "RVCompleted";
inline constexpr const char* REWARDED = "RVRewarded";
inline constexpr const char* SKIPPED = "RVSkipped";
inline constexpr const char* FAILED = "RVFailed";
}  // namespace Events

namespace Parameters {
inline constexpr const char* WATCHED = "RV_Watched";
inline constexpr const char* ENTRY_POINT = "Entry_Point";
inline constexpr const char* PROMPT_REASON = "Prompt_Reason";
inline constexpr const char* GAINED_REWARD = "Gained_Reward";
inline constexpr const char* REWARD_DETAIL = "Reward_Detail";
inline constexpr const char* FAILED_REASON = "Failed_Reason";
inline constexpr const char* TIER = "rv_event_tier";
}  // namespace Parameters

}  // namespace KRTRewardedAdEventKeys

/// The values that describe one video request. The manager adds to them as the video runs.
class KRTIAdEventParams {
public:
    // Virtual, so that deleting an object through this interface also destroys the values held by
    // the derived class.
    virtual ~KRTIAdEventParams() = default;

    virtual void Add(const std::string& argKey, Json argValue) = 0;
    virtual JsonObject ToDictionary() const = 0;
};

class KRTRewardedAdEventParams : public KRTIAdEventParams {
public:
    // Starts with no values: the entry point and the reward are then absent from the dictionary,
    // not present as blanks.
    KRTRewardedAdEventParams() = default;
    // For ("Shop", "coins", 50) the dictionary holds Entry_Point "Shop", Reward_Detail "coins_50"
    // and Gained_Reward 50. The amount is stored twice, once inside a text and once as a number,
    // so a later Add of Gained_Reward leaves Reward_Detail as it was.
    KRTRewardedAdEventParams(const std::string& argGameLocation, const std::string& argRewardType, int argRewardAmount)
        : adParams{{KRTRewardedAdEventKeys::Parameters::ENTRY_POINT, argGameLocation},
                   {KRTRewardedAdEventKeys::Parameters::REWARD_DETAIL,
                    argRewardType + "_" + std::to_string(argRewardAmount)},
                   {KRTRewardedAdEventKeys::Parameters::GAINED_REWARD, argRewardAmount}} {}

    // Adding a key that is already there replaces its value, so the last Add wins.
    void Add(const std::string& argKey, Json argValue) override { adParams[argKey] = std::move(argValue); }
    JsonObject ToDictionary() const override { return adParams; }

private:
    JsonObject adParams;
};

/// Hears each step of a video: requested, then failed; or started, perhaps clicked, rewarded or skipped, and completed.
class KRTIRewardedAdEventHandler {
public:
    virtual ~KRTIRewardedAdEventHandler() = default;

    // The reference does not keep the parameters alive. A handler that reports later needs its own
    // dictionary from ToDictionary.
    virtual void OnAdRequested(const KRTIAdEventParams& argParams) = 0;
    virtual void OnAdStarted(const KRTIAdEventParams& argParams) = 0;
    virtual void OnAdCompleted(const KRTIAdEventParams& argParams) = 0;
    virtual void OnAdRewarded(const KRTIAdEventParams& argParams) = 0;
    virtual void OnAdSkipped(const KRTIAdEventParams& argParams) = 0;
    // The message is passed beside the parameters; nothing here puts it into them under
    // FAILED_REASON.
    virtual void OnAdFailed(const std::string& argErrorMessage, const KRTIAdEventParams& argParams) = 0;
    virtual void OnAdClicked(const KRTIAdEventParams& argParams) = 0;
};

using KRTRewardedAdEventHandler = KRTIRewardedAdEventHandler;
