#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/KRTISaveable.h"
#include "platform/device/Device.h"

/// One A/B test. A targeted player is placed in a bucket once, by weight; a collapse later moves players to one bucket.
class KRTABTest : public KRTISaveable {
public:
    enum class UserTypes { Invalid = 0, New = 1, Existing = 2, All = 0x0FFFFFFF };
    enum class UserPlatforms { Invalid = 0, iOS = 1, Android = 2, All = 0x0FFFFFFF };
    enum class UserDevices { Invalid = 0, Phone = 1, Tablet = 2, All = 0x0FFFFFFF };
    enum class CollapseSource { NotCollapsed, Debug, AdParams, LaunchURL };

    struct Bucket {
        int id = 0;
        float weight = 0;
        std::string name;
    };

    struct Config {
        std::string testName;
        std::vector<Bucket> buckets;
        UserTypes targetedUserTypes = UserTypes::Invalid;
        UserPlatforms targetedUserPlatforms = UserPlatforms::Invalid;
        UserDevices targetedUserDevices = UserDevices::All;
        Callback<bool()> targetedUserAdditionalCheck;
        Callback<void(const Bucket&)> onUserBucketAssignedDelegate;
        Callback<void(const Bucket&)> onTestCollapsedDelegate;
    };

    static constexpr const char* INITIAL_TEST_PLACEMENT_KEY = "InitialTestPlacement";
    static constexpr const char* IS_USER_IN_TEST_KEY = "IsUserInTest";
    static constexpr const char* USER_BUCKET_ID_KEY = "UserBucketID";
    static constexpr const char* IS_COLLAPSED_KEY = "IsCollapsed";
    static constexpr const char* COLLAPSE_SOURCE_KEY = "CollapseSource";
    static constexpr const char* COLLAPSED_BUCKET_KEY = "CollapsedBucket";
    static constexpr const char* COLLAPSE_FOR_FUTURE_USERS_ONLY = "CollapseForFutureUsersOnly";

    /// An invalid configuration is logged and leaves the test inert.
    explicit KRTABTest(std::optional<Config> argConfig);
    KRTABTest(const KRTABTest&) = delete;
    KRTABTest& operator=(const KRTABTest&) = delete;
    static std::shared_ptr<KRTABTest> CreateNew(std::optional<Config> argConfig);

    /// Places a new player, or applies a recorded collapse. Once a run, after loading.
    void Init(bool argIsNewUser, const Bucket* argForcedBucket = nullptr);
    bool ShouldUserBeInTest(bool argIsNewUser) const;
    const Bucket* PickRandomBucketForUser() const;
    /// The draw for a given roll in [0, 1].
    const Bucket* PickBucket(double argRoll) const;

    // Each of these is null when there is no such bucket.
    const Bucket* GetActiveBucket() const;
    const Bucket* GetBucketCollapsedTo() const { return isCollapsed ? collapsedBucket : nullptr; }
    const Bucket* GetOriginalBucket() const { return isUserInTest ? userBucket : nullptr; }
    const Bucket* GetBucketWithID(int argId) const;
    std::string GetActiveBucketName() const;
    void SetUserBucket(int argId) { userBucket = GetBucketWithID(argId); }

    bool IsUserInTest() const { return isUserInTest; }
    bool IsCollapsed() const { return isCollapsed; }
    bool HasInitialTestPlacementHappened() const { return initialTestPlacementHappened; }
    std::string testName() const { return config ? config->testName : std::string(); }
    std::string GetUniqueKey(const std::string& argKey) const { return testName() + "." + argKey; }

    /// Unless it is immediate, it reaches the player at the next `Init`.
    void CollapseToBucket(int argId, bool argFutureUsersOnly, bool argCollapseImmediately, CollapseSource argSource);
    /// Gives way to a collapse by ad parameters.
    void LaunchURLCollapse(int argId, bool argFutureUsersOnly, bool argCollapseImmediately);

    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

private:
    void PlaceUser(bool argIsNewUser, const Bucket* argForcedBucket);
    void ApplyCollapse();

    std::optional<Config> config;
    RuntimePlatform runtimePlatform = Device::PLATFORM;
    bool initialized = false;
    bool dataLoaded = false;
    bool initialTestPlacementHappened = false;
    bool isUserInTest = false;
    bool isCollapsed = false;
    bool collapseForFutureUsersOnly = false;
    CollapseSource collapseSource = CollapseSource::NotCollapsed;
    const Bucket* userBucket = nullptr;
    const Bucket* collapsedBucket = nullptr;
};
