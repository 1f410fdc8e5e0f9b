// Layout groups as tables of child rectangles: rows sharing space between minimum, preferred
// and flexible sizes, the cross axis, the children that take part, grids, and a frame's rebuild
// of a nested tree after one change, which lays out only what the change reached.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutElement.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/GridLayoutGroup.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/HorizontalLayoutGroup.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/VerticalLayoutGroup.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using OrvexEngine::TextAnchor;
using OrvexEngine::Vector2;
using OrvexEngine::UI::GridLayoutGroup;
using OrvexEngine::UI::HorizontalLayoutGroup;
using OrvexEngine::UI::LayoutElement;
using OrvexEngine::UI::VerticalLayoutGroup;

// A child's rectangle inside its parent's, from the parent's left and top edges.
struct Placed
{
    // The units are those of the parent's local space. top grows downwards although local y grows
    // upwards, so later rows of a column have larger tops.
    float left, top, width, height;
};

// Tests build a group and children at known sizes, call Relayout, then read the result with
// PlacedOf. Changes made through setters wait for the next rebuild, so a rectangle read before
// Relayout still has its old place.
class LayoutGroupTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        // The instance is fetched only so that it exists: groups queue their rebuilds with the
        // registry, which runs them on the canvas event that Relayout raises.
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
    }

    // Nothing lays out the group itself, so the size given here stays as set and is the space its
    // children share.
    GameObject& MakeGroupObject(float width, float height)
    {
        GameObject& group = MakeUIObject("group");
        SetCentredSize(group, width, height);
        return group;
    }

    // The child starts 10 wide, a width none of the row cases expects, so a child that layout
    // failed to reach shows as a wrong width. Heights are left to the tests that need them.
    LayoutElement* MakeChild(GameObject& group, const char* name, float minWidth, float preferredWidth)
    {
        GameObject& child = MakeUIObject(name, &group);
        SetCentredSize(child, 10.0f, 10.0f);
        auto* element = Add<LayoutElement>(child);
        element->set_minWidth(minWidth);
        element->set_preferredWidth(preferredWidth);
        return element;
    }

    // Holds for a direct child without rotation or scale, as it only adds the child's local
    // position to its own rectangle. With a parent whose left edge is at -150 and a 100 wide child
    // centred on -55, left is -55 - 50 + 150 = 45.
    static Placed PlacedOf(GameObject& child, GameObject& parent)
    {
        OrvexEngine::RectTransform* rect = RectOf(child);
        const OrvexEngine::Rect own = rect->get_rect();
        const OrvexEngine::Rect outer = RectOf(parent)->get_rect();
        const OrvexEngine::Vector3 position = rect->get_localPosition();
        const float left = position.x + own.m_XMin - outer.m_XMin;
        // Subtracts the child's upper edge from the parent's. For a 100 high parent centred on 0
        // the upper edge is 50; a 40 high child centred there has its own at 20, so top is 30.
        const float top = (outer.m_YMin + outer.m_Height) - (position.y + own.m_YMin + own.m_Height);
        return Placed{left, top, own.m_Width, own.m_Height};
    }

    // Goes from the script component to the native object behind it, which the rectangle helpers
    // take. The pointer is not checked, so the object must still exist, though it may be inactive.
    static GameObject& ObjectOf(OrvexEngine::Component* component)
    {
        return *static_cast<GameObject*>(component->get_gameObject()->GetCachedPtr());
    }

    // Raises the pre-render event directly, so queued rebuilds run without a whole player frame.
    static void Relayout() { OrvexEngine::Canvas::SendWillRenderCanvases(); }
};

