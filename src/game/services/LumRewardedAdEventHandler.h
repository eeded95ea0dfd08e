#pragma once

#include "ads/rewarded/KRTRewardedAdEvents.h"

namespace Lumara {

/// Reports each step of a rewarded video to analytics.
class LumRewardedAdEventHandler : public KRTRewardedAdEventHandler {
public:
    void OnAdRequested(const KRTIAdEventParams& argParams) override;
    void OnAdStarted(const KRTIAdEventParams& argParams) override;
    void OnAdCompleted(const KRTIAdEventParams& argParams) override;
    void OnAdRewarded(const KRTIAdEventParams& argParams) override;
    void OnAdSkipped(const KRTIAdEventParams& argParams) override;
    void OnAdFailed(const std::string& argErrorMessage, const KRTIAdEventParams& argParams) override;
    void OnAdClicked(const KRTIAdEventParams& argParams) override;

protected:
    /// The request's values, and how many videos paid out during this level.
    virtual JsonObject GetAdParams(const KRTIAdEventParams& argParams) const;
};

}  // namespace Lumara
