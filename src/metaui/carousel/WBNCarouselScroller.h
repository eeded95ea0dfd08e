#pragma once

#include "core/Prelude.h"
#include "platform/canvas/RecyclingList.h"

/// Is told, for each cell in sight, how far it is from the carousel's middle.
class WBNICarouselScrollerDelegate {
public:
    virtual ~WBNICarouselScrollerDelegate() = default;
    /// The distance is 0 in the middle and 1 at the edge or beyond; the cell index is the cell's place among those in
    /// sight.
    virtual void DecorateCellView(RecyclingList& argScroller, ListCell& argCellView, float argDistance,
                                  int argDataIndex, int argCellIndex) = 0;
};

/// The base of a carousel's cells.
class WBNCarouselScrollerCellView : public ListCell {};

/// A recycling list that decorates its cells by their distance from its middle, snaps only once a drag has ended,
/// and passes on taps and the ends of drags.
class WBNCarouselScroller : public RecyclingList, public PressHandler {
public:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnBeginDrag(const PointerEvent& argEvent) override;
    void OnEndDrag(const PointerEvent& argEvent) override;
    void OnPointerClick(const PointerEvent& argEvent) override;

    const Ref<WBNICarouselScrollerDelegate>& carouselDelegate() const { return _carouselDelegate; }
    /// The decorator is also the list's data source, so the list reloads.
    void setCarouselDelegate(const Ref<WBNICarouselScrollerDelegate>& argDelegate);

    void DecorateActiveCells() override;
    /// 0 for a cell in the middle, up to 1 for one half the visible size away or more.
    virtual float CalculateElementDistance(const Transform& argCell) const;

    Signal<> onDragEndedAction;
    Signal<const PointerEvent&> onPointerClickAction;

protected:
    void OnSnapTweenEnded(int argDataIndex) override;

private:
    Ref<WBNICarouselScrollerDelegate> _carouselDelegate;
};
