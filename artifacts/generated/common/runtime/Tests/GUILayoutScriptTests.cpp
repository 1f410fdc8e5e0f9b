// Automatic GUI layout over trees built in the tests: the options, margin folding, distribution
// and rounding of groups, scroll groups, the caches of GUI calls and windows, the top-level and
// free-group layouts, and how the GUI pass and window callbacks drive them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUILayout.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutOption.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutUtility.h"
#include "Managed/EngineAPI/IMGUI/GUIScrollGroup.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "artifacts/generated/common/runtime/Tests/IMGUITestSupport.h"

namespace GUILayoutFixture
{
// A static inside a function is created on first use, so the window callback and the tests can
// both reach the list without depending on initialisation order.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// A window's contents as the engine runs them: records the event type and skin it saw.
struct WindowContents : System::Object
{
    XELCOR_MANAGED_CLASS();
    // Makes Draw raise after it has recorded its line, so a failed call still leaves an entry in
    // Calls(). SetUp switches it off again.
    static inline bool s_Raise = false;
    static void Draw(int32_t id)
    {
        OrvexEngine::GUISkin* skin = OrvexEngine::GUI::get_skin();
        Calls().push_back("window " + std::to_string(id) + " " + System::String::ToUtf8(skin->get_name()));
        if (s_Raise)
            xelcor::RaiseCorlibException("System", "InvalidOperationException", "window failed");
    }
};
}  // namespace GUILayoutFixture

XELCOR_DEFINE_CLASS(GUILayoutFixture::WindowContents, "GUILayoutFixture.dll", "GUILayoutFixture", "WindowContents", System::Object)
{
    c.Method<&GUILayoutFixture::WindowContents::Draw>("Draw");
}

namespace GUILayoutScriptTesting
{
using OrvexEngine::Event;
using OrvexEngine::GUI;
using OrvexEngine::GUIContent;
using OrvexEngine::GUILayout;
using OrvexEngine::GUILayoutEntry;
using OrvexEngine::GUILayoutGroup;
using OrvexEngine::GUILayoutOption;
using OrvexEngine::GUILayoutOptionType;
using OrvexEngine::GUILayoutUtility;
using OrvexEngine::GUIScrollGroup;
using OrvexEngine::GUISkin;
using OrvexEngine::GUIUtility;
using OrvexEngine::RectOffset;
using ManagedStyle = OrvexEngine::GUIStyle;
using Options = std::initializer_list<GUILayoutOption*>;

// The two overloads differ only in the type that gets boxed, and the layout code checks that type.
// A width given as 5 is refused where 5.0f is accepted, while spacing wants the integer.
GUILayoutOption* Option(GUILayoutOptionType type, float value) { return xelcor::New<GUILayoutOption>(type, System::Boxed(value)); }
GUILayoutOption* Option(GUILayoutOptionType type, int32_t value) { return xelcor::New<GUILayoutOption>(type, System::Boxed(value)); }

// Null elements are passed through as they are, which the tests use to provoke an exception.
System::SZArray<GUILayoutOption*>* OptionArray(Options options)
{
    auto* array = System::SZArray<GUILayoutOption*>::New(static_cast<int32_t>(options.size()));
    int32_t index = 0;
    for (GUILayoutOption* option : options)
        array->Set(index++, option);
    return array;
}

// Every test starts with a layout event current, so BeginLayout builds a new tree. Tests make
// entries and groups by hand, run the width and height steps themselves, and read the resulting
// rectangles.
class GUILayoutScriptTest : public IMGUIScriptTestBase
{
protected:
    GUILayoutScriptTest()
    {
        // The constructor runs once per test, but a function's static is initialised once per
        // process, so the assembly is registered a single time.
        static const bool registered = [] {
            xelcor::RegisterAssembly("GUILayoutFixture.dll", {&GUILayoutFixture::WindowContents::Class});
            return true;
        }();
        (void)registered;
    }
    void SetUp() override
    {
        IMGUIScriptTestBase::SetUp();
        GUILayoutFixture::Calls().clear();
        GUILayoutFixture::WindowContents::s_Raise = false;
        Event::Internal_MakeMasterEventCurrent(0);
        SetEventType(InputEvent::kLayout);
    }
    // The screen size is global and one of the tests changes it, so it is put back after every
    // test.
    void TearDown() override
    {
        ::GetScreenManagerIPhone().UpdateScreenSize(200, 100, 3);
        IMGUIScriptTestBase::TearDown();
    }

