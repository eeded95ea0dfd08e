/*
 * Measures and places the children of rows, columns and grids. `Remeasure` gathers the children
 * and stores the size that `Measure` works out; `Arrange` then relies on that list, so it must
 * come after. Offsets count from the left or top edge, and `PlaceChild` turns them into anchored
 * positions.
 */
#include "platform/canvas/LayoutGroup.h"

#include "platform/canvas/LayoutElement.h"

namespace platform {

// The two base groups are not registered: one is abstract, the other has a protected constructor.
REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);
REGISTER_COMPONENT(GridLayoutGroup);

void LayoutGroup::Fields(FieldVisitor& field) {
    Component::Fields(field);
    field("padding", padding_);
    field("childAlignment", childAlignment_);
}

void LayoutGroup::Remeasure(int axis) {
    // The list must be complete before `Measure` runs, which reads it through `layoutChildren`.
    children_.clear();
    for (const auto& child : sceneObject().childObjects()) {
        const Ref<LayoutElement> element = child->GetComponent<LayoutElement>();
        if (child->activeSelf() && !(element && element->enabled() && element->ignoreLayout())) {
            children_.emplace_back(child->rectTransform());
        }
    }
    measured_[axis] = Measure(axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float offset, float size) {
    // The size is read before the anchors move, because the other axis has to keep its present
    // extent.
    Vector2 sizes = child.rect().size();
    sizes[axis] = size;
    Vector2 position = child.anchoredPosition();
    // Positions refer to the pivot, and y points up. With offset 10, size 40 and a pivot of 0.5, x
    // becomes 30 and y becomes -30.
    position[axis] = axis == 0 ? offset + size * child.pivot().x : -offset - size * (1 - child.pivot().y);
    child.setAnchorMin({0, 1});
    child.setAnchorMax({0, 1});
    child.setSizeDelta(sizes);
    child.setAnchoredPosition(position);
}

float LayoutGroup::StartOffset(int axis, float length) const {
    // In a room of 300 with padding 10 on both sides, content of 200 leaves 80 spare; centred, it
    // starts at 50. Content that is too long makes this negative and sticks out by the same
    // shares.
    const float spare = rectTransform().rect().size()[axis] - padding_.Along(axis) - length;
    return padding_.Leading(axis) + spare * leadingShare(axis);
}

float LayoutGroup::leadingShare(int axis) const {
    const Vector2 fraction = AlignmentFraction(childAlignment_);
    // The vertical fraction counts from the bottom, offsets from the top.
    return axis == 0 ? fraction.x : 1 - fraction.y;
}

void LinearLayoutGroup::Fields(FieldVisitor& field) {
    LayoutGroup::Fields(field);
    field("spacing", spacing_);
    field("reverse", reverse_);
    field("controlWidth", controls_[0]);
    field("controlHeight", controls_[1]);
    field("expandWidth", expands_[0]);
    field("expandHeight", expands_[1]);
}

LayoutSize LinearLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
    const float own = child.rect().size()[axis];
    // An uncontrolled child has its present size as both minimum and preferred, so it neither
    // shrinks nor grows.
    LayoutSize size = controls_[axis] ? Layout::SizeOf(child, axis) : LayoutSize{own, own, 0};
    size.flexible = std::max(size.flexible, expands_[axis] ? 1.f : 0.f);
    return size;
}

