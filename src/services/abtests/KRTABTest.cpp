/*
 * Decides whether a user takes part in an A/B test, puts the user in one bucket by weight, and can
 * later collapse the test so that one bucket applies to all. LoadMyData must come before Init,
 * which either places a new user or applies a pending collapse to one placed earlier. SaveMyData
 * keeps the outcome, so the placement is made once and then reused. The bucket pointers point into
 * the test's own configuration, and with a rejected configuration the methods do nothing or return
 * nothing.
 */
#include "services/abtests/KRTABTest.h"

#include "core/logging/KRTLogger.h"
#include "core/screen/KRTAppScreenManager.h"
#include "platform/base/Random.h"

namespace {

/// What is wrong with the configuration, or null.
const char* FindFault(const std::optional<KRTABTest::Config>& argConfig) {
    // Must come first, as the checks below dereference the configuration.
    if (!argConfig) {
        return "KRTABTest() initialized with null config";
    }
    if (argConfig->testName.empty()) {
        return "KRTABTest() initialized with invalid test name";
    }
    // Besides giving the test something to compare, this guarantees the first bucket that
    // PickBucket falls back on.
    if (argConfig->buckets.size() < 2) {
        return "KRTABTest() initialized with invalid number of buckets";
    }
    if (argConfig->targetedUserTypes == KRTABTest::UserTypes::Invalid ||
        argConfig->targetedUserPlatforms == KRTABTest::UserPlatforms::Invalid ||
        argConfig->targetedUserDevices == KRTABTest::UserDevices::Invalid) {
        return "KRTABTest() initialized with invalid targeted users";
    }
    return nullptr;
}

// True if every bit of the user's flag is among the targeted ones. Targeted 3 and user 1 give 3 &
// 1 = 1, a match; targeted 2 and user 1 give 0, no match.
template <typename Flags>
bool Targets(Flags argTargeted, Flags argUser) {
    return (static_cast<int>(argTargeted) & static_cast<int>(argUser)) == static_cast<int>(argUser);
}

KRTABTest::UserPlatforms PlatformFlag(RuntimePlatform argPlatform) {
    switch (argPlatform) {
        case RuntimePlatform::Android:
            return KRTABTest::UserPlatforms::Android;
        case RuntimePlatform::IPhonePlayer:
            return KRTABTest::UserPlatforms::iOS;
        default:
            // Any other platform counts as All, so it matches only a test that targets every bit
            // of All.
            return KRTABTest::UserPlatforms::All;
    }
}

}  // namespace

// A faulty configuration is logged and dropped, not thrown: the object exists, but its config
// stays empty and the methods test for that.
KRTABTest::KRTABTest(std::optional<Config> argConfig) {
    if (const char* fault = FindFault(argConfig)) {
        KRTLogger::LogError(fault);
    } else {
        config = std::move(argConfig);
    }
}

std::shared_ptr<KRTABTest> KRTABTest::CreateNew(std::optional<Config> argConfig) {
    return std::make_shared<KRTABTest>(std::move(argConfig));
}

// Works once per instance; later calls return at once. The forced bucket matters only for a user
// who has not been placed yet.
void KRTABTest::Init(bool argIsNewUser, const Bucket* argForcedBucket) {
    if (!config || initialized) {
        return;
    }
    // Without the saved data, a user placed in an earlier session would look new and could land in
    // another bucket.
    if (!dataLoaded) {
        KRTLogger::LogError("KRTABTest().Init() called without LoadMyData() being called");
        return;
    }
    if (!initialTestPlacementHappened) {
        PlaceUser(argIsNewUser, argForcedBucket);
    } else if (isUserInTest && collapsedBucket && !collapseForFutureUsersOnly) {
        // Reached only by users placed earlier. A collapse meant for future users leaves them in
        // their bucket.
        ApplyCollapse();
    }
    initialized = true;
}

