/*
 * Moves a strip of map elements under drags, flings, wheel notches, glides and auto-scrolling,
 * keeping just a window of them spawned. spawnedElements runs from the lowest element to the
 * highest with consecutive indexes, and the code relies on that to find the ends and the current
 * element. Input handlers mostly record what happened; DoUpdate then picks one kind of movement
 * per frame, shifts the strip and, through the pool, trades an element that has left the view for
 * one at the other end. UpdateScrollRectSize has to come before the strip is placed.
 */
#include "screens/map/LumProceduralVerticalScroller.h"

#include <algorithm>
#include <utility>

#include "core/app/KRTAppManager.h"
#include "core/scene/RectTransformExtensions.h"
#include "core/screen/KRTAppScreenManager.h"
#include "platform/canvas/Collider2D.h"
#include "platform/canvas/EventTrigger.h"
#include "screens/LumUIManager.h"

namespace Lumara {

namespace {

float ForThisScreen(float argPhone, float argTabletPortrait, float argTabletLandscape) {
    const KRTLayout screen = KRTUIManager::ScreenLayout();
    // The shape is tested along with the device, so a tablet whose screen is shaped like a phone's
    // takes the phone value in either orientation.
    return screen.device == LayoutDevices::Phone || screen.isPhoneShaped() ? argPhone
           : screen.orientation == LayoutOrientations::Portrait            ? argTabletPortrait
                                                                           : argTabletLandscape;
}

/// How quickly the wheel's distance is covered: this share of what is left goes each second, so a notch is done in
/// about a tenth of a second and nothing coasts on.
constexpr float WHEEL_CATCH_UP_RATE = 25;
/// What is left below this, in world units, is covered in one frame.
constexpr float WHEEL_SNAP_DISTANCE = 0.01f;

/// Beyond each end of the live elements, how many have their pictures decoded before they come: about a screen's worth.
constexpr int ELEMENTS_DECODED_AHEAD = 2;

// This local height is compared directly with scrollRect, which is in world units relative to the
// camera, so the elements' container has to share that origin and scale.
float HeightOf(const LumVerticalScrollerElement& argElement) {
    return argElement.transform().localPosition().y;
}

float BottomOf(const LumVerticalScrollerElement& argElement) {
    return HeightOf(argElement) - argElement.heightFromCenterToBot();
}

float TopOf(const LumVerticalScrollerElement& argElement) {
    return HeightOf(argElement) + argElement.heightFromCenterToTop();
}

}  // namespace

REGISTER_COMPONENT(LumProceduralVerticalScroller);

void LumProceduralVerticalScroller::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("scrollElementsContainer", scrollElementsContainer);
    argField("referenceCamera", referenceCamera);
    argField("inputRectTransform", inputRectTransform);
    argField("scrollViewRectTransform", scrollViewRectTransform);
    argField("eventTrigger", eventTrigger);
    argField("eventTriggerCollider", eventTriggerCollider);
    argField("startingScrollElement", startingScrollElement);
    argField("scrollElements", scrollElements, Required);
    argField("isInteractable", _isInteractable);
    argField("isInfinite", isInfinite);
    argField("numOfElementsToSpawn", numOfElementsToSpawn, Required);
    argField("scrollMaxSpeed", scrollMaxSpeed);
    argField("scrollSensitivity", scrollSensitivity);
    argField("scrollDeceleration", scrollDeceleration);
    argField("wheelStep", wheelStep);
    argField("minDragDistanceToCancelButtons", minDragDistanceToCancelButtons);
    argField("offsetFromTopPhone", offsetFromTopPhone);
    argField("offsetFromBottomPhone", offsetFromBottomPhone);
    argField("offsetFromTopTabletPortrait", offsetFromTopTabletPortrait);
    argField("offsetFromBottomTabletPortrait", offsetFromBottomTabletPortrait);
    argField("offsetFromTopTabletLandscape", offsetFromTopTabletLandscape);
    argField("offsetFromBottomTabletLandscape", offsetFromBottomTabletLandscape);
}