TEST_F(LayoutGroupTest, ARowSharesItsWidthBetweenMinimumPreferredAndFlexibleSizes)
{
    struct Case
    {
        const char* name;
        float width;
        bool forceExpand;
        float firstLeft, childWidth;
    };
    // Two children of 50 to 100 and a gap of 10 need at least 110 and prefer 210. At 300 the spare
    // 90 either centres the block, 45 on each side, or adds 45 to each child. At 150 the 40 above
    // the minimum is 0.4 of the way to preferred, so each gets 50 + 0.4 * 50 = 70. At 80 they keep
    // their 50 and run past the right edge.
    const Case cases[] = {
        {"room to spare, aligned as a block", 300.0f, false, 45.0f, 100.0f},
        {"room to spare, expanded", 300.0f, true, 0.0f, 145.0f},
        {"between minimum and preferred", 150.0f, false, 0.0f, 70.0f},
        {"below the minimum, overflowing", 80.0f, false, 0.0f, 50.0f},
    };
    for (const Case& c : cases)
    {
        GameObject& groupObject = MakeGroupObject(c.width, 40.0f);
        auto* group = Add<HorizontalLayoutGroup>(groupObject);
        group->set_spacing(10.0f);
        group->set_childForceExpandWidth(c.forceExpand);
        // Alignment shows only in the first case; in the others the children fill or overflow the
        // row and start at 0.
        group->set_childAlignment(TextAnchor::UpperCenter);
        LayoutElement* first = MakeChild(groupObject, "first", 50.0f, 100.0f);
        LayoutElement* second = MakeChild(groupObject, "second", 50.0f, 100.0f);
        Relayout();
        const Placed a = PlacedOf(ObjectOf(first), groupObject);
        const Placed b = PlacedOf(ObjectOf(second), groupObject);
        EXPECT_NEAR(a.left, c.firstLeft, 1e-3f) << c.name;
        EXPECT_NEAR(a.width, c.childWidth, 1e-3f) << c.name;
        // The second child's left edge checks the spacing as well as the first child's width.
        EXPECT_NEAR(b.left, c.firstLeft + c.childWidth + 10.0f, 1e-3f) << c.name;
        EXPECT_NEAR(b.width, c.childWidth, 1e-3f) << c.name;
    }
}

TEST_F(LayoutGroupTest, TheCrossAxisFillsOnlyFlexibleChildrenAndAlignsTheOthers)
{
    // Without expansion the child keeps its preferred 40 and the spare 60 is halved by the middle
    // alignment, giving a top of 30. With it the child counts as flexible and takes all 100, so
    // alignment has nothing left to move.
    for (bool forceExpandHeight : {false, true})
    {
        GameObject& groupObject = MakeGroupObject(200.0f, 100.0f);
        auto* group = Add<HorizontalLayoutGroup>(groupObject);
        group->set_childForceExpandHeight(forceExpandHeight);
        group->set_childAlignment(TextAnchor::MiddleLeft);
        LayoutElement* child = MakeChild(groupObject, "child", 10.0f, 20.0f);
        child->set_preferredHeight(40.0f);
        Relayout();
        const Placed placed = PlacedOf(ObjectOf(child), groupObject);
        EXPECT_NEAR(placed.height, forceExpandHeight ? 100.0f : 40.0f, 1e-3f);
        EXPECT_NEAR(placed.top, forceExpandHeight ? 0.0f : 30.0f, 1e-3f);
    }
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenNeitherCountNorMove)
{
    GameObject& groupObject = MakeGroupObject(300.0f, 40.0f);
    auto* group = Add<VerticalLayoutGroup>(groupObject);
    LayoutElement* kept = MakeChild(groupObject, "kept", 0.0f, 0.0f);
    kept->set_preferredHeight(30.0f);
    LayoutElement* ignored = MakeChild(groupObject, "ignored", 0.0f, 0.0f);
    ignored->set_ignoreLayout(true);
    ignored->set_enabled(false);  // a disabled ignorer still hides its child
    LayoutElement* inactive = MakeChild(groupObject, "inactive", 0.0f, 0.0f);
    ObjectOf(inactive).SetActive(false);
    // Taken before the first layout. A vertical group sets left and width on the children it takes
    // in, so these two values tell whether the ignored child was touched, and they can be compared
    // exactly.
    const Placed ignoredBefore = PlacedOf(ObjectOf(ignored), groupObject);
    Relayout();
    // The other two children ask for no height, so a preferred height of 30 alone would not prove
    // they were left out; this count does.
    ASSERT_EQ(group->get_rectChildren()->get_Count(), 1);
    EXPECT_NEAR(group->get_preferredHeight(), 30.0f, 1e-3f);
    const Placed ignoredAfter = PlacedOf(ObjectOf(ignored), groupObject);
    EXPECT_EQ(ignoredAfter.left, ignoredBefore.left);
    EXPECT_EQ(ignoredAfter.width, ignoredBefore.width);
}