void KRTABTest::PlaceUser(bool argIsNewUser, const Bucket* argForcedBucket) {
    isUserInTest = ShouldUserBeInTest(argIsNewUser);
    if (isUserInTest && collapsedBucket) {
        // A user who arrives after the collapse gets no bucket of their own, and neither delegate
        // is called.
        isCollapsed = true;
    } else if (isUserInTest && !userBucket) {
        // The forced bucket is looked up by id, so the stored pointer refers to this test's
        // configuration and not to the caller's object. An unknown id gives null and no assignment
        // is reported.
        userBucket = argForcedBucket ? GetBucketWithID(argForcedBucket->id) : PickRandomBucketForUser();
        if (userBucket) {
            config->onUserBucketAssignedDelegate(*userBucket);
        }
    }
    // Set for users outside the test too, so being left out is as final as being placed.
    initialTestPlacementHappened = true;
}

void KRTABTest::ApplyCollapse() {
    // The exchange marks the test as collapsed and lets the delegate run at most once per
    // collapse. A user already in the winning bucket is marked as well, but not notified, as
    // nothing changes for them.
    if (!std::exchange(isCollapsed, true) && collapsedBucket && collapsedBucket != userBucket) {
        config->onTestCollapsedDelegate(*collapsedBucket);
    }
}

bool KRTABTest::ShouldUserBeInTest(bool argIsNewUser) const {
    if (!config) {
        return false;
    }
    // An absent additional check counts as passed. A present one is called before the other
    // criteria are looked at.
    const bool passesCheck = !config->targetedUserAdditionalCheck || config->targetedUserAdditionalCheck();
    const bool isTablet = KRTAppScreenManager::instance()->isTablet();
    return passesCheck && Targets(config->targetedUserTypes, argIsNewUser ? UserTypes::New : UserTypes::Existing) &&
           Targets(config->targetedUserPlatforms, PlatformFlag(runtimePlatform)) &&
           Targets(config->targetedUserDevices, isTablet ? UserDevices::Tablet : UserDevices::Phone);
}

const KRTABTest::Bucket* KRTABTest::PickRandomBucketForUser() const {
    return PickBucket(RandomValue());
}

// Takes the roll as a parameter, so the same roll gives the same bucket. With weights 1, 1, 2 and
// a roll of 0.5 the target is 2; the first two buckets lower it to 1 and then 0, and the third is
// chosen as 2 > 0.
const KRTABTest::Bucket* KRTABTest::PickBucket(double argRoll) const {
    if (!config) {
        return nullptr;
    }
    double totalWeight = 0;
    for (const Bucket& bucket : config->buckets) {
        totalWeight += bucket.weight;
    }
    double target = totalWeight * argRoll;
    for (const Bucket& bucket : config->buckets) {
        // Strictly greater, so a bucket of weight 0 is not picked by this loop.
        if (bucket.weight > target) {
            return &bucket;
        }
        target -= bucket.weight;
    }
    // Reached when no bucket exceeds the target, as with a roll of 1 or when all weights are 0.
    return &config->buckets.front();
}

const KRTABTest::Bucket* KRTABTest::GetActiveBucket() const {
    return GetBucketCollapsedTo() ? collapsedBucket : GetOriginalBucket();
}

// The result points into the configuration's list, so it holds only while that list is unchanged.
// If two buckets share an id, the first wins.
const KRTABTest::Bucket* KRTABTest::GetBucketWithID(int argId) const {
    if (!config) {
        return nullptr;
    }
    const auto found = std::ranges::find(config->buckets, argId, &Bucket::id);
    return found == config->buckets.end() ? nullptr : &*found;
}

std::string KRTABTest::GetActiveBucketName() const {
    const Bucket* bucket = GetActiveBucket();
    if (!bucket || bucket->name.empty()) {
        KRTLogger::LogError("AB Test Bucket is null or has an empty name string");
        return {};
    }
    return bucket->name;
}

