/*
 * Measures and places equally sized cells. The horizontal measure turns the child count into a
 * minimum and a preferred width; the vertical measure may need the width set after that to know
 * how many columns fit, and from them the rows. SetCellsAlongAxis(0) sizes and anchors the
 * children, while SetCellsAlongAxis(1) positions them on both axes, since wrapping can depend on
 * the final width and height. The passes therefore have to run in the order horizontal measure,
 * horizontal control, vertical measure, vertical control.
 */
#include "Managed/UIGraphicsLayout/LayoutGroups/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

// The numbers carry meaning: SetCellsAlongAxis takes the column side from value % 2 and the row
// side from value / 2.
XELCOR_DEFINE_ENUM(OrvexEngine::UI::GridLayoutGroup::Corner, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "GridLayoutGroup/Corner")
{
    c.EnumValue("UpperLeft", 0);
    c.EnumValue("UpperRight", 1);
    c.EnumValue("LowerLeft", 2);
    c.EnumValue("LowerRight", 3);
}

XELCOR_DEFINE_ENUM(OrvexEngine::UI::GridLayoutGroup::Axis, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "GridLayoutGroup/Axis")
{
    c.EnumValue("Horizontal", 0);
    c.EnumValue("Vertical", 1);
}

XELCOR_DEFINE_ENUM(OrvexEngine::UI::GridLayoutGroup::Constraint, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "GridLayoutGroup/Constraint")
{
    c.EnumValue("Flexible", 0);
    c.EnumValue("FixedColumnCount", 1);
    c.EnumValue("FixedRowCount", 2);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::GridLayoutGroup, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "GridLayoutGroup",
                    OrvexEngine::UI::LayoutGroup)
{
    using G = OrvexEngine::UI::GridLayoutGroup;
    using OrvexEngine::SerializeField;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Layout/Grid Layout Group", 152);
    c.Field<&G::m_StartCorner>("m_StartCorner", kFieldFamily).Attribute<SerializeField>();
    c.Field<&G::m_StartAxis>("m_StartAxis", kFieldFamily).Attribute<SerializeField>();
    c.Field<&G::m_CellSize>("m_CellSize", kFieldFamily).Attribute<SerializeField>();
    c.Field<&G::m_Spacing>("m_Spacing", kFieldFamily).Attribute<SerializeField>();
    c.Field<&G::m_Constraint>("m_Constraint", kFieldFamily).Attribute<SerializeField>();
    c.Field<&G::m_ConstraintCount>("m_ConstraintCount", kFieldFamily).Attribute<SerializeField>();
    c.Constructor<&G::_ctor>();
    c.Property<&G::get_startCorner, &G::set_startCorner>("startCorner");
    c.Property<&G::get_startAxis, &G::set_startAxis>("startAxis");
    c.Property<&G::get_cellSize, &G::set_cellSize>("cellSize");
    c.Property<&G::get_spacing, &G::set_spacing>("spacing");
    c.Property<&G::get_constraint, &G::set_constraint>("constraint");
    c.Property<&G::get_constraintCount, &G::set_constraintCount>("constraintCount");
    c.Virtual<&G::CalculateLayoutInputHorizontal>("CalculateLayoutInputHorizontal");
    c.Virtual<&G::CalculateLayoutInputVertical>("CalculateLayoutInputVertical");
    c.Virtual<&G::SetLayoutHorizontal>("SetLayoutHorizontal");
    c.Virtual<&G::SetLayoutVertical>("SetLayoutVertical");
}

