/*
 * Folds the rows under a header in and out of view. When first populated, the header view puts a
 * container right below itself in the list and moves its rows there; a press then flips the flag
 * in the model and has the container animate to match. The container's look follows from one
 * number, its openness from 0 to 1, which sets opacity, arrow angle and height together. The
 * header ignores presses and state changes while a tween runs.
 */
#include "metaui/list/WBNListViewEntryViewHeader.h"

#include "core/scene/RectTransformExtensions.h"
#include "core/screen/KRTScreen.h"
#include "metaui/header/WBNHeaderArrow.h"
#include "metaui/list/WBNListViewElements.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/Mask.h"
#include "platform/canvas/ScrollView.h"
#include "platform/text/Text.h"
#include "ui/tween/KRTValueTweeners.h"
#include "ui/widgets/KRTLongPressButton.h"

REGISTER_COMPONENT(WBNListViewEntryViewHeader);

namespace {

constexpr Vector2 TOP_PIVOT{0.5f, 1};
constexpr Vector2 BOTTOM_PIVOT{0.5f, 0};

// Adds to the left padding instead of setting it, so a second call on the same row would indent it
// twice: a padding of 10 becomes 60 after one call with 50. Only direct children with a horizontal
// layout group are shifted; the row itself keeps its full width.
void Indent(const Transform& argRow, float argIndent) {
    for (const Ref<Transform>& child : argRow.children()) {
        if (const auto group = child->GetComponent<HorizontalLayoutGroup>()) {
            Padding padding = group->padding();
            padding.left += argIndent;
            group->setPadding(padding);
        }
    }
}

}  // namespace

Ref<WBNListViewCollapsibleContainer> WBNListViewCollapsibleContainer::Create(
    const std::string& argName, const Ref<WBNListViewElements>& argListView, const Ref<Transform>& argArrow) {
    const auto object = SceneObject::Create(argName, argListView->scrollRect()->content);
    const auto container = object->AddComponent<WBNListViewCollapsibleContainer>();
    container->listView = argListView;
    container->arrow = argArrow;
    container->canvasGroup = object->AddComponent<CanvasGroup>();
    container->layoutElement = object->AddComponent<LayoutElement>();
    // So that the minimum height alone decides, whatever the rows ask for.
    container->layoutElement->setPreferredHeight(0);
    // Clips the rows, which keep their own heights while the container is shorter than they are.
    object->AddComponent<RectMask>();
    const auto column = object->AddComponent<VerticalLayoutGroup>();
    column->SetControlsChildSize(0, true);
    column->SetControlsChildSize(1, true);
    column->SetExpandsChildren(0, true);
    return container;
}

// Adds up the minimum heights of the active rows, so each of those needs a LayoutElement. Two
// active rows of 120 and an inactive one of 80 give 240.
float WBNListViewCollapsibleContainer::GetContainerHeight() const {
    float height = 0;
    for (const auto& row : sceneObject().childObjects()) {
        if (row->activeSelf()) {
            height += row->GetComponent<LayoutElement>()->minHeight();
        }
    }
    return height;
}

void WBNListViewCollapsibleContainer::Collapse(bool argInstant) {
    _isCollapsed = true;
    Animate(argInstant);
}

void WBNListViewCollapsibleContainer::Expand(bool argInstant) {
    _isCollapsed = false;
    Animate(argInstant);
}

// Call it after rows have changed height or been shown or hidden. A collapsed container needs
// nothing, because its height is 0 whatever its rows are; they are measured again when it expands.
void WBNListViewCollapsibleContainer::RecalculateContainerHeight() {
    if (!_isCollapsed) {
        Expand(true);
    }
}

void WBNListViewCollapsibleContainer::Animate(bool argInstant) {
    if (tweener) {
        tweener->Remove();
    }
    // Set at the start, so rows that are folding away stop taking input before they are out of
    // sight.
    canvasGroup->setInteractable(!_isCollapsed);
    const float goal = _isCollapsed ? 0 : 1;
    // Measured once and kept for the whole tween; a row that changes meanwhile is not taken into
    // account.
    const float height = GetContainerHeight();
    if (argInstant) {
        Pose(goal, height);
        return;
    }
    if (!_isCollapsed) {
        PinFarEndOfList();
    }
    _isTweenInProgress = true;
    // The start is taken to be the opposite end, not read from the container, so asking for the
    // state it is already in plays the whole animation again. Expanding runs from 0 to 1,
    // collapsing from 1 to 0.
    tweener = KRTFloatValueTweener::GetPooledTween(
        1 - goal, goal, Bind(this, [this, height](float argOpenness) { Pose(argOpenness, height); }),
        {COLLAPSE_TWEEN_DURATION, 0, TweenEasing::IOSEaseInOut,
         Bind(this, &WBNListViewCollapsibleContainer::OnAnimated)});
    tweener->Start();
}

