// The configuration: downloading it, and keeping it between runs.

#include "ads/crosspromo/WBNCrossPromoManager.h"

#include "ads/KRTAdManager.h"
#include "core/device/KRTUserDeviceInfo.h"
#include "core/device/KRTUtilDevice.h"
#include "core/logging/KRTLogger.h"
#include "core/screen/KRTAppScreenManager.h"
#include "core/storage/KRTIStorageReader.h"
#include "core/storage/KRTIStorageWriter.h"
#include "core/time/KRTDateTime.h"
#include "core/util/KRTUtilText.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Range.h"
#include "platform/base/Strings.h"
#include "services/network/KRTNetworkingManager.h"
#include "services/network/KRTWebImageCache.h"
#include "ui/text/KRTLocalization.h"

namespace {

constexpr const char* BADGE_KEY = "LastUsedBadgeID";
constexpr const char* MD5_KEY = "QNCrossPromoConfigMD5";
constexpr const char* SEEN_KEY = "SeenGetXPromos";
constexpr const char* RESULTS_ID_KEY = "LastUsedResultsID";
constexpr const char* RESULTS_INDEX_KEY = "ResultPromoIndex";
constexpr const char* ENDPOINT_KEY = "CrossPromoCachedEndpoint";
constexpr const char* USE_TRAY_KEY = "UseCPXTray";
constexpr const char* IMAGE_CACHE_PREFIX = "CROSS_PROMO_IMAGE_CACHE";
constexpr char SEEN_SEPARATOR = '\x02';

constexpr double HOURS_BETWEEN_SYNCS = 12;
constexpr double MINUTES_BETWEEN_FAILED_SYNCS = 10;
constexpr float REFERENCE_DPI = 160;

}  // namespace

REGISTER_COMPONENT(WBNCrossPromoManager);

void WBNCrossPromoManager::Fields(FieldVisitor& argField) {
    KRTSingletonManagerBehaviour::Fields(argField);
    argField("scaleTabletSizeWithDeviceDpi", scaleTabletSizeWithDeviceDpi);
    argField("tabletTrayImageSize", tabletTrayImageSize);
    argField("tabletResultsImageSize", tabletResultsImageSize);
    argField("tabletBurstImageSize", tabletBurstImageSize);
    argField("scalePhoneSizeWithDeviceDpi", scalePhoneSizeWithDeviceDpi);
    argField("phoneTrayImageSize", phoneTrayImageSize);
    argField("phoneResultsImageSize", phoneResultsImageSize);
    argField("phoneBurstImageSize", phoneBurstImageSize);
    argField("crossPromoAdTags", crossPromoAdTags);
    argField("resultsScreenTrayEnabled", resultsScreenTrayEnabled);
    argField("resultsScreenTrayMinAspectRatioPhone", resultsScreenTrayMinAspectRatioPhone);
    argField("useAlternateResultScreenUIForCrossPromoTray", useAlternateResultScreenUIForCrossPromoTray);
    argField("pulseAnimationOnResultsScreenPromo", pulseAnimationOnResultsScreenPromo);
}

void WBNCrossPromoManager::OnCreate() {
    KRTSingletonManagerBehaviour::OnCreate();
    const std::string directory = Paths::Join(KRTUtil::GetPersistentDataPath(), "xpromo");
    cpxConfigFilepath = Paths::Join(directory, "xpromoconfig.json");
    // A folder in the place of the cached configuration would fail every write and removal of it, at every start.
    if (Files::KindOf(cpxConfigFilepath) == Files::Kind::Directory) {
        try {
            Files::Rename(cpxConfigFilepath, cpxConfigFilepath + ".damaged");
            Log::Warning(cpxConfigFilepath + " is a folder, set aside as xpromoconfig.json.damaged");
        } catch (const FileError& failure) {
            Log::Warning(cpxConfigFilepath + " is a folder that cannot be set aside: " + failure.what());
        }
    }
    crossPromoImageCache = std::make_shared<KRTWebImageCache>(Paths::Join(directory, "images"));
}

void WBNCrossPromoManager::LoadMyData(KRTIStorageReader& argReader) {
    lastUsedTrayBadgeId = argReader.GetText(BADGE_KEY, "", Ranges::MOST_NAME_BYTES);
    qnCrossPromoConfigMD5 = argReader.GetText(MD5_KEY, "", Ranges::MOST_NAME_BYTES);
    LoadSeenPromos(argReader);
    lastResultsId = argReader.GetText(RESULTS_ID_KEY, "", Ranges::MOST_NAME_BYTES);
    currentResultPromoIndex = argReader.GetInt(RESULTS_INDEX_KEY, 0, 0, Ranges::MOST_COUNT);
    cachedEndpointUrl = argReader.GetText(ENDPOINT_KEY, "", Ranges::MOST_ADDRESS_BYTES);
    cachedUseCPXForTray = argReader.GetBool(USE_TRAY_KEY, false);
    argReader.LoadMyDataWithPrefix(*crossPromoImageCache, IMAGE_CACHE_PREFIX);
}

