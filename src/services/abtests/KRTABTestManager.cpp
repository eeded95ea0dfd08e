/*
 * Turns A/B test assets into live tests and ties them to saved data, ad parameters, launch links
 * and analytics. The first LoadMyData builds the tests and reads their state; InitializeTests then
 * replays a held link and lets each test place the player. A collapse asked for by an ad parameter
 * or a link is translated through the asset's testCollapseConfig into a call on the test. Tests
 * report back through callbacks, which find the asset by test name and log its event. A test made
 * without an asset takes no part in these collapses or reports.
 */
#include "services/abtests/KRTABTestManager.h"

#include "ads/KRTAdManager.h"
#include "core/logging/KRTLogger.h"
#include "platform/base/Strings.h"
#include "services/analytics/KRTAnalyticsManager.h"

REGISTER_COMPONENT(KRTABTestManager);

namespace {

using TestAsset = KRTABTestScriptableObject;
using Strings::EqualsIgnoreCase;

// An entry's bucketToCollapseTo is used here as an index into the asset's buckets and later as the
// id passed to the test, which is why ids must equal places. Entries whose index lies outside the
// list are passed over. With the default asset, "b bucket" matches the bucket at place 1, so the
// entry {2, 1} is returned. The pointer leads into the asset and is good only while that list is
// unchanged.
const TestAsset::CollapseConfig* FindCollapseToBucketNamed(const TestAsset& argAsset, const std::string& argName) {
    for (const TestAsset::CollapseConfig& collapse : argAsset.testCollapseConfig) {
        if (collapse.bucketToCollapseTo >= 0 && collapse.bucketToCollapseTo < std::ssize(argAsset.buckets)) {
            const TestAsset::Bucket& bucket = argAsset.buckets[collapse.bucketToCollapseTo];
            if (EqualsIgnoreCase(bucket.nameForAnalytics, argName) || EqualsIgnoreCase(bucket.name, argName)) {
                return &collapse;
            }
        }
    }
    return nullptr;
}

}  // namespace

void KRTABTestManager::Fields(FieldVisitor& argField) {
    argField("scriptableObjectConfigs", scriptableObjectConfigs);
}

std::shared_ptr<KRTABTest> KRTABTestManager::GetTestByName(const std::string& argName) const {
    const auto found = activeABTests.find(argName);
    return found == activeABTests.end() ? nullptr : found->second;
}

// Returns a copy, so a loop over it keeps its tests even if a callback changes the map.
std::vector<std::shared_ptr<KRTABTest>> KRTABTestManager::GetActiveABTests() const {
    const auto tests = activeABTests | std::views::values;
    return {tests.begin(), tests.end()};
}

const TestAsset* KRTABTestManager::GetScriptableObjectConfigForTest(const std::string& argName) const {
    for (const auto& asset : scriptableObjectConfigs) {
        if (asset && asset->testName == argName) {
            return asset.get();
        }
    }
    return nullptr;
}

std::shared_ptr<KRTABTest> KRTABTestManager::CreateABTest(KRTABTest::Config argConfig) {
    // Copied before argConfig is moved from, because the name is still needed as the map key.
    const std::string name = argConfig.testName;
    if (activeABTests.contains(name)) {
        KRTLogger::LogError("Trying to override existing A/B test: " + name);
        return nullptr;
    }
    return activeABTests[name] = KRTABTest::CreateNew(std::move(argConfig));
}

