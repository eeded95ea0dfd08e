/*
 * Runs a recycling list whose cells are restyled as they move. Each late frame, while the list
 * scrolls or tweens, the active cells are measured against the middle and handed to the carousel
 * delegate. Dragging switches snapping off and releasing switches it on again until the snap tween
 * ends, so the list snaps only after a drag.
 */
#include "metaui/carousel/WBNCarouselScroller.h"

REGISTER_COMPONENT(WBNCarouselScrollerCellView);
REGISTER_COMPONENT(WBNCarouselScroller);

void WBNCarouselScroller::OnCreate() {
    RecyclingList::OnCreate();
    snapping = false;
}

void WBNCarouselScroller::OnLateFrame() {
    RecyclingList::OnLateFrame();
    if (_carouselDelegate && (isScrolling() || isTweening())) {
        DecorateActiveCells();
    }
}

void WBNCarouselScroller::OnBeginDrag(const PointerEvent& argEvent) {
    // A slide still running would otherwise go on moving the list against the finger.
    StopTween();
    snapping = false;
    RecyclingList::OnBeginDrag(argEvent);
}

void WBNCarouselScroller::OnEndDrag(const PointerEvent& argEvent) {
    RecyclingList::OnEndDrag(argEvent);
    // Set before the signal, so listeners to the end of the drag already find snapping on.
    snapping = true;
    RefreshActiveCells();
    onDragEndedAction.Trigger();
}

void WBNCarouselScroller::OnPointerClick(const PointerEvent& argEvent) {
    onPointerClickAction.Trigger(argEvent);
}

void WBNCarouselScroller::OnSnapTweenEnded(int argDataIndex) {
    snapping = false;
    RecyclingList::OnSnapTweenEnded(argDataIndex);
}

void WBNCarouselScroller::setCarouselDelegate(const Ref<WBNICarouselScrollerDelegate>& argDelegate) {
    // Stored before the data source, so that decorating during the reload reaches the new
    // delegate.
    _carouselDelegate = argDelegate;
    setDataSource(argDelegate.As<ListDataSource>());
}

void WBNCarouselScroller::DecorateActiveCells() {
    if (visibleSize() <= 0) {
        return;
    }
    // The loop walks its own copy, so a decorator that changes the active cells cannot upset it.
    // Empty entries are skipped but still count towards the index passed on.
    const std::vector<Ref<ListCell>> cells = activeCells();
    for (size_t k = 0; k < cells.size(); ++k) {
        if (!cells[k]) {
            continue;
        }
        const float distance = CalculateElementDistance(cells[k]->transform());
        if (const auto decorator = _carouselDelegate) {
            decorator->DecorateCellView(*this, *cells[k], distance, cells[k]->dataIndex(), static_cast<int>(k));
        }
    }
}

// Needs a visible size above 0, as it divides by half of it. With a visible size of 400, a cell 50
// from the middle gives 50 / 200 = 0.25, and one 300 away is capped to 200 / 200 = 1.
float WBNCarouselScroller::CalculateElementDistance(const Transform& argCell) const {
    const float half = visibleSize() * 0.5f;
    const Vector3 local = transform().InverseTransformPoint(argCell.position());
    const float away = std::abs(horizontal ? local.x : local.y);
    return std::min(half, away) / half;
}
