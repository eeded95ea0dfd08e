/*
 * Lays out children in equal cells that share the rectangle left by padding and spacing.
 * CountLines derives columns and rows from the constraints and the child count, and GetCellOfChild
 * turns an index into a cell, which both Measure and Arrange use. Axis 0 is horizontal and axis 1
 * vertical.
 */
#include "ui/widgets/KRTDynamicGridGroupLayout.h"

REGISTER_COMPONENT(KRTDynamicGridGroupLayout);

void KRTDynamicGridGroupLayout::Fields(FieldVisitor& argField) {
    LayoutGroup::Fields(argField);
    argField("startCorner", m_StartCorner);
    argField("spacing", m_Spacing);
    argField("rowConstraint", m_rowConstraint);
    argField("columnConstraint", m_columnConstraint);
}

int KRTDynamicGridGroupLayout::CountLines(int argConstraint, int argOtherConstraint) const {
    const int children = static_cast<int>(layoutChildren().size());
    const int across = std::max(argOtherConstraint, 1);
    // A constrained count never exceeds the children. A free one is the division rounded up: 7
    // children at 3 across need (7 + 2) / 3 = 3 lines.
    return argConstraint > 0 ? std::min(argConstraint, children) : (children + across - 1) / across;
}

Vector2 KRTDynamicGridGroupLayout::CalculateCellSize() const {
    // Without children both counts are 0, and the division below would be by zero.
    if (layoutChildren().empty()) {
        return Vector2(0);
    }
    const Vector2 counts(GetNumColumns(), GetNumRows());
    // An inner width of 320 with 3 columns and a spacing of 10 gives (320 - 20) / 3 = 100.
    return glm::ceil((padding().Inset(rectTransform().rect()).size() - m_Spacing * (counts - 1.f)) / counts);
}

Vector2Int KRTDynamicGridGroupLayout::GetCellOfChild(int argIndex) const {
    const int columns = GetNumColumns(), rows = GetNumRows();
    // A column constraint wins when both are set. With 3 columns child 4 is in column 1 of row 1;
    // with only 2 rows set, child 3 is in column 1, row 1.
    return areColumnsConstrained() ? Vector2Int(argIndex % columns, argIndex / columns)
                                   : Vector2Int(argIndex / rows, argIndex % rows);
}

LayoutSize KRTDynamicGridGroupLayout::Measure(int argAxis) {
    const float edges = padding().Along(argAxis);
    const float gap = m_Spacing[argAxis];
    const int childCount = static_cast<int>(layoutChildren().size());

    // The width is that of the widest row, and the height that of the tallest column.
    std::vector<LayoutSize> lines(childCount, {edges - gap, edges - gap, 0});
    LayoutSize total{edges, edges, 0};
    for (int i = 0; i < childCount; ++i) {
        const LayoutSize child = Layout::SizeOf(*layoutChildren()[i], argAxis);
        // Children are summed along the axis, so they are grouped by the other one. Each line
        // starts one gap short, as every child adds a gap: with edges of 8 and a gap of 10, two
        // children of 50 make -2 + 60 + 60 = 118.
        LayoutSize& line = lines[GetCellOfChild(i)[1 - argAxis]];
        line = {line.min + child.min + gap, line.preferred + child.preferred + gap, line.flexible + child.flexible};
        total = {std::max(total.min, line.min), std::max(total.preferred, line.preferred),
                 std::max(total.flexible, line.flexible)};
    }
    return total;
}

void KRTDynamicGridGroupLayout::Arrange(int argAxis) {
    const float size = CalculateCellSize()[argAxis];
    const int lastCell = (argAxis == 0 ? GetNumColumns() : GetNumRows()) - 1;
    // LowerRight reverses both axes, the other two corners one each. With 3 columns reversed, cell
    // 0 is placed at 2.
    const bool isReversed =
        m_StartCorner == Corner::LowerRight || m_StartCorner == (argAxis == 0 ? Corner::UpperRight : Corner::LowerLeft);
    for (int i = 0; i < std::ssize(layoutChildren()); ++i) {
        const int cell = GetCellOfChild(i)[argAxis];
        PlaceChild(*layoutChildren()[i], argAxis,
                   padding().Leading(argAxis) + (m_Spacing[argAxis] + size) * (isReversed ? lastCell - cell : cell),
                   size);
    }
}
