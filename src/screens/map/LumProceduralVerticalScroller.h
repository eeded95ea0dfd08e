#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "core/events/KRTEvent.h"
#include "platform/scene/Template.h"
#include "screens/map/LumVerticalScrollerElement.h"

namespace platform {
class BoxCollider2D;
class Camera;
class EventTrigger;
}  // namespace platform

namespace Lumara {

/// Scrolls a long vertical strip with a few live elements, reusing those that leave the view. Element 0 is at the
/// bottom and has its own template; the other templates repeat above it. Speeds are in world units a frame, and a
/// positive one moves the content up.
///
/// Elements are placed in their container's space, which must coincide with the world's.
class LumProceduralVerticalScroller : public Component, public KRTIUpdatable {
public:
    using Element = Ref<LumVerticalScrollerElement>;
    /// Takes the element nearest the centre, and whether it got there by moving rather than by a jump.
    using OnCurrentIndexUpdated = Callback<void(Element, bool)>;

    static constexpr float AUTO_SCROLL_SPEED = 0.2f;

    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    /// Unless the strip is infinite, it ends with the element that holds this node.
    void Setup(int argMaxNodeCount) { endingElementIndex = GetElementIndexBasedOnNodeIndex(argMaxNodeCount); }
    void UpdateReferenceCamera(Ref<Camera> argCamera) { referenceCamera = std::move(argCamera); }
    bool isInteractable() const { return _isInteractable; }
    void SetInteractable(bool argIsInteractable);
    /// Fits the screen. The margins, in canvas units, are added to the device's own.
    void UpdateScrollRectSize(float argOffsetFromTop, float argOffsetFromBottom);

    int GetElementIndexBasedOnNodeIndex(int argNodeIndex) const;
    int GetStartingNodeIndexBasedOnElementIndex(int argElementIndex) const;
    const Template<LumVerticalScrollerElement>& GetPrefabBasedOnElementIndex(int argElementIndex) const;

    int currentElementIndex() const { return _currentElementIndex; }
    /// Empty unless a live element holds the node.
    Element GetScrollerElementForNodeIndex(int argNodeIndex) const;
    void ForEachSpawnedElement(const Callback<void(LumVerticalScrollerElement&)>& argAction) const;

    /// Lays the strip out afresh, with that element in the centre or, near an end, with that end on its margin.
    void SetScrollerAtElement(int argElementIndex);
    void SetScrollerAtNodeIndex(int argNodeIndex);
    /// Moves the laid-out strip at once, as a jump, so that the span from `argBottom` to `argTop` sits in the middle
    /// of the part of the view below `argClearTop`, or with its top there when it is taller; no further than the
    /// bottom end allows.
    void ShiftSpanIntoView(float argBottom, float argTop, float argClearTop);
    /// Whether the strip has moved by hand, by wheel or by itself since it was last laid out.
    bool hasMovedSinceLayout() const { return movedSinceLayout; }
    /// Moves the laid-out strip up by the offset at once, as a jump.
    void MoveBy(float argOffset);
    /// Lets the strip glide up by the offset and stop, as a wheel's notch does.
    void GlideBy(float argOffset);
    /// Whether the ends of the strip let it move up by the offset.
    bool CanMoveBy(float argOffset) const;
    /// The strip rests against one of its ends, on its margin there.
    bool IsAtAnEnd() const;
    /// The lowest height at which the view shows something whole.
    float GetClearBottom() const;
    /// Called when a drag or a fling has brought the strip to rest.
    void SetOnCameToRest(Action argListener) { onCameToRest = std::move(argListener); }
    void Refresh();
    void Cleanup();

    void AutoScrollToNodeIndex(int argNodeIndex);
    void SetAutoScrollSpeed(float argSpeed);

    // In screen pixels.
    void OnPointerDown(Vector2 argPosition);
    void OnDrag(Vector2 argPosition);
    void OnPointerUp(Vector2 argPosition);