void LumProceduralVerticalScroller::DoFirstUpdate() {
    pooledElementsContainer = SceneObject::Create("PooledElementsContainer", transform())->transform();
    // The callback is asked for the current speed each time, so the blocker can stay registered
    // while the strip starts and stops.
    KRTAppManager::instance()->frameRateLimiter().AddFrameRateLimiterBlocker(
        Bind(this, [this] { return currentScrollSpeed != 0; }));

    // Adapts handlers that want just a position to pointer events. Spawned elements are given the
    // same three handlers in GetPooledElement, so a drag may begin on an element as well as on the
    // background.
    const auto forward = [this](auto argHandler) {
        return Bind(this, [this, argHandler](const PointerEvent& argEvent) { (this->*argHandler)(argEvent.position); });
    };
    eventTrigger->onPointerDown += forward(&LumProceduralVerticalScroller::OnPointerDown);
    eventTrigger->onPointerUp += forward(&LumProceduralVerticalScroller::OnPointerUp);
    eventTrigger->onDrag += forward(&LumProceduralVerticalScroller::OnDrag);
    eventTrigger->onWheel += Bind(this, [this](const PointerEvent& argEvent) { OnWheel(argEvent.scrollDelta.y); });
}

// Indexes

const Template<LumVerticalScrollerElement>& LumProceduralVerticalScroller::GetPrefabBasedOnElementIndex(
    int argElementIndex) const {
    // Element 0 has its own template and the others repeat the list: with 3 templates, elements 1,
    // 4 and 7 all use the first. The list must not be empty, or the remainder would divide by
    // zero.
    return argElementIndex == 0 ? startingScrollElement : scrollElements[(argElementIndex - 1) % scrollElements.size()];
}

// Adds up the items of all elements below this one without walking them. With 5 items in the
// starting element and templates of 10 and 8, element 4 has one full cycle and one extra element
// below it: 5 + 10 * 2 + 8 * 1 = 33.
int LumProceduralVerticalScroller::GetStartingNodeIndexBasedOnElementIndex(int argElementIndex) const {
    if (argElementIndex == 0) {
        return 0;
    }
    const int numTemplates = int(scrollElements.size());
    const auto [fullCycles, remainder] = std::div(argElementIndex - 1, numTemplates);
    int nodeIndex = startingScrollElement->amountOfItemsInElement();
    for (int i = 0; i < numTemplates; ++i) {
        nodeIndex += scrollElements[i]->amountOfItemsInElement() * (i < remainder ? fullCycles + 1 : fullCycles);
    }
    return nodeIndex;
}

// The inverse of GetStartingNodeIndexBasedOnElementIndex. With 5 starting items and templates of
// 10 and 8, a cycle has 18 nodes; node 30 leaves 25 after the start, which is one cycle and 7
// more, so it falls in element 1 + 1 * 2 + 0 = 3.
int LumProceduralVerticalScroller::GetElementIndexBasedOnNodeIndex(int argNodeIndex) const {
    const int firstRepeatingNode = startingScrollElement->amountOfItemsInElement();
    if (argNodeIndex < firstRepeatingNode) {
        return 0;
    }
    const int numTemplates = int(scrollElements.size());
    const int nodesPerCycle = GetStartingNodeIndexBasedOnElementIndex(1 + numTemplates) - firstRepeatingNode;
    auto [fullCycles, nodesLeft] = std::div(argNodeIndex - firstRepeatingNode, nodesPerCycle);
    int inCycle = 0;
    // What is left is less than one cycle's nodes, so the loop ends before it runs off the list.
    while ((nodesLeft -= scrollElements[inCycle]->amountOfItemsInElement()) >= 0) {
        ++inCycle;
    }
    return 1 + fullCycles * numTemplates + inCycle;
}

LumProceduralVerticalScroller::Element LumProceduralVerticalScroller::GetScrollerElementForNodeIndex(
    int argNodeIndex) const {
    for (const Element& element : spawnedElements) {
        const int offset = argNodeIndex - element->currentStartNodeIndex();
        if (offset >= 0 && offset < element->amountOfItemsInElement()) {
            return element;
        }
    }
    // The node may well exist on the map; null says that its element is not spawned now.
    return nullptr;
}

void LumProceduralVerticalScroller::ForEachSpawnedElement(
    const Callback<void(LumVerticalScrollerElement&)>& argAction) const {
    for (const Element& element : spawnedElements) {
        argAction(*element);
    }
}

