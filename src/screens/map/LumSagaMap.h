#pragma once

#include <optional>

#include "core/Prelude.h"
#include "core/singletons/KRTIUpdatable.h"
#include "platform/scene/Component.h"

namespace Lumara {

class LumProceduralVerticalScroller;
class LumSagaMapDefinitions;
class LumSagaMapLevelNode;
class LumSagaMapPathSegment;
class LumSagaMapScrollerElement;
class LumVerticalScrollerElement;

/// The scrolling map on which the player picks a level. Node n stands for level index n.
class LumSagaMap : public Component, public KRTIUpdatable {
public:
    static constexpr int NUM_NODES_TO_SEND_SCROLL_EVENT = 10;

    /// Takes the segment nearest the centre, and whether it got there by scrolling rather than by a jump.
    using IndexListener = Callback<void(Ref<LumVerticalScrollerElement>, bool)>;

    /// The saga-map screen's; empty without one.
    static Ref<LumSagaMap> instance();
    static bool IsLevelIndexUnlocked(int argLevelIndex);

    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;
    void DoUpdate(KRTTimeVals argTimeVals) override;

    const LumSagaMapDefinitions& sagaMapDefinitions() const { return *_sagaMapDefinitions; }
    bool isInputBlocked() const { return _isInputBlocked; }
    void setIsInputBlocked(bool argIsBlocked) { _isInputBlocked = argIsBlocked; }

    /// Jumps to the level, with its node and pin in the clear between the header and the bottom margin, and keeps
    /// them there through later layouts until the map is moved.
    void SetSagaMapToLevel(int argLevelIndex);
    void AutoScrollToLevelIndex(int argLevelIndex);
    void SetAutoScrollSpeed(float argSpeed);
    /// Shows the player's progress afresh.
    void RefreshScroller();
    void UpdateScrollerSize();
    void SetScrollerInteractable(bool argIsInteractable);

    // These two are empty for a level that is scrolled far out of view.
    Ref<LumSagaMapLevelNode> GetNodeForLevelIndex(int argLevelIndex) const;
    Ref<LumSagaMapPathSegment> GetPathSegmentStartingAtLevelIndex(int argLevelIndex) const;

    int GetScrollerIndexForCurrentHighestLevel() const;
    int GetCurrentScrollerIndex() const;
    void AddOnScrollerCurrentIndexUpdatedListener(const IndexListener& argListener);
    void RemoveOnScrollerCurrentIndexUpdatedListener(const IndexListener& argListener);

    void OnNodeButtonPressed(int argLevelIndex);

private:
    static float GetScrollerOffsetFromBottom();
    static float GetHeaderBottom();
    void BringNodeIntoView(int argLevelIndex);
    /// The nodes and their gifts, as the header's lower edge would cut them: none is left half under it.
    void ClearHeaderEdge(bool argGlide);
    /// How far up the strip should move, keeping that level wholly in view; none when no way does.
    std::optional<float> FindOffsetClearingHeaderEdge(std::optional<int> argKeptLevel) const;
    Ref<LumSagaMapScrollerElement> GetSegmentForLevelIndex(int argLevelIndex) const;
    void OnScrollerIndexUpdated(Ref<LumVerticalScrollerElement> argElement, bool argIsManualScroll);

    std::shared_ptr<LumSagaMapDefinitions> _sagaMapDefinitions;
    Ref<LumProceduralVerticalScroller> scroller;
    bool _isInputBlocked = false;
    int currentScrollIndex = 0;
    int currentNodeOffsetFromStart = 0;
    /// The level of the last jump; none once it has been left.
    std::optional<int> levelKeptInView;
};

}  // namespace Lumara