void WBNCrossPromoManager::LoadSeenPromos(KRTIStorageReader& argReader) {
    // One warning for the key, however many of its ids are past the most an id holds.
    Ranges::RangeReport report("The save");
    seenGetXOrdered = Strings::Split(argReader.GetText(SEEN_KEY, "", MOST_SEEN_PROMOS * (Ranges::MOST_NAME_BYTES + 1)),
                                     SEEN_SEPARATOR);
    std::erase(seenGetXOrdered, "");
    std::erase_if(seenGetXOrdered, [](const std::string& argId) {
        return !Ranges::FindTextWithin(SEEN_KEY, argId, Ranges::MOST_NAME_BYTES, "none");
    });
    // The newest are the last.
    const auto kept = static_cast<size_t>(Ranges::KeepInRange<int>(SEEN_KEY, static_cast<int>(seenGetXOrdered.size()),
                                                                   0, static_cast<int>(MOST_SEEN_PROMOS)));
    seenGetXOrdered.erase(seenGetXOrdered.begin(), seenGetXOrdered.end() - static_cast<ptrdiff_t>(kept));
}

void WBNCrossPromoManager::SaveMyData(KRTIStorageWriter& argWriter) {
    std::string seen;
    for (const std::string& id : seenGetXOrdered) {
        seen += id + SEEN_SEPARATOR;
    }
    argWriter.SetString(BADGE_KEY, lastUsedTrayBadgeId);
    argWriter.SetString(MD5_KEY, qnCrossPromoConfigMD5);
    argWriter.SetString(SEEN_KEY, seen);
    argWriter.SetString(RESULTS_ID_KEY, lastResultsId);
    argWriter.SetInt(RESULTS_INDEX_KEY, currentResultPromoIndex);
    argWriter.SetString(ENDPOINT_KEY, cachedEndpointUrl);
    argWriter.SetBool(USE_TRAY_KEY, cachedUseCPXForTray);
    argWriter.SaveMyDataWithPrefix(*crossPromoImageCache, IMAGE_CACHE_PREFIX);
}

void WBNCrossPromoManager::Initialize(const std::string& argTreasureDataUdid) {
    treasureDataUdid = argTreasureDataUdid;
    LoadLocalCpxConfig(LoadConfigTypes::Burst);
    if (const auto ads = KRTAdManager::instance()) {
        ads->RegisterOnAdParamsReadyCB(Bind(this, &WBNCrossPromoManager::HandleAdParamsReady));
    }
    KRTUserDeviceInfo::GetAdvertisingIdAsync(Bind(this, &WBNCrossPromoManager::HandleAdvertisingIDReady));
}

void WBNCrossPromoManager::HandleAdvertisingIDReady(const std::string&) {
    initAdvertisingId = true;
    DownloadCacheNextCpxConfig();
}

void WBNCrossPromoManager::HandleAdParamsReady() {
    KRTAdManager& ads = *KRTAdManager::instance();
    cachedEndpointUrl = ads.GetAdParamString("CpxEndpointUrl", "");
    cachedUseCPXForTray = ads.GetAdParamBool("CpxTrayResults", false);
    initAdParamsReady = true;
    DownloadCacheNextCpxConfig();
}

void WBNCrossPromoManager::OnAppPause(bool argPaused) {
    clickActionLock = false;
    if (argPaused || !lastAttemptedSync || !KRTUtil::IsInternetAvailable()) {
        return;
    }
    const DateTime now = KRTDateTime::Now();
    if (lastSuccessfulSync ? (now - *lastSuccessfulSync).totalHours() > HOURS_BETWEEN_SYNCS
                           : (now - *lastAttemptedSync).totalMinutes() > MINUTES_BETWEEN_FAILED_SYNCS) {
        DownloadCacheNextCpxConfig();
    }
}

void WBNCrossPromoManager::LoadLocalCpxConfig(LoadConfigTypes argType) {
    try {
        if (cachedEndpointUrl.empty()) {
            DeleteLocalData();
            return;
        }
        if (!Files::Exists(cpxConfigFilepath) || KRTUtil::CalcMD5FromFile(cpxConfigFilepath) != qnCrossPromoConfigMD5) {
            return;
        }
        const auto config = CrossPromoJsonConfigObject::Parse(Files::Read(cpxConfigFilepath));
        if (!config) {
            return;
        }
        loadedValidationId = config->validationId;
        if (argType == LoadConfigTypes::Burst) {
            InitializeCpxBurstFromConfig(*config);
        } else {
            InitializeCpxTrayResultsFromConfig(*config);
        }
    } catch (const FileError& failure) {
        // The file could not be read or deleted, which says nothing of the configuration.
        KRTLogger::LogExceptionWithDetails(
            "WBNCrossPromoManager", "The cached cross-promotion configuration cannot be read or removed", failure);
    } catch (const std::exception& error) {
        KRTLogger::LogErrorFormat(
            "WBNCrossPromoManager.ValidateQNCrossPromoConfig - Validation of dynamic config failed. Reason: {0}",
            error.what());
    }
}

