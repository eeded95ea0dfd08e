#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "board/cascade/LumCascadeProcess.h"
#include "core/collections/KRTPool.h"
#include "engine/logic/LumEngineLogicApplyDamage.h"
#include "platform/assets/Texture.h"
#include "platform/base/Ordered.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"
#include "ui/tween/KRTTweenSequencer.h"
#include "ui/tween/KRTTweenTracker.h"

namespace Lumara {

class LumBoardBorderTile;
class LumBoardTileView;
class LumBreakEffect;
class LumCastleGateObstacleView;
class LumObjectViewBase;
class LumSpecialTriggerEffect;
struct LumHint;
struct LumObjectData;

using LumObjectViewRef = Ref<LumObjectViewBase>;
using LumObjectViewList = std::vector<LumObjectViewRef>;

/// Draws the live level, plays what the engine computes, and turns touches into moves. It always lays out 9 by 11
/// cells of one unit around the world's origin. Each group of operations below has a .cpp file of its own.
class LumBoardView : public Component, public KRTIUpdatable {
public:
    static constexpr int NUM_GRID_COLUMNS = 9;
    static constexpr int NUM_GRID_ROWS = 11;
    static constexpr float TILE_SIZE = 1;
    static constexpr float GEM_VIEW_Z_POS = 10;
    static constexpr float TILE_BORDER_Z_POS = 20;
    static constexpr float TILE_BACKGROUND_Z_POS = 25;
    static constexpr float DRAG_OBJECT_Z_OFFSET = -10;
    static constexpr float MIN_IMPULSE_VELOCITY_SQR = 0.0001f;
    /// How far a held piece follows the finger.
    static constexpr float DRAG_DISTANCE_LIMIT = 0.2f;

    using ViewPool = KRTPool<LumObjectViewRef>;

    /// The gameplay screen's.
    static Ref<LumBoardView> instance();

    static Vector3 GetWorldPositionForGridPosition(Vector2Int argCell);
    /// The cell may lie outside the board.
    static Vector2Int GetGridPosForWorldPosition(Vector2 argPoint);
    Vector3 GetWorldPositionForScreenPosition(Vector2 argScreenPoint) const;
    Vector2Int GetGridPosForScreenPosition(Vector2 argScreenPoint) const;

    // Life cycle, tiles and views
    void Fields(FieldVisitor& argField) override;
    void Init();
    void DoUpdate(KRTTimeVals argTimeVals) override;
    void GenerateBoardFromCurrentState(bool argIsResumingGame);
    /// Replaces the live level by a random one, for trying things out.
    void GenerateRandomBoardData();
    void GenerateBoardTiles();
    void ClearBoardTiles();
    static bool PositionAppearsPlayable(Vector2Int argCell);
    void ResetAndPopulateBoardObjects();
    LumObjectViewRef AddBoardObject(const LumObjectPtr& argObject);
    /// Unless it is destroyed at once, whoever animates the view's exit returns it to its pool.
    void RemoveBoardObject(const LumObjectPtr& argObject, bool argDestroyImmediately);
    const LumObjectViewList& objectViews() const { return lumObjectViews; }
    LumObjectViewRef GetLumObjectView(const LumObjectPtr& argObject) const;
    LumObjectViewRef GetLumObjectView(Vector2Int argCell, LumLevelLayer argLayer = LumLevelLayer::Base) const;
    LumObjectViewRef GetLumObjectViewByID(LumInstanceID argInstanceID) const;
    LumObjectViewList GetLumObjectViews(Vector2Int argCell) const;
    void DecrementSubObjectiveViewsForObjectDestroyed(const LumObjectBase& argObject);
    void SyncSubObjectiveViews();
    void PlayBreakEffect(Vector3 argWorldPosition, int argColorIndex);
    /// Makes a one-shot effect, which is shown and hidden with the board.
    template <typename Effect>
    Ref<Effect> CreateEffect(const Template<Effect>& argPrefab, Vector3 argPosition = Vector3(0)) {
        const Ref<Effect> effect = argPrefab.Instantiate(effectsContainer);
        effect->transform().setLocalPosition(argPosition);
        return effect;
    }

