#include <algorithm>

#include "ads/crosspromo/WBNCrossPromoManager.h"
#include "core/app/KRTAppSessionInfo.h"
#include "core/device/KRTUtilDevice.h"
#include "core/time/KRTDateTime.h"
#include "core/timers/KRTTimerManager.h"
#include "platform/assets/Texture.h"
#include "services/network/KRTWebImageCache.h"
#include "ui/views/KRTUIManager.h"

namespace {

constexpr float CLICK_LOCK_SECONDS = 3;
constexpr double DAYS_BEFORE_FIRST_BADGE = 3;

}  // namespace

void WBNCrossPromoManager::InitializeCpxTrayResultsFromConfig(const CrossPromoJsonConfigObject& argConfig) {
    trayPromos.clear();
    if (const auto& tray = argConfig.tray) {
        currentTrayBadgeId = tray->badgeId;
        qnvCrossPromoTrayOpenTracker = tray->qnvTrayOpenTracker;
        std::tie(trayPromos, numHighPriorityPromos) = GetSortedPromoList(tray->promotions);
    }

    resultPromos.clear();
    if (const auto& results = argConfig.resultscreen) {
        if (std::exchange(lastResultsId, results->resetIndexId) != results->resetIndexId) {
            currentResultPromoIndex = 0;
        }
        int numInFront = 0;
        std::tie(resultPromos, numInFront) = GetSortedPromoList(results->promotions);
        // The rotating spot shows installed apps only when it has nothing else.
        if (!resultsScreenTrayEnabled && numInFront > 0) {
            resultPromos.resize(numInFront);
        }
    }
    crossPromoImageCache->WaitForAllDownloadsToComplete(
        Bind(this, &WBNCrossPromoManager::HandleAllImagesCacheCompleted));
}

auto WBNCrossPromoManager::GetSortedPromoList(const std::vector<SpotPromoJsonObject>& argEntries) const
    -> std::pair<std::vector<SpotPtr>, int> {
    std::vector<SpotPtr> promos;
    for (const SpotPromoJsonObject& entry : argEntries) {
        if (auto promo = std::make_shared<WBNCrossPromoSpotData>(entry, *crossPromoImageCache); promo->isValid()) {
            promos.push_back(std::move(promo));
        }
    }
    const auto back = std::ranges::stable_partition(promos, [](const SpotPtr& argPromo) {
        return !argPromo->sortToBackWhenInstalled || !argPromo->appIsAlreadyInstalledOnClient;
    });
    return {promos, static_cast<int>(promos.size() - back.size())};
}

void WBNCrossPromoManager::HandleAllImagesCacheCompleted() {
    for (const std::string& tag : crossPromoAdTags) {
        AssignQnvAdForTag(tag);
    }
}

void WBNCrossPromoManager::AssignQnvAdForTag(const std::string& argTag) {
    if (const auto previous = qnvAssignedPromos.extract(argTag)) {
        previous.mapped().promo->UnloadResources();
    }
    bool isAssigned = false;
    if (!IsPlacementForResults(argTag)) {
        isAssigned = AssignFirstUnused(argTag, trayPromos);
    } else if (resultsScreenTrayEnabled) {
        currentResultPromoIndex = 0;
        isAssigned = AssignFirstUnused(argTag, resultPromos);
    } else {
        isAssigned = AssignNextInRotation(argTag);
    }
    if (isAssigned) {
        CrossPromoAdReady.Trigger(argTag);
    }
}

bool WBNCrossPromoManager::TryAssign(const std::string& argTag, const SpotPtr& argPromo) {
    const auto image = crossPromoImageCache->IsImageCached(argPromo->imageUrl) ? argPromo->LoadImageTexture() : nullptr;
    if (image) {
        qnvAssignedPromos[argTag] = {argPromo, image};
    }
    return image != nullptr;
}

bool WBNCrossPromoManager::AssignFirstUnused(const std::string& argTag, const std::vector<SpotPtr>& argPromos) {
    for (const SpotPtr& promo : argPromos) {
        const auto shows = [&](const auto& argPlacement) { return argPlacement.second.promo == promo; };
        if (std::ranges::none_of(qnvAssignedPromos, shows) && TryAssign(argTag, promo)) {
            return true;
        }
    }
    return false;
}