// Layout

void LumProceduralVerticalScroller::UpdateScrollRectSize(float argOffsetFromTop, float argOffsetFromBottom) {
    const auto ui = LumUIManager::gameInstance();
    ui->UpdateFullscreenRectTransformToSafeAreaSize(inputRectTransform);
    // Runs after the fit to the safe area, because it widens the rectangle that step has produced.
    inputRectTransform->SetSizeWithCurrentAnchors(0,
                                                  inputRectTransform->rect().width + ui->totalScreenSpaceBorderWidth());

    const auto inWorld = [&](const RectTransform& argRect) {
        return RectTransformExtensions::GetWorldSpaceRectRelativeToCamera(argRect, *ui->GetUiCamera(),
                                                                          *referenceCamera);
    };
    eventTriggerCollider->size = inWorld(*inputRectTransform).size();
    // Elements already spawned stay where they are. The new rectangle and offsets take effect in
    // the next placement or end check; the offsets are kept in canvas units and converted at each
    // use.
    scrollRect = inWorld(*scrollViewRectTransform);
    customOffsetFromTop = argOffsetFromTop;
    customOffsetFromBottom = argOffsetFromBottom;
}

float LumProceduralVerticalScroller::GetOffsetFromTop() const {
    const float device = ForThisScreen(offsetFromTopPhone, offsetFromTopTabletPortrait, offsetFromTopTabletLandscape);
    return CanvasToWorldDistance(device) + CanvasToWorldDistance(customOffsetFromTop);
}

float LumProceduralVerticalScroller::GetOffsetFromBottom() const {
    const float device =
        ForThisScreen(offsetFromBottomPhone, offsetFromBottomTabletPortrait, offsetFromBottomTabletLandscape);
    return CanvasToWorldDistance(device) + CanvasToWorldDistance(customOffsetFromBottom);
}

float LumProceduralVerticalScroller::CanvasToWorldDistance(float argDistance) const {
    const float pixels = argDistance * KRTUIManager::instance()->GetCanvasScaleFactor().y;
    // Taking the difference of two points cancels out the camera's own position. With a canvas
    // scale of 1.5, a distance of 100 becomes 150 pixels before it is measured in the world. The
    // result carries no sign.
    return std::abs(ScreenToWorldY({0, pixels}) - ScreenToWorldY({0, 0}));
}

float LumProceduralVerticalScroller::ScreenToWorldY(Vector2 argScreenPoint) const {
    return referenceCamera->ScreenToWorldPoint(argScreenPoint).y;
}

// The distance runs from centre to centre and comes from the template, so neither element has to
// be spawned.
float LumProceduralVerticalScroller::GapAbove(int argElementIndex) const {
    return GetPrefabBasedOnElementIndex(argElementIndex)->distanceToNextElement();
}

float LumProceduralVerticalScroller::GetRestingHeight(int argElementIndex) const {
    if (argElementIndex <= 1) {
        // Rests the first element's bottom on the lower inset: with the view's bottom at -8, an
        // inset of 1 and 3 units from centre to bottom, its centre sits at -4. Element 1 is placed
        // one gap above that, so the strip looks the same whether it is set at 0 or at 1.
        const float first = scrollRect.yMin() + startingScrollElement->heightFromCenterToBot() + GetOffsetFromBottom();
        return argElementIndex == 0 ? first : first + GapAbove(0);
    }
    if (!isInfinite && argElementIndex >= endingElementIndex - 1) {
        return scrollRect.yMax() - GetPrefabBasedOnElementIndex(endingElementIndex)->heightFromCenterToTop() -
               GetOffsetFromTop();
    }
    // Away from the ends the element is centred, as height 0 is the middle of the view.
    return 0;
}

// Decides how the window of numOfElementsToSpawn is spread around an element. With 5 to spawn,
// element 6 has 2 above it and the window is 4 to 8; element 1 has 3 above, which makes it 0 to 4,
// as nothing exists below 0. If the map ends at 10, element 9 has 1 above and the window is 6 to
// 10.
int LumProceduralVerticalScroller::CountElementsAbove(int argElementIndex) const {
    const int half = numOfElementsToSpawn / 2;
    if (!isInfinite && argElementIndex + half >= endingElementIndex) {
        return endingElementIndex - argElementIndex;
    }
    return argElementIndex + half <= numOfElementsToSpawn ? numOfElementsToSpawn - 1 - argElementIndex : half;
}

