// The game's ways out of itself: the links it opens, and the end it asks for.
#include <algorithm>

#include "platform/base/Strings.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "scenarios/runner/Scenario.h"

namespace {

/// Every link the game opened in this process, until an expectation takes them.
struct OpenedLinks : Object {
    OpenedLinks() {
        Device::onLinkOpened() += Bind(this, [this](const std::string& argLink) { links.push_back(argLink); });
    }

    std::vector<std::string> links;
};

OpenedLinks& Opened() {
    static auto* const opened = new OpenedLinks;
    return *opened;
}

// Links may open before any command asks about them.
const OpenedLinks& WATCHING = Opened();

/// Finds the link with that id in the texts on the screen by trying points across each, a few pixels apart.
void TapLink(Scenario& argScenario, ScenarioWords& argWords) {
    constexpr float STEP_PIXELS = 3;
    const std::string id = argWords.Take();
    argScenario.Boot();
    for (const Text::Sighting& sighting : Text::FindVisible()) {
        const Rect area = sighting.screenRect;
        for (float y = area.yMax() - 1; y > area.y; y -= STEP_PIXELS) {
            for (float x = area.x + 1; x < area.xMax(); x += STEP_PIXELS) {
                if (sighting.text->FindLinkAt({x, y}) == id) {
                    return argScenario.Tap({x, y});
                }
            }
        }
    }
    throw ScenarioFailure("no link " + id + " on the screen");
}

/// Without text, that no link was opened.
void ExpectLink(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.Boot();
    const std::vector<std::string> links = std::exchange(Opened().links, {});
    if (argWords.empty()) {
        if (!links.empty()) {
            throw ScenarioFailure("opened " + links.front());
        }
        return;
    }
    const std::string wanted = argWords.Take();
    if (std::ranges::none_of(links, [&](const std::string& argLink) { return Strings::Contains(argLink, wanted); })) {
        throw ScenarioFailure("opened no link with " + wanted + (links.empty() ? "" : ", only " + links.front()));
    }
}

/// As on a computer with no browser: the links are still noted, but the game learns that none opened.
void RefuseLinks(Scenario&, ScenarioWords&) {
    Device::facts().openLink = [](const std::string&) { return false; };
}

/// The window's loop sees the request at the end of the frame, and ends the game in order.
void ExpectQuit(Scenario& argScenario, ScenarioWords&) {
    if (!Scene::isQuitRequested()) {
        throw ScenarioFailure("the game goes on");
    }
    argScenario.Stop(true);
}

const bool ADDED = Scenario::AddCommands({
    {"tap-link", &TapLink},
    {"expect-link", &ExpectLink},
    {"refuse-links", &RefuseLinks},
    {"expect-quit", &ExpectQuit},
});

}  // namespace
