#pragma once

#include <vector>

#include "screens/map/LumVerticalScrollerElement.h"

namespace Lumara {

class LumSagaMapDecorationGroup;
class LumSagaMapLevelNode;
class LumSagaMapPathSegment;

/// One bend of the map's road: its nodes, the path that leaves each of them, and the scenery around.
class LumSagaMapScrollerElement : public LumVerticalScrollerElement {
public:
    void Fields(FieldVisitor& argField) override;
    void DoFirstUpdate() override;
    void CancelPossibleButtonClicks() override;
    void HookIntoPointerEvents(const PointerListener& argOnPointerDown, const PointerListener& argOnPointerUp,
                               const PointerListener& argOnDrag) override;
    void Refresh() override { OnCurrentIndexUpdated(currentStartNodeIndex(), isInfinite); }
    /// The scenery too.
    void DecodePicturesAhead(int argIndex, int argNodeIndex) const override;

    int numOfNodesInElement() const { return int(levelNodes.size()); }
    // These two are empty for a level that is not on this segment.
    Ref<LumSagaMapLevelNode> GetNode(int argLevelIndex) const;
    Ref<LumSagaMapPathSegment> GetPathSegment(int argLevelIndex) const;

protected:
    void OnCurrentIndexUpdated(int argNodeIndex, bool argIsInfinite) override;

private:
    std::optional<int> FindSlot(int argLevelIndex) const;

    std::vector<Ref<LumSagaMapLevelNode>> levelNodes;
    std::vector<Ref<LumSagaMapPathSegment>> pathSegments;
    Ref<LumSagaMapDecorationGroup> decorationGroup;
    bool isInfinite = false;
};

}  // namespace Lumara
