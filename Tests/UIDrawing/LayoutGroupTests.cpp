// Layout groups as tables of child rectangles: rows sharing space between minimum, preferred
// and flexible sizes, the cross axis, the children that take part, and grids.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutElement.h"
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
    float left, top, width, height;
};

class LayoutGroupTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
    }

    GameObject& MakeGroupObject(float width, float height)
    {
        GameObject& group = MakeUIObject("group");
        SetCentredSize(group, width, height);
        return group;
    }

    LayoutElement* MakeChild(GameObject& group, const char* name, float minWidth, float preferredWidth)
    {
        GameObject& child = MakeUIObject(name, &group);
        SetCentredSize(child, 10.0f, 10.0f);
        auto* element = Add<LayoutElement>(child);
        element->set_minWidth(minWidth);
        element->set_preferredWidth(preferredWidth);
        return element;
    }

    static Placed PlacedOf(GameObject& child, GameObject& parent)
    {
        OrvexEngine::RectTransform* rect = RectOf(child);
        const OrvexEngine::Rect own = rect->get_rect();
        const OrvexEngine::Rect outer = RectOf(parent)->get_rect();
        const OrvexEngine::Vector3 position = rect->get_localPosition();
        const float left = position.x + own.m_XMin - outer.m_XMin;
        const float top = (outer.m_YMin + outer.m_Height) - (position.y + own.m_YMin + own.m_Height);
        return Placed{left, top, own.m_Width, own.m_Height};
    }

    static GameObject& ObjectOf(OrvexEngine::Component* component)
    {
        return *static_cast<GameObject*>(component->get_gameObject()->GetCachedPtr());
    }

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
        group->set_childAlignment(TextAnchor::UpperCenter);
        LayoutElement* first = MakeChild(groupObject, "first", 50.0f, 100.0f);
        LayoutElement* second = MakeChild(groupObject, "second", 50.0f, 100.0f);
        Relayout();
        const Placed a = PlacedOf(ObjectOf(first), groupObject);
        const Placed b = PlacedOf(ObjectOf(second), groupObject);
        EXPECT_NEAR(a.left, c.firstLeft, 1e-3f) << c.name;
        EXPECT_NEAR(a.width, c.childWidth, 1e-3f) << c.name;
        EXPECT_NEAR(b.left, c.firstLeft + c.childWidth + 10.0f, 1e-3f) << c.name;
        EXPECT_NEAR(b.width, c.childWidth, 1e-3f) << c.name;
    }
}

TEST_F(LayoutGroupTest, TheCrossAxisFillsOnlyFlexibleChildrenAndAlignsTheOthers)
{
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
    const Placed ignoredBefore = PlacedOf(ObjectOf(ignored), groupObject);
    Relayout();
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
    for (int i = 0; i < 5; ++i)
    {
        children.push_back(&MakeUIObject(("cell" + std::to_string(i)).c_str(), &groupObject));
        SetCentredSize(*children.back(), 10.0f, 10.0f);
    }
    Relayout();
    EXPECT_NEAR(grid->get_preferredWidth(), 300.0f, 1e-3f);  // three columns of the square root
    EXPECT_NEAR(grid->get_minHeight(), 300.0f, 1e-3f);       // two columns fit: three rows
    Placed last = PlacedOf(*children[4], groupObject);
    EXPECT_NEAR(last.left, 0.0f, 1e-3f);
    EXPECT_NEAR(last.top, 200.0f, 1e-3f);
    EXPECT_NEAR(last.width, 100.0f, 1e-3f);

    grid->set_startCorner(GridLayoutGroup::Corner::LowerRight);
    Relayout();
    const Placed first = PlacedOf(*children[0], groupObject);
    const Placed second = PlacedOf(*children[1], groupObject);
    EXPECT_NEAR(first.left, 100.0f, 1e-3f);
    EXPECT_NEAR(first.top, 200.0f, 1e-3f);
    EXPECT_NEAR(second.left, 0.0f, 1e-3f);

    grid->set_constraintCount(0);
    EXPECT_EQ(grid->get_constraintCount(), 1);
    grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->set_constraintCount(3);
    for (int i = 5; i < 7; ++i)
        SetCentredSize(MakeUIObject("more", &groupObject), 10.0f, 10.0f);
    Relayout();
    EXPECT_NEAR(grid->get_minHeight(), 300.0f, 1e-3f);

    // A stored cell size of 0 keeps the sizes finite.
    grid->set_constraint(GridLayoutGroup::Constraint::Flexible);
    grid->set_cellSize(Vector2{0.0f, 0.0f});
    Relayout();
    EXPECT_TRUE(std::isfinite(grid->get_minHeight()));
    EXPECT_TRUE(std::isfinite(grid->get_preferredWidth()));
}
}
