// Managed GUI styles over the engine's native styles: borrowed state and offset views and what
// they keep alive, copies on assignment, the computed sizes and flags, a drawn null content and
// the records the engine reads.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUIStyleState.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/GarbageCollector.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/Text/TextMeshGenerator.h"
#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/TextScriptTestSupport.h"

namespace
{
using ManagedStyle = OrvexEngine::GUIStyle;
using ManagedState = OrvexEngine::GUIStyleState;
using OrvexEngine::GUIContent;
using OrvexEngine::ImagePosition;
using ManagedRect = OrvexEngine::Rect;
using ManagedOffset = OrvexEngine::RectOffset;
using ManagedVector2 = OrvexEngine::Vector2;
using LineHeightCall = OrvexEngine::InternalCalls::GUIStyle_Internal_GetLineHeight;

::GUIStyle& NativeOf(ManagedStyle* style) { return *static_cast<::GUIStyle*>(style->m_Ptr); }
::GUIStyleState& NativeOf(ManagedState* state) { return *static_cast<::GUIStyleState*>(state->m_Ptr); }

// Turns a managed string into UTF-8, so that it can be compared with plain literals.
std::string StyleText(System::String* text) { return System::String::ToUtf8(text); }

class GUIStyleScriptTest : public BindingTest
{
protected:
    // Test objects are held through collector handles, so that no collection takes them before
    // the test releases their native parts.
    void TearDown() override
    {
        for (uint32_t handle : m_Handles)
        {
            // The list holds objects of three kinds behind plain handles, so the type is tested at
            // run time to call the right finalizer. The handle is freed last, because until then
            // it is what keeps the object from being collected.
            XelcorObject* object = xelcor::HandleTarget(handle);
            if (auto* style = xelcor::IsInstance<ManagedStyle>(object))
                style->Finalize();
            else if (auto* state = xelcor::IsInstance<ManagedState>(object))
                state->Finalize();
            else if (auto* offset = xelcor::IsInstance<ManagedOffset>(object))
                offset->Finalize();
            xelcor::FreeHandle(handle);
        }
        m_Handles.clear();
        BindingTest::TearDown();
    }
    // Registers the object for release in TearDown and returns it, so a call can wrap the
    // creation. An object should be kept once, since each handle leads to a Finalize call.
    template <typename T>
    T* Keep(T* object)
    {
        m_Handles.push_back(xelcor::NewHandle(object));
        return object;
    }
    ManagedStyle* NewStyle() { return Keep(xelcor::New<ManagedStyle>()); }
    ManagedState* NewState() { return Keep(xelcor::New<ManagedState>()); }
    ManagedOffset* NewOffset() { return Keep(xelcor::New<ManagedOffset>()); }

