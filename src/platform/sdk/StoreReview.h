#pragma once

#include <string>

#include "platform/base/Callback.h"

namespace platform {

enum class ReviewError { NoError, StoreNotFound, InternalError };

/// A finished request for the store's review sheet.
struct ReviewRequest {
    ReviewError error = ReviewError::NoError;
    /// What `LaunchReviewFlow` needs.
    std::string reviewInfo;
};

/// The store's in-app review service. A desktop has no store, so both steps fail, on a later frame.
class StoreReview {
public:
    virtual ~StoreReview() = default;

    virtual void RequestReviewFlow(Callback<void(const ReviewRequest&)> onDone);
    virtual void LaunchReviewFlow(const std::string& reviewInfo, Callback<void(ReviewError)> onDone);
};

}  // namespace platform
