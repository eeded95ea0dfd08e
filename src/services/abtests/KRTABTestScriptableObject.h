#pragma once

#include "platform/scene/DataAsset.h"
#include "services/abtests/KRTABTest.h"

/// The authored description of one A/B test. Keep each bucket's id equal to its place in the list. A targeting field is
/// authored as a list of names and left out for everybody.
class KRTABTestScriptableObject : public DataAsset {
public:
    enum class AnalyticsServices { Flurry, TreasureData, FlurryAndTD };

    struct Bucket {
        void Fields(FieldVisitor& argField);

        int id = 0;
        float weight = 0;
        std::string name;
        std::string nameForAnalytics;
    };

    struct CollapseConfig {
        void Fields(FieldVisitor& argField);

        int adParamValue = 0;
        int bucketToCollapseTo = 0;
        bool futureUsersOnly = false;
        bool collapseImmediately = false;
    };

    void Fields(FieldVisitor& argField) override;

    std::string testName = "New AB Test";
    KRTABTest::UserTypes targetedUserTypes = KRTABTest::UserTypes::All;
    KRTABTest::UserPlatforms targetedUserPlatforms = KRTABTest::UserPlatforms::All;
    KRTABTest::UserDevices targetedUserDevices = KRTABTest::UserDevices::All;
    std::vector<Bucket> buckets{{0, 0.5f, "A Bucket"}, {1, 0.5f, "B Bucket"}};
    bool shouldCollapseViaAdParams = true;
    bool shouldCollapseViaLaunchUrl = true;
    std::string adParamToCollapse = "ABTestState";
    std::vector<CollapseConfig> testCollapseConfig{{1, 0}, {2, 1}};
    AnalyticsServices selectedAnalyticsServices = AnalyticsServices::TreasureData;
    std::string bucketSelectedAnalyticEvent = "ab_TestName";
    std::string testCollapsedAnalyticEvent = "ab_TestNameCollapse";
};