void LumProceduralVerticalScroller::SetScrollerAtElement(int argElementIndex) {
    // Emptying the strip first lets the spawning below take the same elements back out of the
    // pool.
    Cleanup();
    wheelDistanceLeft = 0;
    movedSinceLayout = false;
    // A jump settles the strip anew.
    isMovedByPlayer = false;
    const int highestIndex = argElementIndex + CountElementsAbove(argElementIndex);
    const int lowestIndex = std::max(0, highestIndex - numOfElementsToSpawn + 1);

    spawnedElements.push_back(SpawnElement(argElementIndex, GetRestingHeight(argElementIndex)));
    for (int i = argElementIndex + 1; i <= highestIndex; ++i) {
        // Built outward from the chosen element, each new one is placed from its neighbour. A gap
        // belongs to the lower element of a pair, hence i - 1 on the way up and i on the way down.
        spawnedElements.push_back(SpawnElement(i, HeightOf(*spawnedElements.back()) + GapAbove(i - 1)));
    }
    for (int i = argElementIndex - 1; i >= lowestIndex; --i) {
        spawnedElements.push_front(SpawnElement(i, HeightOf(*spawnedElements.front()) - GapAbove(i)));
    }
    // Comes after the spawning, because listeners are handed the element itself, looked up in the
    // strip.
    SetCurrentElement(argElementIndex, false);
    DecodePicturesAhead();
}

void LumProceduralVerticalScroller::SetScrollerAtNodeIndex(int argNodeIndex) {
    SetScrollerAtElement(GetElementIndexBasedOnNodeIndex(argNodeIndex));
}

// Centres a span in the clear part of the view, or lines up its top if it is too tall. With a
// clear part from -6 to 8, a span from -10 to -4 leaves 8 units spare and moves by 8, to lie from
// -2 to 4.
void LumProceduralVerticalScroller::ShiftSpanIntoView(float argBottom, float argTop, float argClearTop) {
    const float clearBottom = GetClearBottom();
    // The caller can lower the upper limit but not raise it above the usual inset.
    const float clearTop = std::min(argClearTop, scrollRect.yMax() - GetOffsetFromTop());
    const float room = clearTop - clearBottom;
    float offset =
        room >= argTop - argBottom ? clearBottom + (room - (argTop - argBottom)) / 2 - argBottom : clearTop - argTop;
    const LumVerticalScrollerElement& lowest = *spawnedElements.front();
    if (offset > 0 && lowest.currentIndex() == 0) {
        // The ground below the first element is the end of the map.
        offset = std::min(offset, std::max(clearBottom - BottomOf(lowest), 0.f));
    }
    MoveBy(offset);
}

// Unlike UpdateElementPositions, this neither recycles elements nor counts as a scroll by hand, so
// the strip already spawned has to cover the view after the move.
void LumProceduralVerticalScroller::MoveBy(float argOffset) {
    for (const Element& element : spawnedElements) {
        element->UpdateLocalPosition(element->transform().localPosition() + Vector3(0, argOffset, 0));
    }
    const auto distanceFromCenter = [](const Element& argElement) { return std::abs(HeightOf(*argElement)); };
    // The current element is the one whose centre is nearest to the middle of the view, the lower
    // one on a tie. The strip must not be empty here.
    SetCurrentElement(std::ranges::min(spawnedElements, {}, distanceFromCenter)->currentIndex(), false);
}

// Borrows the wheel's catch-up movement, so the ends of the map limit a glide as they limit a
// notch. The flag marks the distance as the glide's own, which lets the next notch discard it
// instead of adding to it.
void LumProceduralVerticalScroller::GlideBy(float argOffset) {
    StopMoving();
    wheelDistanceLeft = argOffset;
    isGliding = true;
}

