/*
 * Answers both review steps with StoreNotFound through a posted call, so the callback does not run
 * inside the request itself.
 */
#include "platform/sdk/StoreReview.h"

#include "platform/scene/Scene.h"

namespace platform {

void StoreReview::RequestReviewFlow(Callback<void(const ReviewRequest&)> onDone) {
    Scene::Post([onDone] { onDone({.error = ReviewError::StoreNotFound}); });
}

void StoreReview::LaunchReviewFlow(const std::string&, Callback<void(ReviewError)> onDone) {
    Scene::Post([onDone] { onDone(ReviewError::StoreNotFound); });
}

}  // namespace platform