    // Swaps and damage. Either view of a swap may be empty; each moves to the cell given after it.
    void PerformSwapObjectsAnim(const LumObjectViewRef& argViewA, Vector2Int argNewCellA,
                                const LumObjectViewRef& argViewB, Vector2Int argNewCellB, Action argOnComplete = {});
    void PerformSwapBackObjectsAnim(const LumObjectViewRef& argViewA, Vector2Int argNewCellA,
                                    const LumObjectViewRef& argViewB, Vector2Int argNewCellB,
                                    Action argOnComplete = {});
    /// The combination's own effect shows the two specials, so this completes at once.
    void PerformMergeSuperSpecialAnim(const LumObjectViewRef&, const LumObjectViewRef&, const Action& argOnComplete) {
        argOnComplete();
    }
    /// Applies the step's damage to the live objects and shows it.
    void PerformApplyDamageStep(const LumCascadeInfoPtr& argStep, Action argOnComplete);
    void PerformPostDamageSpawningStep(const LumCascadeInfoPtr& argStep);
    int swapAnimationsInProgress() const { return numSwapAnimations; }
    bool isAnimating() const { return numSwapAnimations > 0 || (currentSequence && currentSequence->isPlaying()); }

    // Falling. A falling object stays one cell ahead of its view.
    void ScheduleFallingSteps(const LumCascadeInfoPtr& argStep);
    void ClearPendingSpawnsAndFalls();
    void OnObjectFellIntoGridPosition(const LumObjectPtr& argObject, Vector2Int argCell);
    void OnObjectFellOffBoard(const LumObjectPtr& argObject) { fallenOffBoardObjects.push_back(argObject); }
    void FreePendingFallObjectsForPosition(Vector2Int argRootCell, LumObjectSize argSize);
    bool AreAnyFallsPending() const;
    bool AreAnySpawnsPending() const;
    bool AreAnyObjectsFalling() const;
    void ResolveAnyDeadlockFalls();

    // Touches, in screen pixels
    void HandleTouchStarted(Vector2 argScreenPoint);
    void HandleTouchUpdate();
    void HandleTouchEnded(Vector2 argScreenPoint);
    bool IsDraggingObject() const { return bool(touchedObject); }

    // The win bonus, shuffles and hints
    void PerformGameWonCascadeSequence();
    void PlayGameWonCascadeCollectCoinEffectForGemDestroyed(Vector3 argWorldPosition);
    void CancelAllGameWonCascadeCollectCoinEffects();
    /// Moves the views to where the engine has put their objects. One of the two actions runs at the end.
    void PerformShuffleAnimation(bool argIsBooster, Action argOnComplete, Action argOnCancelled = {});
    void PlayAutoHintAnimation(const LumHint& argHint, Action argOnComplete);
    void CancelAutoHintAnimation();
    void CancelCurrentSequence();
    void CancelAllBoardAnimations();

    // Impulses. The depth is how often one is passed on from neighbour to neighbour.
    void OnFixedStep() override;
    void AddExplosionForce(Vector2Int argCell, const LumObjectViewList& argExcluded, float argForce, int argMaxDepth);
    /// The direction is in the world, where y is up.
    void AddImpulseForceAtPosition(Vector2Int argCell, Vector2 argDirection, float argForce, int argMaxDepth);
    void ResetAllLumObjectPhysics();