    static void SetEventType(int32_t type)
    {
        InputEvent event(0);
        event.type = type;
        // Replaces the event in GUI state 0, which the current event reads, so the type can be
        // switched in the middle of a test.
        GetGUIState(0).SetEvent(event);
    }
    // The setters act on the offset that belongs to the style, so nothing has to be stored back.
    ManagedStyle* StyleWithMargins(const char* name, int32_t left, int32_t right, int32_t top = 0, int32_t bottom = 0)
    {
        ManagedStyle* style = NewStyle(name);
        RectOffset* margin = style->get_margin();
        margin->set_left(left);
        margin->set_right(right);
        margin->set_top(top);
        margin->set_bottom(bottom);
        return style;
    }
    // Takes the widths first and the heights last because most tests lay out along x only. Left
    // out, the heights are 0 and the style is null.
    static GUILayoutEntry* Entry(float minWidth, float maxWidth, ManagedStyle* style = nullptr, float minHeight = 0, float maxHeight = 0)
    {
        return xelcor::New<GUILayoutEntry>(minWidth, maxWidth, minHeight, maxHeight, style);
    }
    // Children are added straight to the list without going through a layout pass, so the caller
    // runs the calculation steps in order.
    static GUILayoutGroup* Group(bool vertical, std::initializer_list<GUILayoutEntry*> children)
    {
        auto* group = xelcor::New<GUILayoutGroup>();
        group->isVertical = vertical;
        for (GUILayoutEntry* child : children)
            group->entries->Add(child);
        return group;
    }
    // An entry that keeps its own stretch count, whatever the default style says.
    static GUILayoutEntry* Fixed(float minWidth, float maxWidth, int32_t stretch = 0)
    {
        GUILayoutEntry* entry = Entry(minWidth, maxWidth);
        // Set after construction, because the constructor takes the stretch count from the style
        // and would overwrite an earlier value.
        entry->stretchWidth = stretch;
        return entry;
    }
};

TEST_F(GUILayoutScriptTest, LaterOptionsOverwriteEarlierOnesAndTheMaximumNeverEndsBelowTheMinimum)
{
    struct Case
    {
        std::vector<std::pair<GUILayoutOptionType, float>> options;
        float minWidth;
        float maxWidth;
        int32_t stretchWidth;
    };
    // In the first row the later maximum of 30 pulls the minimum of 50 down to 30. In the second
    // the later minimum of 50 pushes the maximum up to 50. A lone minimum also raises the maximum
    // but leaves stretching on, while a maximum or a fixed width turns it off. An alignment option
    // changes no size.
    const Case cases[] = {
        {{{GUILayoutOptionType::MinWidth, 50}, {GUILayoutOptionType::MaxWidth, 30}}, 30, 30, 0},
        {{{GUILayoutOptionType::MaxWidth, 30}, {GUILayoutOptionType::MinWidth, 50}}, 50, 50, 0},
        {{{GUILayoutOptionType::MinWidth, 40}}, 40, 40, 1},
        {{{GUILayoutOptionType::FixedWidth, 25}}, 25, 25, 0},
        {{{GUILayoutOptionType::AlignMiddle, 99}}, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        GUILayoutEntry* entry = Entry(0, 0);
        auto* options = System::SZArray<GUILayoutOption*>::New(static_cast<int32_t>(c.options.size()));
        for (size_t i = 0; i < c.options.size(); ++i)
            options->Set(static_cast<int32_t>(i), Option(c.options[i].first, c.options[i].second));
        entry->CallApplyOptions(options);
        EXPECT_EQ(entry->minWidth, c.minWidth) << c.options.size();
        EXPECT_EQ(entry->maxWidth, c.maxWidth);
        EXPECT_EQ(entry->stretchWidth, c.stretchWidth);
    }

    // A wrong boxed type is refused after the options before it took effect; null options raise.
    GUILayoutEntry* entry = Entry(0, 0);
    RaisedException wrongType = RaisedBy([&] {
        // MinHeight is applied first and stays at 12. MinWidth then holds a boxed integer where a
        // float is needed and raises, so a failed call leaves the entry partly changed.
        entry->CallApplyOptions(OptionArray({Option(GUILayoutOptionType::MinHeight, 12.0f), Option(GUILayoutOptionType::MinWidth, 5)}));
    });
    EXPECT_EQ(wrongType.className, "InvalidCastException");
    EXPECT_EQ(entry->minHeight, 12.0f);
    EXPECT_EQ(RaisedBy([&] { entry->CallApplyOptions(OptionArray({nullptr})); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([&] {
                  // An option without a value fails as a null reference, not as a wrong type.
                  entry->CallApplyOptions(OptionArray({xelcor::New<GUILayoutOption>(GUILayoutOptionType::MaxWidth, nullptr)}));
              }).className,
              "NullReferenceException");

    GUILayoutGroup* group = Group(false, {});
    // Spacing is read as an integer and stored as a float. MinWidth also marks the group as having
    // a width option, which later decides whether margins are folded.
    group->CallApplyOptions(OptionArray({Option(GUILayoutOptionType::Spacing, 6), Option(GUILayoutOptionType::MinWidth, 1.0f)}));
    EXPECT_EQ(group->spacing, 6.0f);
    EXPECT_TRUE(group->widthOptionGiven);
    EXPECT_FALSE(group->heightOptionGiven);
    EXPECT_EQ(RaisedBy([&] { group->CallApplyOptions(OptionArray({Option(GUILayoutOptionType::Spacing, 2.0f)})); }).className,
              "InvalidCastException");
}

TEST_F(GUILayoutScriptTest, AnEmptyGroupReportsItsPaddingAndKeepsItsStretchCounts)
{
    ManagedStyle* padded = NewStyle("padded");
    RectOffset* padding = padded->get_padding();
    padding->set_left(3);
    padding->set_right(4);
    padding->set_top(5);
    padding->set_bottom(6);
    padded->set_fixedWidth(80);
    GUILayoutGroup* group = Group(true, {});
    group->set_style(padded);
    group->CallApplyOptions(OptionArray({GUILayout::Width(300)}));
    group->CallCalcWidth();
    group->CallCalcHeight();
    // With no children the size is the padding alone: 3 + 4 = 7 across and 5 + 6 = 11 down.
    // Neither the style's fixed width of 80 nor the requested 300 counts.
    EXPECT_EQ(group->minWidth, 7.0f);
    EXPECT_EQ(group->maxWidth, 7.0f);
    EXPECT_EQ(group->minHeight, 11.0f);
    EXPECT_EQ(group->maxHeight, 11.0f);
    EXPECT_EQ(group->stretchCountX, 100);
    EXPECT_EQ(group->stretchCountY, 100);
    group->CallSetVertical(9, 50);
    EXPECT_EQ(group->rect.m_YMin, 9.0f);

    // A null style is stored and refused at once; the steps then raise too.
    EXPECT_EQ(RaisedBy([&] { group->set_style(nullptr); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { group->CallCalcWidth(); }).className, "NullReferenceException");
}

TEST_F(GUILayoutScriptTest, AStylelessVerticalGroupFoldsItsChildrensOuterMarginsOutward)
{
    struct Case
    {
        bool ownStyle;
        GUILayoutOption* option;
        int32_t foldedLeft;
        float minWidth;
    };
    // Has margins of 2 and a left padding of 1, so the expected values show whether a number came
    // from the group's own style or from its children.
    ManagedStyle* framed = StyleWithMargins("framed", 2, 2);
    framed->get_padding()->set_left(1);
    const Case cases[] = {
        // The children need 10 + 16 with their margins, less the smallest margins 4 and 8.
        {false, nullptr, 4, 14},                                               // folded: no padding
        {true, nullptr, 2, 4 + 14 + 8},                                        // left pad max(1, 4), right max(0, 8)
        {false, GUILayout::Width(50), 4, 50},                                  // a width option still folds
        {false, Option(GUILayoutOptionType::MinHeight, 1.0f), 0, 4 + 14 + 8},  // a height option does not
    };
    for (const Case& c : cases)
    {
        // With its margins the first child needs 4 + 10 + 9 = 23 and the second 8 + 10 + 8 = 26.
        // The smallest margins are 4 on the left and 8 on the right, and 26 - 4 - 8 leaves 14.
        GUILayoutGroup* group = Group(true, {Entry(10, 10, StyleWithMargins("a", 4, 9)), Entry(10, 10, StyleWithMargins("b", 8, 8))});
        if (c.ownStyle)
            group->set_style(framed);
        if (c.option != nullptr)
            group->CallApplyOptions(OptionArray({c.option}));
        group->CallCalcWidth();
        // When the group folds, the children's smallest left margin becomes its own, 4 here. With
        // its own style it reports that style's 2 instead, and the children's margins turn into
        // padding inside it.
        EXPECT_EQ(group->foldedMargin->get_left(), c.foldedLeft) << c.ownStyle;
        EXPECT_EQ(group->minWidth, c.minWidth) << c.ownStyle;
    }
}

TEST_F(GUILayoutScriptTest, AHorizontalGroupSharesItsWidthBetweenTheLimitsAndGivesTheRestToStretchers)
{
    struct Case
    {
        int32_t firstStretch;
        float width;
        float firstWidth;
        float secondX;
        float secondWidth;
    };
    // The minimums add up to 20 and the maximums to 60. A width of 40 is halfway, so each child
    // gets 20. At 100 both stop at 30 and 40 is left over, which stays unused unless the first
    // child stretches and takes it: 30 + 40 = 70.
    const Case cases[] = {
        {0, 100, 30, 30, 30},
        {0, 40, 20, 20, 20},
        {1, 100, 70, 70, 30},
    };
    for (const Case& c : cases)
    {
        GUILayoutEntry* first = Fixed(10, 30, c.firstStretch);
        GUILayoutEntry* second = Fixed(10, 30);
        GUILayoutGroup* row = Group(false, {first, second});
        // The width step has to come first, since it collects the children's limits and stretch
        // counts that the distribution works from.
        row->CallCalcWidth();
        row->CallSetHorizontal(0, c.width);
        EXPECT_EQ(first->rect.m_XMin, 0.0f);
        EXPECT_EQ(first->rect.m_Width, c.firstWidth) << c.width << " " << c.firstStretch;
        EXPECT_EQ(second->rect.m_XMin, c.secondX);
        EXPECT_EQ(second->rect.m_Width, c.secondWidth);
    }

    // Along the row positions and sizes round to whole points, ties to the even neighbour.
    GUILayoutEntry* a = Fixed(2.5f, 2.5f);
    GUILayoutEntry* b = Fixed(3.5f, 3.5f);
    GUILayoutGroup* row = Group(false, {a, b});
    row->CallCalcWidth();
    row->CallSetHorizontal(0, 6);
    // 2.5 rounds to 2 and 3.5 to 4, both to the even number. The second child starts at 2.5, which
    // also becomes 2, so the two still meet without a gap.
    EXPECT_EQ(a->rect.m_Width, 2.0f);
    EXPECT_EQ(b->rect.m_XMin, 2.0f);
    EXPECT_EQ(b->rect.m_Width, 4.0f);
}

TEST_F(GUILayoutScriptTest, ASpaceKeepsTheMarginChainAndTheSpaceStyleStaysUnstretched)
{
    ManagedStyle* space = GUILayoutUtility::get_spaceStyle();
    // Spoils the shared style on purpose. The getter called on the next line returns the same
    // object and clears the flag on the way.
    space->set_stretchWidth(true);
    EXPECT_EQ(GUILayoutUtility::get_spaceStyle(), space);
    EXPECT_FALSE(space->get_stretchWidth()) << "every read clears the flag again";

    GUILayoutEntry* left = Fixed(10, 10);
    left->set_style(StyleWithMargins("left", 0, 6));
    // Set back to 0 because giving the entry a style can bring in that style's stretching.
    left->stretchWidth = 0;
    GUILayoutEntry* gap = Entry(5, 5, space);
    GUILayoutEntry* right = Fixed(10, 10);
    right->set_style(StyleWithMargins("right", 2, 0));
    right->stretchWidth = 0;
    GUILayoutGroup* row = Group(false, {left, gap, right});
    row->CallCalcWidth();
    // The space does not become the previous margin, so the right child is measured against the
    // left child's 6. The larger of 6 and 2 counts, which gives 10 + 5 + 6 + 10 = 31.
    EXPECT_EQ(row->childMinWidth, 10 + 5 + 6 + 10) << "the gap after the space is against the first child's margin";
    row->CallSetHorizontal(0, 31);
    EXPECT_EQ(gap->rect.m_XMin, 10.0f);
    // The space starts directly at 10 with no margin before it. The right child follows at 10 + 5
    // + 6 = 21.
    EXPECT_EQ(right->rect.m_XMin, 21.0f);
}

TEST_F(GUILayoutScriptTest, TheTopLevelIsClampedToTheScreenUnlessUnclamped)
{
    ::GetScreenManagerIPhone().UpdateScreenSize(1024, 768, 3);
    // Layout works in points, so 1024 by 768 pixels become 512 by 384. That is where the expected
    // limits come from.
    GetGUIState(0).pixelsPerPoint = 2;
    struct Case
    {
        float contentWidth;
        float clamped;
    };
    for (Case c : {Case{300, 300}, Case{700, 512}})
    {
        // The event is a layout event, so each round gets a fresh, empty tree under the same ID
        // and the previous content does not add up.
        GUILayoutUtility::BeginLayout(41);
        GUILayoutGroup* topLevel = GUILayoutUtility::current->topLevel;
        GUILayoutEntry* content = Entry(c.contentWidth, c.contentWidth, nullptr, 10, 10);
        // Stretching is turned off so that the measured width is the content's own, limited only
        // by the screen.
        content->stretchWidth = 0;
        topLevel->entries->Add(content);
        GUILayoutUtility::LayoutTopLevel();
        EXPECT_EQ(topLevel->rect.m_Width, c.clamped) << c.contentWidth;
        EXPECT_EQ(topLevel->rect.m_Height, 10.0f);
        // This variant gives the tree the whole screen, whatever its content needs, so both rounds
        // end at 512 by 384.
        GUILayoutUtility::LayoutTopLevelUnclamped();
        EXPECT_EQ(topLevel->rect.m_Width, 512.0f);
        EXPECT_EQ(topLevel->rect.m_Height, 384.0f);
    }
    GUILayoutUtility::BeginLayout(41);
    GUILayoutUtility::LayoutTopLevel();
    EXPECT_EQ(GUILayoutUtility::current->topLevel->rect.m_Width, 0.0f) << "nothing in it, no padding";
}

TEST_F(GUILayoutScriptTest, CachesAreKeptPerIDAndKindAndRepaintsFindTheLayoutPasssTree)
{
    GUILayoutUtility::LayoutCache* layout = GUILayoutUtility::SelectLayoutCache(5, false);
    EXPECT_EQ(GUILayoutUtility::SelectLayoutCache(5, false), layout);
    GUILayoutUtility::LayoutCache* window = GUILayoutUtility::SelectLayoutCache(5, true);
    // The same number can name a GUI call and a window at once, so the two kinds are kept apart
    // and must not share a tree.
    EXPECT_NE(window, layout);
    EXPECT_EQ(GUILayoutUtility::current->topLevel, window->topLevel) << "current holds the selected cache's fields";

    GUILayoutUtility::BeginLayout(5);
    GUILayoutGroup* built = GUILayoutUtility::current->topLevel;
    // BeginLayout writes the new tree into the stored cache as well as into current. A later pass
    // can find it only because of that.
    EXPECT_EQ(layout->topLevel, built);
    EXPECT_EQ(layout->layoutGroups->get_Count(), 1);
    SetEventType(InputEvent::kRepaint);
    // On any other event the stored tree is selected again. A repaint needs the rectangles
    // computed during the layout pass, and a new tree would have none.
    GUILayoutUtility::BeginLayout(5);
    EXPECT_EQ(GUILayoutUtility::current->topLevel, built) << "a repaint reuses the layout pass's tree";
}

TEST_F(GUILayoutScriptTest, AFreeGroupStaysWithinTheLimitsItHadBeforeMeasuring)
{
    GUILayoutGroup* windows = Group(true, {});
    GUILayoutGroup* free = Group(true, {Fixed(500, 500)});
    // The content wants 500, but the limits of 200 set before measuring win. Measuring overwrites
    // both fields, so they have to be remembered across it.
    free->minWidth = free->maxWidth = 200;
    free->rect.m_XMin = 17;
    windows->entries->Add(free);
    // A leftover cursor must be reset to 0, so that the next pass starts again from the first
    // window.
    windows->cursor = 3;
    GUILayoutUtility::LayoutFreeGroups(windows);
    EXPECT_EQ(free->rect.m_Width, 200.0f);
    EXPECT_EQ(free->rect.m_XMin, 17.0f);
    EXPECT_EQ(windows->cursor, 0);

    // Each child is cast to a group, so a plain entry in this list raises.
    windows->entries->Add(Entry(1, 1));
    EXPECT_EQ(RaisedBy([&] { GUILayoutUtility::LayoutFreeGroups(windows); }).className, "InvalidCastException");
}

TEST_F(GUILayoutScriptTest, AScrollGroupAsksForLittleAndLaysItsContentOutAtTheSizeItNeeds)
{
    ManagedStyle* scrollbar = NewStyle("scrollbar");
    scrollbar->set_fixedWidth(15);
    scrollbar->set_fixedHeight(12);
    auto makeView = [&](float contentWidth, float contentHeight) {
        auto* view = xelcor::New<GUIScrollGroup>();
        GUILayoutEntry* content = Entry(contentWidth, contentWidth, nullptr, contentHeight, contentHeight);
        content->stretchWidth = 0;
        view->entries->Add(content);
        view->horizontalScrollbar = scrollbar;
        view->verticalScrollbar = scrollbar;
        return view;
    };
    // The view asks for no more than 32, whatever its content needs, and keeps the real 300 aside.
    // Content of 20 is below that limit, so the narrow view asks for just 20.
    GUIScrollGroup* wide = makeView(300, 10);
    wide->CallCalcWidth();
    EXPECT_EQ(wide->minWidth, 32.0f);
    EXPECT_EQ(wide->contentMinWidth, 300.0f);
    GUIScrollGroup* narrow = makeView(20, 10);
    narrow->CallCalcWidth();
    EXPECT_EQ(narrow->minWidth, 20.0f);

    // 200 is less than the 300 needed, so the content is laid out at 300 inside a view of 200 and
    // the horizontal scrollbar is required.
    wide->CallSetHorizontal(0, 200);
    GUILayoutEntry* content = wide->entries->get_Item(0);
    EXPECT_EQ(content->rect.m_Width, 300.0f);
    EXPECT_EQ(wide->clientWidth, 300.0f);
    EXPECT_EQ(wide->rect.m_Width, 200.0f);
    EXPECT_TRUE(wide->needsHorizontalScrollbar);
    // With room to spare, stretching content fills the whole 400 and the scrollbar is no longer
    // needed.
    content->stretchWidth = 1;
    wide->CallSetHorizontal(0, 400);
    EXPECT_EQ(content->rect.m_Width, 400.0f);
    EXPECT_EQ(wide->clientWidth, 400.0f);
    EXPECT_FALSE(wide->needsHorizontalScrollbar);

    // Too low for its content: the vertical scrollbar takes its room from the width.
    GUIScrollGroup* tall = makeView(50, 250);
    tall->CallCalcWidth();
    tall->CallSetHorizontal(0, 120);
    tall->CallCalcHeight();
    // Only this step knows that 250 does not fit into 100. It then has to lay the width out again
    // with the scrollbar's 15 taken off, giving 105, while the view's own rectangle keeps its 120.
    tall->CallSetVertical(0, 100);
    GUILayoutEntry* column = tall->entries->get_Item(0);
    EXPECT_EQ(tall->clientWidth, 120.0f - 15.0f);
    EXPECT_EQ(column->rect.m_Height, 250.0f);
    EXPECT_EQ(tall->clientHeight, 250.0f);
    EXPECT_EQ(tall->rect.m_Height, 100.0f);
    EXPECT_EQ(tall->rect.m_Width, 120.0f);
}

TEST_F(GUILayoutScriptTest, EndGUILaysOutOnlyScriptLayoutsOnLayoutEventsAndAlwaysRestoresTheOwnersCache)
{
    // Marks the test as running inside a GUI pass.
    GetGUIState(0).depth = 1;
    struct Case
    {
        int32_t eventType;
        int32_t layoutType;
        bool laidOut;
    };
    // Both conditions are needed. The first row has the right layout type with the wrong event,
    // the next two the right event with another layout type, and only the last row has both.
    const Case cases[] = {
        {InputEvent::kRepaint, 1, false},
        {InputEvent::kLayout, 3, false},
        {InputEvent::kLayout, -1, false},
        {InputEvent::kLayout, 1, true},
    };
    for (const Case& c : cases)
    {
        // BeginGUI has to run under a layout event to build a new tree. The event under test is
        // set only afterwards, just before EndGUI.
        SetEventType(InputEvent::kLayout);
        GUIUtility::BeginGUI(0, 77, 1);
        GUILayoutEntry* content = Fixed(40, 40);
        GUILayoutUtility::current->topLevel->entries->Add(content);
        GUIContent* scratch = GUIContent::Temp(Text("scratch"));
        SetEventType(c.eventType);
        GUIUtility::EndGUI(c.layoutType);
        // A rectangle that was never laid out still has width 0, so 40 proves that the layout ran.
        EXPECT_EQ(content->rect.m_Width, c.laidOut ? 40.0f : 0.0f) << c.eventType << " " << c.layoutType;
        EXPECT_EQ(GUILayoutUtility::current->topLevel, GUILayoutUtility::storedLayouts->get_Item(77)->topLevel);
        // The shared scratch content is cleared in every case, whether or not a layout was done.
        EXPECT_EQ(scratch->text, nullptr);
    }
    // A window callback leaves the window's cache selected; the end of the pass selects the
    // owner's again.
    SetEventType(InputEvent::kRepaint);
    GUIUtility::BeginGUI(0, 77, 1);
    // Leaves another cache selected, as a window's callback would, so the check below fails if
    // EndGUI does not select ID 77 again.
    GUILayoutUtility::SelectLayoutCache(9, true);
    GUIContent* repaintScratch = GUIContent::Temp(Text("scratch"));
    GUIUtility::EndGUI(1);
    EXPECT_EQ(GUILayoutUtility::current->topLevel, GUILayoutUtility::storedLayouts->get_Item(77)->topLevel);
    EXPECT_EQ(repaintScratch->text, nullptr) << "the scratch contents are cleared";
    OrvexEngine::Event::s_Current = nullptr;
    EXPECT_EQ(RaisedBy([] { GUIUtility::EndGUI(1); }).className, "NullReferenceException");
}

TEST_F(GUILayoutScriptTest, AWindowCallbackRunsWithItsSkinAndLaysOutItsFixedSizeOnLayoutEvents)
{
    GetGUIState(0).depth = 1;
    GUI::set_skin(nullptr);
    GUISkin* windowSkin = NewSkin("Window Skin");
    auto* contents = GUI::WindowFunction::Create<&GUILayoutFixture::WindowContents::Draw>();
    ManagedStyle* frame = NewStyle("frame");

    SetEventType(InputEvent::kRepaint);
    GUI::CallWindowDelegate(contents, 3, windowSkin, 1, 150, 90, frame);
    // The cache exists even after a repaint, but its tree still has the window ID -1 because only
    // a layout event sets up the window's group.
    GUILayoutUtility::LayoutCache* cache = GUILayoutUtility::storedWindows->get_Item(3);
    EXPECT_EQ(cache->topLevel->windowID, -1) << "no window layout outside layout events";
    EXPECT_EQ(GUI::get_skin(), m_DefaultSkin) << "the skin before the call comes back";

    SetEventType(InputEvent::kLayout);
    GUI::CallWindowDelegate(contents, 3, windowSkin, 1, 150, 90, frame);
    // Read again from the cache, because the layout event has replaced the tree seen during the
    // repaint.
    GUILayoutGroup* topLevel = cache->topLevel;
    EXPECT_EQ(topLevel->windowID, 3);
    EXPECT_EQ(topLevel->get_style(), frame);
    // Laid out as a free group within the fixed limits the options gave it.
    EXPECT_EQ(topLevel->rect.m_Width, 150.0f);
    EXPECT_EQ(topLevel->rect.m_Height, 90.0f);
    EXPECT_TRUE(topLevel->widthOptionGiven && topLevel->heightOptionGiven);
    // The function ran once for each event, both times with the window's skin installed.
    EXPECT_EQ(GUILayoutFixture::Calls(), (std::vector<std::string>{"window 3 Window Skin", "window 3 Window Skin"}));

    GUILayoutFixture::WindowContents::s_Raise = true;
    EXPECT_EQ(RaisedBy([&] { GUI::CallWindowDelegate(contents, 3, windowSkin, 0, 0, 0, frame); }).className,
              "InvalidOperationException");
    // The old skin is put back after the function returns, and the exception skips that step.
    EXPECT_EQ(GUI::get_skin(), windowSkin) << "an exception leaves the window's skin installed";
    // The function is still set to raise its own exception. Getting a null reference instead shows
    // that the null style fails before the function is reached.
    EXPECT_EQ(RaisedBy([&] { GUI::CallWindowDelegate(contents, 4, windowSkin, 0, 0, 0, nullptr); }).className,
              "NullReferenceException");
}

TEST_F(GUILayoutScriptTest, CachesOfBehavioursThatAreGoneDoNotPileUp)
{
    constexpr int32_t kRounds = 10;
    constexpr int32_t kPerRound = 100;
    for (int32_t round = 0; round < kRounds; ++round)
    {
        std::vector<::GameObject*> hosts;
        for (int32_t i = 0; i < kPerRound; ++i)
        {
            ::GameObject& host = MakeGameObject("GUI Behaviour", {});
            // Each host is a live object with its own instance ID, so each adds one cache. Over
            // all rounds that would be 1000 caches if nothing were removed.
            GUILayoutUtility::BeginLayout(host.GetInstanceID());
            hosts.push_back(&host);
        }
        // Checked at the fullest point, before this round's hosts are destroyed. The limit is 2 *
        // 100 + 2 = 202, so caches of dead hosts may linger for a while but cannot grow from round
        // to round.
        EXPECT_LE(GUILayoutUtility::storedLayouts->get_Count(), 2 * kPerRound + 2) << "round " << round;
        for (::GameObject* host : hosts)
            DestroyObjectImmediate(host, true);
    }
    GUILayoutUtility::BeginLayout(MakeGameObject("Last", {}).GetInstanceID());
    EXPECT_LE(GUILayoutUtility::storedLayouts->get_Count(), 2 * kPerRound + 2);
    // No object has to stand behind a window's ID, so the sweep must not judge window caches by
    // whether one is alive.
    GUILayoutUtility::SelectLayoutCache(5, true);
    // Every host but the last is gone by now, so an explicit sweep has to leave exactly one layout
    // cache.
    GUILayoutUtility::SweepStoredLayouts();
    EXPECT_EQ(GUILayoutUtility::storedLayouts->get_Count(), 1) << "only the live behaviour's cache stays";
    EXPECT_TRUE(GUILayoutUtility::storedWindows->ContainsKey(5)) << "window caches stay";
}
}  // namespace GUILayoutScriptTesting
