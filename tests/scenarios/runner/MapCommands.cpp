/*
 * Script commands that bring the game to a level, win it, and check what the map and the two
 * screens then show. Handlers wait until the game has reached a state they can judge, then read
 * the live scene, and report a mismatch by throwing a ScenarioFailure through one shared check.
 * Winning goes through a common wait for a level in play and a common final step, which differ
 * only in the score added and the moves left. Levels are counted from 1 in scripts and from 0 in
 * the game.
 */
#include "core/scene/RectTransformExtensions.h"
#include "core/util/KRTUtilText.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Format.h"
#include "platform/base/Settings.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/host/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "scenarios/runner/Scenario.h"
#include "screens/LumScreenController.h"
#include "screens/hud/LumGameScreenFooterController.h"
#include "screens/hud/LumGameScreenHeaderController.h"
#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapLevelNode.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/world/LumGameplayScreen.h"
#include "screens/world/LumSagaMapScreen.h"
#include "screens/world/LumWorldSpaceButton2D.h"
#include "ui/views/KRTUIManager.h"

namespace {

using namespace Lumara;

// The text is put after "expected", so callers phrase it as a thing or a state, such as "a node
// below the header". It is built even when the check holds, so it must not rely on the failure.
void Check(bool argHolds, const std::string& argExpectation) {
    if (!argHolds) {
        throw ScenarioFailure("expected " + argExpectation);
    }
}

// The order matters: the screen controller is asked about its transition only once the game logic
// is initialised.
bool IsSettled() {
    return LumGameLogic::IsInitialized() && !LumScreenController::instance()->isAnimatingScreenTransition();
}

void Reach(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.WaitUntil(&IsSettled, "the game to start");
    // "reach-level 5" gives index 4, and so the code "sm:4".
    const int levelIndex = argWords.TakeInt() - 1;
    const std::string code = Format("sm:{0}", levelIndex);
    // The link carries the code and a hash of it: the MD5 of the code followed directly by the
    // salt from the settings. Both parts must be made from the same code string.
    LumGameLogic::AttemptRestoreFromUrl(Format("lumara://restore?mrst={0}&mrsth={1}", code,
                                               KRTUtil::CalcMD5(code + Settings::GetString("restore.levelSalt"))));
    LumSagaMap::instance()->SetSagaMapToLevel(levelIndex);
    argScenario.RunFrames();
}

/// A level that is over or under a popup, or was never dealt, is waited for only as long as a deal on its way
/// takes to start.
LumGameLogic& AwaitLevelInPlay(Scenario& argScenario) {
    constexpr float DEAL_SECONDS = 2;
    argScenario.WaitUntil(&LumGameLogic::IsInitialized, "the game to load");
    LumGameLogic& game = *LumGameLogic::instance();
    KRTUIManager& ui = *KRTUIManager::instance();
    // Counts frames in a row, not in total: one frame with a deal on its way puts it back to 0.
    int framesWithoutLevel = 0;
    argScenario.WaitUntil(
        [&] {
            // An interstitial holds back the deal that follows it.
            const bool isOnItsWay =
                game.isGameInProgress() ? !ui.IsViewDisplayed() || ui.IsViewAnimating() : game.hasAdTimer();
            framesWithoutLevel = isOnItsWay ? 0 : framesWithoutLevel + 1;
            return game.CanInputMove() || framesWithoutLevel * Scenario::FRAME_SECONDS > DEAL_SECONDS;
        },
        "a level to win");
    // The wait above also ends when the time without a level runs out, so its end proves nothing
    // yet. These two checks tell a missing level from one that is covered.
    Check(game.isGameInProgress(), "a level in play to win");
    Check(game.CanInputMove(), "a level in play with no popup over it");
    return game;
}

// The score is an addition to the present total, while the moves replace the present count. Both
// are in place before WinGame, so that the win is counted with them.
void WinNow(LumGameLogic& argGame, int argAddedScore, int argMovesLeft) {
    argGame.score().UpdateScoreWithAdditionalScore(argAddedScore);
    LumGameplayScreen::instance()->headerController()->SyncScoreMeter();
    argGame.currentLevelState()->movesRemainingCount = argMovesLeft;
    argGame.WinGame();
}

void WinWithThreeStars(Scenario& argScenario, ScenarioWords&) {
    LumGameLogic& game = AwaitLevelInPlay(argScenario);
    // The whole top threshold is added to whatever was scored already, so the total reaches it
    // without the present score being read.
    WinNow(game, LumScore::GetStarThresholds().back(), 1);
}

/// No move is left over, so no bonus raises the score beyond that many stars.
void WinWithStars(Scenario& argScenario, ScenarioWords& argWords) {
    const int stars = argWords.TakeInt();
    Check(stars >= 0 && stars <= 3, "a count of stars from 0 to 3");
    LumGameLogic& game = AwaitLevelInPlay(argScenario);
    const LumScore::StarThresholds thresholds = LumScore::GetStarThresholds();
    const int score = game.score().currentTotalScore();
    // Points are only ever added here, so a score that has already reached the next star cannot be
    // brought back to fewer. Three stars have no next threshold, and at(3) is not asked for.
    if (stars < 3) {
        Check(score < thresholds.at(stars), Format("a score below {0}, not {1}", thresholds.at(stars), score));
    }
    // With thresholds of 100, 200 and 300 and a score of 40, one star adds 100 - 40 = 60. A score
    // of 150 already earns it, and the negative difference becomes 0. For no stars nothing is
    // added.
    WinNow(game, std::max((stars > 0 ? thresholds.at(stars - 1) : 0) - score, 0), 0);
}

// A hidden row counts as 0, whatever its stars say: activeSelf tells only a star's own switch, not
// whether its parents are shown.
int CountShownStars(const LumSagaMapLevelNode& argNode) {
    const Ref<SceneObject> row = argNode.sceneObject().FindDescendant("Stars");
    return row->activeInHierarchy()
               ? static_cast<int>(std::ranges::count_if(row->childObjects(),
                                                        [](const auto& argStar) { return argStar->activeSelf(); }))
               : 0;
}

// Takes a level, a state and, if wanted, a number of stars: "expect-node 3 open 2" looks at index
// 2.
void ExpectNode(Scenario&, ScenarioWords& argWords) {
    const auto node = LumSagaMap::instance()->GetNodeForLevelIndex(argWords.TakeInt() - 1);
    Check(bool(node), "the node to be on the map");
    // The lock is tested first, so a node that cannot be pressed is "locked" even if its pin is
    // active.
    const std::string state = !node->worldSpaceButton2D()->isInteractable() ? "locked"
                              : node->pinObject()->activeSelf()             ? "current"
                                                                            : "open";
    const std::string expected = argWords.Take();
    Check(state == expected, Format("the node to be {0}, not {1}", expected, state));
    if (!argWords.empty()) {
        const int stars = CountShownStars(*node);
        const int expectedStars = argWords.TakeInt();
        Check(stars == expectedStars, Format("the node to show {0} stars, not {1}", expectedStars, stars));
    }
}

// Projects two opposite corners of the world bounds. They span the whole rectangle as long as the
// camera is not turned against the world's axes.
Rect OnScreen(const SpriteRenderer& argRenderer, const Camera& argCamera) {
    const Bounds bounds = argRenderer.bounds();
    const Vector3 low = argCamera.WorldToScreenPoint(bounds.min());
    const Vector3 high = argCamera.WorldToScreenPoint(bounds.max());
    return Rect::FromMinMax(Vector2(low), Vector2(high));
}

/// The node, and its pin on the newest level, lie wholly on the screen and below the header with its banner.
void ExpectInView(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.WaitUntil(&IsSettled, "the game to start");
    // Being settled only says that no transition runs; the frame lets the map take its place
    // before it is measured.
    argScenario.RunFrames();
    const int levelIndex = argWords.TakeInt() - 1;
    const auto node = LumSagaMap::instance()->GetNodeForLevelIndex(levelIndex);
    Check(bool(node), "the node to be on the map");
    const auto screen = LumSagaMapScreen::instance();
    const Camera& camera = *screen->screenCamera();
    Rect drawn = OnScreen(*node->sceneObject().FindDescendant("Bottom")->GetComponent<SpriteRenderer>(), camera);
    // The pin counts only where it is really shown; then the measured area grows to the smallest
    // rectangle around both sprites.
    if (node->pinObject()->activeInHierarchy()) {
        const Rect pin = OnScreen(*node->pinObject()->FindDescendant("Marker")->GetComponent<SpriteRenderer>(), camera);
        drawn = Rect::FromMinMax(glm::min(drawn.min(), pin.min()), glm::max(drawn.max(), pin.max()));
    }
    const Rect bar = RectTransformExtensions::GetScreenSpaceRect(*screen->headerController()->barArea(),
                                                                 *KRTUIManager::instance()->GetUiCamera());
    // Screen heights grow upwards, so yMin is the lower edge. The upper edge is left to the next
    // check, as the bar is the tighter limit there.
    Check(drawn.xMin() >= 0 && drawn.xMax() <= Screen::width() && drawn.yMin() >= 0,
          Format("the node within the screen, not from {0} to {1}", drawn.xMin(), drawn.xMax()));
    Check(drawn.yMax() <= bar.yMin(),
          Format("the node below the header's bottom at {0}, not reaching {1}", bar.yMin(), drawn.yMax()));
}

/// No node on the map, with its stars, flames and gift, is cut by the header's lower edge: each lies wholly below it,
/// or wholly under the header, which hides it.
void ExpectNodesClearOfHeader(Scenario& argScenario, ScenarioWords&) {
    argScenario.WaitUntil(&IsSettled, "the game to start");
    argScenario.RunFrames();
    const auto screen = LumSagaMapScreen::instance();
    const Camera& camera = *screen->screenCamera();
    const float edge = RectTransformExtensions::GetScreenSpaceRect(*screen->headerController()->barArea(),
                                                                   *KRTUIManager::instance()->GetUiCamera())
                           .yMin();
    int below = 0;
    for (const Ref<LumSagaMapLevelNode>& node : Scene::FindComponents<LumSagaMapLevelNode>()) {
        if (!node->sceneObject().activeInHierarchy()) {
            continue;
        }
        // The range holds world heights, x the lower and y the upper. Only the height of the
        // projected points is used, so their other coordinates can be 0.
        const Vector2 span = node->GetDrawnHeightRange(true);
        const float low = camera.WorldToScreenPoint(Vector3(0, span.x, 0)).y;
        const float high = camera.WorldToScreenPoint(Vector3(0, span.y, 0)).y;
        // A pixel of rounding is not a cut.
        Check(high <= edge + 1 || low >= edge - 1, Format("{0} clear of the header's edge at {1}, not from {2} to {3}",
                                                          node->sceneObject().name(), edge, low, high));
        // Counts nodes below the header that reach above the screen's bottom edge. Without this
        // count, a map with no nodes, or with all of them under the header, would pass.
        below += high <= edge + 1 && high > 0 ? 1 : 0;
    }
    Check(below > 0, "a node below the header");
}

// Opacity and place are demanded of a hidden panel too, so a transition that leaves it half faded
// or shifted is noticed before it is shown again.
void CheckPanel(const CanvasGroup& argPanel, bool argIsShown) {
    Check(argPanel.sceneObject().activeSelf() == argIsShown, argPanel.name() + " to go with its screen");
    Check(argPanel.alpha() == 1, argPanel.name() + " to be opaque");
    Check(glm::length(argPanel.rectTransform().anchoredPosition()) < 0.01f, argPanel.name() + " to be in its place");
}

void CheckCameras(const LumScreenBase& argScreen, bool argIsShown, Vector2 argPosition) {
    for (const Ref<Camera>& camera : argScreen.sceneCameras()) {
        Check(camera->isActiveAndEnabled() == argIsShown, camera->name() + " to go with its screen");
        Check(!camera->targetTexture, camera->name() + " to draw to the screen");
    }
    // The position matters only for the screen that is shown; a hidden screen's camera may stand
    // anywhere.
    Check(!argIsShown || glm::distance(Vector2(argScreen.screenCamera()->transform().position()), argPosition) < 0.01f,
          "the camera to be in its place");
}

void ExpectScreen(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.WaitUntil(&IsSettled, "the transition to end");
    argScenario.RunFrames(2);
    // Any word other than "map" stands for the gameplay screen.
    const bool isMap = argWords.Take() == "map";
    const LumScreenController& screens = *LumScreenController::instance();
    Check(isMap ? screens.isSagaMapScreenCurrent() : screens.isGameplayScreenCurrent(), "the other screen");

    const LumLevelState& level = *LumGameLogic::instance()->currentLevelState();
    // The map's camera belongs at the origin, while the gameplay camera's place depends on the
    // current level. Both screens are checked, so one that stays on behind the other fails as
    // well.
    CheckCameras(*screens.sagaMapScreen(), isMap, Vector2(0));
    CheckCameras(*screens.gameplayScreen(), !isMap, screens.GetGameScreenCameraAndBackgroundOffsetForLevel(level));
    CheckPanel(*screens.sagaMapScreen()->headerController()->canvasGroup(), isMap);
    CheckPanel(*screens.gameplayScreen()->headerController()->canvasGroup(), !isMap);
    CheckPanel(*screens.gameplayScreen()->footerController()->canvasGroup(), !isMap);
}

const bool ADDED = Scenario::AddCommands({
    {"reach-level", &Reach},
    {"win-three-stars", &WinWithThreeStars},
    {"win", &WinWithStars},
    {"expect-node", &ExpectNode},
    {"expect-in-view", &ExpectInView},
    {"expect-nodes-clear", &ExpectNodesClearOfHeader},
    {"expect-screen", &ExpectScreen},
});

}  // namespace
