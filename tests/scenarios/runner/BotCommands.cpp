#include <fmt/format.h>

#include "game/logic/LumGameLogic.h"
#include "platform/base/Random.h"
#include "platform/host/Screen.h"
#include "scenarios/runner/Scenario.h"
#include "screens/LumScreenController.h"
#include "ui/views/KRTUIManager.h"

namespace {

using namespace Lumara;

/// The way onward from every popup, most wanted first.
constexpr const char* ONWARD_BUTTONS[] = {"Accept", "Claim",   "Next",    "Play", "Decline",
                                          "Replay", "Button2", "Button1", "Close"};
constexpr float THINKING_SECONDS = 0.5f;
/// After this many failures of one level the bot is given moves, since it tests the game and not its own skill.
constexpr int FAIR_ATTEMPTS = 2;

bool TryTapOnward(Scenario& argScenario) {
    for (const char* name : ONWARD_BUTTONS) {
        if (const auto point = Scenario::FindTapPoint({name})) {
            argScenario.Tap(*point);
            return true;
        }
    }
    return false;
}

/// False when there was nothing to do but wait.
bool TryAct(Scenario& argScenario) {
    if (!LumGameLogic::IsInitialized() || KRTUIManager::instance()->IsViewDisplayed()) {
        return TryTapOnward(argScenario);
    }
    LumGameLogic& game = *LumGameLogic::instance();
    if (game.CanInputMove()) {
        game.DeselectBoosters(false);
        const int movesBefore = game.gameplayActionHistoryInfo().GetTotalNumMovesMade();
        if (game.currentReplayCount() >= FAIR_ATTEMPTS) {
            game.currentLevelState()->movesRemainingCount = std::max(game.currentLevelState()->movesRemainingCount, 2);
        }
        argScenario.RunScript("play-hints 1");
        return game.gameplayActionHistoryInfo().GetTotalNumMovesMade() != movesBefore;
    }
    for (const std::string& name :
         {fmt::format("Level {}", game.highestUnlockedLevelIndex + 1), std::string("CurrentLevel")}) {
        if (const auto point = Scenario::FindTapPoint({name})) {
            argScenario.Tap(*point);
            return true;
        }
    }
    if (LumScreenController::instance()->isSagaMapScreenCurrent()) {
        // The node is out of sight: scroll until it, or the button that leads back to it, shows.
        const Vector2 middle(Screen::width() / 2, Screen::height() / 2);
        argScenario.Drag(middle, {middle.x, RandomValue() * Screen::height()});
    }
    return false;
}

void PlayThrough(Scenario& argScenario, int argLastLevelNumber) {
    argScenario.Boot();
    float idleSeconds = 0;
    while (!LumGameLogic::IsInitialized() || LumGameLogic::instance()->highestUnlockedLevelIndex < argLastLevelNumber) {
        idleSeconds = TryAct(argScenario) ? 0 : idleSeconds + THINKING_SECONDS;
        argScenario.Wait(THINKING_SECONDS);
        if (idleSeconds > 3 * Scenario::WATCHDOG_SECONDS) {
            const auto game = LumGameLogic::instance();
            throw ScenarioFailure(
                fmt::format("the bot is stuck at level {}", game ? game->currentLevelIndex() + 1 : 0));
        }
    }
}

Vector2 RandomScreenPoint() {
    return {RandomValue() * Screen::width(), RandomValue() * Screen::height()};
}

/// Mostly blind touches, with enough sensible ones among them to get somewhere.
void Fidget(Scenario& argScenario, ScenarioWords& argWords) {
    constexpr const char* INTERRUPTIONS[] = {"back",
                                             "back",
                                             "back",
                                             "back",
                                             "pause\nresume",
                                             "restart",
                                             "kill",
                                             "resize 768x1024",
                                             "resize 1024x768",
                                             "resize 540x960",
                                             "days 1"};
    argScenario.Boot();
    for (int left = argWords.TakeInt(); left > 0; --left) {
        const int roll = RandomRange(0, 100);
        if (roll < 55) {
            argScenario.Tap(RandomScreenPoint());
        } else if (roll < 75) {
            const Vector2 from = RandomScreenPoint();
            argScenario.Drag(from, RandomScreenPoint());
        } else if (roll < 95) {
            TryAct(argScenario);
        } else {
            argScenario.RunScript(INTERRUPTIONS[RandomRange(0, static_cast<int>(std::size(INTERRUPTIONS)))]);
        }
        argScenario.RunFrames(RandomRange(1, 20));
    }
}

void PlayOn(Scenario& argScenario, ScenarioWords&) {
    argScenario.WaitUntil(&LumGameLogic::IsInitialized, "the game to load");
    PlayThrough(argScenario, LumGameLogic::instance()->highestUnlockedLevelIndex + 1);
}

const bool ADDED = Scenario::AddCommands({
    {"play-through",
     [](Scenario& argScenario, ScenarioWords& argWords) { PlayThrough(argScenario, argWords.TakeInt()); }},
    {"play-on", &PlayOn},
    {"fidget", &Fidget},
});

}  // namespace
