/*
 * Models the steps of a rewarded video as events that carry one set of ad values. RVEvent does the
 * filling and asks the virtual ToColumnValue how a value goes into a table column: as text by
 * default, unchanged in RVStarted. The aliases differ only in the name that NamedRVEvent binds.
 */
#pragma once

#include "ads/rewarded/KRTRewardedAdEvents.h"
#include "services/analytics/KRTAnalyticsEvents.h"

namespace Lumara::LumAnalyticsEvents {

/// One step in the life of a rewarded video, with the request's values as texts.
class RVEvent : public KRTFlurryTdEventBase {
public:
    RVEvent(const std::string& argName, KRTTypedParams argAdEventParams)
        : KRTFlurryTdEventBase(argName), adEventParams(std::move(argAdEventParams)) {}

    void FillTreasureDataParams(KRTTypedParams& argParams) const override;
    void FillFlurryParameters(KRTTextParams& argParams) const override;

protected:
    // Flurry's texts do not pass through here, so an override changes the table columns alone.
    virtual Json ToColumnValue(const Json& argValue) const { return KRTParamToText(argValue); }

private:
    KRTTypedParams adEventParams;
};

// Takes a reference to the constant that holds the name, because a string literal cannot itself be
// a template argument.
template <const char* const& Name>
class NamedRVEvent : public RVEvent {
public:
    explicit NamedRVEvent(KRTTypedParams argAdEventParams) : RVEvent(Name, std::move(argAdEventParams)) {}
};

using RVRequested = NamedRVEvent<KRTRewardedAdEventKeys::Events::REQUESTED>;
using RVClicked = NamedRVEvent<KRTRewardedAdEventKeys::Events::CLICKED>;
using RVRewarded = NamedRVEvent<KRTRewardedAdEventKeys::Events::REWARDED>;
using RVSkipped = NamedRVEvent<KRTRewardedAdEventKeys::Events::SKIPPED>;
using RVCompleted = NamedRVEvent<KRTRewardedAdEventKeys::Events::COMPLETED>;
using RVFailed = NamedRVEvent<KRTRewardedAdEventKeys::Events::FAILED>;

/// Its columns keep their types.
class RVStarted : public NamedRVEvent<KRTRewardedAdEventKeys::Events::STARTED> {
public:
    using NamedRVEvent::NamedRVEvent;

protected:
    Json ToColumnValue(const Json& argValue) const override { return argValue; }
};

}  // namespace Lumara::LumAnalyticsEvents