    // Specials and boosters. Each effect deals its own damage and destroys itself.
    /// A new effect that has not been played; empty for anything but a special.
    static Ref<LumSpecialTriggerEffect> GetTriggerEffectForSpecial(const LumObjectPtr& argSpecial);
    void PlayTriggerEffectForSpecial(const LumObjectPtr& argSpecial, bool argDamageOrigin, bool argShouldPlaySounds);
    void PlayTriggerEffectForSpawnedSpecial(float argDelay, const LumSpecialPtr& argSpecial);
    void PlayDoubleBombSuperSpecial(const DamageParamsInfo& argParams, Vector2Int argCell);
    void PlayArrowArrowSuperSpecialTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell);
    void PlayHorizArrowTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell);
    void PlayVertArrowTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell);
    void PlayDoubleRainbowSuperSpecial(const DamageParamsInfo& argParams, Vector2Int argCell);
    void PlayArrowBombSuperSpecial(const DamageParamsInfo& argParams, Vector2Int argCell, LumSpecialType argArrowType);
    // These four start at the cell of the flyer or the rainbow, which is on no board.
    void PlayFlyerCarrierSuperSpecial(DamageParamsInfo argParams, const LumObjectPtr& argFlyer,
                                      const LumObjectPtr& argCarriedSpecial);
    void PlayFlyerSpecialWithRadialSpread(DamageParamsInfo argParams, const LumObjectPtr& argFlyer, Vector3 argOffset);
    void PlayRainbowCombinationSuperSpecial(DamageParamsInfo argParams, const LumObjectPtr& argRainbow,
                                            const LumObjectPtr& argPartner);
    void PlayRainbowCombinationSuperSpecial(DamageParamsInfo argParams, const LumObjectPtr& argRainbow,
                                            LumObjectList argPartners);
    void PlayHorizBoosterTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell);
    void PlayVertBoosterTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell);
    void PlayHammerBoosterTriggerEffect(Vector2Int argCell, Action argOnHit);
    void PlayColorMatchBoosterTriggerEffect(const DamageParamsInfo& argParams, Vector2Int argCell);

    /// Degrees by which a drag may miss an axis.
    float swapDragAngleLimit = 35;
    float draggedMinSwapDistance = 0.6f;

