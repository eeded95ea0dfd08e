/*
 * Declares the singleton that owns the tests, keyed by test name, and serves them to the app.
 * Loading comes first, then InitializeTests; a link that arrives before loading waits in the
 * pending fields. The protected virtual steps let a subclass change how tests are created,
 * collapsed and reported.
 */
#pragma once

#include "core/app/KRTShellServices.h"
#include "core/singletons/KRTSingletonManagerBehaviour.h"
#include "services/abtests/KRTABTestScriptableObject.h"
#include "services/analytics/KRTAnalyticsEvents.h"

/// Runs the A/B tests that its assets describe, collapses them as ad parameters and launch URLs ask, and reports both.
class KRTABTestManager : public KRTSingletonManagerBehaviour<KRTABTestManager>, public KRTIABTestService {
public:
    using AnalyticsServices = KRTABTestScriptableObject::AnalyticsServices;
    using ABTestFlurryEvent = KRTFlurryEventBase;
    using ABTestTreasureDataEvent = KRTTreasureDataEventBase;
    using ABTestFlurryTDEvent = KRTFlurryTdEventBase;

    static constexpr const char* AB_TEST_BUCKET_TREASURE_DATA_COLUMN = "abtest_bucket";

    /// Null for an unknown name.
    std::shared_ptr<KRTABTest> GetTestByName(const std::string& argName) const;
    // Unlike a map's own operator[], this adds nothing for an unknown name.
    std::shared_ptr<KRTABTest> operator[](const std::string& argName) const { return GetTestByName(argName); }
    /// In the order they were made.
    std::vector<std::shared_ptr<KRTABTest>> GetActiveABTests() const;
    const KRTABTestScriptableObject* GetScriptableObjectConfigForTest(const std::string& argName) const;
    /// Null, with an error, when the name is taken.
    std::shared_ptr<KRTABTest> CreateABTest(KRTABTest::Config argConfig);
    // Does nothing for an unknown test name.
    void SetUserBucketForTest(const std::string& argName, int argId);

    void InitializeTests(bool argIsNewUser) override;
    void HandleLaunchUrl(const std::optional<std::string>& argTestName,
                         const std::optional<std::string>& argBucketName) override;
    virtual std::string GetBucketNameForAnalytics(const KRTABTest& argTest, const KRTABTest::Bucket& argBucket) const;
    virtual void PopulateTreasureDataParameters(KRTTypedParams& argParams) const;

    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;
    void SaveMyData(KRTIStorageWriter& argWriter) override;
    void LoadMyData(KRTIStorageReader& argReader) override;

    // Null entries are skipped. Tests are made from this list on the first load, but later lookups
    // still read it, so the assets must stay in it.
    std::vector<std::shared_ptr<KRTABTestScriptableObject>> scriptableObjectConfigs;

protected:
    // Runs inside the first LoadMyData, so tests made here have their saved state read straight
    // after.
    virtual void CreateABTests();
    // Called after each test has had its Init.
    virtual void HandleTestsInitialized() {}
    virtual void OnAdParamsAvailable();
    virtual void HandleAdParams();
    virtual void HandleUserBucketSelected(const KRTABTest& argTest, const KRTABTest::Bucket& argBucket);
    virtual void HandleAbTestCollapsed(const KRTABTest& argTest, const KRTABTest::Bucket& argBucket);
    virtual void SendEventToAnalytics(AnalyticsServices argServices, const std::string& argEventName);

private:
    OrderedMap<std::string, std::shared_ptr<KRTABTest>> activeABTests;
    bool hasLoadedData = false;
    bool hasLoadedAdParams = false;
    // Both are empty while no link waits.
    std::string pendingLinkCollapseTest;
    std::string pendingLinkCollapseBucket;
};