    void AddOnCurrentIndexUpdatedListener(const OnCurrentIndexUpdated& argListener) {
        OnCurrentIndexUpdatedEvt += argListener;
    }
    /// Undoes `AddOnCurrentIndexUpdatedListener`.
    void RemoveOnPowerUpToggledListener(const OnCurrentIndexUpdated& argListener) {
        OnCurrentIndexUpdatedEvt -= argListener;
    }

private:
    float GapAbove(int argElementIndex) const;
    float GetRestingHeight(int argElementIndex) const;
    int CountElementsAbove(int argElementIndex) const;
    float GetOffsetFromTop() const;
    float GetOffsetFromBottom() const;
    float CanvasToWorldDistance(float argDistance) const;
    float ScreenToWorldY(Vector2 argScreenPoint) const;

    Element SpawnElement(int argElementIndex, float argY);
    Element GetPooledElement(const Template<LumVerticalScrollerElement>& argPrefab, int argElementIndex);
    void ReturnToPool(const Element& argElement);
    void SetCurrentElement(int argElementIndex, bool argIsManualScroll);

    bool IsInTouchArea(Vector2 argScreenPoint) const;
    void OnWheel(float argNotches);
    void UpdateWheelScroll(float argDeltaTime);
    void StopScrollerInput();
    void StopMoving() { currentScrollSpeed = dragOffset = 0; }
    bool IsMoving() const {
        return receivingInput || dragOffset != 0 || currentScrollSpeed != 0 || wheelDistanceLeft != 0 ||
               isAutoScrolling;
    }
    void UpdateAutoScroll();
    /// One frame's drag, fling, wheel or automatic scroll.
    void Move(KRTTimeVals argTimeVals);
    void UpdateScrollSpeed(float argDeltaTime);
    void StopAtEnds();
    void UpdateElementPositions(float argOffset);
    void ShiftElement(bool argIsMovingUp);
    /// For the elements just beyond the live ones: at both ends, or only below (or above) them, the way the strip
    /// has just moved on. Those at the end it moved away from were asked for when they were further away.
    void DecodePicturesAhead(std::optional<bool> argIsMovingUp = std::nullopt) const;

    Ref<Transform> scrollElementsContainer;
    Ref<Camera> referenceCamera;
    Ref<RectTransform> inputRectTransform;
    Ref<RectTransform> scrollViewRectTransform;
    Ref<EventTrigger> eventTrigger;
    Ref<BoxCollider2D> eventTriggerCollider;
    Template<LumVerticalScrollerElement> startingScrollElement;
    std::vector<Template<LumVerticalScrollerElement>> scrollElements;
    bool _isInteractable = true;
    bool isInfinite = false;
    int numOfElementsToSpawn = 0;
    float scrollMaxSpeed = 1;
    float scrollSensitivity = 1;
    /// Speed lost in a second of coasting.
    float scrollDeceleration = 0.1f;
    /// How far one notch of a mouse wheel moves the content, in world units: about the distance between two nodes.
    float wheelStep = 2;
    /// In pixels.
    float minDragDistanceToCancelButtons = 0;
    float offsetFromTopPhone = 0;
    float offsetFromBottomPhone = 0;
    float offsetFromTopTabletPortrait = 0;
    float offsetFromBottomTabletPortrait = 0;
    float offsetFromTopTabletLandscape = 0;
    float offsetFromBottomTabletLandscape = 0;

    /// Consecutive, the lowest first.
    std::deque<Element> spawnedElements;
    std::vector<Element> elementPool;
    Ref<Transform> pooledElementsContainer;
    KRTEvent<Element, bool> OnCurrentIndexUpdatedEvt;
    int _currentElementIndex = 0;
    int endingElementIndex = 0;
    Rect scrollRect;
    float customOffsetFromTop = 0;
    float customOffsetFromBottom = 0;

    float currentScrollSpeed = 0;
    /// The finger's last speed before clamping. Its sign is the direction of the scroll.
    float dragOffset = 0;
    bool receivingInput = false;
    Vector2 originalInputStartPosition{0};
    Vector2 currentInputStartPosition{0};
    Vector2 currentInputPosition{0};
    bool isAutoScrolling = false;
    int autoScrollTargetElementIndex = 0;
    /// What the wheel's notches still have to move, signed as a speed.
    float wheelDistanceLeft = 0;
    /// The player has moved the strip since it was last at rest.
    bool isMovedByPlayer = false;
    /// The strip glides by itself, as `GlideBy` asked.
    bool isGliding = false;
    Action onCameToRest;
    bool movedSinceLayout = false;
};

}  // namespace Lumara