void KRTABTestManager::CreateABTests() {
    for (const auto& asset : scriptableObjectConfigs) {
        if (!asset) {
            continue;
        }
        KRTABTest::Config config{.testName = asset->testName,
                                 .targetedUserTypes = asset->targetedUserTypes,
                                 .targetedUserPlatforms = asset->targetedUserPlatforms,
                                 .targetedUserDevices = asset->targetedUserDevices};
        // nameForAnalytics stays behind in the asset, where GetBucketNameForAnalytics finds it by
        // bucket id.
        for (const TestAsset::Bucket& bucket : asset->buckets) {
            config.buckets.push_back({bucket.id, bucket.weight, bucket.name});
        }
        // Weak, because this manager owns the test.
        const auto forward = [&](auto argHandler) {
            // The test is looked up at call time, since it does not exist yet while its callbacks
            // are made. The dereference relies on the test being in the map before it calls back.
            const auto call = [this, argHandler, name = asset->testName](const KRTABTest::Bucket& argBucket) {
                (this->*argHandler)(*GetTestByName(name), argBucket);
            };
            return Callback<void(const KRTABTest::Bucket&)>(Bind(this, call)).Weak();
        };
        config.onUserBucketAssignedDelegate = forward(&KRTABTestManager::HandleUserBucketSelected);
        config.onTestCollapsedDelegate = forward(&KRTABTestManager::HandleAbTestCollapsed);
        // A second asset with the same testName is refused here, and
        // GetScriptableObjectConfigForTest also settles on the first match, so test and asset stay
        // paired.
        CreateABTest(std::move(config));
    }
}

void KRTABTestManager::SetUserBucketForTest(const std::string& argName, int argId) {
    if (const auto test = GetTestByName(argName)) {
        test->SetUserBucket(argId);
    }
}

void KRTABTestManager::DoFirstUpdate() {
    KRTAdManager::instance()->RegisterOnAdParamsReadyCB(Bind(this, &KRTABTestManager::OnAdParamsAvailable));
}

void KRTABTestManager::InitializeTests(bool argIsNewUser) {
    // The held link is cleared as it is taken, so it is not replayed later. It goes before Init
    // because a collapse that is not immediate reaches the player only at a following Init.
    HandleLaunchUrl(std::exchange(pendingLinkCollapseTest, {}), std::exchange(pendingLinkCollapseBucket, {}));
    for (const auto& test : GetActiveABTests()) {
        test->Init(argIsNewUser);
    }
    HandleTestsInitialized();
}

void KRTABTestManager::OnAdParamsAvailable() {
    hasLoadedAdParams = true;
    HandleAdParams();
}

void KRTABTestManager::HandleAdParams() {
    if (!hasLoadedData || !hasLoadedAdParams) {
        return;
    }
    for (const auto& [name, test] : activeABTests) {
        const TestAsset* asset = GetScriptableObjectConfigForTest(name);
        if (!asset || !asset->shouldCollapseViaAdParams) {
            continue;
        }
        const int value = KRTAdManager::instance()->GetAdParamInt(asset->adParamToCollapse, 0, 0, Ranges::MOST_COUNT);
        const auto collapse =
            std::ranges::find(asset->testCollapseConfig, value, &TestAsset::CollapseConfig::adParamValue);
        // Zero means no collapse, even if an entry is authored with adParamValue 0. With the
        // default entries {1, 0} and {2, 1}, a value of 2 collapses to bucket 1, while 3 matches
        // nothing.
        if (value != 0 && collapse != asset->testCollapseConfig.end()) {
            test->CollapseToBucket(collapse->bucketToCollapseTo, collapse->futureUsersOnly,
                                   collapse->collapseImmediately, KRTABTest::CollapseSource::AdParams);
        }
    }
}

