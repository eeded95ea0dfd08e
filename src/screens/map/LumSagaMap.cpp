/*
 * Places a vertical strip of levels so that a chosen level is visible and, where the strip allows,
 * no node lies across the header's lower edge; it also counts the player's scrolling for
 * analytics. The scroller does the moving, while this class works out offsets from the live nodes'
 * drawn heights and passes them on as a jump or a glide. The level last set is remembered until a
 * refresh finds that the strip has moved. Lookups reach only live elements, so the strip must be
 * laid out around a level before its node can be measured.
 */
#include "screens/map/LumSagaMap.h"

#include <algorithm>
#include <vector>

#include "core/scene/RectTransformExtensions.h"
#include "game/analytics/LumAnalyticsEvents.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumUIManager.h"
#include "screens/map/LumProceduralVerticalScroller.h"
#include "screens/map/LumSagaMapDefinitions.h"
#include "screens/map/LumSagaMapLevelNode.h"
#include "screens/map/LumSagaMapPathSegment.h"
#include "screens/map/LumSagaMapScreenFooter.h"
#include "screens/map/LumSagaMapScreenHeader.h"
#include "screens/map/LumSagaMapScrollerElement.h"
#include "screens/world/LumSagaMapScreen.h"

namespace Lumara {

REGISTER_COMPONENT(LumSagaMap);

Ref<LumSagaMap> LumSagaMap::instance() {
    const auto screen = LumSagaMapScreen::instance();
    return screen ? screen->sagaMap() : nullptr;
}

// The bound is inclusive: with a highest unlocked index of 12, level 12 is unlocked and 13 is not.
bool LumSagaMap::IsLevelIndexUnlocked(int argLevelIndex) {
    return LumGameLogic::instance()->highestUnlockedLevelIndex >= argLevelIndex;
}

void LumSagaMap::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("sagaMapDefinitions", _sagaMapDefinitions);
    argField("scroller", scroller);
}

void LumSagaMap::DoFirstUpdate() {
    scroller->DoFirstUpdate();
    scroller->Setup(LumGameLogic::maxLevelIndex());
    AddOnScrollerCurrentIndexUpdatedListener(Bind(this, &LumSagaMap::OnScrollerIndexUpdated));
    // A strip that rests on the margin at one of its ends stays there.
    scroller->SetOnCameToRest(Bind(this, [this] {
        if (!scroller->IsAtAnEnd()) {
            ClearHeaderEdge(true);
        }
    }));
}

void LumSagaMap::DoUpdate(KRTTimeVals argTimeVals) {
    scroller->DoUpdate(argTimeVals);
}

void LumSagaMap::SetSagaMapToLevel(int argLevelIndex) {
    scroller->SetScrollerAtNodeIndex(argLevelIndex);
    // Set before the call below, whose last step reads it to hold this level in view while it
    // clears the header's edge.
    levelKeptInView = argLevelIndex;
    BringNodeIntoView(argLevelIndex);
}

void LumSagaMap::BringNodeIntoView(int argLevelIndex) {
    // The pin bobs up to this far above where it is drawn now.
    constexpr float PIN_BOB_ROOM = 0.2f;
    const auto node = GetNodeForLevelIndex(argLevelIndex);
    if (!node) {
        return;
    }
    const Vector2 range = node->GetDrawnHeightRange();
    // The room for the pin is added at the top only while the pin is active: a node drawn from 3.0
    // to 4.5 is then placed as a span from 3.0 to 4.7.
    scroller->ShiftSpanIntoView(range.x, range.y + (node->pinObject()->activeSelf() ? PIN_BOB_ROOM : 0),
                                GetHeaderBottom());
    // Centring one node can leave another across the header's edge, so a second, usually smaller,
    // correction follows.
    ClearHeaderEdge(false);
}