TEST_F(LayoutGroupTest, GridsCountTheirCellsAndFillFromTheirStartCorner)
{
    GameObject& groupObject = MakeGroupObject(250.0f, 300.0f);
    auto* grid = Add<GridLayoutGroup>(groupObject);
    std::vector<GameObject*> children;
    // Five cells make the last row incomplete in two columns, so rounding up shows: 5 / 2 gives
    // three rows.
    for (int i = 0; i < 5; ++i)
    {
        children.push_back(&MakeUIObject(("cell" + std::to_string(i)).c_str(), &groupObject));
        SetCentredSize(*children.back(), 10.0f, 10.0f);
    }
    Relayout();
    EXPECT_NEAR(grid->get_preferredWidth(), 300.0f, 1e-3f);  // three columns of the square root
    EXPECT_NEAR(grid->get_minHeight(), 300.0f, 1e-3f);       // two columns fit: three rows
    // Index 4 in two columns is column 0 of row 2, hence 0 across and 2 * 100 down. The cell size
    // replaces the child's own 10 by 10.
    Placed last = PlacedOf(*children[4], groupObject);
    EXPECT_NEAR(last.left, 0.0f, 1e-3f);
    EXPECT_NEAR(last.top, 200.0f, 1e-3f);
    EXPECT_NEAR(last.width, 100.0f, 1e-3f);

    // Both axes now count backwards: the first cell goes to the last column and row, the second to
    // its left. The corner is that of the block of cells, not of the group, so the first left is
    // 100 and not 150.
    grid->set_startCorner(GridLayoutGroup::Corner::LowerRight);
    Relayout();
    const Placed first = PlacedOf(*children[0], groupObject);
    const Placed second = PlacedOf(*children[1], groupObject);
    EXPECT_NEAR(first.left, 100.0f, 1e-3f);
    EXPECT_NEAR(first.top, 200.0f, 1e-3f);
    EXPECT_NEAR(second.left, 0.0f, 1e-3f);

    // A count below 1 is raised to 1, as no grid can have zero columns.
    grid->set_constraintCount(0);
    EXPECT_EQ(grid->get_constraintCount(), 1);
    // Seven children in three fixed columns need three rows, 300 high. The two columns that fit
    // the width would need four rows, so 300 also proves that the constraint replaced the fitting.
    grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->set_constraintCount(3);
    for (int i = 5; i < 7; ++i)
        SetCentredSize(MakeUIObject("more", &groupObject), 10.0f, 10.0f);
    Relayout();
    EXPECT_NEAR(grid->get_minHeight(), 300.0f, 1e-3f);

    // A stored cell size of 0 keeps the sizes finite.
    grid->set_constraint(GridLayoutGroup::Constraint::Flexible);
    // The cells have no gaps, so a cell size of 0 makes each column take no width at all, and
    // dividing the group's width by that would not give a finite count.
    grid->set_cellSize(Vector2{0.0f, 0.0f});
    Relayout();
    EXPECT_TRUE(std::isfinite(grid->get_minHeight()));
    EXPECT_TRUE(std::isfinite(grid->get_preferredWidth()));
}

// A column of rows of three children; the last child of each row takes the room left over, so a
// change of the column's width reaches every row's children.
struct NestedColumn
{
    // The entries keep the order they were built in, even after a change deactivates or reparents
    // one of them.
    GameObject* column;
    std::vector<GameObject*> rows;
    std::vector<LayoutElement*> children;  // row r's children at 3r .. 3r + 2
};

class NestedLayoutTest : public LayoutGroupTest
{
protected:
    static constexpr int kRows = 4;

    // At a width of 400 the first two children of a row get 50, and the third gets 400 - 100 - 4 =
    // 296. Rows are 20 high with gaps of 5, so their tops are 0, 25, 50 and 75.
    NestedColumn MakeNestedColumn()
    {
        NestedColumn made{&MakeGroupObject(400.0f, 300.0f), {}, {}};
        auto* vertical = Add<VerticalLayoutGroup>(*made.column);
        vertical->set_spacing(5.0f);
        // Rows keep their preferred height, so a taller child pushes the later rows down instead
        // of being absorbed by spare room.
        vertical->set_childForceExpandHeight(false);
        for (int r = 0; r < kRows; ++r)
        {
            GameObject& row = MakeUIObject(("row" + std::to_string(r)).c_str(), made.column);
            SetCentredSize(row, 10.0f, 10.0f);
            auto* horizontal = Add<HorizontalLayoutGroup>(row);
            horizontal->set_spacing(2.0f);
            horizontal->set_childForceExpandWidth(false);
            horizontal->set_childForceExpandHeight(false);
            made.rows.push_back(&row);
            for (int j = 0; j < 3; ++j)
            {
                LayoutElement* child = MakeChild(row, ("child" + std::to_string(r) + std::to_string(j)).c_str(), 10.0f, 50.0f);
                child->set_preferredHeight(20.0f);
                if (j == 2)
                    child->set_flexibleWidth(1.0f);
                made.children.push_back(child);
            }
        }
        return made;
    }