void KRTABTestManager::HandleLaunchUrl(const std::optional<std::string>& argTestName,
                                       const std::optional<std::string>& argBucketName) {
    // Checked before the hold below, so an incomplete link cannot overwrite one already waiting.
    if (argTestName.value_or("").empty() || argBucketName.value_or("").empty()) {
        return;
    }
    // Only the latest link is kept, until InitializeTests hands it back.
    if (!hasLoadedData) {
        pendingLinkCollapseTest = *argTestName;
        pendingLinkCollapseBucket = *argBucketName;
        return;
    }
    for (const auto& [name, test] : activeABTests) {
        const TestAsset* asset = GetScriptableObjectConfigForTest(name);
        // A link may name a test by its collapse event or by its ad parameter, ignoring case.
        if (!asset || !(EqualsIgnoreCase(asset->testCollapsedAnalyticEvent, *argTestName) ||
                        EqualsIgnoreCase(asset->adParamToCollapse, *argTestName))) {
            continue;
        }
        if (!test->IsUserInTest() || !asset->shouldCollapseViaLaunchUrl) {
            return;
        }
        // A matching test with no entry for the named bucket does not end the search, so a later
        // test answering to the same name may still take the link.
        if (const auto* collapse = FindCollapseToBucketNamed(*asset, *argBucketName)) {
            test->LaunchURLCollapse(collapse->bucketToCollapseTo, false, collapse->collapseImmediately);
            return;
        }
    }
}

void KRTABTestManager::HandleUserBucketSelected(const KRTABTest& argTest, const KRTABTest::Bucket&) {
    if (const TestAsset* asset = GetScriptableObjectConfigForTest(argTest.testName())) {
        SendEventToAnalytics(asset->selectedAnalyticsServices, asset->bucketSelectedAnalyticEvent);
    }
}

void KRTABTestManager::HandleAbTestCollapsed(const KRTABTest& argTest, const KRTABTest::Bucket&) {
    if (const TestAsset* asset = GetScriptableObjectConfigForTest(argTest.testName())) {
        SendEventToAnalytics(asset->selectedAnalyticsServices, asset->testCollapsedAnalyticEvent);
    }
}

void KRTABTestManager::SendEventToAnalytics(AnalyticsServices argServices, const std::string& argEventName) {
    // The base events are logged as they are, with the asset's event name. FlurryAndTD logs a
    // single event that carries the same name for both services.
    switch (argServices) {
        case AnalyticsServices::Flurry:
            return KRTAnalyticsManager::Log<ABTestFlurryEvent>(argEventName);
        case AnalyticsServices::TreasureData:
            return KRTAnalyticsManager::Log<ABTestTreasureDataEvent>(argEventName);
        case AnalyticsServices::FlurryAndTD:
            return KRTAnalyticsManager::Log<ABTestFlurryTDEvent>(argEventName);
    }
}

std::string KRTABTestManager::GetBucketNameForAnalytics(const KRTABTest& argTest,
                                                        const KRTABTest::Bucket& argBucket) const {
    const TestAsset* asset = GetScriptableObjectConfigForTest(argTest.testName());
    if (!asset) {
        return {};
    }
    const auto found = std::ranges::find(asset->buckets, argBucket.id, &TestAsset::Bucket::id);
    return found == asset->buckets.end() ? std::string() : found->nameForAnalytics;
}

void KRTABTestManager::PopulateTreasureDataParameters(KRTTypedParams& argParams) const {
    std::vector<std::string> names;
    for (const auto& [name, test] : activeABTests) {
        // Two tests whose active buckets have the analytics names "a1" and "b2" give "a1,b2". If
        // no test qualifies, the column is left out altogether.
        if (GetScriptableObjectConfigForTest(name) && test->GetActiveBucket()) {
            names.push_back(GetBucketNameForAnalytics(*test, *test->GetActiveBucket()));
        }
    }
    if (!names.empty()) {
        argParams[AB_TEST_BUCKET_TREASURE_DATA_COLUMN] = Strings::Join(names, ",");
    }
}

void KRTABTestManager::SaveMyData(KRTIStorageWriter& argWriter) {
    for (const auto& [name, test] : activeABTests) {
        test->SaveMyData(argWriter);
    }
}

void KRTABTestManager::LoadMyData(KRTIStorageReader& argReader) {
    // A first update that failed is run again, and loads again.
    if (!hasLoadedData) {
        CreateABTests();
    }
    for (const auto& [name, test] : activeABTests) {
        test->LoadMyData(argReader);
    }
    // Set last: from here on links and ad parameters act on the tests, whose saved state has now
    // been read.
    hasLoadedData = true;
}