void LumSagaMap::ClearHeaderEdge(bool argGlide) {
    // A glide follows the player's own scroll, which has left the level that was kept in view.
    const std::optional<int> kept = argGlide ? std::nullopt : levelKeptInView;
    // Without a suitable offset the strip stays where it is, even if a node still lies across the
    // edge.
    if (const std::optional<float> offset = FindOffsetClearingHeaderEdge(kept); offset && *offset != 0) {
        argGlide ? scroller->GlideBy(*offset) : scroller->MoveBy(*offset);
    }
}

// Returns the shortest move that leaves each visible node wholly below or wholly above the
// header's edge, 0 if none is needed, or nothing if no candidate fits. In each span x is the lower
// height and y the upper. An empty `argKeptLevel` matches no level, so only the nodes and the ends
// of the strip then limit the move.
std::optional<float> LumSagaMap::FindOffsetClearingHeaderEdge(std::optional<int> argKeptLevel) const {
    // A little room between a node and the edge, which the nodes of a wide window, closer together, can still give.
    constexpr float CLEARANCE = 0.05f;
    const float edge = GetHeaderBottom();
    std::vector<Vector2> spans;
    std::optional<Vector2> kept;
    scroller->ForEachSpawnedElement([&](LumVerticalScrollerElement& argElement) {
        const auto segment = dynamic_cast<LumSagaMapScrollerElement*>(&argElement);
        // An element of another type gives a null segment, which ends the loop before its first
        // pass.
        for (int i = 0; segment && i < segment->numOfNodesInElement(); ++i) {
            const int level = segment->currentStartNodeIndex() + i;
            const auto node = segment->GetNode(level);
            if (node && node->sceneObject().activeInHierarchy()) {
                spans.push_back(node->GetDrawnHeightRange(true));
                if (level == argKeptLevel) {
                    kept = node->GetDrawnHeightRange();
                }
            }
        }
    });
    const auto isClearAfter = [&](float argOffset) {
        const bool isKeptInView =
            !kept || (kept->y + argOffset <= edge && kept->x + argOffset >= scroller->GetClearBottom());
        return isKeptInView && scroller->CanMoveBy(argOffset) && std::ranges::all_of(spans, [&](Vector2 argSpan) {
                   return argSpan.y + argOffset <= edge - CLEARANCE || argSpan.x + argOffset >= edge + CLEARANCE;
               });
    };
    // Down below the edge, or up under the header, whichever is the shorter way.
    std::vector<float> offsets{0};
    for (const Vector2& span : spans) {
        offsets.push_back(edge - CLEARANCE - span.y);
        offsets.push_back(edge + CLEARANCE - span.x);
    }
    std::ranges::sort(offsets, {}, [](float argOffset) { return std::abs(argOffset); });
    const auto found = std::ranges::find_if(offsets, isClearAfter);
    return found == offsets.end() ? std::nullopt : std::optional(*found);
}

// The bar belongs to the UI camera, so its rectangle is converted to the map camera's world space,
// where it can be compared with node heights. The map screen and its header must exist by the time
// this is called.
float LumSagaMap::GetHeaderBottom() {
    const auto screen = LumSagaMapScreen::instance();
    const Rect bar = RectTransformExtensions::GetWorldSpaceRectRelativeToCamera(
        *screen->headerController()->barArea(), *KRTUIManager::instance()->GetUiCamera(), *screen->screenCamera());
    return bar.yMin();
}

void LumSagaMap::AutoScrollToLevelIndex(int argLevelIndex) {
    scroller->AutoScrollToNodeIndex(argLevelIndex);
}

void LumSagaMap::SetAutoScrollSpeed(float argSpeed) {
    scroller->SetAutoScrollSpeed(argSpeed);
}

void LumSagaMap::RefreshScroller() {
    if (levelKeptInView && !scroller->hasMovedSinceLayout()) {
        // A banner or a new size may have moved the header over the level.
        scroller->Refresh();
        SetSagaMapToLevel(*levelKeptInView);
    } else {
        // Forgotten before the edge is cleared; otherwise the correction would be bound to a level
        // the player has already scrolled away from.
        levelKeptInView.reset();
        scroller->Refresh();
        ClearHeaderEdge(false);
    }
}

