#include <algorithm>

#include "ads/crosspromo/WBNCrossPromoManager.h"
#include "core/app/KRTAppManager.h"
#include "core/device/KRTUtilDevice.h"
#include "platform/base/Strings.h"
#include "services/network/KRTWebImageCache.h"
#include "ui/text/LocString.h"
#include "ui/views/KRTMessageBoxConfig.h"
#include "ui/views/KRTUIManager.h"

namespace {

std::string GetLabel(const std::string& argConfigured, LocKey argFallback) {
    return WBNCrossPromoManager::GetXPromoTextReplace(argConfigured.empty() ? LocStringExtentions::Get(argFallback)
                                                                            : argConfigured);
}

}  // namespace

auto WBNCrossPromoManager::BuildBursts(const CrossPromoJsonConfigObject& argConfig, bool argRequestImages) const
    -> std::vector<BurstPtr> {
    std::vector<BurstPtr> bursts;
    for (const GetXPromoJsonObject& entry : argConfig.getx) {
        auto burst =
            std::make_shared<WBNCrossPromoGetXData>(entry, argRequestImages ? crossPromoImageCache.get() : nullptr);
        if (burst->isValid()) {
            bursts.push_back(std::move(burst));
        }
    }
    return bursts;
}

void WBNCrossPromoManager::InitializeCpxBurstFromConfig(const CrossPromoJsonConfigObject& argConfig) {
    activeGetX = BuildBursts(argConfig, true);
    cpxBurstConfigured = true;
}

void WBNCrossPromoManager::FilterActiveGetXWithNextConfig(const CrossPromoJsonConfigObject& argConfig) {
    const std::vector<BurstPtr> next = BuildBursts(argConfig, false);
    std::erase_if(activeGetX, [&](const BurstPtr& argActive) {
        const auto match = std::ranges::find(next, argActive->id, &WBNCrossPromoGetXData::id);
        return argActive->HasSignificantDifference(match == next.end() ? nullptr : match->get());
    });
}

auto WBNCrossPromoManager::GetValidGetXPromoForDate(DateTime argDate) const -> BurstPtr {
    const auto found = std::ranges::find_if(
        activeGetX, [&](const BurstPtr& argPromo) { return ShouldGetXPromoBeDisplayed(argPromo, argDate); });
    return found == activeGetX.end() ? nullptr : *found;
}

bool WBNCrossPromoManager::ShouldGetXPromoBeDisplayed(const BurstPtr& argPromo, DateTime argDate) const {
    return argPromo && argPromo->isValid() && argPromo->dateStart <= argDate && argDate <= argPromo->dateEnd &&
           crossPromoImageCache->IsImageCached(argPromo->imageUrl) && !argPromo->GetIsGetXPromoInstalled() &&
           std::ranges::count(seenGetXOrdered, argPromo->id) == 0;
}

bool WBNCrossPromoManager::DisplayBurstPromotionForDate(DateTime argDate) {
    const BurstPtr promo = GetValidGetXPromoForDate(argDate);
    return promo && KRTUtil::IsInternetAvailable() && DisplayBurstPromo(promo);
}

bool WBNCrossPromoManager::DisplayBurstPromo(const BurstPtr& argPromo) {
    KRTMessageBoxConfig box;
    box.iconTexture = argPromo->LoadImageTexture();
    if (!box.iconTexture) {
        crossPromoImageCache->CacheImage(argPromo->imageUrl);
        return false;
    }
    box.headerText = GetXPromoTextReplace(argPromo->titleText);
    box.bodyText = GetXPromoTextReplace(argPromo->descriptionText);
    box.button1Text = GetLabel(argPromo->cancelButtonLabel, LocKey::WBN_NO_THANKS);
    box.button1Color = KRTMessageBoxConfig::GREY;
    box.button1Action = Bind(this, [this, argPromo] {
        SendTracker(argPromo->qnvDismissUrl);
        burstDeclined.Trigger(*argPromo);
    });
    box.button2Text = GetLabel(argPromo->getButtonLabel, LocKey::WBN_PLAY_NOW);
    box.button2Color = KRTMessageBoxConfig::BLUE;
    box.button2Action = Bind(this, [this, argPromo] {
        SendTracker(argPromo->qnvClickUrl);
        burstAccepted.Trigger(*argPromo);
        KRTUIManager::TellIfNotOpened(argPromo->NavigateToStorePage());
    });
    box.dismissCompleteAction = [argPromo] { argPromo->UnloadResources(); };
    KRTUIManager::instance()->ShowMessageBox(box);

    burstImpression.Trigger(*argPromo);
    SendTracker(argPromo->qnvImpressionUrl);
    MarkGetXPromoAsSeen(argPromo);
    return true;
}

void WBNCrossPromoManager::MarkGetXPromoAsSeen(const BurstPtr& argPromo) {
    if (!argPromo || !cpxBurstConfigured) {
        return;
    }
    seenGetXOrdered.push_back(argPromo->id);
    if (seenGetXOrdered.size() > MOST_SEEN_PROMOS) {
        seenGetXOrdered.erase(seenGetXOrdered.begin());
    }
}

std::string WBNCrossPromoManager::GetXPromoTextReplace(const std::string& argText) {
    return Strings::Replace(argText, "<!GameName!>", KRTAppManager::instance()->GetAppTitle());
}
