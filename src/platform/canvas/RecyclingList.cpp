/*
 * Shows a long list with just the cells in sight, taken from a data source and reused once they
 * leave the view. Resize turns the source's sizes into start offsets, from which positions, cell
 * indices and cell placement are worked out. Each frame may reload, step a jump or begin a snap;
 * after the scroll view has moved the content, the late frame wraps a looping list back into its
 * first round and then swaps cells. Cell indices count on through the repeats, while data indices
 * stay within the item count.
 */
#include "platform/canvas/RecyclingList.h"

#include "platform/scene/FrameTime.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

float Ease(ListTween tween, float t) {
    constexpr float BACK = 1.70158f;
    const float rest = 1 - t;
    switch (tween) {
        case ListTween::EaseOutQuad:
            return 1 - rest * rest;
        case ListTween::EaseInOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * rest * rest;
        case ListTween::EaseOutCubic:
            return 1 - rest * rest * rest;
        case ListTween::EaseOutBack:
            // Runs past 1 before it settles: at t = 0.5 it gives about 1.088. The tween therefore
            // has to interpolate without clamping.
            return 1 + rest * rest * (BACK - (BACK + 1) * rest);
        default:
            return t;
    }
}

}  // namespace

REGISTER_COMPONENT(ListCell);
REGISTER_COMPONENT(RecyclingList);

void RecyclingList::Fields(FieldVisitor& field) {
    ScrollView::Fields(field);
    field("loop", loop);
    field("spacing", spacing);
    field("padding", padding);
    field("snapping", snapping);
    field("snapVelocityThreshold", snapVelocityThreshold);
    field("snapOffset", snapOffset);
    field("snapUseCellSpacing", snapUseCellSpacing);
    field("snapTween", snapTween);
    field("snapTweenTime", snapTweenTime);
}

void RecyclingList::OnCreate() {
    vertical = !horizontal;
    if (loop) {
        // Any limit at the content's ends would stop a looping list before it could wrap.
        movementType = MovementType::Unrestricted;
    }
    ScrollView::OnCreate();
    // Pins the content to the top, or to the left when horizontal, with its pivot in the top left
    // corner. An anchored position of 0 is then the start of the list.
    content->setAnchorMin({0, horizontal ? 0 : 1});
    content->setAnchorMax({horizontal ? 0 : 1, 1});
    content->setPivot({0, 1});
    content->SetOffsets({}, {});
}

void RecyclingList::OnFrame() {
    if (needsReload_) {
        ReloadData();
    }
    if (tween_) {
        StepTween(FrameTime::current().unscaledDeltaTime);
    } else if (awaitsSnap_ && !isDragging() && std::abs(velocity[axis()]) <= snapVelocityThreshold) {
        // Only a drag sets this flag, so turning the wheel does not lead to a snap by itself. It
        // is cleared even when snapping is off.
        awaitsSnap_ = false;
        if (snapping) {
            Snap();
        }
    }
}

void RecyclingList::OnLateFrame() {
    ScrollView::OnLateFrame();
    // Wrapping comes before the cells are chosen, so that they are chosen for the final position
    // of this frame.
    WrapAround();
    UpdateCells();
    if (std::exchange(needsResize_, false)) {
        DecorateActiveCells();
    }
    if (const float position = scrollPosition(); std::exchange(reportedPosition_, position) != position) {
        onScrolled.Trigger(position);
    }
}

void RecyclingList::OnBeginDrag(const PointerEvent& event) {
    // The finger takes over from a running jump, which would otherwise go on setting the position
    // against it.
    StopTween();
    ScrollView::OnBeginDrag(event);
    awaitsSnap_ = true;
}

void RecyclingList::setDataSource(const Ref<ListDataSource>& source) {
    dataSource_ = source;
    needsReload_ = true;
}

void RecyclingList::ReloadData(float scrollPositionFactor) {
    needsReload_ = false;
    tween_.reset();
    StopMovement();
    for (const Ref<ListCell>& cell : std::exchange(activeCells_, {})) {
        Recycle(cell);
    }
    Resize();
    setScrollPosition(scrollPositionFactor * maxScrollPosition());
}

void RecyclingList::Resize() {
    cellStarts_.clear();
    cellSizes_.clear();
    period_ = 0;
    const int count = dataSource_ ? dataSource_->GetNumberOfCells(*this) : 0;
    for (int i = 0; i < count; ++i) {
        cellStarts_.push_back(period_);
        cellSizes_.push_back(dataSource_->GetCellViewSize(*this, i));
        // Sizes 100 and 50 with spacing 10 give starts 0 and 110 and a period of 170. The content
        // drops the last spacing and is 160 long plus padding; a loop keeps it, to part the last
        // item from the first.
        period_ += cellSizes_.back() + spacing;
    }
    content->SetSizeWithCurrentAnchors(axis(), std::max(0.f, period_ - spacing) + padding.Along(axis()));
}

