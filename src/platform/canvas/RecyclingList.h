#pragma once

#include <optional>
#include <vector>

#include "platform/canvas/Alignment.h"
#include "platform/canvas/ScrollView.h"

namespace platform {

class RecyclingList;

/// The root of one cell of a recycling list.
class ListCell : public Component {
public:
    /// The index of the item it shows.
    int dataIndex() const { return dataIndex_; }
    /// Shows its item afresh; see `RecyclingList::RefreshActiveCells`.
    virtual void RefreshCellView() {}

private:
    friend class RecyclingList;

    int dataIndex_ = -1;
    int cellIndex_ = 0;
    Ref<ListCell> original_;
};

/// What a recycling list shows. Implement it on a component.
class ListDataSource {
public:
    virtual ~ListDataSource() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    /// The cell's length along the list.
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    /// Takes a cell from `RecyclingList::GetCellView` and fills it in.
    virtual Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) = 0;
};

enum class ListTween { Immediate, Linear, EaseOutQuad, EaseInOutQuad, EaseOutCubic, EaseOutBack };

/// Where a jump leaves a cell, and how it gets there.
struct ListJump {
    /// The point of the view (0 is its start, 1 its end) that meets this point of the cell.
    float listOffset = 0;
    float cellOffset = 0;
    /// Whether the spacing on both sides counts as part of the cell.
    bool useSpacing = false;
    ListTween tween = ListTween::Immediate;
    float seconds = 0;
    Action onComplete;
    /// Runs at each step of the tween with its progress, 0 to 1.
    Callback<void(float)> onUpdate;
};

/// A scroll view, vertical unless `horizontal` is set, that keeps only the cells in sight. It makes its own content
/// rectangle. A looping list repeats its items without end; a cell index counts through the repeats.
class RecyclingList : public ScrollView {
public:
    void Fields(FieldVisitor& field) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnRectChanged() override { needsResize_ = true; }
    void OnBeginDrag(const PointerEvent& event) override;

    const Ref<ListDataSource>& dataSource() const { return dataSource_; }
    /// The list reloads on the next frame, unless it is told to before.
    void setDataSource(const Ref<ListDataSource>& source);
    /// Asks for all sizes and cells again, and scrolls to that fraction of the way.
    void ReloadData(float scrollPositionFactor = 0);
    /// For the data source: a spare cell that was copied from `original` (as a template's `prototype()`), or a new one.
    Ref<ListCell> GetCellView(const Ref<ListCell>& original);
    /// Has each cell in sight show its item afresh, and then decorates them.
    void RefreshActiveCells();
    /// The cells in sight, in order.
    const std::vector<Ref<ListCell>>& activeCells() const { return activeCells_; }

    int cellCount() const { return static_cast<int>(cellSizes_.size()); }
    /// The view's length along the list.
    float visibleSize() const;
    /// The distance from the start of the list to the start of the view.
    float scrollPosition() const;
    void setScrollPosition(float position);
    /// The cell index at that distance from the start of the list; modulo `cellCount` it is the data index.
    int GetCellIndexAtPosition(float position) const;

    /// A looping list takes the shortest way.
    void JumpToDataIndex(int dataIndex, ListJump jump = {});
    /// Brings the cell at `snapOffset` of the view exactly there.
    void Snap();
    /// Ends a jump or snap where it is, without its completion.
    virtual void StopTween() { tween_.reset(); }
    bool isTweening() const { return tween_.has_value(); }
    bool isScrolling() const { return isDragging() || velocity != Vector2(0); }

    bool loop = false;
    float spacing = 0;
    Padding padding;

    /// Whether a fling ends in a snap once it is slower than `snapVelocityThreshold`.
    bool snapping = false;
    float snapVelocityThreshold = 400;
    /// The point of the view, and of the cell, that a snap brings together.
    float snapOffset = 0.5f;
    bool snapUseCellSpacing = false;
    ListTween snapTween = ListTween::EaseOutQuad;
    float snapTweenTime = 0.25f;

    /// With the scroll position.
    Signal<float> onScrolled;
    /// With the data index.
    Signal<int> onSnapped;

protected:
    /// Runs whenever cells came into sight or were refreshed.
    virtual void DecorateActiveCells() {}
    virtual void OnSnapTweenEnded(int dataIndex) { onSnapped.Trigger(dataIndex); }

private:
    struct Tween {
        ListJump jump;
        float from = 0;
        float to = 0;
        float elapsed = 0;
    };

    int axis() const { return horizontal ? 0 : 1; }
    Vector2 forward() const { return horizontal ? Vector2(-1, 0) : Vector2(0, 1); }
    bool isLooping() const { return loop && period_ > 0; }
    int DataIndexOf(int cellIndex) const;
    float CellStart(int cellIndex) const;
    float maxScrollPosition() const;
    void Resize();
    void WrapAround();
    void UpdateCells();
    Ref<ListCell> TakeCell(int cellIndex);
    void PlaceCell(ListCell& cell) const;
    void Recycle(const Ref<ListCell>& cell);
    void StepTween(float seconds);

    Ref<ListDataSource> dataSource_;
    std::vector<float> cellStarts_;
    std::vector<float> cellSizes_;
    /// The length of all items, each with its spacing.
    float period_ = 0;
    std::vector<Ref<ListCell>> activeCells_;
    std::vector<Ref<ListCell>> spareCells_;
    std::optional<Tween> tween_;
    float reportedPosition_ = 0;
    bool needsReload_ = false;
    bool needsResize_ = false;
    bool awaitsSnap_ = false;
};

}  // namespace platform
