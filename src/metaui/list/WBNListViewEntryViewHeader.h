#pragma once

#include "metaui/list/WBNListViewEntryBase.h"
#include "metaui/list/WBNListViewEntryModels.h"

namespace platform {
class CanvasGroup;
class LayoutElement;
class Text;
}  // namespace platform
class KRTLongPressButton;
class KRTTweenerBase;
class WBNListViewElements;

/// Holds the rows of one header, and folds them away.
class WBNListViewCollapsibleContainer : public Component {
public:
    static constexpr float COLLAPSE_TWEEN_DURATION = 0.3f;

    /// An empty container, last in the list.
    static Ref<WBNListViewCollapsibleContainer> Create(const std::string& argName,
                                                       const Ref<WBNListViewElements>& argListView,
                                                       const Ref<Transform>& argArrow);

    void Collapse(bool argInstant);
    /// In the lower half of a scrolling list it grows upwards, so that its rows come into view.
    void Expand(bool argInstant);
    /// Of the rows that are active.
    float GetContainerHeight() const;
    void RecalculateContainerHeight();

    bool isTweenInProgress() const { return _isTweenInProgress; }
    bool isCollapsed() const { return _isCollapsed; }

private:
    void Animate(bool argInstant);
    void Pose(float argOpenness, float argFullHeight);
    void OnAnimated();
    void PinFarEndOfList();

    Ref<LayoutElement> layoutElement;
    Ref<CanvasGroup> canvasGroup;
    Ref<Transform> arrow;
    Ref<WBNListViewElements> listView;
    std::shared_ptr<KRTTweenerBase> tweener;
    bool _isTweenInProgress = false;
    bool _isCollapsed = false;
};

/// A header's row. When it is first populated, it moves the rows that follow it into a container.
class WBNListViewEntryViewHeader : public WBNListViewEntryViewBase<WBNListViewEntryModelHeader> {
public:
    static constexpr float CONTAINER_INDENT_PHONE = 50;
    static constexpr float CONTAINER_INDENT_TABLET = 25;

    void Fields(FieldVisitor& argField) override;
    void OnCreate() override;
    void OnDestroy() override;
    void PopulateWithData(WBNListViewEntryModelPtr argData) override;

    // These are all ignored while the container is moving.
    /// Leaves the model alone.
    void SetContainerState(bool argCollapse, bool argInstant);
    /// As a press does, if that leads to this state.
    void SetCollapsibleContainerState(bool argCollapse);
    void ToggleCollapsibleContainer();

private:
    bool isContainerMoving() const { return collapsibleContainer && collapsibleContainer->isTweenInProgress(); }
    void GroupFollowingRows();

    Ref<Text> headerLabel;
    Ref<RectTransform> arrow;
    Ref<KRTLongPressButton> button;
    Ref<WBNListViewCollapsibleContainer> collapsibleContainer;
};
