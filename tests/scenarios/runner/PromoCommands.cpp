#include <algorithm>

#include "platform/assets/Bitmap.h"
#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/net/Http.h"
#include "scenarios/runner/Scenario.h"

namespace {

const std::string SITE = "https://promo.test";
std::vector<std::string> requests;

Json Promotion(const std::string& argTitle, int argNumber) {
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

/// `promo-server [STATUS BODY]` answers with the configuration above, or as it is told.
void Serve(Scenario&, ScenarioWords& argWords) {
    HttpResponse config{.status = 200, .body = Configuration()};
    if (!argWords.empty()) {
        config.status = argWords.TakeInt();
        config.body = argWords.Take();
    }
    requests.clear();
    Settings::Override("appIdentity.baseUrl", SITE);
    Files::WriteAtomically(
        Paths::Join(Paths::dataDirectory(), "ad-params.json"),
        Json(JsonObject{{"CpxEndpointUrl", SITE + "/config?id=[configValidationId]&s=[trayImageSize]"},
                        {"CpxTrayResults", true}})
            .ToString());
    Http::SetResponder([config](const HttpRequest& argRequest) -> HttpResponse {
        const std::string& path = requests.emplace_back(argRequest.url.substr(SITE.size()));
        if (path.starts_with("/config")) {
            return config;
        }
        if (path.starts_with("/images")) {
            return {.status = 200, .body = Picture(path.back())};
        }
        return {.status = 200, .body = R"({"token": "T", "expiresAt": "2030-01-01T00:00:00Z"})"};
    });
}

/// `promo-requests PATH COUNT`, since the last `promo-server`.
void ExpectRequests(Scenario& argScenario, ScenarioWords& argWords) {
    const std::string path = argWords.Take();
    argScenario.Wait(0.2f);
    if (const auto count = std::ranges::count(requests, path); count != argWords.TakeInt()) {
        throw std::runtime_error(path + " was requested " + std::to_string(count) + " times");
    }
}

const bool ADDED = Scenario::AddCommands({{"promo-server", &Serve}, {"promo-requests", &ExpectRequests}});

}  // namespace