LayoutSize LinearLayoutGroup::Measure(int axis) {
    // Sizes add up along the line, while across it the largest child decides.
    const auto combine = [&](float total, float one) { return axis == mainAxis_ ? total + one : std::max(total, one); };
    LayoutSize total{0, 0, 0};
    for (const Ref<RectTransform>& child : layoutChildren()) {
        const LayoutSize size = ChildSize(*child, axis);
        total = {combine(total.min, size.min), combine(total.preferred, size.preferred),
                 combine(total.flexible, size.flexible)};
    }
    // The cast comes before the subtraction, as an unsigned 0 - 1 would wrap round; no children
    // means no gaps. Children of 50 and 70 with spacing 10 and padding 5 on both sides need 140.
    const int gaps = axis == mainAxis_ ? std::max(0, static_cast<int>(layoutChildren().size()) - 1) : 0;
    const float fixed = padding().Along(axis) + spacing_ * static_cast<float>(gaps);
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void LinearLayoutGroup::Arrange(int axis) {
    axis == mainAxis_ ? ArrangeAlong() : ArrangeAcross(axis);
}

void LinearLayoutGroup::ArrangeAlong() {
    const int axis = mainAxis_;
    const LayoutSize total = layoutSize(axis);
    const float room = rectTransform().rect().size()[axis];
    // How far all children grow from minimum to preferred: totals of 100 and 200 in a room of 150
    // give 0.5.
    const float growth = InverseLerp(total.min, total.preferred, room);
    // Only room beyond the preferred total is shared out. With 260 for a preferred 200 and a
    // flexible total of 3, each unit gets 20.
    const float perFlexible = total.flexible > 0 ? std::max(0.f, room - total.preferred) / total.flexible : 0;
    const float used = Lerp(total.min, total.preferred, growth) + perFlexible * total.flexible;

    // `used` includes the padding, which `StartOffset` accounts for itself.
    float offset = StartOffset(axis, used - padding().Along(axis));
    const size_t count = layoutChildren().size();
    for (size_t i = 0; i < count; ++i) {
        RectTransform& child = *layoutChildren()[reverse_ ? count - 1 - i : i];
        const LayoutSize wanted = ChildSize(child, axis);
        const float slot = Lerp(wanted.min, wanted.preferred, growth) + wanted.flexible * perFlexible;
        // An uncontrolled child keeps its size inside a slot that may be larger, and the alignment
        // places it there. A child of 40 in a slot of 60 moves by 10 when centred.
        const float size = controls_[axis] ? slot : wanted.preferred;
        PlaceChild(child, axis, offset + (slot - size) * leadingShare(axis), size);
        offset += slot + spacing_;
    }
}

void LinearLayoutGroup::ArrangeAcross(int axis) {
    const float room = rectTransform().rect().size()[axis] - padding().Along(axis);
    for (const Ref<RectTransform>& child : layoutChildren()) {
        const LayoutSize wanted = ChildSize(*child, axis);
        // Each child is fitted by itself. Wanting 20 to 60, it gets 60 in a room of 100 and 40 in
        // a room of 40; if controlled and flexible, it fills the 100.
        const float size = Clamp(room, wanted.min, controls_[axis] && wanted.flexible > 0 ? room : wanted.preferred);
        PlaceChild(*child, axis, StartOffset(axis, size), size);
    }
}

void GridLayoutGroup::Fields(FieldVisitor& field) {
    LayoutGroup::Fields(field);
    field("cellSize", cellSize_);
    field("spacing", spacing_);
    field("columns", columns_);
    field("rows", rows_);
    field("centerLastRow", centerLastRow_);
}

Vector2Int GridLayoutGroup::CountCells() const {
    const int count = static_cast<int>(layoutChildren().size());
    // One extra spacing is added because n cells have only n - 1 gaps. A width of 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3 columns; the small addend below keeps rounding
    // from making that 2.
    const float room = rectTransform().rect().width - padding().horizontal() + spacing_.x;
    const int wanted = columns_ > 0 ? columns_
                       : rows_ > 0  ? (count + rows_ - 1) / rows_
                                    : FloorToInt(room / (cellSize_.x + spacing_.x) + 0.001f);
    // At least one column, even without children, keeps the divisions here and in `Arrange` valid.
    const int columns = std::max(1, std::min(wanted, count));
    return {columns, (count + columns - 1) / columns};
}

float GridLayoutGroup::Span(int axis, int cells) const {
    return std::max(0.f, static_cast<float>(cells) * (cellSize_[axis] + spacing_[axis]) - spacing_[axis]);
}

LayoutSize GridLayoutGroup::Measure(int axis) {
    const float size = padding().Along(axis) + Span(axis, CountCells()[axis]);
    // With a free column count the grid can shrink to a single column, so its minimum width is one
    // cell. Its height follows from the width already set.
    const bool canReflow = axis == 0 && columns_ <= 0 && rows_ <= 0;
    return {canReflow ? padding().horizontal() + cellSize_.x : size, size};
}

void GridLayoutGroup::Arrange(int axis) {
    const Vector2Int cells = CountCells();
    const int count = static_cast<int>(layoutChildren().size());
    for (int i = 0; i < count; ++i) {
        const Vector2Int cell(i % cells.x, i / cells.x);
        // Seven children in three columns leave two cells empty, so the last row moves right by
        // one step and its only child sits in the middle. One empty cell moves it by half a step.
        const int missing = axis == 0 && centerLastRow_ && cell.y == cells.y - 1 ? cells.x * cells.y - count : 0;
        const float steps = static_cast<float>(cell[axis]) + static_cast<float>(missing) / 2;
        const float offset = StartOffset(axis, Span(axis, cells[axis])) + steps * (cellSize_[axis] + spacing_[axis]);
        PlaceChild(*layoutChildren()[i], axis, offset, cellSize_[axis]);
    }
}

}  // namespace platform
