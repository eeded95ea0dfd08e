#include <fmt/format.h>

#include "game/logic/LumGameLogic.h"
#include "platform/base/Random.h"
#include "platform/host/Screen.h"
#include "scenarios/runner/Scenario.h"
#include "screens/LumScreenController.h"
#include "screens/world/LumSagaMapScreen.h"
#include "ui/views/KRTUIManager.h"

namespace {

using namespace Lumara;

constexpr float THINKING_SECONDS = 0.5f;
/// After this many failures of one level the bot is given moves, since it tests the game and not its own skill.
constexpr int FAIR_ATTEMPTS = 2;

bool TryTapFirst(Scenario& argScenario, std::initializer_list<const char*> argNames) {
    for (const char* name : argNames) {
        if (const auto point = Scenario::FindTapPoint({name})) {
            argScenario.Tap(*point);
            return true;
        }
    }
    return false;
}

/// The way onward from every popup, most wanted first.
bool TryTapOnward(Scenario& argScenario) {
    return TryTapFirst(argScenario,
                       {"Accept", "Claim", "Next", "Play", "Decline", "Replay", "Button2", "Button1", "Close"});
}

/// The buttons that close a popup which has no way onward.
bool TryTapClose(Scenario& argScenario) {
    return TryTapFirst(argScenario, {"Close", "Done", "Ok", "GoBack", "Later"});
}

std::string TopViewName() {
    const auto ui = KRTUIManager::instance();
    const auto top = ui ? ui->GetTopDisplayedView() : nullptr;
    const auto* component = dynamic_cast<const Component*>(top.get());
    return component ? component->sceneObject().name() : std::string("no popup");
}

/// False when there was nothing to do but wait.
bool TryAct(Scenario& argScenario) {
    if (!LumGameLogic::IsInitialized()) {
        return TryTapOnward(argScenario);
    }
    if (KRTUIManager& ui = *KRTUIManager::instance(); ui.IsViewDisplayed()) {
        if (ui.IsViewAnimating()) {
            return false;
        }
        if (TryTapOnward(argScenario) || TryTapClose(argScenario)) {
            return true;
        }
        // What has no button to leave by may still give way to the back key.
        const std::string before = TopViewName();
        argScenario.PressBack();
        return TopViewName() != before;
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

bool IsMapShowing() {
    if (!LumGameLogic::IsInitialized()) {
        return false;
    }
    const LumScreenController& screens = *LumScreenController::instance();
    return screens.isSagaMapScreenCurrent() && screens.sagaMapScreen()->IsSagaMapButtonInputAllowed() &&
           !KRTUIManager::instance()->IsViewDisplayed();
}

/// The way a player who wants out takes: the level's menu and its way to the map, else whatever closes a popup.
/// False when the game was busy (a cascade, the end of a level, a transition) and the player could only wait.
bool TryStepTowardsMap(Scenario& argScenario) {
    if (!LumGameLogic::IsInitialized()) {
        return TryTapOnward(argScenario);
    }
    const LumScreenController& screens = *LumScreenController::instance();
    KRTUIManager& ui = *KRTUIManager::instance();
    if (screens.isAnimatingScreenTransition() || ui.IsViewAnimating()) {
        return false;
    }
    if (ui.IsViewDisplayed()) {
        if (TryTapFirst(argScenario, {"QuitLevel/Quit", "Settings/QuitToMap"})) {
            return true;
        }
        // Some popups ignore the back key and have a button of their own for it.
        const std::string before = TopViewName();
        argScenario.PressBack();
        argScenario.Wait(THINKING_SECONDS);
        if (TopViewName() == before && !TryTapClose(argScenario)) {
            TryTapOnward(argScenario);
        }
        return true;
    }
    if (screens.isGameplayScreenCurrent() && LumGameLogic::instance()->CanInputMove()) {
        argScenario.PressBack();
        return true;
    }
    return false;
}

/// Fails unless the map shows, with nothing over it, within so many steps, and a game that stays busy for long is
/// as good as hung.
void ReturnToMap(Scenario& argScenario, int argMostSteps) {
    argScenario.Boot();
    constexpr float MOST_SECONDS = 4 * Scenario::WATCHDOG_SECONDS;
    int steps = 0;
    for (float seconds = 0; !IsMapShowing(); seconds += THINKING_SECONDS) {
        if (steps == argMostSteps || seconds > MOST_SECONDS) {
            throw ScenarioFailure(fmt::format("the map is out of reach after {} steps and {} s, under {}", steps,
                                              seconds, TopViewName()));
        }
        steps += TryStepTowardsMap(argScenario) ? 1 : 0;
        argScenario.Wait(THINKING_SECONDS);
    }
}

constexpr int MOST_STEPS_TO_MAP = 40;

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

/// Mostly blind touches, with enough sensible ones among them to get somewhere. Given a burst, the way back to
/// the map is proven after every so many actions.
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
    const int actions = argWords.TakeInt();
    const int burst = argWords.empty() ? 0 : argWords.TakeInt();
    const int64_t framesBefore = argScenario.framesRun();
    for (int done = 1; done <= actions; ++done) {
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
        if (burst > 0 && (done % burst == 0 || done == actions)) {
            ReturnToMap(argScenario, MOST_STEPS_TO_MAP);
        }
    }
    fmt::print("fidget: {} actions in {} frames\n", actions, argScenario.framesRun() - framesBefore);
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
    {"to-map",
     [](Scenario& argScenario, ScenarioWords& argWords) {
         ReturnToMap(argScenario, argWords.empty() ? MOST_STEPS_TO_MAP : argWords.TakeInt());
     }},
});

}  // namespace
