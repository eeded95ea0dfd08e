/*
 * Gives scenario scripts their commands for dealing a level, editing its board, playing it and
 * checking the result. Each command takes its arguments off the word list in order, then works on
 * the one running game and its live level. Edits write to the level directly and then rebuild the
 * board view and HUD from it, while moves are real touches at the screen points of cells. Checks
 * go through one helper that throws a failure with a picture of the board. Settling ties these
 * together: it waits for the board to rest, then compares views and HUD with the level. A script
 * has to deal a level before the other commands have a board to work on.
 */
#include <fmt/format.h>

#include "board/LumBoardStage.h"
#include "board/LumBoardSupport.h"
#include "board/effects/LumGrantWinStreakBonusEffect.h"
#include "board/objects/LumObjectViewBase.h"
#include "board/view/LumBoardView.h"
#include "engine/LumEngineConstants.h"
#include "engine/Vector2IntExtensions.h"
#include "engine/logic/LumEngineLogicHints.h"
#include "game/input/LumHintManager.h"
#include "game/inventory/LumInventoryManager.h"
#include "game/logic/LumGameLogic.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"
#include "scenarios/runner/Scenario.h"
#include "screens/LumScreenController.h"
#include "screens/LumUIManager.h"
#include "screens/hud/LumGameScreenHeaderController.h"
#include "screens/hud/LumGameScreenHeaderObjectiveTracker.h"
#include "screens/layout/LumScreenPositioner.h"
#include "screens/world/LumSagaMapScreen.h"
#include "support/TextBoard.h"

