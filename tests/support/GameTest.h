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