    std::vector<uint32_t> m_Handles;
};

TEST_F(GUIStyleScriptTest, AStateViewIsMadeOnceAndAssigningCopiesIntoIt)
{
    ManagedStyle* style = NewStyle();
    // The view points straight into the style's own slot: slot 0 for normal here, and slot 7 for
    // the focused "on" state below.
    ManagedState* normal = style->get_normal();
    EXPECT_EQ(style->get_normal(), normal);
    EXPECT_EQ(normal->m_Ptr, &NativeOf(style).states[0]);
    EXPECT_EQ(normal->m_SourceStyle, style);
    EXPECT_NE(style->get_hover(), normal);
    EXPECT_EQ(style->get_onFocused()->m_Ptr, &NativeOf(style).states[7]);

    ManagedStyle* other = NewStyle();
    NativeOf(other).states[0].textColor = ColorRGBA(0.25f, 0.5f, 0.75f, 1);
    NativeOf(other).states[0].background = 1234;
    // Assignment writes the values of the other state into this style's slot. The view fetched
    // earlier stays the same object and shows the new values.
    style->set_normal(other->get_normal());
    EXPECT_EQ(style->get_normal(), normal) << "the style keeps its own view";
    EXPECT_FLOAT_EQ(NativeOf(normal).textColor.g, 0.5f);
    EXPECT_EQ(NativeOf(normal).background, 1234);
    // Turning the source red would change green to 0 in a linked view; the 0.5 that remains shows
    // that the values were copied.
    NativeOf(other).states[0].textColor = ColorRGBA(1, 0, 0, 1);
    EXPECT_FLOAT_EQ(NativeOf(normal).textColor.g, 0.5f) << "a copy, not a link";

    // A state made by itself has no source style, yet it can be assigned like a borrowed one.
    ManagedState* own = NewState();
    EXPECT_EQ(own->m_SourceStyle, nullptr);
    own->set_textColor(OrvexEngine::Color{0, 1, 0, 1});
    style->set_active(own);
    EXPECT_FLOAT_EQ(NativeOf(style).states[2].textColor.g, 1.0f);

    // Assigning null raises an exception, since there is nothing to copy from; it does not clear
    // the state.
    EXPECT_EQ(RaisedBy([&] { style->set_hover(nullptr); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { style->set_padding(nullptr); }).className, "NullReferenceException");
}

TEST_F(GUIStyleScriptTest, OffsetViewsBorrowTheStylesSlotsAndFreeNothing)
{
    ManagedStyle* style = NewStyle();
    ManagedOffset* padding = style->get_padding();
    EXPECT_EQ(style->get_padding(), padding);
    EXPECT_EQ(padding->m_Ptr, &NativeOf(style).offsets[::GUIStyle::kPadding]);
    EXPECT_EQ(style->get_margin()->m_Ptr, &NativeOf(style).offsets[::GUIStyle::kMargin]);
    EXPECT_EQ(style->get_border()->m_Ptr, &NativeOf(style).offsets[::GUIStyle::kBorder]);
    EXPECT_EQ(style->get_overflow()->m_Ptr, &NativeOf(style).offsets[::GUIStyle::kOverflow]);

    ManagedOffset* own = NewOffset();
    own->set_left(2);
    own->set_right(3);
    own->set_top(4);
    own->set_bottom(5);
    // Horizontal is left plus right, 2 + 3 = 5, and vertical is top plus bottom, 4 + 5 = 9.
    EXPECT_EQ(own->get_horizontal(), 5);
    EXPECT_EQ(own->get_vertical(), 9);
    EXPECT_EQ(StyleText(own->ToString()), "RectOffset (l:2 r:3 t:4 b:5)");
    style->set_padding(own);
    // The view was fetched before the assignment, so reading 5 through it shows that the copy went
    // into the slot it points to.
    EXPECT_EQ(padding->get_bottom(), 5);

    padding->Finalize();  // a borrowed view's finalizer leaves the style's insets alone
    EXPECT_EQ(padding->m_Ptr, &NativeOf(style).offsets[::GUIStyle::kPadding]);
    // The left inset of 2 is still readable after the view's finalizer, so the style's storage was
    // not freed with it.
    EXPECT_EQ(style->get_padding()->get_left(), 2);
}

// Made out of line so that nothing on the caller's stack still names the style.
[[gnu::noinline]] uint32_t HandleOnAViewOfAnUnreferencedStyle()
{
    auto* style = xelcor::New<ManagedStyle>();
    // The number is a mark by which the test recognizes the style after the collections.
    style->set_fontSize(17);
    // The handle names the view and not the style, so the view's m_SourceStyle is the link that
    // has to keep the style alive.
    return xelcor::NewHandle(style->get_hover());
}

TEST_F(GUIStyleScriptTest, AViewKeepsItsStyleAndItsNativeStyleAlive)
{
    const uint32_t handle = HandleOnAViewOfAnUnreferencedStyle();
    // Several rounds of collecting and finalizing give a style that was not held every chance to
    // disappear before the checks.
    for (int i = 0; i < 3; ++i)
    {
        xelcor::CollectGarbage();
        xelcor::RunPendingFinalizers();
    }
    auto* view = reinterpret_cast<ManagedState*>(xelcor::HandleTarget(handle));
    ASSERT_NE(view->m_SourceStyle, nullptr);
    EXPECT_EQ(view->m_SourceStyle->get_fontSize(), 17);
    EXPECT_EQ(view->m_Ptr, &NativeOf(view->m_SourceStyle).states[1]);
    // Reads through the native pointer as well: if the style had been finalized, this slot would
    // belong to freed memory.
    EXPECT_FLOAT_EQ(NativeOf(view).textColor.a, 1.0f);
    // The style gets its own handle before the view's handle is freed. In the other order nothing
    // would hold the style, and TearDown could not release its native part.
    Keep(view->m_SourceStyle);
    xelcor::FreeHandle(handle);
}

TEST_F(GUIStyleScriptTest, TheScreenSizeAddsPaddingAndRoundsUpUnlessASizeIsFixed)
{
    struct Case
    {
        float fixedWidth;
        float fixedHeight;
        ManagedVector2 content;
        ManagedVector2 screen;
    };
    // With padding 3 + 4 across and 1 + 7 down, content of 10.2 by 5 gives 17.2, rounded up to 18,
    // and 13. A fixed width of 25 replaces the sum, and a fixed height of 7.5 is returned without
    // rounding.
    const Case cases[] = {
        {0, 0, {10.2f, 5.0f}, {18, 13}},
        {25, 0, {10.2f, 5.0f}, {25, 13}},
        {0, 7.5f, {300, 5.0f}, {307, 7.5f}},
    };
    ManagedStyle* style = NewStyle();
    ManagedOffset* padding = style->get_padding();
    padding->set_left(3);
    padding->set_right(4);
    padding->set_top(1);
    padding->set_bottom(7);
    for (const Case& c : cases)
    {
        // Both sizes are set in each round, so a fixed size from the previous case does not carry
        // over; 0 means that the size is not fixed.
        style->set_fixedWidth(c.fixedWidth);
        style->set_fixedHeight(c.fixedHeight);
        const ManagedVector2 screen = style->CalcScreenSize(c.content);
        EXPECT_FLOAT_EQ(screen.x, c.screen.x) << c.fixedWidth;
        EXPECT_FLOAT_EQ(screen.y, c.screen.y) << c.fixedHeight;
    }
}

float gStubLineHeight = 0;
// Ignores the native style and returns the number the test has just set, so the rounding in the
// managed getter can be checked without a font.
float StubLineHeight(void*) { return gStubLineHeight; }

TEST_F(GUIStyleScriptTest, TheLineHeightRoundsTiesToEven)
{
    const char* const name = "OrvexEngine.GUIStyle::Internal_GetLineHeight";
    // The engine's own function is remembered, so that it can be registered again at the end of
    // the test.
    const void* engine = xelcor_resolve_internal_call(name);
    ASSERT_NE(engine, nullptr);
    xelcor::AddInternalCall(name, reinterpret_cast<const void*>(&StubLineHeight));
    // The slot keeps the function once it has been resolved. Clearing it makes the next call look
    // the name up again and reach the stub; the same is needed after the engine's function is put
    // back.
    LineHeightCall::s_Slot.store(nullptr);
    ManagedStyle* style = NewStyle();
    // The ties 14.5 and 12.5 go down to 14 and 12 while 15.5 goes up to 16. Rounding halves up
    // would give 15 and 13, so these cases tell the two rules apart; 13.4 and 13.6 cover the
    // values that are no ties.
    for (auto [native, rounded] : {std::pair{14.5f, 14.0f}, {15.5f, 16.0f}, {12.5f, 12.0f}, {-12.5f, -12.0f},
                                   {13.4f, 13.0f}, {13.6f, 14.0f}})
    {
        gStubLineHeight = native;
        EXPECT_EQ(style->get_lineHeight(), rounded) << native;
    }
    xelcor::AddInternalCall(name, engine);
    LineHeightCall::s_Slot.store(nullptr);
}

TEST_F(GUIStyleScriptTest, HeightDependsOnWidthOnlyForWrappedUnfixedStylesWithText)
{
    struct Case
    {
        float fixedHeight;
        bool wordWrap;
        ImagePosition imagePosition;
        bool dependent;
    };
    // The first two rows meet all conditions. The other three each break one: no text is shown,
    // wrapping is off, or the height is fixed.
    const Case cases[] = {
        {0, true, ImagePosition::ImageLeft, true},
        {0, true, ImagePosition::TextOnly, true},
        {0, true, ImagePosition::ImageOnly, false},
        {0, false, ImagePosition::ImageLeft, false},
        {20, true, ImagePosition::ImageLeft, false},
    };
    ManagedStyle* style = NewStyle();
    for (const Case& c : cases)
    {
        style->set_fixedHeight(c.fixedHeight);
        style->set_wordWrap(c.wordWrap);
        style->set_imagePosition(c.imagePosition);
        EXPECT_EQ(style->get_isHeightDependentOnWidth(), c.dependent)
            << c.fixedHeight << " " << c.wordWrap << " " << int(c.imagePosition);
    }
}

TEST_F(GUIStyleScriptTest, DrawingANullContentByControlIDLogsAndDrawsNothing)
{
    ManagedStyle* style = NewStyle();
    LogCapture logs;
    // The cast gives the null a type, so the overload that takes a content and a control ID is
    // chosen.
    style->Draw(ManagedRect{0, 0, 10, 10}, static_cast<GUIContent*>(nullptr), 3);
    EXPECT_EQ(logs.CountOf("GUIStyle.Draw: the content is null. Use GUIContent.none."), 1u);
    // The total is checked too, so the one expected message must also be the only one.
    EXPECT_EQ(logs.Count(), 1u);
}

TEST_F(GUIStyleScriptTest, CopiesOwnTheirNativeStyleAndTheEmptyStyleIsShared)
{
    ManagedStyle* style = NewStyle();
    style->set_name(Text("button"));
    style->set_fontSize(21);
    // Copying gives the new style a native style of its own. That is why setting its font size to
    // 9 leaves the 21 of the source alone, and why both are kept for release.
    ManagedStyle* copy = Keep(xelcor::New<ManagedStyle>(style));
    EXPECT_NE(copy->m_Ptr, style->m_Ptr);
    EXPECT_EQ(StyleText(copy->get_name()), "button");
    copy->set_fontSize(9);
    EXPECT_EQ(style->get_fontSize(), 21);
    EXPECT_EQ(StyleText(style->ToString()), "GUIStyle 'button'");
    ManagedStyle* none = ManagedStyle::get_none();
    EXPECT_EQ(ManagedStyle::get_none(), none);
    Keep(none);  // the process keeps its empty style; the test releases the one it made
    // TearDown finalizes the style that was just kept. With the static pointer cleared, a later
    // get_none cannot hand out that finalized style.
    ManagedStyle::s_None = nullptr;
    EXPECT_TRUE(ManagedStyle::get_showKeyboardFocus());
    EXPECT_EQ(RaisedBy([] { xelcor::New<ManagedStyle>(static_cast<ManagedStyle*>(nullptr)); }).className,
              "NullReferenceException");
}

TEST_F(GUIStyleScriptTest, TheAfterLoadHookBuildsEveryStateViewOverTheLoadedSlots)
{
    ManagedStyle* style = NewStyle();
    // The colour is written to native slot 5 before the hook runs and is read back through
    // get_onHover, which shows that the hook leaves loaded values as they are.
    NativeOf(style).states[5].textColor = ColorRGBA(0, 0, 1, 1);
    style->InternalOnAfterDeserialize();
    for (int32_t slot = 0; slot < ManagedStyle::kStateSlotCount; ++slot)
    {
        // Checks the view of each slot for both links: the pointer into the native style and the
        // reference that keeps the managed style alive.
        ManagedState* view = style->GetStateView(slot);
        EXPECT_EQ(view->m_Ptr, &NativeOf(style).states[slot]) << slot;
        EXPECT_EQ(view->m_SourceStyle, style);
    }
    EXPECT_FLOAT_EQ(NativeOf(style->get_onHover()).textColor.b, 1.0f);
}
}  // namespace

namespace
{
// Measures text with a real font, so it sets up the text rendering module around each test. It
// holds a single style through a collector handle, which keeps it alive until its native part has
// been released.
class GUIStyleMeasureTest : public TextScriptTest
{
protected:
    void SetUp() override { CreateTextRenderingModule(); }
    void TearDown() override
    {
        DestroyTextRenderingModule();
        TextMeshGenerator::ClearCache();
        // The style exists only if the test called NewMeasuredStyle. It is finalized before its
        // handle is freed, since the pointer is not safe to use once the collector may take the
        // object.
        if (m_Style != nullptr)
            m_Style->Finalize();
        xelcor::FreeHandle(m_Handle);
        TextScriptTest::TearDown();
    }
    // Meant to be called once per test: a second call would overwrite m_Style and m_Handle, and
    // TearDown releases only what these two hold.
    ManagedStyle* NewMeasuredStyle()
    {
        m_Style = xelcor::New<ManagedStyle>();
        m_Handle = xelcor::NewHandle(m_Style);
        m_Style->set_font(NewFont(true));
        ManagedOffset* padding = m_Style->get_padding();
        // The left and top insets become part of the measured sizes, so the comparison covers
        // padding as well as text.
        padding->set_left(3);
        padding->set_top(2);
        return m_Style;
    }