void WBNCrossPromoManager::DeleteLocalData() {
    cpxBurstConfigured = false;
    activeGetX.clear();
    seenGetXOrdered.clear();
    Files::Delete(cpxConfigFilepath);
    crossPromoImageCache->DeleteAll();
}

void WBNCrossPromoManager::DownloadCacheNextCpxConfig() {
    if (!initAdvertisingId || !initAdParamsReady || cachedEndpointUrl.empty()) {
        return;
    }
    lastAttemptedSync = KRTDateTime::Now();
    KRTNetworkingManager::ExecuteAsyncQuarnelRESTRequest(
        KRTRESTMethod::GET, ReplaceEndpointQueryParameters(cachedEndpointUrl, loadedValidationId), "",
        Bind(this, &WBNCrossPromoManager::HandleConfigResponse));
}

void WBNCrossPromoManager::HandleConfigResponse(const KRTRESTResponse& argResponse) {
    if (argResponse.responseStatus == KRTResponseStatus::Completed) {
        try {
            if (argResponse.statusCode != KRTHttpStatusCode::NoContent && !StoreConfig(argResponse.content)) {
                return;
            }
            lastSuccessfulSync = KRTDateTime::Now();
        } catch (const std::runtime_error&) {
            // A malformed answer or a full disk: the previous configuration still serves.
        }
    }
    if (cachedUseCPXForTray) {
        LoadLocalCpxConfig(LoadConfigTypes::TrayResults);
    }
    crossPromoImageCache->DeleteUnusedImages();
}

bool WBNCrossPromoManager::StoreConfig(const std::string& argText) {
    const auto config = CrossPromoJsonConfigObject::Parse(argText);
    if (!config) {
        return false;
    }
    Files::WriteAtomically(cpxConfigFilepath, argText);
    qnCrossPromoConfigMD5 = KRTUtil::CalcMD5FromFile(cpxConfigFilepath);
    for (const GetXPromoJsonObject& burst : config->getx) {
        if (!burst.imageUrl.empty()) {
            crossPromoImageCache->CacheImage(burst.imageUrl);
        }
    }
    FilterActiveGetXWithNextConfig(*config);
    return true;
}

std::string WBNCrossPromoManager::ReplaceEndpointQueryParameters(std::string argUrl,
                                                                 const std::string& argValidationId) const {
    const auto replace = [&](std::string_view argPlaceholder, std::string_view argValue) {
        argUrl = Strings::Replace(argUrl, argPlaceholder, argValue);
    };
    const bool hasAdInfo = KRTUserDeviceInfo::adInfoReady();
    replace("[configValidationId]", argValidationId);
    replace("[appVersion]", KRTUtil::versionFull());
    replace("[appLanguage]", KRTLocalization::currentLoadedLanguage());
    replace("[deviceRegion]", KRTUtil::GetCountryCode(false));
    replace("[deviceOsVersion]", KRTUtil::GetAndroidOSVersionString());
    replace("[treasureDataId]", treasureDataUdid);
    replace("[deviceId]", hasAdInfo ? KRTUserDeviceInfo::deviceAdvertisingId() : "0000-0000-0000-0000");
    replace("[latEnabled]", hasAdInfo && KRTUserDeviceInfo::deviceLatEnabled() ? "True" : "False");
    const auto ads = KRTAdManager::instance();
    if (const std::string globalId = ads ? ads->GetQNVID() : ""; globalId.empty()) {
        replace("&qnGlobalId=[qnGlobalId]", "");
    } else {
        replace("[qnGlobalId]", globalId);
    }
    replace("[deviceModel]", KRTNetworkingManager::UrlEncode(KRTUtil::GetAndroidDeviceModel()));
    replace("[burstImageSize]", GetImageSizeText(tabletBurstImageSize, phoneBurstImageSize));
    replace("[trayImageSize]", GetImageSizeText(tabletTrayImageSize, phoneTrayImageSize));
    replace("[resultsImageSize]", GetImageSizeText(tabletResultsImageSize, phoneResultsImageSize));
    return argUrl;
}

std::string WBNCrossPromoManager::GetImageSizeText(Vector2 argTabletSize, Vector2 argPhoneSize) const {
    const bool isTablet = KRTAppScreenManager::instance()->isTablet();
    Vector2 size = isTablet ? argTabletSize : argPhoneSize;
    if (isTablet ? scaleTabletSizeWithDeviceDpi : scalePhoneSizeWithDeviceDpi) {
        size *= KRTUtil::GetScreenDPI() / REFERENCE_DPI;
    }
    return Format("{0}x{1}", RoundToInt(size.x), RoundToInt(size.y));
}

void WBNCrossPromoManager::SendTracker(const std::string& argUrl) {
    if (!argUrl.empty()) {
        KRTNetworkingManager::ExecuteAsyncQuarnelRESTRequest(KRTRESTMethod::GET, argUrl, "", {});
    }
}