// A positive offset moves the strip up. An end limits the move just when its element is spawned:
// with the clear bottom at -6 and element 0 reaching down to -6.5, a move of 0.4 is allowed and
// one of 0.6 is not.
bool LumProceduralVerticalScroller::CanMoveBy(float argOffset) const {
    // Beyond a rounding error.
    constexpr float SLACK = 0.001f;
    const LumVerticalScrollerElement& lowest = *spawnedElements.front();
    const LumVerticalScrollerElement& highest = *spawnedElements.back();
    if (argOffset > 0 && lowest.currentIndex() == 0) {
        return argOffset <= std::max(GetClearBottom() - BottomOf(lowest), 0.f) + SLACK;
    }
    if (argOffset < 0 && !isInfinite && highest.currentIndex() == endingElementIndex) {
        return argOffset >= std::min(scrollRect.yMax() - GetOffsetFromTop() - TopOf(highest), 0.f) - SLACK;
    }
    return true;
}

bool LumProceduralVerticalScroller::IsAtAnEnd() const {
    // Has to be larger than the slack in CanMoveBy, or a strip resting exactly at an end would
    // still seem free to move.
    constexpr float STEP = 0.01f;
    return !CanMoveBy(STEP) || !CanMoveBy(-STEP);
}

float LumProceduralVerticalScroller::GetClearBottom() const {
    return scrollRect.yMin() + GetOffsetFromBottom();
}

void LumProceduralVerticalScroller::Refresh() {
    for (const Element& element : spawnedElements) {
        element->Refresh();
    }
    // Puts the strip back at the current element's resting height. The index does not change, so
    // OnCurrentIndexUpdatedEvt stays silent.
    SetScrollerAtElement(_currentElementIndex);
}

void LumProceduralVerticalScroller::SetCurrentElement(int argElementIndex, bool argIsManualScroll) {
    if (std::exchange(_currentElementIndex, argElementIndex) != argElementIndex) {
        // Indexes in the strip are consecutive, so the distance from the lowest one is the
        // position: with the lowest at 4, element 6 is at position 2. The index has to lie within
        // the strip.
        const Element element = spawnedElements.at(argElementIndex - spawnedElements.front()->currentIndex());
        OnCurrentIndexUpdatedEvt.Trigger(element, argIsManualScroll);
    }
}

// The pool

LumProceduralVerticalScroller::Element LumProceduralVerticalScroller::SpawnElement(int argElementIndex, float argY) {
    const Element element = GetPooledElement(GetPrefabBasedOnElementIndex(argElementIndex), argElementIndex);
    // A pooled element is still parented to the pool's container, so it has to be moved back
    // before its local height means anything. The caller adds it to the right end of
    // spawnedElements.
    element->transform().SetParent(scrollElementsContainer, false);
    element->UpdateLocalPosition({0, argY, 0});
    element->UpdateCurrentIndex(argElementIndex, isInfinite, GetStartingNodeIndexBasedOnElementIndex(argElementIndex));
    return element;
}

// Matches by template name, so the templates' names have to differ. It prefers the idle element
// that last showed this very index and otherwise takes the last one found of that template.
LumProceduralVerticalScroller::Element LumProceduralVerticalScroller::GetPooledElement(
    const Template<LumVerticalScrollerElement>& argPrefab, int argElementIndex) {
    Element match;
    for (const Element& idle : elementPool) {
        if (idle->originalName() == argPrefab->name()) {
            match = idle;
            if (idle->currentIndex() == argElementIndex) {
                break;
            }
        }
    }
    if (match) {
        std::erase(elementPool, match);
        match->sceneObject().SetActive(true);
        return match;
    }

    const Element element = argPrefab.Instantiate(scrollElementsContainer);
    element->DoFirstUpdate();
    // Hooked up once, when the element is made. Pooled elements keep their handlers, and hooking
    // them again on reuse would run each handler twice.
    element->HookIntoPointerEvents(Bind(this, &LumProceduralVerticalScroller::OnPointerDown),
                                   Bind(this, &LumProceduralVerticalScroller::OnPointerUp),
                                   Bind(this, &LumProceduralVerticalScroller::OnDrag));
    return element;
}

// The caller has to take the element out of spawnedElements. Its current index is left as it was,
// for GetPooledElement to look for, and originalName still identifies the template after the
// renaming.
void LumProceduralVerticalScroller::ReturnToPool(const Element& argElement) {
    elementPool.push_back(argElement);
    argElement->sceneObject().setName("PooledElement (" + argElement->originalName() + ")");
    argElement->sceneObject().SetActive(false);
    argElement->transform().SetParent(pooledElementsContainer, false);
}

