#include "screens/map/LumSagaMap.h"

#include "game/analytics/LumAnalyticsEvents.h"
#include "game/logic/LumGameLogic.h"
#include "screens/LumUIManager.h"
#include "screens/map/LumProceduralVerticalScroller.h"
#include "screens/map/LumSagaMapDefinitions.h"
#include "screens/map/LumSagaMapLevelNode.h"
#include "screens/map/LumSagaMapPathSegment.h"
#include "screens/map/LumSagaMapScreenFooter.h"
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
}

void LumSagaMap::AutoScrollToLevelIndex(int argLevelIndex) {
    scroller->AutoScrollToNodeIndex(argLevelIndex);
}

void LumSagaMap::SetAutoScrollSpeed(float argSpeed) {
    scroller->SetAutoScrollSpeed(argSpeed);
}

void LumSagaMap::RefreshScroller() {
    scroller->Refresh();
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
