#include "core/util/KRTUtilText.h"
#include "game/logic/LumGameLogic.h"
#include "platform/base/Format.h"
#include "platform/base/Settings.h"
#include "platform/canvas/CanvasGroup.h"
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

namespace {

using namespace Lumara;

void Check(bool argHolds, const std::string& argExpectation) {
    if (!argHolds) {
        throw ScenarioFailure("expected " + argExpectation);
    }
}

bool IsSettled() {
    return LumGameLogic::IsInitialized() && !LumScreenController::instance()->isAnimatingScreenTransition();
}

void Reach(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.WaitUntil(&IsSettled, "the game to start");
    const int levelIndex = argWords.TakeInt() - 1;
    const std::string code = Format("sm:{0}", levelIndex);
    LumGameLogic::AttemptRestoreFromUrl(Format("lumara://restore?mrst={0}&mrsth={1}", code,
                                               KRTUtil::CalcMD5(code + Settings::GetString("restore.levelSalt"))));
    LumSagaMap::instance()->SetSagaMapToLevel(levelIndex);
    argScenario.RunFrames();
}

void WinWithThreeStars(Scenario& argScenario, ScenarioWords&) {
    const auto game = LumGameLogic::instance();
    argScenario.WaitUntil([&] { return game->CanInputMove(); }, "a level to win");
    game->score().UpdateScoreWithAdditionalScore(LumScore::GetStarThresholds().back());
    LumGameplayScreen::instance()->headerController()->SyncScoreMeter();
    game->currentLevelState()->movesRemainingCount = 1;
    game->WinGame();
}

void ExpectNode(Scenario&, ScenarioWords& argWords) {
    const auto node = LumSagaMap::instance()->GetNodeForLevelIndex(argWords.TakeInt() - 1);
    Check(bool(node), "the node to be on the map");
    const std::string state = !node->worldSpaceButton2D()->isInteractable() ? "locked"
                              : node->pinObject()->activeSelf()             ? "current"
                                                                            : "open";
    const std::string expected = argWords.Take();
    Check(state == expected, Format("the node to be {0}, not {1}", expected, state));
}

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
    Check(!argIsShown || glm::distance(Vector2(argScreen.screenCamera()->transform().position()), argPosition) < 0.01f,
          "the camera to be in its place");
}

void ExpectScreen(Scenario& argScenario, ScenarioWords& argWords) {
    argScenario.WaitUntil(&IsSettled, "the transition to end");
    argScenario.RunFrames(2);
    const bool isMap = argWords.Take() == "map";
    const LumScreenController& screens = *LumScreenController::instance();
    Check(isMap ? screens.isSagaMapScreenCurrent() : screens.isGameplayScreenCurrent(), "the other screen");

    const LumLevelState& level = *LumGameLogic::instance()->currentLevelState();
    CheckCameras(*screens.sagaMapScreen(), isMap, Vector2(0));
    CheckCameras(*screens.gameplayScreen(), !isMap, screens.GetGameScreenCameraAndBackgroundOffsetForLevel(level));
    CheckPanel(*screens.sagaMapScreen()->headerController()->canvasGroup(), isMap);
    CheckPanel(*screens.gameplayScreen()->headerController()->canvasGroup(), !isMap);
    CheckPanel(*screens.gameplayScreen()->footerController()->canvasGroup(), !isMap);
}

const bool ADDED = Scenario::AddCommands({
    {"reach-level", &Reach},
    {"win-three-stars", &WinWithThreeStars},
    {"expect-node", &ExpectNode},
    {"expect-screen", &ExpectScreen},
});

}  // namespace