void LumProceduralVerticalScroller::Cleanup() {
    for (const Element& element : std::exchange(spawnedElements, {})) {
        ReturnToPool(element);
    }
}

// Touches

void LumProceduralVerticalScroller::SetInteractable(bool argIsInteractable) {
    _isInteractable = argIsInteractable;
    if (!_isInteractable) {
        // The finger's release would go unheard.
        StopScrollerInput();
    }
}

bool LumProceduralVerticalScroller::IsInTouchArea(Vector2 argScreenPoint) const {
    return KRTUIManager::instance()->IsPointInRectTransform(argScreenPoint, inputRectTransform);
}

// A press on a coasting strip halts it: all positions are equal, so the next update works out a
// drag of zero. A press outside the touch area also clears receivingInput.
void LumProceduralVerticalScroller::OnPointerDown(Vector2 argPosition) {
    receivingInput = _isInteractable && IsInTouchArea(argPosition);
    if (receivingInput) {
        isGliding = false;
        originalInputStartPosition = currentInputStartPosition = currentInputPosition = argPosition;
    }
}

void LumProceduralVerticalScroller::OnDrag(Vector2 argPosition) {
    // Leaving the touch area ends the drag for good; coming back does nothing until there is a new
    // press.
    if (!_isInteractable || !receivingInput || !IsInTouchArea(argPosition)) {
        StopScrollerInput();
        return;
    }
    currentInputPosition = argPosition;
    // Measured from the original press, since currentInputStartPosition moves along with each
    // update and would make a slow drag look short.
    if (glm::distance(argPosition, originalInputStartPosition) > minDragDistanceToCancelButtons) {
        for (const Element& element : spawnedElements) {
            element->CancelPossibleButtonClicks();
        }
    }
}

void LumProceduralVerticalScroller::OnPointerUp(Vector2) {
    if (_isInteractable) {
        StopScrollerInput();
    }
}

// A notch moves the content by a fixed step, as in a list: the content glides there and stops, and a coast that
// was under way gives way to it. Notches that come quickly add up their steps.
void LumProceduralVerticalScroller::OnWheel(float argNotches) {
    if (_isInteractable && !receivingInput && !isAutoScrolling) {
        StopMoving();
        // A glide of its own gives way to the notch.
        if (std::exchange(isGliding, false)) {
            wheelDistanceLeft = 0;
        }
        // The sign is turned round: two notches of +1 with a step of 1.5 add -3, which moves the
        // content down.
        wheelDistanceLeft -= argNotches * wheelStep;
    }
}

// Covers a share of the remaining distance each frame: with 3 units left and a frame of 0.02 s the
// share is 0.5, so the strip moves by 1.5. The share is capped at 1, so a long frame cannot
// overshoot.
void LumProceduralVerticalScroller::UpdateWheelScroll(float argDeltaTime) {
    float step = std::abs(wheelDistanceLeft) <= WHEEL_SNAP_DISTANCE
                     ? wheelDistanceLeft
                     : wheelDistanceLeft * std::min(1.f, argDeltaTime * WHEEL_CATCH_UP_RATE);
    step = Clamp(step, -scrollMaxSpeed, scrollMaxSpeed);
    // The step is lent to the fields a fling uses, so that StopAtEnds can cut it short.
    currentScrollSpeed = dragOffset = step;
    StopAtEnds();
    // At an end the rest of the way is dropped, so that the next notch the other way acts at once.
    wheelDistanceLeft = currentScrollSpeed == step ? wheelDistanceLeft - step : 0;
    if (currentScrollSpeed != 0) {
        UpdateElementPositions(currentScrollSpeed);
    }
    // The last step must not linger in dragOffset, or the next Move would take it for a fling.
    if (wheelDistanceLeft == 0) {
        StopMoving();
    }
}

// Lets go of the finger but leaves the speed and dragOffset alone, which is what turns a released
// drag into a fling.
void LumProceduralVerticalScroller::StopScrollerInput() {
    receivingInput = false;
    currentInputStartPosition = currentInputPosition = Vector2(0);
}

