/*
 * Shows a run of consecutive levels on one reusable stretch of the map. The base class stores the
 * new position and then calls OnCurrentIndexUpdated, which fills every slot again; Refresh repeats
 * that call with the stored values after progress changes. Node and path at the same position in
 * their lists belong to the same level, and lookups by level go through FindSlot.
 */
#include "screens/map/LumSagaMapScrollerElement.h"

#include "screens/map/LumSagaMap.h"
#include "screens/map/LumSagaMapDecorations.h"
#include "screens/map/LumSagaMapLevelNode.h"
#include "screens/map/LumSagaMapPathSegment.h"
#include "screens/world/LumWorldSpaceButton2D.h"

namespace Lumara {

REGISTER_COMPONENT(LumSagaMapScrollerElement);

void LumSagaMapScrollerElement::Fields(FieldVisitor& argField) {
    LumVerticalScrollerElement::Fields(argField);
    argField("levelNodes", levelNodes, Required);
    argField("pathSegments", pathSegments, Required);
    argField("decorationGroup", decorationGroup);
}

void LumSagaMapScrollerElement::DoFirstUpdate() {
    LumVerticalScrollerElement::DoFirstUpdate();
    // The loops and lookups below use one slot number for both lists, so unequal lengths would
    // read past the end of one. The base call has to come first because it sets the originalName
    // used in the message.
    if (numOfNodesInElement() != amountOfItemsInElement() || pathSegments.size() != levelNodes.size()) {
        throw DataError(originalName() + " needs amountOfItemsInElement nodes, and as many paths");
    }
    for (const auto& node : levelNodes) {
        node->Init();
    }
    for (const auto& path : pathSegments) {
        path->Init();
    }
}

void LumSagaMapScrollerElement::OnCurrentIndexUpdated(int argNodeIndex, bool argIsInfinite) {
    // Kept for Refresh, which has no caller to supply it.
    isInfinite = argIsInfinite;
    for (int i = 0; i < numOfNodesInElement(); ++i) {
        const int levelIndex = argNodeIndex + i;
        // A stretch may begin before the first level. With argNodeIndex -2 and five nodes, slots 0
        // and 1 are hidden and slots 2 to 4 show level indices 0 to 2.
        levelNodes[i]->sceneObject().SetActive(levelIndex >= 0);
        if (levelIndex >= 0) {
            levelNodes[i]->SetLevelData(levelIndex);
        }
        levelNodes[i]->sceneObject().setName("Level " + std::to_string(levelIndex + 1));
        // The path leads on to the next level, so it is that level's unlock state that counts, not
        // this one's.
        pathSegments[i]->SetLockedState(!LumSagaMap::IsLevelIndexUnlocked(levelIndex + 1));
    }
    decorationGroup->OnSegmentIndexChanged(currentIndex(), argNodeIndex);
}

void LumSagaMapScrollerElement::DecodePicturesAhead(int argIndex, int argNodeIndex) const {
    LumVerticalScrollerElement::DecodePicturesAhead(argIndex, argNodeIndex);
    if (decorationGroup) {
        decorationGroup->DecodePicturesAhead(argIndex, argNodeIndex);
    }
}

void LumSagaMapScrollerElement::CancelPossibleButtonClicks() {
    for (const auto& node : levelNodes) {
        node->worldSpaceButton2D()->CancelButtonClick();
    }
}

void LumSagaMapScrollerElement::HookIntoPointerEvents(const PointerListener& argOnPointerDown,
                                                      const PointerListener& argOnPointerUp,
                                                      const PointerListener& argOnDrag) {
    for (const auto& node : levelNodes) {
        LumWorldSpaceButton2D& button = *node->worldSpaceButton2D();
        button.AddOnPointerUpListener(argOnPointerUp);
        button.AddOnPointerDownListener(argOnPointerDown);
        // A button that can't be pressed reports through separate events. Without these two, a
        // drag could not begin on such a node.
        button.AddOnPointerUpWhileNotInteractableListener(argOnPointerUp);
        button.AddOnPointerDownWhileNotInteractableListener(argOnPointerDown);
        button.AddDragListener(argOnDrag);
    }
}

std::optional<int> LumSagaMapScrollerElement::FindSlot(int argLevelIndex) const {
    // With a start index of 10 and five nodes, level index 12 gives slot 2, while 9 gives -1 and
    // 15 gives 5, both outside the stretch.
    const int slot = argLevelIndex - currentStartNodeIndex();
    return slot >= 0 && slot < numOfNodesInElement() ? std::optional(slot) : std::nullopt;
}

Ref<LumSagaMapLevelNode> LumSagaMapScrollerElement::GetNode(int argLevelIndex) const {
    const std::optional<int> slot = FindSlot(argLevelIndex);
    return slot ? levelNodes[*slot] : nullptr;
}

Ref<LumSagaMapPathSegment> LumSagaMapScrollerElement::GetPathSegment(int argLevelIndex) const {
    const std::optional<int> slot = FindSlot(argLevelIndex);
    return slot ? pathSegments[*slot] : nullptr;
}

}  // namespace Lumara