Ref<ListCell> RecyclingList::GetCellView(const Ref<ListCell>& original) {
    // The search below looks into each spare cell, so empty references have to go first.
    std::erase(spareCells_, nullptr);
    Ref<ListCell> cell;
    // Matching the original keeps cells made from different templates apart.
    const auto spare = std::ranges::find_if(spareCells_, [&](const auto& one) { return one->original_ == original; });
    if (spare != spareCells_.end()) {
        cell = *spare;
        spareCells_.erase(spare);
    } else {
        cell = Instantiate(original, content);
        cell->original_ = original;
    }
    cell->sceneObject().SetActive(true);
    return cell;
}

void RecyclingList::RefreshActiveCells() {
    // Iterates over a copy, because a cell's refresh may change the list of active cells.
    for (const Ref<ListCell>& cell : std::vector(activeCells_)) {
        cell->RefreshCellView();
    }
    DecorateActiveCells();
}

float RecyclingList::visibleSize() const {
    return viewport->rect().size()[axis()];
}

float RecyclingList::scrollPosition() const {
    return glm::dot(content->anchoredPosition(), forward());
}

float RecyclingList::maxScrollPosition() const {
    return isLooping() ? period_ : std::max(0.f, content->rect().size()[axis()] - visibleSize());
}

void RecyclingList::setScrollPosition(float position) {
    content->setAnchoredPosition(forward() * (isLooping() ? position : Clamp(position, 0, maxScrollPosition())));
    WrapAround();
    UpdateCells();
}

/// Keeps the position in the first round, so that indices stay small and are never negative.
void RecyclingList::WrapAround() {
    // With a period of 300 and no leading padding, position 650 is in round 2 and goes back by 600
    // to 50; position -20 is in round -1 and becomes 280.
    const int rounds = isLooping() ? FloorToInt((scrollPosition() - padding.Leading(axis())) / period_) : 0;
    if (rounds == 0) {
        return;
    }
    const float distance = static_cast<float>(rounds) * period_;
    ShiftContent(-forward() * distance);
    // A running tween shifts along with the content, or its next step would jump back by whole
    // rounds.
    if (tween_) {
        tween_->from -= distance;
        tween_->to -= distance;
    }
    for (const Ref<ListCell>& cell : activeCells_) {
        // With 5 items and 2 rounds, cell 11 becomes cell 1: the same item, so it only needs
        // placing again, not filling.
        cell->cellIndex_ -= rounds * cellCount();
        PlaceCell(*cell);
    }
}

int RecyclingList::DataIndexOf(int cellIndex) const {
    // The remainder of a negative index is negative in C++, so the count is added once more: of 5
    // items, index -1 gives 4. There must be at least one item.
    return (cellIndex % cellCount() + cellCount()) % cellCount();
}

float RecyclingList::CellStart(int cellIndex) const {
    const int dataIndex = DataIndexOf(cellIndex);
    // The difference is an exact multiple of the count, so the division rounds nothing, even for
    // negative indices.
    const int rounds = (cellIndex - dataIndex) / cellCount();
    return padding.Leading(axis()) + static_cast<float>(rounds) * period_ + cellStarts_[dataIndex];
}

int RecyclingList::GetCellIndexAtPosition(float position) const {
    // The spacing between two cells is shared between them.
    position += spacing / 2 - padding.Leading(axis());
    const int rounds = isLooping() ? FloorToInt(position / period_) : 0;
    // Finds the first start beyond the position; the cell before it is the one wanted. Positions
    // ahead of the first cell give cell 0, and those past the end of a list that does not loop
    // give the last.
    const auto next = std::ranges::upper_bound(cellStarts_, position - static_cast<float>(rounds) * period_);
    return rounds * cellCount() + std::max(0, static_cast<int>(next - cellStarts_.begin()) - 1);
}

