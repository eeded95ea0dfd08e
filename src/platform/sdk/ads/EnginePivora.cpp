/*
 * Imitates an ad library with placeholder cards: it decides whether an ad may show, puts up its
 * card, counts the impression and tells the listener. Full-screen ads wait for OnStarted, which
 * runs once the parameters have arrived. Interstitials and videos share one card slot, a banner
 * has its own, and native ads have no card but step through nativeState_. The arrays counts_ and
 * last_, indexed by ad type, feed the totals, clicks and closing records. Reports are posted, so
 * the listener is not called from inside the call that caused them.
 */
#include "platform/sdk/ads/EnginePivora.h"

#include <numeric>

#include "platform/base/Clock.h"
#include "platform/base/Range.h"
#include "platform/base/Settings.h"
#include "platform/base/Statics.h"
#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/sdk/SdkStore.h"
#include "platform/sdk/ads/AdCard.h"

namespace platform {
namespace {

// By ad type.
constexpr std::array RECORD_NAMES{"Ad", "Rewarded", "Banner", "NativeAd"};
// Indexed by ad type as above, but with no entry for NATIVE, so ShowCard must not be given that
// type: at() would throw.
constexpr std::array CARD_TEMPLATES{"ads/placeholder_interstitial", "ads/placeholder_video", "ads/placeholder_banner"};

constexpr int REWARDED = 0;
constexpr int SKIPPED = 1;

Static<std::string> globalId;

}  // namespace

EnginePivora::EnginePivora(EnginePivoraListener& listener, const std::string& paramsName, bool test, bool consent,
                           bool gdpr)
    : listener_(listener), parameters_([this] { OnStarted(); }), consent_(consent) {
    LOG.Append("start", {{"parameters", paramsName}, {"test", test}, {"consent", consent}, {"gdpr", gdpr}});
}

void EnginePivora::OnStarted() {
    // Set before the listener is called, so that it can already show a full-screen ad from any of
    // the calls below.
    started_ = true;
    *globalId = SdkStore::Identifier("crossApp");
    listener_.onQNIDReceived(*globalId);
    if (hasFill()) {
        listener_.firstInterstitialLoaded();
    }
    listener_.adParamsReady();
}

std::string EnginePivora::getQNVGlobalID() {
    return *globalId;
}

void EnginePivora::SetOption(const std::string& name, const Json& value) const {
    LOG.Append("option", {{"name", name}, {"value", value}});
}

void EnginePivora::revokeConsent() {
    // This makes hasFill() false, which stops new cards. A banner is taken down at once, while a
    // full-screen card already up stays until it closes.
    consent_ = false;
    clearBanner();
}

bool EnginePivora::hasFill() const {
    return consent_ && Settings::GetBool("ads.fill", true);
}

int EnginePivora::secondsBetweenInterstitials() {
    // At most a day, so that a pause between ads always comes to an end.
    return Settings::GetInt("ads.secondsBetweenInterstitials", 0, 0, 24 * 60 * 60);
}

bool EnginePivora::isTimeForAd(int minSecondsBetween) const {
    // Before the first interstitial any wait counts as over. After one at second 100, a minimum of
    // 30 refuses at 120 and allows at 130.
    return !lastInterstitialTime_ || Clock::Seconds() - *lastInterstitialTime_ >= minSecondsBetween;
}

bool EnginePivora::displayAd(int minSecondsBetween, const std::string& placement) {
    if (!isTimeForAd(minSecondsBetween) || !ShowFullScreen(AdTypes::INTERSTITIAL, {.placement = placement})) {
        return false;
    }
    // Stamped only on success, so a refused attempt does not restart the wait. The wait runs from
    // the showing of the ad, not from its closing.
    lastInterstitialTime_ = Clock::Seconds();
    return true;
}

std::string EnginePivora::getRewardedTierNames() const {
    return parameters_.GetArray("rewardedTiers", R"({"arraydata":["Standard"]})");
}

bool EnginePivora::isRewardedAdAvailable(const std::string& tier) const {
    return hasFill() && (tier.empty() ? !activeTiers_.empty() : activeTiers_.contains(tier));
}

bool EnginePivora::displayRewardedAd(const std::string& tier, const std::string& placement) {
    return isRewardedAdAvailable(tier) && ShowFullScreen(AdTypes::REWARDED, {tier, placement});
}

bool EnginePivora::displayInternalRewardedAd() {
    // Skips isRewardedAdAvailable, so the house tier needs no activation; ShowFullScreen still
    // asks for fill.
    return ShowFullScreen(AdTypes::REWARDED, {HOUSE_TIER});
}

bool EnginePivora::ShowFullScreen(AdTypes type, Showing ad) {
    if (!started_ || !hasFill() || isAdDisplaying()) {
        return false;
    }
    // Claims success with no card, impression or later callback, so the caller meets an ad that
    // never reports back.
    if (Settings::GetBool("ads.neverReport")) {
        return true;
    }
    fullScreenCard_ = ShowCard(type, std::move(ad));
    fullScreenCard_->onClosed = Bind(this, [this, type](bool completed) {
        // Emptied here, so that isAdDisplaying() is false when the posted reports run and the
        // listener can open the next ad from adDismissed.
        fullScreenCard_ = nullptr;
        ReportRecord(type);
        if (type == AdTypes::REWARDED) {
            // A skipped video is reported too, with SKIPPED, so a caller waiting for the outcome
            // gets one either way.
            Report([this, completed] { listener_.adRewarded(completed ? REWARDED : SKIPPED); });
        }
        Report([this] { listener_.adDismissed(); });
    });
    return true;
}

Ref<AdCard> EnginePivora::ShowCard(AdTypes type, Showing ad) {
    const Ref<AdCard> card = Template<AdCard>(CARD_TEMPLATES.at(index(type))).Instantiate();
    card->onClicked = Bind(this, [this, type] { ReportClick(type); });
    CountImpression(type, std::move(ad));
    return card;
}

Ref<AdCard> EnginePivora::BannerCard(const std::string& placement) {
    // A banner already up is reused: a further call can move it, but counts no new impression and
    // leaves the first placement in its record. The result is null when there is neither a banner
    // nor fill.
    if (!bannerCard_ && hasFill()) {
        bannerCard_ = ShowCard(AdTypes::BANNER, {.placement = placement});
        Report([this] { listener_.adBannerReady(); });
    }
    return bannerCard_;
}

void EnginePivora::showBanner(Vector2 anchor, const std::string& placement) {
    if (const auto card = BannerCard(placement)) {
        DrawInPlace(*card);
        card->PlaceBanner(anchor);
    }
}

void EnginePivora::showBannerAt(int x, int y, const std::string& placement) {
    if (const auto card = BannerCard(placement)) {
        DrawInPlace(*card);
        card->PlaceBannerAt(Vector2(x, y));
    }
}

void EnginePivora::DrawInPlace(AdCard& card) {
    // A game that marks places for its banner has it drawn at the topmost: over what shows it, under what comes later.
    if (const auto places = Scene::FindComponents<BannerPlace>(); !places.empty()) {
        card.DrawAfter(places.back()->transform());
    }
}

void EnginePivora::clearBanner() {
    // Emptying the slot first makes a second call do nothing, so each banner gets one closing
    // record.
    if (const auto card = std::exchange(bannerCard_, nullptr)) {
        card->sceneObject().Destroy();
        ReportRecord(AdTypes::BANNER);
    }
}

void EnginePivora::requestNativeAd(const std::string& placement) {
    nativePlacement_ = placement;
    Report([this] {
        // Fill is checked when the posted call runs, so consent revoked in between still turns the
        // request into a failure. Until then the previous state stands.
        nativeState_ = hasFill() ? NativeState::Ready : NativeState::Failed;
        hasFill() ? listener_.requestSuccess() : listener_.requestError();
    });
}

std::string EnginePivora::getNativeAdAttribute(const std::string& name) {
    return "Placeholder " + name;
}

void EnginePivora::readyToDisplayNativeAd() {
    nativeState_ = NativeState::Showing;
    CountImpression(AdTypes::NATIVE, {.placement = nativePlacement_});
}

void EnginePivora::nativeDisplayAdFinished() {
    // Only an ad being shown is recorded, and leaving Showing keeps a repeated call from recording
    // it again.
    if (nativeState_ == NativeState::Showing) {
        nativeState_ = NativeState::None;
        ReportRecord(AdTypes::NATIVE);
    }
}

void EnginePivora::clickOnNativeAd() {
    if (nativeState_ == NativeState::Showing) {
        ReportClick(AdTypes::NATIVE);
    }
}

std::string EnginePivora::getLastAdNets() const {
    // One name for each ad shown, up to three: two ads give "Placeholder,Placeholder".
    return Strings::Join(std::vector<std::string>(std::min(getTotalAdsDisplayed(), 3), NETWORK), ",");
}

std::string EnginePivora::getCachedAdInfo() const {
    return hasFill() ? NETWORK : "";
}

int EnginePivora::getTotalAdsDisplayed() const {
    return std::reduce(counts_.begin(), counts_.end());
}

void EnginePivora::CountImpression(AdTypes type, Showing ad) {
    ++counts_[index(type)];
    // The new entry starts with clicked false, so a click on the previous ad of this type is
    // forgotten here.
    last_[index(type)] = std::move(ad);
    Report([this, name = RECORD_NAMES[index(type)]] {
        listener_.adCrashData(name, "LastAdType");
        listener_.logEvent("AdImp", Json(JsonObject{{"type", name}, {"network", NETWORK}}).ToString());
    });
}

void EnginePivora::ReportClick(AdTypes type) {
    last_[index(type)].clicked = true;
    // The entry is copied now, as another impression could replace it before the report runs.
    Report([this, ad = last_[index(type)]] { listener_.adClick(ad.tier, NETWORK, ad.placement); });
}

void EnginePivora::ReportRecord(AdTypes type) {
    const Showing& ad = last_[index(type)];
    const TextParams fields{{"td_session_event", RECORD_NAMES[index(type)]},
                            {"adnet", NETWORK},
                            {"tier", ad.tier},
                            {"placementid", ad.placement},
                            {"clicked", ad.clicked ? "Y" : "N"}};
    JsonArray entries;
    for (const auto& [key, value] : fields) {
        entries.emplace_back(JsonObject{{"key", key}, {"value", value}});
    }
    // The text is also built before posting, for the same reason. Each field becomes a pair such
    // as {"key":"clicked","value":"N"} in the eventdata array.
    Report([this, json = Json(JsonObject{{"eventdata", entries}}).ToString()] { listener_.logAdData(json); });
}

void EnginePivora::Report(Action report) {
    Scene::Post(Bind(this, std::move(report)));
}

}  // namespace platform
