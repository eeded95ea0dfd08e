/*
 * Checks which promotion JSON makes a valid burst or spot record, when a burst counts as new
 * beside an earlier one, and what a spot opens. The helpers build complete JSON and the tests
 * change single keys of a copy, so a result can be traced to those keys. The fixture collects the
 * links that Device reports, and a test takes them out in stages. Device facts set partway through
 * a test stay in force for its later steps, so their order matters.
 */
#include <gmock/gmock.h>

#include "ads/crosspromo/WBNCrossPromoData.h"
#include "platform/base/Settings.h"
#include "platform/device/Device.h"
#include "services/network/KRTWebImageCache.h"
#include "support/IsolatedTest.h"

namespace {

/// The keys that every promotion has, for an app whose short name is SLUG.
void FillCommonKeys(PromoJsonObject& argPromo, const std::string& argTitle, const std::string& argSlug) {
    argPromo.titleText = argTitle;
    // The .invalid domain is reserved and never resolves, so these addresses cannot reach a real
    // server.
    argPromo.imageUrl = "https://promo.invalid/" + argSlug + ".png";
    argPromo.androidStoreUrl = "https://store.invalid/" + argSlug;
    argPromo.kochavaAttribution = "link";
}

GetXPromoJsonObject Burst() {
    GetXPromoJsonObject burst;
    FillCommonKeys(burst, "Moon Maze", "maze");
    burst.getXId = "maze";
    burst.descriptionText = "New";
    burst.startDate = "2025-01-01";
    burst.endDate = "2026-01-01";
    burst.analyticsAppName = "MoonMaze";
    return burst;
}

SpotPromoJsonObject Spot() {
    SpotPromoJsonObject spot;
    FillCommonKeys(spot, "Word Garden", "garden");
    spot.iOsStoreId = "17";
    spot.androidBundleId = "com.example.garden";
    return spot;
}

class CrossPromoRecordTest : public IsolatedTest, public Object {
protected:
    CrossPromoRecordTest() {
        Device::onLinkOpened() += Bind(this, [this](const std::string& argUrl) { openedLinks.push_back(argUrl); });
    }

    // Hands over the links and leaves the list empty, so each expectation covers just the links
    // opened since the last call.
    std::vector<std::string> TakeLinks() { return std::exchange(openedLinks, {}); }

    // The base classes are built before this member, so data is ready to give the path.
    KRTWebImageCache images{data.Path("images")};
    std::vector<std::string> openedLinks;
};

TEST_F(CrossPromoRecordTest, ABurstNeedsItsKeysReadableDatesAndASafeStoreLink) {
    const std::pair<const char*, void (*)(GetXPromoJsonObject&)> CASES[] = {
        {"complete", [](GetXPromoJsonObject&) {}},
        {"no attribution", [](GetXPromoJsonObject& argBurst) { argBurst.kochavaAttribution.clear(); }},
        {"no analytics name", [](GetXPromoJsonObject& argBurst) { argBurst.analyticsAppName.clear(); }},
        {"unreadable end", [](GetXPromoJsonObject& argBurst) { argBurst.endDate = "soon"; }},
        {"no store link", [](GetXPromoJsonObject& argBurst) { argBurst.androidStoreUrl.clear(); }},
        {"local file", [](GetXPromoJsonObject& argBurst) { argBurst.androidStoreUrl = "file:///etc/hosts"; }},
    };
    for (const auto& [name, change] : CASES) {
        // A new copy for each case keeps one case's damage out of the next.
        GetXPromoJsonObject json = Burst();
        change(json);
        // Comparing with a string_view compares the text; two const char pointers would compare
        // addresses.
        EXPECT_EQ(WBNCrossPromoGetXData(json, nullptr).isValid(), name == std::string_view("complete")) << name;
    }
}

TEST_F(CrossPromoRecordTest, OnlyValuesThatDescribeTheBurstMakeItANewOne) {
    const WBNCrossPromoGetXData shown(Burst(), nullptr);
    // With no earlier burst to compare with, a burst counts as new.
    EXPECT_TRUE(shown.HasSignificantDifference(nullptr));

    GetXPromoJsonObject json = Burst();
    json.skAdNetworkNonce = "fresh";
    json.skAdNetworkTimestamp = "1700000000";
    EXPECT_FALSE(WBNCrossPromoGetXData(json, nullptr).HasSignificantDifference(&shown));
    // The nonce and timestamp are still changed here, but the check above showed that they make no
    // difference, so the tag alone turns the result.
    json.specialTags = "spring";
    EXPECT_TRUE(WBNCrossPromoGetXData(json, nullptr).HasSignificantDifference(&shown));
    json = Burst();
    json.endDate = "2026-02-01";
    EXPECT_TRUE(WBNCrossPromoGetXData(json, nullptr).HasSignificantDifference(&shown));
}

TEST_F(CrossPromoRecordTest, ASpotNeedsTheOtherStoresIdToo) {
    EXPECT_TRUE(WBNCrossPromoSpotData(Spot(), images).isValid());
    SpotPromoJsonObject json = Spot();
    // The Android bundle id and store link are still filled in, so the missing iOS id alone makes
    // the spot invalid.
    json.iOsStoreId.clear();
    EXPECT_FALSE(WBNCrossPromoSpotData(json, images).isValid());
}

TEST_F(CrossPromoRecordTest, ASpotOpensTheInstalledAppOrElseItsStorePageWhenOnline) {
    SpotPromoJsonObject json = Spot();
    const WBNCrossPromoSpotData notInstalled(json, images);
    EXPECT_FALSE(notInstalled.appIsAlreadyInstalledOnClient);
    EXPECT_TRUE(notInstalled.OpenAppOrNavigateToStorePage());
    EXPECT_THAT(TakeLinks(), testing::ElementsAre("https://store.invalid/garden"));
    Device::facts().openLink = [](const std::string&) { return false; };
    EXPECT_FALSE(notInstalled.OpenAppOrNavigateToStorePage());
    // The link is reported even though opening it failed; the return value is what tells the two
    // apart.
    EXPECT_THAT(TakeLinks(), testing::ElementsAre("https://store.invalid/garden"));
    Device::facts().isInternetReachable = false;
    EXPECT_FALSE(notInstalled.OpenAppOrNavigateToStorePage());
    // openLink still fails at this point, so the false result alone would prove little. The empty
    // list shows that no link was even tried while offline.
    EXPECT_THAT(TakeLinks(), testing::IsEmpty());

    // An installed app needs no network, where this computer can start it.
    Settings::Override("device.installedApps", "com.example.garden");
    const WBNCrossPromoSpotData launched(json, images);
    EXPECT_TRUE(launched.appIsAlreadyInstalledOnClient);
    EXPECT_FALSE(launched.OpenAppOrNavigateToStorePage());
    Device::facts().openLink = [](const std::string&) { return true; };
    EXPECT_TRUE(launched.OpenAppOrNavigateToStorePage());
    json.androidAppUrl = "garden://open";
    EXPECT_TRUE(WBNCrossPromoSpotData(json, images).OpenAppOrNavigateToStorePage());
    // Three calls, three links: the failed start, the successful one, and the one where
    // androidAppUrl takes the place of the address made from the bundle id. The device is still
    // offline, and no store page appears after the failed start.
    EXPECT_THAT(TakeLinks(), testing::ElementsAre("android-app://com.example.garden",
                                                  "android-app://com.example.garden", "garden://open"));
}

}  // namespace