namespace OrvexEngine::UI
{
namespace
{
constexpr int32_t kDrivenPlacement = 16134;
constexpr int32_t kUnlimitedCells = std::numeric_limits<int32_t>::max();

// Rows or columns needed for count cells at per cells each: 7 at 3 gives 2.333 - 0.001, rounded up
// to 3, and 6 at 3 gives 2. The small subtraction keeps a quotient a hair above a whole number
// from adding an empty line. A count of 0 gives 0.
int32_t CeilCount(int32_t count, int32_t per) { return Mathf::CeilToInt(float(count) / float(per) - 0.001f); }
// The lower bound is tested first. With no children the callers pass 1 and 0 as bounds, and a
// value of 1 or more becomes 0; no cell is placed then, so the result has no effect.
int32_t ClampInt(int32_t value, int32_t min, int32_t max) { return value < min ? min : (value > max ? max : value); }
}

void GridLayoutGroup::_ctor()
{
    // Defaults are set before the base constructor runs, the order C# field initializers follow.
    m_CellSize = Vector2{100.0f, 100.0f};
    m_ConstraintCount = 2;
    LayoutGroup::_ctor();
}

// A count below 1 is stored as 1, because CeilCount divides by it.
void GridLayoutGroup::set_constraintCount(int32_t value) { SetProperty(m_ConstraintCount, std::max(1, value)); }

int32_t GridLayoutGroup::CellsFitting(float length, int32_t padding, float cell, float spacing)
{
    // Keeps the division below away from a zero or negative divisor.
    if (cell + spacing <= 0.0f)
        return kUnlimitedCells;
    // n cells have n - 1 gaps, so one spacing is added to the room before dividing. Length 340,
    // padding 20, cell 100 and spacing 10 give 330.001 / 110, so 3 cells; the 0.001 keeps an exact
    // fit from being rounded down to 2. At least one cell is reported even when none fits.
    return std::max(1, Mathf::FloorToInt((length - float(padding) + spacing + 0.001f) / (cell + spacing)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    // The base part runs before m_RectChildren is counted. The vertical measure does not call it
    // and takes the list as it stands.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int32_t count = m_RectChildren->get_Count();
    int32_t minColumns = 1;
    int32_t preferredColumns = 1;
    if (m_Constraint == Constraint::FixedColumnCount)
        minColumns = preferredColumns = m_ConstraintCount;
    else if (m_Constraint == Constraint::FixedRowCount)
        minColumns = preferredColumns = CeilCount(count, m_ConstraintCount);
    else
        preferredColumns = Mathf::CeilToInt(std::sqrt(float(count)));
    const float padding = float(m_Padding->get_horizontal());
    // One spacing comes off because the last column has no gap after it. A flexible grid of 10
    // children asks for at least 1 column and prefers 4, the root of 10 rounded up: with padding
    // 20, cell 100 and spacing 10 that is 120 and 450. The flexible size of -1 counts as no
    // opinion in LayoutUtility.
    SetLayoutInputForAxis(padding + (m_CellSize.x + m_Spacing.x) * float(minColumns) - m_Spacing.x,
                          padding + (m_CellSize.x + m_Spacing.x) * float(preferredColumns) - m_Spacing.x, -1.0f, 0);
}

// The flexible constraint counts the columns with the same guard as the placement, so a stored
// cell size of 0 gives finite sizes.
void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int32_t count = m_RectChildren->get_Count();
    int32_t minRows = 0;
    if (m_Constraint == Constraint::FixedColumnCount)
        minRows = CeilCount(count, m_ConstraintCount);
    else if (m_Constraint == Constraint::FixedRowCount)
        minRows = m_ConstraintCount;
    else
    {
        // This is the width left by the horizontal control pass, so measuring the height earlier
        // would count columns for an outdated width.
        const float width = get_rectTransform()->get_rect().m_Width;
        const int32_t cellCountX = CellsFitting(width, m_Padding->get_horizontal(), m_CellSize.x, m_Spacing.x);
        // With 10 children and 3 columns this gives 4 rows. An unlimited column count makes the
        // quotient tiny, which still rounds up to 1 row for one or more children.
        minRows = Mathf::CeilToInt(float(count) / float(cellCountX));
    }
    const float minSpace = float(m_Padding->get_vertical()) + (m_CellSize.y + m_Spacing.y) * float(minRows) - m_Spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int32_t axis)
{
    const int32_t count = m_RectChildren->get_Count();
    if (axis == 0)
    {
        // Positions wait for the vertical pass, as the flexible column and row counts need the
        // final size on both axes.
        for (int32_t i = 0; i < count; ++i)
        {
            RectTransform* rect = m_RectChildren->get_Item(i);
            m_Tracker.Add(this, rect, kDrivenPlacement);
            rect->set_anchorMin(Vector2{0.0f, 1.0f});
            rect->set_anchorMax(Vector2{0.0f, 1.0f});
            rect->set_sizeDelta(m_CellSize);
        }
        return;
    }
    const Rect own = get_rectTransform()->get_rect();
    int32_t cellCountX = 1;
    int32_t cellCountY = 1;
    if (m_Constraint == Constraint::FixedColumnCount)
    {
        cellCountX = m_ConstraintCount;
        cellCountY = CeilCount(count, cellCountX);
    }
    else if (m_Constraint == Constraint::FixedRowCount)
    {
        cellCountY = m_ConstraintCount;
        cellCountX = CeilCount(count, cellCountY);
    }
    else
    {
        cellCountX = CellsFitting(own.m_Width, m_Padding->get_horizontal(), m_CellSize.x, m_Spacing.x);
        cellCountY = CellsFitting(own.m_Height, m_Padding->get_vertical(), m_CellSize.y, m_Spacing.y);
    }
    // LowerRight is 3, so both parts are 1 and both axes are mirrored; UpperRight is 1, so the
    // columns alone are.
    const int32_t cornerX = int32_t(m_StartCorner) % 2;
    const int32_t cornerY = int32_t(m_StartCorner) / 2;
    int32_t cellsPerMainAxis = 1;
    int32_t actualCellCountX = 1;
    int32_t actualCellCountY = 1;
    if (m_StartAxis == Axis::Horizontal)
    {
        // The floor of 1 matters for an empty grid with a fixed row count, where cellCountX is 0
        // and would be a divisor below.
        cellsPerMainAxis = std::max(1, cellCountX);
        // Counts are cut down to the cells in use, so the block is aligned by what it holds and an
        // unlimited count stays finite. Room for 5 by 3 cells and 7 children filling rows gives 5
        // columns and 2 rows.
        actualCellCountX = ClampInt(cellCountX, 1, count);
        actualCellCountY = ClampInt(cellCountY, 1, Mathf::CeilToInt(float(count) / float(cellsPerMainAxis)));
    }
    else
    {
        cellsPerMainAxis = std::max(1, cellCountY);
        actualCellCountY = ClampInt(cellCountY, 1, count);
        actualCellCountX = ClampInt(cellCountX, 1, Mathf::CeilToInt(float(count) / float(cellsPerMainAxis)));
    }
    const Vector2 requiredSpace{float(actualCellCountX) * m_CellSize.x + float(actualCellCountX - 1) * m_Spacing.x,
                                float(actualCellCountY) * m_CellSize.y + float(actualCellCountY - 1) * m_Spacing.y};
    const Vector2 startOffset{GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y)};
    for (int32_t i = 0; i < count; ++i)
    {
        // With 5 cells per row, child 6 lands in column 1 of row 1. In a 5 by 2 block starting at
        // LowerRight it is mirrored to column 3 of row 0.
        int32_t positionX = m_StartAxis == Axis::Horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int32_t positionY = m_StartAxis == Axis::Horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        if (cornerX == 1)
            positionX = actualCellCountX - 1 - positionX;
        if (cornerY == 1)
            positionY = actualCellCountY - 1 - positionY;
        RectTransform* rect = m_RectChildren->get_Item(i);
        SetChildAlongAxis(rect, 0, startOffset.x + (m_CellSize.x + m_Spacing.x) * float(positionX), m_CellSize.x);
        SetChildAlongAxis(rect, 1, startOffset.y + (m_CellSize.y + m_Spacing.y) * float(positionY), m_CellSize.y);
    }
}
}