private:
    static constexpr Vector2Int NO_CELL{-1, -1};

    /// Lower rows first, each from the left.
    struct FallOrder {
        bool operator()(Vector2Int argA, Vector2Int argB) const {
            return argA.y != argB.y ? argA.y > argB.y : argA.x < argB.x;
        }
    };
    /// The object that has just left each cell.
    using VacatedCells = std::unordered_map<Vector2Int, LumObjectPtr>;

    // Life cycle, tiles and views
    Ref<Transform> CreateContainer(std::string argName, float argDepth);
    void InitializeBoardTilePools();
    void InitializeGemViewPools();
    void InitializeEffectPools();
    void PopulateBoardObjects();
    ViewPool& GetPoolForLumObject(const LumObjectBase& argObject);
    ViewPool& CreateLumObjectViewPoolForObjectData(const LumObjectData& argData);
    /// Bound, placed and shown, but not registered.
    LumObjectViewRef FetchLumObjectViewForModel(const LumObjectPtr& argObject);
    std::vector<Ref<LumCastleGateObstacleView>> GetCastleGateViews() const;

    // Swaps and damage
    void PerformSwapObjectsAnim(const LumObjectViewRef& argViewA, Vector2Int argNewCellA,
                                const LumObjectViewRef& argViewB, Vector2Int argNewCellB, KRTTweenTiming argTiming);
    void PushNeighborsOfMatch(const LumMatchGroup& argGroup);
    void PerformMergeGemsTween(const LumMatchGroup& argGroup, const LumEngineCascadeInfo& argStep,
                               Action argOnComplete);
    KRTTweenerPtr ShowDamage(const ApplyDamageData& argDamage);
    KRTTweenerPtr ShowDestruction(const ApplyDamageData& argDamage, const LumGemList& argMergedGems,
                                  const LumCascadeProcessPtr& argProcess);
    void TrySpawnObjectsForDamageData(const ApplyDamageData& argDamage, const LumEngineCascadeInfo& argStep,
                                      const LumObjectViewRef& argView);

    // Falling
    void ScheduleHopperEntry(const LumObjectFallingInfo& argFall, const VacatedCells& argVacated);
    void ScheduleFall(const LumObjectFallingInfo& argFall, VacatedCells& argVacated);
    LumObjectViewRef ShowHopperEntry(const LumObjectPtr& argObject);
    void FollowObjectAhead(LumObjectViewBase& argView, const VacatedCells& argVacated) const;
    void EnqueuePendingFall(const LumObjectPtr& argObject, Vector2Int argCell);
    void ForgetPendingFall(const LumObjectPtr& argObject);
    void HandleFallPositionUpdate();
    void HandleFallObjectPathUpdated(const LumObjectPtr& argObject, Vector2Int argPreviousCell);
    bool MustYieldToStraightFall(const LumObjectBase& argObject, Vector2Int argNextCell) const;
    void FreePendingFallObjectsForPosition(Vector2Int argCell);
    void ReleaseFirstArrival(Vector2Int argCell);
    void SpawnPendingFallObjectsForPosition(Vector2Int argCell, const LumObjectViewBase& argLeader);
    void HandleObjectFellOffBoard(const LumObjectPtr& argObject);

    // Touches
    bool TouchesAllowed(const LumObjectViewRef& argView, Vector2Int argCell) const;
    bool TryPlayInvalidSwapAnimationForObjectAtPosition(Vector2Int argCell);
    void SetTouchedObject(const LumObjectViewRef& argView);
    void HandleDragUpdate();
    void UpdateObjectDrag(Vector2Int argGridDirection);
    void OnSwapInputDetected(Vector2Int argFrom, Vector2Int argTo);
    void PutTouchedObjectBack();
    void TryTriggerTappedObject();
    void TryTriggerBooster();

    // Impulses
    void ApplyCollisionImpactForce(Vector2Int argCell, Vector2 argVelocity, const LumObjectViewList& argExcluded,
                                   int argDepthLeft);
    LumObjectViewList GetNeighborViews(Vector2Int argCell, const LumObjectViewList& argExcluded) const;

    bool isInitialized = false;
    LumObjectViewList lumObjectViews;
    std::vector<Ref<LumBoardTileView>> boardTiles;
    std::vector<Ref<LumBoardBorderTile>> borderTiles;
    Ref<Transform> effectsContainer;
    KRTPool<Ref<LumBoardTileView>> boardTilePool;
    KRTPool<Ref<LumBoardBorderTile>> borderTilePool;
    KRTPool<Ref<LumBreakEffect>> lumBreakEffectPool;
    ViewPool basicGemViewPool;
    ViewPool defaultObstacleViewPool;
    std::map<int, ViewPool> objectViewPoolTable;
    /// The pages of the pictures of the pieces other than gems shown since the board was last dealt, cleared or not.
    std::set<std::shared_ptr<Texture>> piecePagesShown;

    int numSwapAnimations = 0;
    std::shared_ptr<KRTTweenSequencer> currentSequence;
    std::shared_ptr<KRTTweenSequencer> autoHintSequence;
    KRTTweenTracker endGameCascadeCollectCoinTweenTracker;

    /// Hopper objects, and falling ones, by the cell that they wait for.
    OrderedMap<Vector2Int, std::deque<LumObjectPtr>> pendingSpawnQueueDict;
    OrderedMap<Vector2Int, LumObjectList> pendingFallQueueDict;
    /// What the views reported in this frame.
    std::multimap<Vector2Int, LumObjectPtr, FallOrder> fallUpdateSortedList;
    LumObjectList fallenOffBoardObjects;

    LumObjectViewRef touchedObject;
    Vector2Int dragStartGridPos = NO_CELL;
    Vector2 dragStartScreenPos{0};
    Vector2 dragStartWorldPos{0};
    Vector2 lastDragTouchWorldPos{0};
    float dragElapsedTime = 0;
};

}  // namespace Lumara
