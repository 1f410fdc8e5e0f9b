#pragma once

// Equal cells in rows and columns from a start corner, filling rows or columns first; the
// horizontal pass sizes the cells, the vertical pass places them on both axes. A cell size plus
// spacing that is not above 0 on an axis allows any number of cells on it.

#include <cstdint>

#include "Managed/UIGraphicsLayout/LayoutGroups/LayoutGroup.h"

namespace OrvexEngine::UI
{
struct GridLayoutGroup : LayoutGroup
{
    enum class Corner : int32_t
    {
        UpperLeft = 0,
        UpperRight = 1,
        LowerLeft = 2,
        LowerRight = 3,
    };
    enum class Axis : int32_t
    {
        Horizontal = 0,
        Vertical = 1,
    };
    enum class Constraint : int32_t
    {
        Flexible = 0,
        FixedColumnCount = 1,
        FixedRowCount = 2,
    };

    Corner m_StartCorner;
    Axis m_StartAxis;
    Vector2 m_CellSize;
    Vector2 m_Spacing;
    Constraint m_Constraint;
    int32_t m_ConstraintCount;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    Corner get_startCorner() { return m_StartCorner; }
    void set_startCorner(Corner value) { SetProperty(m_StartCorner, value); }
    Axis get_startAxis() { return m_StartAxis; }
    void set_startAxis(Axis value) { SetProperty(m_StartAxis, value); }
    Vector2 get_cellSize() { return m_CellSize; }
    void set_cellSize(Vector2 value) { SetProperty(m_CellSize, value); }
    Vector2 get_spacing() { return m_Spacing; }
    void set_spacing(Vector2 value) { SetProperty(m_Spacing, value); }
    Constraint get_constraint() { return m_Constraint; }
    void set_constraint(Constraint value) { SetProperty(m_Constraint, value); }
    int32_t get_constraintCount() { return m_ConstraintCount; }
    void set_constraintCount(int32_t value);

    void CalculateLayoutInputHorizontal();
    void CalculateLayoutInputVertical();
    void SetLayoutHorizontal() { SetCellsAlongAxis(0); }
    void SetLayoutVertical() { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int32_t axis);
    // The cells that fit along an axis of the given length; unlimited when a cell and its
    // spacing take no room.
    static int32_t CellsFitting(float length, int32_t padding, float cell, float spacing);
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::GridLayoutGroup::Corner);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::GridLayoutGroup::Axis);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::GridLayoutGroup::Constraint);
