#include "screens/map/LumSagaMap.h"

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
}

void LumSagaMap::DoUpdate(KRTTimeVals argTimeVals) {
    scroller->DoUpdate(argTimeVals);
}

void LumSagaMap::SetSagaMapToLevel(int argLevelIndex) {
    scroller->SetScrollerAtNodeIndex(argLevelIndex);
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
    scroller->ShiftSpanIntoView(range.x, range.y + (node->pinObject()->activeSelf() ? PIN_BOB_ROOM : 0),
                                GetHeaderBottom());
}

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
        levelKeptInView.reset();
        scroller->Refresh();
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
    const int previousIndex = std::exchange(currentScrollIndex, segment->currentIndex());
    if (!argIsManualScroll) {
        return;
    }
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
