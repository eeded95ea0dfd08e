#pragma once

#include <optional>

#include "board/LumScreenShakeParameters.h"
#include "platform/scene/Template.h"

namespace platform {
class Camera;
class Image;
}  // namespace platform

namespace Lumara {

class LumBoardView;
class LumCollectCoinEffect;
class LumPopupTextEffect;

/// All that the board and its effects ask of the screens around them.
namespace LumBoardStage {

/// Empty until the screens exist.
Ref<LumBoardView> boardView();

// Cameras and layers
/// Under the HUD, and over it.
int boardLayer();
int foregroundLayer();
/// The foreground of whichever screen is shown.
int currentForegroundLayer();
Ref<Camera> gameplayCamera();
Ref<Camera> gameplayForegroundCamera();
Ref<Camera> currentCamera();
/// What the cameras see, centred on the origin.
Rect gameplayCameraRect();
Rect currentCameraRect();
void ShakeScreen(const LumScreenShakeParameters& argShake);

// From the canvas to the world
Vector2 GetWorldSize(const RectTransform& argCanvasElement);
/// From the centre of the screen, in world units.
Vector3 GetOffsetFromCamera(const Transform& argCanvasElement);

// The header
/// None when the header has no tracker for that objective.
std::optional<Vector3> GetObjectiveTrackerPosition(int argObjectiveKey);
void OnObjectLandInObjective(int argObjectiveKey);
Vector3 GetMovesCounterPosition();
void ShowMovesCount(int argMoves);
void PrepareHeaderForWinBonus();
Ref<Image> GetWinBonusCoinImage();
void AddWinBonusCoins(int argCoins);
Ref<Image> GetStarImage(int argStarIndex);
Ref<RectTransform> GetStarContainer(int argStarIndex);

// Over and under the board
void ShowShuffleMessage(bool argShow);
void DimHudUnderBoard(bool argDim, bool argInstant);
void DimScreen(bool argDim);
bool isTabletLandscapeMode();
void HideBannerAd();
void RestoreBannerAd();

Template<LumCollectCoinEffect> collectCoinEffectPrefab();
Template<LumPopupTextEffect> popupTextEffectPrefab();

}  // namespace LumBoardStage

}  // namespace Lumara