    // Every row's and child's rectangle, in order.
    std::vector<Placed> Snapshot(const NestedColumn& tree)
    {
        std::vector<Placed> placed;
        for (int r = 0; r < kRows; ++r)
        {
            placed.push_back(PlacedOf(*tree.rows[size_t(r)], *tree.column));
            // Children are measured against the row they were built in. For a child since moved
            // this is not its parent, but each snapshot after the move does the same, so they
            // remain comparable.
            for (int j = 0; j < 3; ++j)
                placed.push_back(PlacedOf(ObjectOf(tree.children[size_t(r * 3 + j)]), *tree.rows[size_t(r)]));
        }
        return placed;
    }

    // Compares without tolerance: a partial rebuild must give the very numbers of a whole one, not
    // merely close ones.
    static bool SamePlaces(const std::vector<Placed>& a, const std::vector<Placed>& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].width != b[i].width || a[i].height != b[i].height)
                return false;
        return true;
    }
};

// Each change, laid out by the frame's rebuild, leaves every rectangle where a rebuild of the
// whole tree puts it, and the change shows.
TEST_F(NestedLayoutTest, AFrameRebuildAfterOneChangePlacesTheTreeAsAWholeRebuildDoes)
{
    struct Case
    {
        const char* name;
        std::function<void(NestedColumn&)> change;
    };
    // Each change reaches further than the object it touches. Making children[3] 45 high moves
    // rows 2 and 3 down by 25; widening children[7] to 90 takes 40 from its flexible neighbour;
    // narrowing to 150 drops below the 154 a row prefers, so all its children shrink.
    const Case cases[] = {
        {"a child grows taller", [](NestedColumn& t) { t.children[3]->set_preferredHeight(45.0f); }},
        {"a child grows wider", [](NestedColumn& t) { t.children[7]->set_preferredWidth(90.0f); }},
        {"the column narrows", [](NestedColumn& t) { SetCentredSize(*t.column, 150.0f, 300.0f); }},
        {"a row's padding", [](NestedColumn& t) {
             // A new offset object is assigned whole, so that the change passes through the
             // group's setter.
             auto* padding = xelcor::New<OrvexEngine::RectOffset>();
             padding->set_left(7);
             padding->set_top(3);
             OrvexEngine::Component::GetComponent<HorizontalLayoutGroup>(RectOf(*t.rows[2]))->set_padding(padding);
         }},
        {"a child deactivated", [](NestedColumn& t) { ObjectOf(t.children[4]).SetActive(false); }},
        {"a row's children made to expand", [](NestedColumn& t) {
             OrvexEngine::Component::GetComponent<HorizontalLayoutGroup>(RectOf(*t.rows[3]))->set_childForceExpandWidth(true);
         }},
        {"a row deactivated", [](NestedColumn& t) { t.rows[1]->SetActive(false); }},
        {"a child moved to another row", [](NestedColumn& t) {
             GetTransformOf(ObjectOf(t.children[0]))->SetParent(GetTransformOf(*t.rows[3]), kTransformKeepLocalValues);
         }},
    };
    for (const Case& c : cases)
    {
        NestedColumn tree = MakeNestedColumn();
        Relayout();
        const std::vector<Placed> before = Snapshot(tree);
        c.change(tree);
        Relayout();
        const std::vector<Placed> framed = Snapshot(tree);
        // The reference result: rebuilding from the root must move nothing that the frame's
        // rebuild has already placed.
        OrvexEngine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(RectOf(*tree.column));
        EXPECT_TRUE(SamePlaces(framed, Snapshot(tree))) << c.name;
        // Guards against a change that had no effect, for which the check above would pass
        // trivially.
        EXPECT_FALSE(SamePlaces(framed, before)) << c.name;
        tree.column->SetActive(false);  // out of the next case's frames
    }
}
}