    ManagedStyle* m_Style = nullptr;
    uint32_t m_Handle = 0;
};

TEST_F(GUIStyleMeasureTest, ManagedMeasuresAreTheNativeStylesMeasuresOfTheSameContent)
{
    ManagedStyle* style = NewMeasuredStyle();
    // The same text is given to the native style directly, which yields the expected sizes without
    // the managed layer.
    GUIContentData native;
    native.text = u"Hello";
    const Vector2f expected = NativeOf(style).CalcSize(native);
    // The left padding alone accounts for 3, so a larger width proves that the text itself was
    // measured. Without this check, two empty measurements could agree and the test would still
    // pass.
    ASSERT_GT(expected.x, 3.0f) << "the text has a width";

    const ManagedVector2 size = style->CalcSize(xelcor::New<GUIContent>(Text("Hello")));
    EXPECT_FLOAT_EQ(size.x, expected.x);
    EXPECT_FLOAT_EQ(size.y, expected.y);
    EXPECT_FLOAT_EQ(style->CalcHeight(GUIContent::Temp(Text("Hello")), 200.0f), NativeOf(style).CalcHeight(native, 200.0f));
    // The managed results start at -1 and the native ones at 0, so if neither call wrote its
    // outputs, the comparison would fail and not pass by accident.
    float minWidth = -1;
    float maxWidth = -1;
    style->CalcMinMaxWidth(GUIContent::Temp(Text("Hello")), &minWidth, &maxWidth);
    float nativeMin = 0;
    float nativeMax = 0;
    NativeOf(style).CalcMinMaxWidth(native, nativeMin, nativeMax);
    EXPECT_FLOAT_EQ(minWidth, nativeMin);
    EXPECT_FLOAT_EQ(maxWidth, nativeMax);
    EXPECT_NE(style->get_font(), nullptr) << "the engine answers the font it was given";
    // The managed style holds on to the font object it was given, and the getter returns that same
    // object.
    EXPECT_EQ(style->m_FontInternal, style->get_font());
}
}  // namespace

namespace
{
TEST_F(GUIStyleScriptTest, BothClipOffsetNamesReachOneValueAndTheOldOneIsMarkedObsolete)
{
    ManagedStyle* style = NewStyle();
    // The value is set through one name and read through the other, so both must reach the same
    // native field.
    style->set_clipOffset(ManagedVector2{4, 5});
    EXPECT_FLOAT_EQ(style->get_Internal_clipOffset().y, 5.0f);
    XelcorMethod* getter = xelcor_api_class_get_method_from_name(ManagedStyle::Class(), "get_clipOffset", 0);
    ASSERT_NE(getter, nullptr);
    // A single attribute is required because the next step takes the first one and treats it as
    // the obsolete mark without a type check.
    ASSERT_EQ(getter->attributes.size(), 1u);
    auto* note = reinterpret_cast<System::ObsoleteAttribute*>(xelcor::NewAttributeInstance(getter->attributes[0]));
    EXPECT_EQ(StyleText(note->get_Message()),
              "warning Don't use clipOffset - put things inside BeginGroup instead. This functionality will be removed "
              "in a later version.");
}
}  // namespace