bool WBNCrossPromoManager::AssignNextInRotation(const std::string& argTag) {
    const int count = static_cast<int>(resultPromos.size());
    if (currentResultPromoIndex < 0 || currentResultPromoIndex >= count) {
        currentResultPromoIndex = 0;
    }
    for (int i = 0; i < count; ++i) {
        if (const int index = (currentResultPromoIndex + i) % count; TryAssign(argTag, resultPromos[index])) {
            currentResultPromoIndex = index;
            return true;
        }
    }
    return false;
}

std::string WBNCrossPromoManager::GetCrossPromoButtonText(const std::string& argTag) const {
    return IsCrossPromoAdReady(argTag) ? qnvAssignedPromos.at(argTag).promo->titleText : "";
}

std::shared_ptr<Texture> WBNCrossPromoManager::GetCrossPromoSpotImage(const std::string& argTag) const {
    return IsCrossPromoAdReady(argTag) ? qnvAssignedPromos.at(argTag).image : Texture::White();
}

void WBNCrossPromoManager::ReloadCrossPromoAd(const std::string& argTag) {
    if (IsCrossPromoAdReady(argTag)) {
        AssignQnvAdForTag(argTag);
    }
}

void WBNCrossPromoManager::CrossPromoSpotImpression(const std::string& argTag) {
    if (!IsCrossPromoAdReady(argTag)) {
        return;
    }
    if (KRTUtil::IsInternetAvailable()) {
        SendTracker(qnvAssignedPromos.at(argTag).promo->qnvImpressionUrl);
    }
    if (IsPlacementForResults(argTag)) {
        ++currentResultPromoIndex;
    }
}

void WBNCrossPromoManager::CrossPromoAdClick(const std::string& argTag) {
    if (std::exchange(clickActionLock, true)) {
        return;
    }
    KRTTimerManager::instance()->StartCountdownTimer(CLICK_LOCK_SECONDS,
                                                     Bind(this, [this] { clickActionLock = false; }));
    if (!IsCrossPromoAdReady(argTag)) {
        return;
    }
    const SpotPtr promo = qnvAssignedPromos.at(argTag).promo;
    SendTracker(promo->qnvClickUrl);
    promoSpotClicked.Trigger(argTag, *promo, IsPlacementForResults(argTag));
    if (promo->OpenAppOrNavigateToStorePage()) {
        return;
    }
    if (KRTUtil::IsInternetAvailable()) {
        KRTUIManager::instance()->ShowLinkNotOpened();
    } else {
        KRTUIManager::instance()->ShowInternetConnectionRequired({});
    }
}

void WBNCrossPromoManager::TrayOpenImpression() {
    SendTracker(qnvCrossPromoTrayOpenTracker);
    trayImpression.Trigger(GetCrossPromoTrayAnalyticParameters(false));
}

void WBNCrossPromoManager::ResultsTrayOpenImpression(const std::string& argAnimationName) {
    Assignments parameters = GetCrossPromoTrayAnalyticParameters(true);
    parameters.emplace_back("cp_animation", argAnimationName);
    resultsTrayImpressions.Trigger(parameters);
}

auto WBNCrossPromoManager::GetCrossPromoTrayAnalyticParameters(bool argUseResultsTrayPromos) const -> Assignments {
    Assignments assignments;
    for (const std::string& tag : crossPromoAdTags) {
        if (cachedUseCPXForTray && IsCrossPromoAdReady(tag) && IsPlacementForResults(tag) == argUseResultsTrayPromos) {
            const std::string& appName = qnvAssignedPromos.at(tag).promo->analyticsAppName;
            assignments.emplace_back(tag, appName.empty() ? "Unknown" : appName);
        }
    }
    return assignments;
}

bool WBNCrossPromoManager::ShouldBadgeCrossPromoTray() const {
    return !currentTrayBadgeId.empty() && currentTrayBadgeId != lastUsedTrayBadgeId &&
           (KRTDateTime::Now() - KRTAppSessionInfo::freshInstallDateTime()).totalDays() >= DAYS_BEFORE_FIRST_BADGE;
}

void WBNCrossPromoManager::ClearCrossPromoTrayBadge() {
    if (!currentTrayBadgeId.empty()) {
        lastUsedTrayBadgeId = currentTrayBadgeId;
    }
}