// Moving

void LumProceduralVerticalScroller::AutoScrollToNodeIndex(int argNodeIndex) {
    isAutoScrolling = true;
    isMovedByPlayer = false;
    autoScrollTargetElementIndex = GetElementIndexBasedOnNodeIndex(argNodeIndex);
    // Holds a distance per update without a direction; UpdateAutoScroll chooses the sign.
    currentScrollSpeed = AUTO_SCROLL_SPEED;
}

void LumProceduralVerticalScroller::SetAutoScrollSpeed(float argSpeed) {
    if (isAutoScrolling) {
        currentScrollSpeed = argSpeed;
    }
}

void LumProceduralVerticalScroller::DoUpdate(KRTTimeVals argTimeVals) {
    Move(argTimeVals);
    if (!IsMoving()) {
        isGliding = false;
        // Both flags are cleared before the callback runs, so it can start a glide of its own
        // without having it undone here. It runs once per drag or fling, not after a wheel notch
        // or an auto-scroll.
        if (std::exchange(isMovedByPlayer, false) && onCameToRest) {
            onCameToRest();
        }
    }
}

// The order of the branches sets the priority: auto-scrolling beats the rest, a finger beats the
// wheel, and remaining wheel distance beats a coast. Once a finger takes over, what the wheel had
// left is dropped.
void LumProceduralVerticalScroller::Move(KRTTimeVals argTimeVals) {
    if (!sceneObject().activeInHierarchy()) {
        StopMoving();
    } else if (isAutoScrolling) {
        UpdateAutoScroll();
    } else if (referenceCamera && wheelDistanceLeft != 0 && !receivingInput) {
        UpdateWheelScroll(argTimeVals.deltaGameTime());
    } else if (referenceCamera && (receivingInput || dragOffset != 0)) {
        wheelDistanceLeft = 0;
        UpdateScrollSpeed(argTimeVals.deltaGameTime());
        if (currentScrollSpeed != 0) {
            // A drag or its fling; a wheel's notch moves by its own step, and stays there.
            isMovedByPlayer = true;
            UpdateElementPositions(currentScrollSpeed);
        }
    }
}

void LumProceduralVerticalScroller::UpdateAutoScroll() {
    // Stops as soon as the target is the element nearest to the middle, which need not mean that
    // it is centred.
    if (_currentElementIndex == autoScrollTargetElementIndex) {
        isAutoScrolling = false;
        StopMoving();
    } else {
        // Elements with lower indexes lie further down, so the strip has to move up to reach them.
        UpdateElementPositions(_currentElementIndex > autoScrollTargetElementIndex ? currentScrollSpeed
                                                                                   : -currentScrollSpeed);
    }
}

void LumProceduralVerticalScroller::UpdateScrollSpeed(float argDeltaTime) {
    if (receivingInput) {
        dragOffset =
            scrollSensitivity * (ScreenToWorldY(currentInputPosition) - ScreenToWorldY(currentInputStartPosition));
        currentScrollSpeed = Clamp(dragOffset, -scrollMaxSpeed, scrollMaxSpeed);
    } else {
        // The slowdown is linear: at a speed of 0.4 and a deceleration of 2, a frame of 0.02 s
        // takes off 0.04, so the coast lasts 10 frames.
        currentScrollSpeed = MoveTowards(currentScrollSpeed, 0, argDeltaTime * scrollDeceleration);
        if (currentScrollSpeed == 0) {
            StopMoving();
        }
    }
    StopAtEnds();
    // Makes the next drag distance count from here. Without it a finger held still would keep the
    // strip moving.
    currentInputStartPosition = currentInputPosition;
}