void RecyclingList::UpdateCells() {
    if (cellCount() == 0 || !dataSource_) {
        return;
    }
    const int first = GetCellIndexAtPosition(scrollPosition());
    const int last = GetCellIndexAtPosition(scrollPosition() + visibleSize());
    // Cells that left are recycled before new ones are requested, so the data source can get them
    // back in this same pass.
    std::erase_if(activeCells_, [&](const Ref<ListCell>& cell) {
        const bool isGone = !cell || cell->cellIndex_ < first || cell->cellIndex_ > last;
        if (isGone) {
            Recycle(cell);
        }
        return isGone;
    });

    bool added = false;
    size_t slot = 0;
    for (int index = first; index <= last; ++index) {
        // Active cells are sorted by index, so one walk finds the gaps and fills them in order. An
        // index for which the source gives no cell stays a gap and is asked for again at the next
        // update.
        if (slot < activeCells_.size() && activeCells_[slot]->cellIndex_ == index) {
            ++slot;
        } else if (const Ref<ListCell> cell = TakeCell(index)) {
            activeCells_.insert(activeCells_.begin() + static_cast<std::ptrdiff_t>(slot++), cell);
            added = true;
        }
    }
    if (added) {
        DecorateActiveCells();
    }
}

Ref<ListCell> RecyclingList::TakeCell(int cellIndex) {
    const Ref<ListCell> cell = dataSource_->GetCellView(*this, DataIndexOf(cellIndex));
    if (cell) {
        cell->cellIndex_ = cellIndex;
        cell->dataIndex_ = DataIndexOf(cellIndex);
        PlaceCell(*cell);
    }
    return cell;
}

void RecyclingList::PlaceCell(ListCell& cell) const {
    const float start = CellStart(cell.cellIndex_);
    const float end = start + cellSizes_[cell.dataIndex_];
    RectTransform& element = cell.rectTransform();
    element.setAnchorMin(content->anchorMin());
    element.setAnchorMax(content->anchorMax());
    if (horizontal) {
        element.SetOffsets({start, padding.bottom}, {end, -padding.top});
    } else {
        // Vertical offsets run downwards from the top: a cell from 110 to 160 has its lower edge
        // at -160 and its upper edge at -110.
        element.SetOffsets({padding.left, -end}, {-padding.right, -start});
    }
}

void RecyclingList::Recycle(const Ref<ListCell>& cell) {
    if (cell) {
        cell->sceneObject().SetActive(false);
        spareCells_.push_back(cell);
    }
}

void RecyclingList::JumpToDataIndex(int dataIndex, ListJump jump) {
    if (needsReload_) {
        ReloadData();
    }
    if (cellCount() == 0) {
        jump.onComplete();
        return;
    }
    dataIndex = Clamp(dataIndex, 0, cellCount() - 1);
    const float gap = jump.useSpacing ? spacing : 0;
    const float from = scrollPosition();
    // To centre a cell that starts at 400 and is 100 long in a view of 300, both offsets are 0.5:
    // 400 + 50 - 150 = 300.
    float to = CellStart(dataIndex) - gap + jump.cellOffset * (cellSizes_[dataIndex] + 2 * gap) -
               jump.listOffset * visibleSize();
    // With a period of 1000, going from 900 to 100 becomes going to 1100, which is 200 forwards
    // instead of 800 back.
    to = isLooping() ? from + std::remainder(to - from, period_) : Clamp(to, 0, maxScrollPosition());
    StopMovement();
    awaitsSnap_ = false;
    tween_ = {std::move(jump), from, to};
    // An immediate jump, or one of no duration, arrives and completes before this call returns.
    StepTween(0);
}

void RecyclingList::StepTween(float seconds) {
    tween_->elapsed += seconds;
    // Works on a copy, since wrapping shifts the stored tween and the callbacks may stop or
    // replace it.
    const Tween tween = *tween_;
    const bool isOver = tween.jump.tween == ListTween::Immediate || tween.elapsed >= tween.jump.seconds;
    const float progress = isOver ? 1 : tween.elapsed / tween.jump.seconds;
    if (isOver) {
        // Cleared before the completion runs, so that a jump started from there is kept.
        tween_.reset();
    }
    setScrollPosition(LerpUnclamped(tween.from, tween.to, Ease(tween.jump.tween, progress)));
    DecorateActiveCells();
    tween.jump.onUpdate(progress);
    if (isOver) {
        tween.jump.onComplete();
    }
}

void RecyclingList::Snap() {
    if (cellCount() == 0) {
        return;
    }
    // The round is dropped here; a looping jump finds the nearest repeat by itself.
    const int dataIndex = DataIndexOf(GetCellIndexAtPosition(scrollPosition() + snapOffset * visibleSize()));
    JumpToDataIndex(dataIndex, {snapOffset, snapOffset, snapUseCellSpacing, snapTween, snapTweenTime,
                                [this, dataIndex] { OnSnapTweenEnded(dataIndex); }, nullptr});
}

}  // namespace platform
