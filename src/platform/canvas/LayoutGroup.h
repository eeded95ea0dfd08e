#pragma once

#include <vector>

#include "platform/canvas/Alignment.h"
#include "platform/canvas/Layout.h"

namespace platform {

/// Places an object's children. A rebuild runs `Measure(0)`, `Arrange(0)`, `Measure(1)` and `Arrange(1)`.
class LayoutGroup : public LayoutController, public LayoutSource {
public:
    void Fields(FieldVisitor& field) override;
    void OnChildrenChanged() override { SetDirty(); }
    LayoutSize layoutSize(int axis) const override { return measured_[axis]; }

    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& padding) { SetProperty(padding_, padding); }
    Alignment childAlignment() const { return childAlignment_; }
    void setChildAlignment(Alignment alignment) { SetProperty(childAlignment_, alignment); }

    /// For the layout system: gathers the children and records what `Measure` answers.
    void Remeasure(int axis);

protected:
    /// What the group needs for its children and padding.
    virtual LayoutSize Measure(int axis) = 0;

    /// The active children that do not ignore the layout, in sibling order, as of the last measuring.
    const std::vector<Ref<RectTransform>>& layoutChildren() const { return children_; }
    /// Anchors the child at the top left, and puts its left or top edge `offset` from the group's.
    static void PlaceChild(RectTransform& child, int axis, float offset, float size);
    /// Where content of that length starts from the left or top edge, given the padding and the alignment.
    float StartOffset(int axis, float length) const;
    /// The share of spare space that goes to the left or above.
    float leadingShare(int axis) const;

private:
    Padding padding_;
    Alignment childAlignment_ = Alignment::Center;
    std::vector<Ref<RectTransform>> children_;
    LayoutSize measured_[2];
};

/// Lines the children up. They keep their own size on an axis unless the group controls it.
class LinearLayoutGroup : public LayoutGroup {
public:
    void Fields(FieldVisitor& field) override;
    void Arrange(int axis) override;

    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { SetProperty(spacing_, spacing); }
    bool reverse() const { return reverse_; }
    void setReverse(bool reverse) { SetProperty(reverse_, reverse); }
    /// A controlled child is sized from what it asks for.
    void SetControlsChildSize(int axis, bool controls) { SetProperty(controls_[axis], controls); }
    /// Expanding shares out the spare space even among children that ask for none.
    void SetExpandsChildren(int axis, bool expands) { SetProperty(expands_[axis], expands); }

protected:
    explicit LinearLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}
    LayoutSize Measure(int axis) override;

private:
    LayoutSize ChildSize(const RectTransform& child, int axis) const;
    void ArrangeAlong();
    void ArrangeAcross(int axis);

    int mainAxis_;
    float spacing_ = 0;
    bool reverse_ = false;
    bool controls_[2]{};
    bool expands_[2]{};
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

/// Fills rows of equal cells from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    void Fields(FieldVisitor& field) override;
    void Arrange(int axis) override;

    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 size) { SetProperty(cellSize_, size); }
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 spacing) { SetProperty(spacing_, spacing); }
    /// With 0 columns the rows decide; with 0 of both, as many columns as fit.
    int columns() const { return columns_; }
    void setColumns(int columns) { SetProperty(columns_, columns); }
    int rows() const { return rows_; }
    void setRows(int rows) { SetProperty(rows_, rows); }

protected:
    LayoutSize Measure(int axis) override;

private:
    Vector2Int CountCells() const;
    float Span(int axis, int cells) const;

    Vector2 cellSize_{200};
    Vector2 spacing_{0};
    int columns_ = 0;
    int rows_ = 0;
    bool centerLastRow_ = false;
};

}  // namespace platform