void LumSagaMap::UpdateScrollerSize() {
    scroller->UpdateScrollRectSize(0, GetScrollerOffsetFromBottom());
}

float LumSagaMap::GetScrollerOffsetFromBottom() {
    const auto ui = LumUIManager::gameInstance();
    return ui ? ui->GetCrossPromoTrayFixedHeight() + ui->GetCrossPromoTrayOpenPosition() +
                    KRTUIManager::safeAreaBottomOffset()
              : 0;
}

void LumSagaMap::SetScrollerInteractable(bool argIsInteractable) {
    scroller->SetInteractable(argIsInteractable);
}

Ref<LumSagaMapScrollerElement> LumSagaMap::GetSegmentForLevelIndex(int argLevelIndex) const {
    return scroller->GetScrollerElementForNodeIndex(argLevelIndex).As<LumSagaMapScrollerElement>();
}

// Null when no live element holds the level, so callers have to check the result.
Ref<LumSagaMapLevelNode> LumSagaMap::GetNodeForLevelIndex(int argLevelIndex) const {
    const auto segment = GetSegmentForLevelIndex(argLevelIndex);
    return segment ? segment->GetNode(argLevelIndex) : nullptr;
}

Ref<LumSagaMapPathSegment> LumSagaMap::GetPathSegmentStartingAtLevelIndex(int argLevelIndex) const {
    const auto segment = GetSegmentForLevelIndex(argLevelIndex);
    return segment ? segment->GetPathSegment(argLevelIndex) : nullptr;
}

int LumSagaMap::GetScrollerIndexForCurrentHighestLevel() const {
    return scroller->GetElementIndexBasedOnNodeIndex(LumGameLogic::instance()->highestUnlockedLevelIndex);
}

int LumSagaMap::GetCurrentScrollerIndex() const {
    return scroller->currentElementIndex();
}

void LumSagaMap::AddOnScrollerCurrentIndexUpdatedListener(const IndexListener& argListener) {
    scroller->AddOnCurrentIndexUpdatedListener(argListener);
}

void LumSagaMap::RemoveOnScrollerCurrentIndexUpdatedListener(const IndexListener& argListener) {
    scroller->RemoveOnPowerUpToggledListener(argListener);
}

void LumSagaMap::OnNodeButtonPressed(int argLevelIndex) {
    // The button is hidden whichever popup follows; level selection opens only if the heart refill
    // popup was not shown.
    LumSagaMapScreen::instance()->footerController()->HideCurrentLevelButton();
    if (!LumUIManager::TryShowHeartRefillPopup()) {
        LumUIManager::gameInstance()->ShowLevelSelectPopup(argLevelIndex);
    }
}

void LumSagaMap::OnScrollerIndexUpdated(Ref<LumVerticalScrollerElement> argElement, bool argIsManualScroll) {
    const auto segment = argElement.As<LumSagaMapScrollerElement>();
    if (!segment) {
        return;
    }
    // The index is stored for jumps too, so that the next manual scroll is compared with where the
    // strip really was.
    const int previousIndex = std::exchange(currentScrollIndex, segment->currentIndex());
    if (!argIsManualScroll) {
        return;
    }
    // Scrolling back cancels scrolling ahead. With a threshold of 20 and segments of 8 nodes,
    // three steps up give 8, 16 and 24; the third logs the event and restarts the count at 0,
    // dropping the extra 4.
    currentNodeOffsetFromStart += (currentScrollIndex < previousIndex ? -1 : 1) * segment->numOfNodesInElement();
    if (currentNodeOffsetFromStart >= NUM_NODES_TO_SEND_SCROLL_EVENT) {
        KRTAnalyticsManager::Log<LumAnalyticsEvents::MapScrolledAhead>();
        currentNodeOffsetFromStart = 0;
    } else if (currentNodeOffsetFromStart <= -NUM_NODES_TO_SEND_SCROLL_EVENT) {
        KRTAnalyticsManager::Log<LumAnalyticsEvents::MapScrolledBack>();
        currentNodeOffsetFromStart = 0;
    }
}

}  // namespace Lumara
