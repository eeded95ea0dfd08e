#pragma once

#include "core/Prelude.h"
#include "platform/canvas/LayoutGroup.h"

/// A grid whose equal cells stretch to fill it. Set either `columnConstraint`, to fill it row by row, or that to 0 and
/// `rowConstraint`, to fill it column by column.
class KRTDynamicGridGroupLayout : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

    void Fields(FieldVisitor& argField) override;
    void Arrange(int argAxis) override;

    Corner startCorner() const { return m_StartCorner; }
    void setStartCorner(Corner argCorner) { SetProperty(m_StartCorner, argCorner); }
    Vector2 spacing() const { return m_Spacing; }
    void setSpacing(Vector2 argSpacing) { SetProperty(m_Spacing, argSpacing); }
    bool areRowsConstrained() const { return m_rowConstraint > 0; }
    bool areColumnsConstrained() const { return m_columnConstraint > 0; }
    /// -1 for no limit.
    int maxNumElements() const {
        return areRowsConstrained() && areColumnsConstrained() ? m_rowConstraint * m_columnConstraint : -1;
    }

    int GetNumColumns() const { return CountLines(m_columnConstraint, m_rowConstraint); }
    int GetNumRows() const { return CountLines(m_rowConstraint, m_columnConstraint); }
    /// Rounded up to whole units; zero without children.
    Vector2 CalculateCellSize() const;

protected:
    LayoutSize Measure(int argAxis) override;

private:
    int CountLines(int argConstraint, int argOtherConstraint) const;
    /// Its column and row, counted from the start corner.
    Vector2Int GetCellOfChild(int argIndex) const;

    Corner m_StartCorner = Corner::UpperLeft;
    Vector2 m_Spacing{0};
    int m_rowConstraint = 0;
    int m_columnConstraint = 3;
};