namespace {

using namespace Lumara;

/// What is still flying to the HUD when the board has come to rest arrives within this many seconds.
constexpr float AFTERGLOW_SECONDS = 1.5f;
constexpr float SWIPE_SECONDS = 0.05f;

LumGameLogic& game() {
    return *LumGameLogic::instance();
}

// The complaint is built by the caller before the call, even when the check passes, so its text
// must not depend on the very thing being checked. A null pointer, for example, needs a Require of
// its own before a later one reads through it.
void Require(bool argHolds, const std::string& argComplaint) {
    if (!argHolds) {
        throw ScenarioFailure(fmt::format("{}\n{}", argComplaint, fmt::join(TextBoard::Picture(liveLevel()), "\n")));
    }
}

// Reads two words, the column first and then the row, so "3 5" is x 3 and y 5.
Vector2Int TakeCell(ScenarioWords& argWords) {
    const int column = argWords.TakeInt();
    return {column, argWords.TakeInt()};
}

Vector2 ScreenPointOf(Vector2Int argCell) {
    return LumBoardStage::gameplayCamera()->WorldToScreenPoint(LumBoardView::GetWorldPositionForGridPosition(argCell));
}

void Swipe(Scenario& argScenario, Vector2Int argFrom, Vector2Int argTo) {
    argScenario.Drag(ScreenPointOf(argFrom), ScreenPointOf(argTo), SWIPE_SECONDS);
}

// Checking

void CheckViews() {
    const auto board = LumBoardView::instance();
    // The loop below walks objects only, so this count is what catches a view left behind by an
    // object that is gone.
    Require(board->objectViews().size() == liveLevel().levelObjects().size(), "views and objects differ in number");
    for (const LumObjectPtr& object : liveLevel().levelObjects()) {
        const std::string name =
            fmt::format("the {} at {} {}", object->ToString(), object->position().x, object->position().y);
        const LumObjectViewRef view = board->GetLumObjectView(object);
        // The null test on the view comes first, since the rest of the condition and the lines
        // below read through it.
        Require(view && view->sceneObject().activeSelf() && !object->IsDestroyed(), name + " is not shown");
        const Vector2 offset =
            view->transform().position() - board->GetWorldPositionForGridPosition(object->position());
        Require(glm::length(offset) < 0.001f, fmt::format("{} is off its cell by {} {}", name, offset.x, offset.y));
        const Vector2 size = view->sceneObject().FindDescendant("Main")->transform().worldScale();
        // Compares widths as a ratio, so the tolerance is a fifth of the expected width at any
        // scale: 1.1 against an expected 1.0 passes, 1.3 fails.
        Require(std::abs(size.x / view->GetScaleForGridPosition(object->position()).x - 1) < 0.2f,
                name + " has the wrong size");
    }
}

void CheckTrackers() {
    for (const LumLevelGoal& goal : liveLevel().levelGoals) {
        const int key = goal.objectToClearDefinitionKey;
        const auto tracker = LumUIManager::gameInstance()->gameScreenHeader()->GetObjectiveTrackerForKey(key);
        // A completed tracker counts as 0 whatever number it still holds, to match a goal with no
        // clears remaining.
        const int shown = tracker->hasCompletedObjective() ? 0 : tracker->displayedCount();
        Require(shown == goal.remainingClears(),
                fmt::format("the HUD wants {} of {}, the level {}", shown, key, goal.remainingClears()));
    }
}

void AwaitRest(Scenario& argScenario) {
    try {
        argScenario.WaitUntil([] { return game().IsCurrentLevelStateStable() && !game().isShuffling(); },
                              "the board to rest", 90);
    } catch (const ScenarioFailure& failure) {
        // Throws the timeout again by way of Require, which adds the picture of the board that
        // never came to rest.
        Require(false, failure.what());
    }
}

void Settle(Scenario& argScenario) {
    AwaitRest(argScenario);
    argScenario.Wait(AFTERGLOW_SECONDS);
    // A hammer strikes a while after its tap.
    if (!game().IsCurrentLevelStateStable()) {
        // Starts over with the full wait, so the checks below run only once the board is still
        // stable after the afterglow.
        return Settle(argScenario);
    }
    // Once the level has been won or lost, views and trackers are no longer compared with it.
    if (game().isGameInProgress()) {
        CheckViews();
        CheckTrackers();
    }
}

void ExpectCell(Scenario&, ScenarioWords& argWords) {
    // The picture is indexed by row first and then by column, the reverse of the order in which
    // the script names a cell.
    const Vector2Int cell = TakeCell(argWords);
    const char found = TextBoard::Picture(liveLevel()).at(cell.y).at(cell.x);
    // The expected word is a set of characters: "ab" passes if the cell shows either a or b.
    Require(argWords.Take().find(found) != std::string::npos, fmt::format("it is '{}'", found));
}

void ExpectCleared(Scenario&, ScenarioWords& argWords) {
    const LumLevelGoal* goal = liveLevel().GetGoalWithKey(argWords.TakeInt());
    Require(goal, "there is no such goal");
    const int least = argWords.TakeInt();
    // Without a third word the count must be exact: "3 5" wants exactly 5 clears of goal 3, and "3
    // 5 8" accepts 5 to 8.
    const int most = argWords.empty() ? least : argWords.TakeInt();
    Require(goal->numClearsCount >= least && goal->numClearsCount <= most,
            fmt::format("it is {}", goal->numClearsCount));
}

void ExpectMoves(Scenario&, ScenarioWords& argWords) {
    Require(liveLevel().movesRemainingCount == argWords.TakeInt(),
            fmt::format("it is {}", liveLevel().movesRemainingCount));
}

// Setting up

void Deal(Scenario& argScenario, ScenarioWords& argWords) {
    const ScenarioWords::Word consent{"Accept"};
    argScenario.WaitUntil([&] { return LumGameLogic::IsInitialized() || !Scenario::FindAll(consent).empty(); },
                          "the game to load");
    // The wait above ends either with the game loaded or with the consent popup showing. In the
    // second case loading goes on only after the tap, so the next wait must come after it.
    if (!LumGameLogic::IsInitialized()) {
        argScenario.Tap(argScenario.AwaitTapPoint(consent));
    }
    argScenario.WaitUntil(
        [] {
            return LumGameLogic::IsInitialized() && Scenario::FindAll({"Boot"}).empty() &&
                   !LumScreenController::instance()->isAnimatingScreenTransition();
        },
        "the game to start");
    // Scripts count levels from 1 and the game from 0, so "deal 12" deals index 11.
    const int index = argWords.TakeInt() - 1;
    // A level is dealt from a map that takes taps: one in play, or at its end, is left first as a player would
    // leave it, and the map's own show after a win is awaited.
    if (!LumScreenController::instance()->isSagaMapScreenCurrent() ||
        !LumSagaMapScreen::instance()->IsSagaMapButtonInputAllowed()) {
        argScenario.RunScript("to-map", "deal");
    }
    // The unlocked level is only ever raised: dealing index 4 when 9 is unlocked leaves it at 9.
    game().highestUnlockedLevelIndex = std::max(game().highestUnlockedLevelIndex, index);
    game().DealGame(index);
    // Both conditions are needed, as taking input alone could still be true of the level that was
    // being played before.
    argScenario.WaitUntil([&] { return game().currentLevelIndex() == index && game().CanInputMove(); }, "the deal");
}

/// Wraps a command that changes the live level behind the game's back.
Scenario::Command Editing(void (*argEdit)(LumLevelState&, ScenarioWords&)) {
    return [argEdit](Scenario& argScenario, ScenarioWords& argWords) {
        // Stopped before the edit, because the animation belongs to views of the old board, which
        // are replaced below.
        LumBoardView::instance()->CancelAutoHintAnimation();
        argEdit(liveLevel(), argWords);
        // The hints found for the board before belong to it.
        game().hintManager().ResetUsefulMovesList();
        // Views are rebuilt after the edit, and the HUD after them. Without these steps the next
        // settle would compare the new level with the old views and goal counts.
        LumBoardView::instance()->GenerateBoardFromCurrentState(true);
        LumScreenController::instance()->SetupViewForLevel(liveLevel());
        LumUIManager::gameInstance()->SetObjectiveCount();
        game().UpdateUIHeader();
        argScenario.RunFrames();
    };
}

/// The level gets 99 moves and a goal that is out of reach.
void ReplaceBoard(LumLevelState& argLevel, ScenarioWords& argWords) {
    TextBoard::Rows rows;
    while (!argWords.empty()) {
        rows.push_back(argWords.Take());
    }
    // Brings the board to its full number of rows: missing ones are added after the given ones as
    // '-' in the width of the first, and surplus ones are dropped. At least one row must be given.
    rows.resize(LumBoardView::NUM_GRID_ROWS, std::string(rows.at(0).size(), '-'));
    LumUIManager::gameInstance()->HideFTUEPrompts();
    // Overwrites the live level in place, so the moves and goals have to be set after this line or
    // they would be lost.
    argLevel = std::move(*TextBoard::Make(rows));
    argLevel.FillEmptySpaces();
    // Runs after the filling, since the pieces that were filled in can form matches too.
    argLevel.RemoveInitialMatches();
    argLevel.movesRemainingCount = LumGameLogic::MAX_MOVE_COUNT;
    argLevel.levelGoals = {{.objectToClearDefinitionKey = 0, .numClearsRequired = 999}};
}

// Takes one key and then any number of cells: "7 2 3 4 5" puts object 7 at 2 3 and another at 4 5.
void Put(LumLevelState& argLevel, ScenarioWords& argWords) {
    const int key = argWords.TakeInt();
    while (!argWords.empty()) {
        const LumObjectPtr object = LumObjectBase::CreateInstanceFromDefinitionKey(key);
        object->SetPosition(TakeCell(argWords));
        // The position must be set by now, because the covered cells are worked out from it. An
        // object larger than one cell clears all of them, but only in its own layer, so things in
        // other layers stay.
        for (const Vector2Int& cell : LumLevelState::GetObjectPositions(*object)) {
            argLevel.RemoveObjectAt(cell, object->definition()->layer);
        }
        object->AssignDynamicData(argLevel);
        if (key == LumEngineConstants::CASTLE_GATE_KEY) {
            object->SetSubGoal(LumLevelGoal{.objectToClearDefinitionKey = 0, .numClearsRequired = 12});
        }
        argLevel.AddObject(object);
    }
}

void AddGoal(LumLevelState& argLevel, ScenarioWords& argWords) {
    const int key = argWords.TakeInt();
    // An old goal for the same key is dropped first, so no key has two goals. A count of 0
    // therefore just removes the goal.
    std::erase_if(argLevel.levelGoals,
                  [key](const LumLevelGoal& argGoal) { return argGoal.objectToClearDefinitionKey == key; });
    if (const int count = argWords.TakeInt(); count > 0) {
        argLevel.levelGoals.push_back({.objectToClearDefinitionKey = key, .numClearsRequired = count});
    }
}

void SetMoves(LumLevelState& argLevel, ScenarioWords& argWords) {
    argLevel.movesRemainingCount = argWords.TakeInt();
}

// Playing

void Swap(Scenario& argScenario, ScenarioWords& argWords) {
    // Taken in a statement of its own, because C++ leaves the order in which function arguments
    // are evaluated open and the two cells could otherwise trade places.
    const Vector2Int from = TakeCell(argWords);
    Swipe(argScenario, from, TakeCell(argWords));
}

void ArmBooster(Scenario&, ScenarioWords& argWords) {
    const auto type = argWords.TakeEnum<LumBoosterType>();
    // One is added to the stock first, so that arming does not depend on what the player happens
    // to own.
    LumInventoryManager::instance()->AddCountForBoosterType(type, 1);
    Require(game().ToggleBooster(type), "the game refused it");
}

void OpenStreakChest(Scenario&, ScenarioWords& argWords) {
    LumGrantWinStreakBonusEffect::GetEffectTween(argWords.TakeInt())->Start();
}

void ExpectSpecials(Scenario&, ScenarioWords& argWords) {
    Require(liveLevel().GetNumObjectsOfCategory(LumObjectCategory::Special) == argWords.TakeInt(), "the count differs");
}

void MakeBestMove(Scenario& argScenario) {
    const std::vector<LumHint> hints = LumEngineLogicHints::GetPrioritizedUsefulMovesList(liveLevel());
    if (hints.empty()) {
        // With no useful move the game still gets some frames to run, and the callers count this
        // as a turn, so their loops end even on a board without moves.
        argScenario.RunFrames();
    } else if (hints.front().hintType == LumHintType::Swap) {
        Swipe(argScenario, hints.front().swapObjectPosition, hints.front().swapTargetPosition);
    } else {
        argScenario.Tap(ScreenPointOf(hints.front().specialTappedPosition));
    }
}

void PlayHints(Scenario& argScenario, ScenarioWords& argWords) {
    // Stops early as soon as the game takes no more moves, for instance at the end of the level.
    // The default is twice the largest move count, so the turn limit is not what normally ends a
    // level.
    for (int left = argWords.empty() ? 2 * LumGameLogic::MAX_MOVE_COUNT : argWords.TakeInt();
         left > 0 && game().CanInputMove(); --left) {
        MakeBestMove(argScenario);
        Settle(argScenario);
    }
}

/// Good moves and random swipes, without waiting for the board.
void Monkey(Scenario& argScenario, ScenarioWords& argWords) {
    // Tests only that the level is in progress, not that it takes input, so touches also land in
    // the middle of cascades.
    for (int left = argWords.TakeInt(); left > 0 && game().isGameInProgress(); --left) {
        if (RandomRange(0, 3) > 0) {
            MakeBestMove(argScenario);
        } else {
            const Vector2Int cell(RandomRange(0, liveLevel().width()), RandomRange(0, liveLevel().height()));
            // The neighbour is picked without regard to the board's size, so a swipe from an edge
            // cell can end outside the board.
            Swipe(argScenario, cell, GetOrthogonalNeighborsOf(cell)[RandomRange(0, 4)]);
        }
        argScenario.RunFrames(RandomRange(0, 30));
    }
    Settle(argScenario);
}

using ScreenArea = std::pair<Vector2, Vector2>;

/// With the border that the board's edge draws around it.
ScreenArea ScreenAreaOf(Vector2Int argCell, float argBorder = 0) {
    const Vector2 centre = ScreenPointOf(argCell);
    // The distance to the diagonal neighbour gives the size of a cell in pixels, and abs makes it
    // independent of which way rows run on the screen. With cells 80 pixels apart, half is 40, and
    // a border of 0.1 makes it 48.
    const Vector2 half = glm::abs(ScreenPointOf(argCell + Vector2Int(1, 1)) - centre) * (0.5f + argBorder);
    return {centre - half, centre + half};
}

bool Overlap(const ScreenArea& argA, const ScreenArea& argB) {
    // A shared edge, or a pixel of rounding, is not an overlap.
    const Vector2 overlap = glm::min(argA.second, argB.second) - glm::max(argA.first, argB.first);
    return overlap.x > 1 && overlap.y > 1;
}

std::vector<std::pair<std::string, ScreenArea>> HudParts() {
    std::vector<std::pair<std::string, ScreenArea>> parts;
    for (const char* path :
         {"GameHeader/Panels", "GameFooter/Tray", "InstructionPrompt(Clone)/Lesson", "BannerArea/BannerSlot"}) {
        // A part that is not on the screen gives no entry, so a lesson or banner that is absent is
        // simply not checked.
        for (const Ref<SceneObject>& object : Scenario::FindAll({path})) {
            parts.emplace_back(object->path(), Scenario::ScreenArea(*object));
        }
    }
    return parts;
}

/// How much of its room the board takes: in portrait the screen's width, or the height between the header and the
/// footer where that is less; in landscape, with the header and footer beside it, the screen's height.
void RequireBoardTakesItsRoom(const Vector2 argScreen) {
    constexpr float LEAST_SHARE = 0.85f;
    const Vector2 cell = ScreenAreaOf({0, 0}).second - ScreenAreaOf({0, 0}).first;
    // Measured for a board of the default size and not for the live level, so a level with fewer
    // columns or rows is not blamed for leaving room free.
    const Vector2 frame =
        cell * Vector2(LumEngineConstants::DEFAULT_LEVEL_WIDTH, LumEngineConstants::DEFAULT_LEVEL_HEIGHT);
    float share = frame.y / argScreen.y;
    if (argScreen.x < argScreen.y) {
        const auto header = Scenario::FindAll({"GameHeader/Panels"}), footer = Scenario::FindAll({"GameFooter/Tray"});
        Require(!header.empty() && !footer.empty(), "the header or the footer is not there");
        const float between =
            Scenario::ScreenArea(*header.front()).first.y - Scenario::ScreenArea(*footer.front()).second.y;
        // The larger share counts, because the board can grow only until one direction is full. On
        // a screen 1000 wide with 1200 between header and footer, a frame of 900 by 900 gives 0.9
        // and 0.75, and passes with 0.9.
        share = std::max(frame.x / argScreen.x, frame.y / between);
    }
    Require(share >= LEAST_SHARE, fmt::format("the board takes {:.0f}% of its room", share * 100));
}

/// A banner that is out fills the room that the HUD keeps for it, with no empty strip beside it.
void RequireBannerFillsItsRoom() {
    const auto rooms = Scenario::FindAll({"BannerArea/BannerSlot"});
    const auto banners = Scenario::FindAll({"PlaceholderBanner(Clone)/Banner"});
    if (!rooms.empty() && !banners.empty()) {
        const auto [roomLow, roomHigh] = Scenario::ScreenArea(*rooms.front());
        const auto [low, high] = Scenario::ScreenArea(*banners.front());
        Require(
            std::abs((roomHigh.y - roomLow.y) - (high.y - low.y)) <= 2,
            fmt::format("the banner {:.0f} pixels high in a room of {:.0f}", high.y - low.y, roomHigh.y - roomLow.y));
    }
}

/// The board takes its room, and its cells, the header, the footer, a lesson and the banner each lie wholly on the
/// screen, none over another.
void ExpectLaidOut(Scenario&, ScenarioWords&) {
    const Vector2 screen(Screen::width(), Screen::height());
    RequireBoardTakesItsRoom(screen);
    RequireBannerFillsItsRoom();
    auto parts = HudParts();
    // Marks where the HUD's parts end in the list, as the cells are appended behind them. The pair
    // loop below relies on this order.
    const size_t hudParts = parts.size();
    for (int column = 0; column < liveLevel().width(); ++column) {
        for (int row = 0; row < liveLevel().height(); ++row) {
            if (liveLevel().IsPositionPlayable({column, row})) {
                parts.emplace_back(fmt::format("the cell {} {}", column, row),
                                   ScreenAreaOf({column, row}, LumScreenPositionerBase::GEM_BOARD_BORDER_THICKNESS));
            }
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto& [name, area] = parts[i];
        // Half a pixel of rounding is allowed at each edge of the screen.
        Require(glm::all(glm::greaterThanEqual(area.first, Vector2(-0.5f))) &&
                    glm::all(glm::lessThanEqual(area.second, screen + 0.5f)),
                name + " reaches past the edge of the screen");
        // The cells meet one another, and only the HUD's parts are weighed against each other and them.
        for (size_t j = i + 1; j < parts.size() && i < hudParts; ++j) {
            Require(!Overlap(area, parts[j].second), name + " covers " + parts[j].first);
        }
    }
}

// Registers the commands while the program's static objects are being set up. Scripts, including
// those that other commands run, find them by these names, so renaming one breaks its callers
// without a compile error.
const bool ADDED = Scenario::AddCommands({
    {"deal", &Deal},
    {"board", Editing(&ReplaceBoard)},
    {"put", Editing(&Put)},
    {"goal", Editing(&AddGoal)},
    {"moves", Editing(&SetMoves)},
    {"swap", &Swap},
    {"tap-cell",
     [](Scenario& argScenario, ScenarioWords& argWords) { argScenario.Tap(ScreenPointOf(TakeCell(argWords))); }},
    {"booster", &ArmBooster},
    {"streak-chest", &OpenStreakChest},
    {"play-hints", &PlayHints},
    {"monkey", &Monkey},
    {"settle", [](Scenario& argScenario, ScenarioWords&) { Settle(argScenario); }},
    {"expect-cell", &ExpectCell},
    {"expect-cleared", &ExpectCleared},
    {"expect-specials", &ExpectSpecials},
    {"expect-moves", &ExpectMoves},
    {"expect-laid-out", &ExpectLaidOut},
});

}  // namespace
