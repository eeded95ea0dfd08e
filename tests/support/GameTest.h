#pragma once

#include <gmock/gmock.h>

#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/host/HostOptions.h"
#include "platform/sdk/EventTableSdk.h"
#include "scenarios/runner/Scenario.h"
#include "support/IsolatedTest.h"

/// A test of the whole game on a phone, from a fresh install with consent given. `Play` takes scenario commands.
class GameTest : public IsolatedTest {
protected:
    GameTest() {
        Screen::setMetrics(HostOptions::MetricsFor({540, 960}, {}));
        scenario.scenes = {"scenes/main"};
    }

    void Play(const std::string& argScript) { scenario.RunScript(argScript); }

    /// Serves promotions and wins level 2 with one move, up to the results screen with its promotion tray.
    static constexpr const char* WIN_WITH_PROMOTIONS = R"(promo-server
deal 2
board --------- --------- --GBYGB-- --YRRBY-- --BGPRG-- --GYBGB-- --PBGYP--
goal 0 3
moves 1
swap 5 4 5 3
wait-for Results
wait-for "Word Garden"
wait 3
)";

    void Start() {
        scenario.WaitUntil(&Lumara::LumGameLogic::IsInitialized, "the game to start");
        scenario.Wait(1);
    }

    void Restart() {
        Play("restart");
        Start();
    }

    static Lumara::LumGameLogic& game() { return *Lumara::LumGameLogic::instance(); }
    static Lumara::LumInventoryManager& inventory() { return *Lumara::LumInventoryManager::instance(); }

    /// The rows that the table service has been sent under that name, oldest first.
    static std::vector<Json> Reported(const std::string& argEventName) {
        std::vector<Json> rows;
        for (const Json& event : EventTableSdk::LOG.Read("event")) {
            if (event.Get("row").Get("td_session_event").StringOr() == argEventName) {
                rows.push_back(event.Get("row"));
            }
        }
        return rows;
    }

    Scenario scenario;
};