// Replaces any earlier choice of bucket, source and scope. Unless it is immediate, the choice is
// only recorded, and a later Init acts on it.
void KRTABTest::CollapseToBucket(int argId, bool argFutureUsersOnly, bool argCollapseImmediately,
                                 CollapseSource argSource) {
    collapsedBucket = GetBucketWithID(argId);
    collapseSource = argSource;
    collapseForFutureUsersOnly = argFutureUsersOnly;
    if (argCollapseImmediately) {
        ApplyCollapse();
    }
}

void KRTABTest::LaunchURLCollapse(int argId, bool argFutureUsersOnly, bool argCollapseImmediately) {
    if (!isCollapsed || collapseSource != CollapseSource::AdParams) {
        // A collapse already made by AdParams takes precedence over the URL. Before Init the
        // request is only recorded, as the user may not have been placed yet.
        CollapseToBucket(argId, argFutureUsersOnly, argCollapseImmediately && initialized, CollapseSource::LaunchURL);
    }
}

void KRTABTest::SaveMyData(KRTIStorageWriter& argWriter) {
    if (!config) {
        return;
    }
    argWriter.SetBool(GetUniqueKey(INITIAL_TEST_PLACEMENT_KEY), initialTestPlacementHappened);
    argWriter.SetBool(GetUniqueKey(IS_USER_IN_TEST_KEY), isUserInTest);
    // Written only when there is a bucket; the missing key then means none, which no id value
    // could say without risk of confusion.
    if (GetOriginalBucket()) {
        argWriter.SetInt(GetUniqueKey(USER_BUCKET_ID_KEY), userBucket->id);
    }
    argWriter.SetBool(GetUniqueKey(IS_COLLAPSED_KEY), isCollapsed);
    argWriter.SetInt(GetUniqueKey(COLLAPSE_SOURCE_KEY), static_cast<int>(collapseSource));
    if (collapsedBucket) {
        argWriter.SetInt(GetUniqueKey(COLLAPSED_BUCKET_KEY), collapsedBucket->id);
        argWriter.SetBool(GetUniqueKey(COLLAPSE_FOR_FUTURE_USERS_ONLY), collapseForFutureUsersOnly);
    }
}

void KRTABTest::LoadMyData(KRTIStorageReader& argReader) {
    if (!config) {
        return;
    }
    initialTestPlacementHappened = argReader.GetBool(GetUniqueKey(INITIAL_TEST_PLACEMENT_KEY), false);
    isUserInTest = argReader.GetBool(GetUniqueKey(IS_USER_IN_TEST_KEY), false);
    // If the saved id no longer matches a bucket, the pointer becomes null, but the user still
    // counts as placed.
    if (const std::string key = GetUniqueKey(USER_BUCKET_ID_KEY); argReader.HasKey(key)) {
        userBucket = GetBucketWithID(argReader.GetInt(key, 0, -Ranges::MOST_COUNT, Ranges::MOST_COUNT));
    }
    isCollapsed = argReader.GetBool(GetUniqueKey(IS_COLLAPSED_KEY), false);
    collapseSource = argReader.GetEnum(GetUniqueKey(COLLAPSE_SOURCE_KEY), CollapseSource::NotCollapsed);
    // A saved collapse replaces one set before loading, so load first and collapse afterwards.
    if (const std::string key = GetUniqueKey(COLLAPSED_BUCKET_KEY); argReader.HasKey(key)) {
        collapsedBucket = GetBucketWithID(argReader.GetInt(key, 0, -Ranges::MOST_COUNT, Ranges::MOST_COUNT));
        collapseForFutureUsersOnly = argReader.GetBool(GetUniqueKey(COLLAPSE_FOR_FUTURE_USERS_ONLY), false);
    }
    // Set last, and also when nothing had been saved: it says that loading was done, which is what
    // Init asks for.
    dataLoaded = true;
}