// With an openness of 0.5 and a full height of 240, the rows are half transparent, the arrow is
// halfway round and the container is 120 high.
void WBNListViewCollapsibleContainer::Pose(float argOpenness, float argFullHeight) {
    canvasGroup->setAlpha(argOpenness);
    arrow->setLocalEulerAngles(Lerp(WBNHeaderArrow::ARROW_COLLAPSED, WBNHeaderArrow::ARROW_EXPANDED, argOpenness));
    layoutElement->setMinHeight(argOpenness * argFullHeight);
}

// The content's pivot is the point that stays put while its height changes: with BOTTOM_PIVOT the
// lower edge holds still and the growth goes upwards. Content that fits in the viewport keeps its
// pivot. OnAnimated puts TOP_PIVOT back.
void WBNListViewCollapsibleContainer::PinFarEndOfList() {
    using RectTransformExtensions::GetWorldRect;
    const ScrollView& list = *listView->scrollRect();
    const Rect viewport = GetWorldRect(*list.viewport);
    if (GetWorldRect(*list.content).height > viewport.height) {
        const bool isInLowerHalf = GetWorldRect(rectTransform()).center().y > viewport.center().y;
        RectTransformExtensions::SetPivotAndKeepPosition(*list.content, isInLowerHalf ? BOTTOM_PIVOT : TOP_PIVOT);
    }
}

void WBNListViewCollapsibleContainer::OnAnimated() {
    _isTweenInProgress = false;
    tweener = nullptr;
    if (listView) {
        // The final height must be laid out while the content is still pinned; with the pivot
        // restored first, that last change would grow from the wrong end.
        Layout::RebuildDirty();
        RectTransformExtensions::SetPivotAndKeepPosition(*listView->scrollRect()->content, TOP_PIVOT);
    }
}

void WBNListViewEntryViewHeader::Fields(FieldVisitor& argField) {
    Component::Fields(argField);
    argField("headerLabel", headerLabel);
    argField("arrow", arrow);
    argField("button", button);
}

void WBNListViewEntryViewHeader::OnCreate() {
    button->onClick += Bind(this, &WBNListViewEntryViewHeader::ToggleCollapsibleContainer);
}

void WBNListViewEntryViewHeader::OnDestroy() {
    // The container is a sibling of this row, not a child, so it doesn't go away with the header
    // by itself.
    if (collapsibleContainer) {
        collapsibleContainer->sceneObject().Destroy();
    }
}

void WBNListViewEntryViewHeader::PopulateWithData(WBNListViewEntryModelPtr argData) {
    WBNListViewEntryViewBase::PopulateWithData(std::move(argData));
    headerLabel->setText(model()->header);
    arrow->sceneObject().SetActive(model()->isCollapsible);
    SetContainerState(model()->isCollapsed, true);
}

void WBNListViewEntryViewHeader::SetContainerState(bool argCollapse, bool argInstant) {
    // Done on the first call only. Outside a WBNListViewElements there is nothing to group, so the
    // container stays null and the call ends below.
    if (!collapsibleContainer) {
        GroupFollowingRows();
    }
    if (!collapsibleContainer || isContainerMoving()) {
        return;
    }
    if (argCollapse) {
        collapsibleContainer->Collapse(argInstant);
    } else {
        collapsibleContainer->Expand(argInstant);
    }
}

// Walks the list's entries in order and takes those between this header and the next one. For
// header A, rows 1 and 2, header B, row 3, header A takes rows 1 and 2. Rows must already be among
// the list's entry views, since this doesn't run again once the container exists.
void WBNListViewEntryViewHeader::GroupFollowingRows() {
    const auto list = GetComponentInParent<WBNListViewElements>();
    if (!list) {
        return;
    }
    collapsibleContainer =
        WBNListViewCollapsibleContainer::Create(model()->header + "_Collapsible_Container", list, arrow);
    // Create adds the container at the end of the list; its place is directly under this header.
    collapsibleContainer->transform().SetSiblingIndex(transform().siblingIndex() + 1);

    const float indent = KRTUtil::IsDeviceTablet() ? CONTAINER_INDENT_TABLET : CONTAINER_INDENT_PHONE;
    bool isAfterThis = false;
    for (const auto& row : list->entryViews()) {
        if (row.As<WBNListViewEntryViewHeader>()) {
            isAfterThis = row == this;
        } else if (row && isAfterThis) {
            row->transform().SetParent(collapsibleContainer->transform(), false);
            Indent(row->transform(), indent);
        }
    }
}

void WBNListViewEntryViewHeader::SetCollapsibleContainerState(bool argCollapse) {
    if (model()->isCollapsed != argCollapse) {
        ToggleCollapsibleContainer();
    }
}

void WBNListViewEntryViewHeader::ToggleCollapsibleContainer() {
    const auto header = model();
    // Checked before the model is touched; otherwise the flag would flip while SetContainerState
    // ignored the change.
    if (isContainerMoving() || !header->isCollapsible) {
        return;
    }
    header->isCollapsed = !header->isCollapsed;
    SetContainerState(header->isCollapsed, false);
    // Comes last, so the listener gets the new value and finds the model already updated.
    header->collapsibleStatusChanged(header->isCollapsed);
}