// Cuts the step to the room that is left: with the clear bottom at -6 and element 0's bottom at
// -6.3, a step of 0.5 becomes 0.3. Once no room is left dragOffset is 0 too, which ends the fling
// in Move. The upper end mirrors this with negative numbers.
void LumProceduralVerticalScroller::StopAtEnds() {
    const LumVerticalScrollerElement& lowest = *spawnedElements.front();
    const LumVerticalScrollerElement& highest = *spawnedElements.back();
    if (currentScrollSpeed > 0 && lowest.currentIndex() == 0) {
        const float room = scrollRect.yMin() + GetOffsetFromBottom() - BottomOf(lowest);
        if (currentScrollSpeed >= room) {
            currentScrollSpeed = dragOffset = std::max(room, 0.f);
        }
    } else if (currentScrollSpeed < 0 && !isInfinite && highest.currentIndex() == endingElementIndex) {
        const float room = scrollRect.yMax() - GetOffsetFromTop() - TopOf(highest);
        if (currentScrollSpeed <= room) {
            currentScrollSpeed = dragOffset = std::min(room, 0.f);
        }
    }
}

void LumProceduralVerticalScroller::UpdateElementPositions(float argOffset) {
    movedSinceLayout = true;
    for (const Element& element : spawnedElements) {
        element->UpdateLocalPosition(element->transform().localPosition() + Vector3(0, argOffset, 0));
    }
    const auto distanceFromCenter = [](const Element& argElement) { return std::abs(HeightOf(*argElement)); };
    // Comes before any swap, while the elements that were just moved are all still in the strip.
    SetCurrentElement(std::ranges::min(spawnedElements, {}, distanceFromCenter)->currentIndex(), true);

    const LumVerticalScrollerElement& lowest = *spawnedElements.front();
    const LumVerticalScrollerElement& highest = *spawnedElements.back();
    const bool isMovingUp = argOffset > 0;
    // An element is given up just when it is wholly out of view on the side the strip moves
    // towards. One is swapped per call at most, so steps have to stay small compared with an
    // element's height.
    const bool hasLeftTheView = isMovingUp ? BottomOf(highest) > scrollRect.yMax() : TopOf(lowest) < scrollRect.yMin();
    const bool hasMoreToShow =
        isMovingUp ? lowest.currentIndex() != 0 : isInfinite || highest.currentIndex() != endingElementIndex;
    if (hasLeftTheView && hasMoreToShow) {
        ShiftElement(isMovingUp);
    }
}

void LumProceduralVerticalScroller::ShiftElement(bool argIsMovingUp) {
    // These are copies, not references into the strip, so they stay usable after the pop.
    const Element lowest = spawnedElements.front();
    const Element highest = spawnedElements.back();
    if (argIsMovingUp) {
        spawnedElements.pop_back();
        // Returned before the spawn, so the same element can reappear at the other end if its
        // template fits. With 3 to 7 spawned and the strip moving up, 7 goes and 2 arrives below
        // 3, leaving the count unchanged.
        ReturnToPool(highest);
        const int index = lowest->currentIndex() - 1;
        spawnedElements.push_front(SpawnElement(index, HeightOf(*lowest) - GapAbove(index)));
    } else {
        spawnedElements.pop_front();
        ReturnToPool(lowest);
        const int index = highest->currentIndex() + 1;
        spawnedElements.push_back(SpawnElement(index, HeightOf(*highest) + GapAbove(index - 1)));
    }
    DecodePicturesAhead(argIsMovingUp);
}

// Without a direction both sides are asked for, as after a jump. With 4 to 8 spawned that means 3,
// 2, 9 and 10; a strip moving up asks for 3 and 2 alone.
void LumProceduralVerticalScroller::DecodePicturesAhead(std::optional<bool> argIsMovingUp) const {
    const int lowest = spawnedElements.front()->currentIndex();
    const int highest = spawnedElements.back()->currentIndex();
    // Walking a bend's pictures takes a while: a shift asks only for those it brought nearer.
    const bool below = argIsMovingUp.value_or(true);
    const bool above = !argIsMovingUp.value_or(false);
    for (int step = 1; step <= ELEMENTS_DECODED_AHEAD; ++step) {
        // The -1 stands for a side that is not wanted and is filtered out below, together with
        // indexes beyond either end of the map.
        for (const int index : {below ? lowest - step : -1, above ? highest + step : -1}) {
            if (index >= 0 && (isInfinite || index <= endingElementIndex)) {
                // Asked of the template, so no element is spawned for it.
                GetPrefabBasedOnElementIndex(index)->DecodePicturesAhead(
                    index, GetStartingNodeIndexBasedOnElementIndex(index));
            }
        }
    }
}

}  // namespace Lumara
