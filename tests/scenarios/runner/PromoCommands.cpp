#include <algorithm>

#include "ads/crosspromo/WBNCrossPromoManager.h"
#include "ads/crosspromo/WBNCrossPromoResultScreenTray.h"
#include "metaui/manager/WBNStandardUIManager.h"
#include "platform/assets/Bitmap.h"
#include "platform/base/EnumNames.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/scene/DataNode.h"
#include "scenarios/runner/Scenario.h"
#include "support/LoopbackSite.h"

namespace {

/// The promotion server and an impostor of it, on this machine; they last as long as the process. Until a script
/// serves, the runner has not opened the web server's module.
struct Servers {
    Servers() : site(LoopbackSite::Start()), untrusted(MakeImpostor()) {}

    static std::unique_ptr<LoopbackSite> MakeImpostor() {
        const std::string directory = Paths::Join(Paths::dataDirectory(), "impostor");
        Files::CreateDirectory(directory);
        auto server = LoopbackSite::Start(directory);
        Files::DeleteDirectory(directory);
        return server;
    }

    std::unique_ptr<LoopbackSite> site;
    std::unique_ptr<LoopbackSite> untrusted;
};

Servers& servers() {
    static Servers servers;
    return servers;
}

std::vector<std::string> requests;

Json Promotion(const std::string& argTitle, int argNumber) {
    const std::string SITE = servers().site->Url();
    const std::string number = std::to_string(argNumber);
    return JsonObject{{"titleText", argTitle},
                      {"imageUrl", SITE + "/images/" + number},
                      {"androidStoreUrl", SITE + "/store/" + number},
                      {"iOsStoreId", number},
                      {"kochavaAttribution", "link"},
                      {"analyticsAppName", argTitle},
                      {"qnvImpressionTracker", SITE + "/seen/" + number},
                      {"qnvClickTracker", SITE + "/click/" + number}};
}

/// One burst and six apps, after one whose link must be refused.
std::string Configuration() {
    JsonArray apps{Promotion("Unsafe", 0)};
    apps[0]["androidStoreUrl"] = "FILE:///etc/passwd";
    for (const char* title : {"Word Garden", "Tile Tower", "Star Cards", "Bubble Bay", "Number Nest", "Pipe Dream"}) {
        apps.push_back(Promotion(title, static_cast<int>(apps.size())));
    }
    Json burst = Promotion("Moon Maze", 9);
    burst["getXId"] = "maze";
    burst["descriptionText"] = "New from the makers of <!GameName!>";
    burst["startDate"] = "2025-01-01";
    burst["endDate"] = "2026-01-01";
    const JsonObject tray{{"promotions", apps}};
    return Json(JsonObject{{"validationId", "v1"}, {"getx", JsonArray{burst}}, {"tray", tray}, {"resultscreen", tray}})
        .ToString();
}

std::string Picture(int argNumber) {
    Bitmap picture(256, 256);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.at(x, y) = {uint8_t(argNumber * 90), uint8_t(x), uint8_t(y), 255};
        }
    }
    return picture.EncodePng();
}

/// `promo-server [STATUS BODY | timeout | untrusted]` answers with the configuration above, or as it is told. The last
/// two stand for a server that never answers in time, and one whose certificate nobody trusts.
void Serve(Scenario&, ScenarioWords& argWords) {
    LoopbackSite& site = *servers().site;
    std::string endpoint = site.Url();
    LoopbackSite::Answer config{.body = Configuration()};
    if (!argWords.empty() && !argWords.NextIsNumber()) {
        const std::string mode = argWords.Take();
        if (mode == "timeout") {
            config.delay = std::chrono::milliseconds(1500);
        } else if (mode == "untrusted") {
            endpoint = servers().untrusted->Url();
        } else {
            throw ScenarioFailure("promo-server takes a status and a body, timeout or untrusted");
        }
    } else if (!argWords.empty()) {
        config.status = argWords.TakeInt();
        config.body = argWords.Take();
    }
    requests.clear();
    site.TakeRequests();
    servers().untrusted->TakeRequests();
    site.Set("/config", config);
    site.Set("/token", {.body = R"({"token": "T", "expiresAt": "2030-01-01T00:00:00Z"})"});
    for (int number = 0; number < 10; ++number) {
        site.Set("/images/" + std::to_string(number), {.body = Picture(number)});
    }
    Settings::Override("appIdentity.baseUrl", site.Url());
    Settings::Override("network.timeOutSeconds", "1");
    Files::WriteAtomically(
        Paths::Join(Paths::dataDirectory(), "ad-params.json"),
        Json(JsonObject{{"CpxEndpointUrl", endpoint + "/config?id=[configValidationId]&s=[trayImageSize]"},
                        {"CpxTrayResults", true}})
            .ToString());
}

/// `promo-requests PATH COUNT`, since the last `promo-server`, of the server and its impostor: the impostor gets none
/// unless it is trusted.
void ExpectRequests(Scenario& argScenario, ScenarioWords& argWords) {
    const std::string path = argWords.Take();
    argScenario.Wait(0.2f);
    for (const auto* server : {&servers().site, &servers().untrusted}) {
        std::ranges::move((*server)->TakeRequests(), std::back_inserter(requests));
    }
    if (const auto count = std::ranges::count(requests, path); count != argWords.TakeInt()) {
        throw std::runtime_error(path + " was requested " + std::to_string(count) + " times");
    }
}

/// `promo-manager "{FIELD: VALUE}"` sets authored fields of the running promotion manager, until the next restart.
void SetManagerFields(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.Boot();
    const auto manager = WBNCrossPromoManager::instance();
    FieldVisitor::Of(*manager).Load(DataNode::Parse(argWords.Take(), "promo-manager"),
                                    {.object = &manager->sceneObject()});
}

/// `promo-results-opening None|Scroll|Bounce` opens the results tray so in place of the game's choice, until the next
/// restart.
void SetResultsOpening(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.Boot();
    const std::string name = argWords.Take();
    const auto type = ParseEnum<ResultsTrayOpenAnimType>(name);
    if (!type) {
        throw ScenarioFailure("No results tray opening " + name);
    }
    WBNStandardUIManager::wbnInstance()->resultsScreenCrossPromoTray->SetTrayOpenAnimTypeSelector(
        [type = *type](const auto&) { return type; });
}

const bool ADDED = Scenario::AddCommands({{"promo-server", &Serve},
                                          {"promo-requests", &ExpectRequests},
                                          {"promo-manager", &SetManagerFields},
                                          {"promo-results-opening", &SetResultsOpening}});

}  // namespace
