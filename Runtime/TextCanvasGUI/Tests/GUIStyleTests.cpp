// A GUI style's choice of state, the layout of its content, its measuring with a real font,
// and its font fallbacks.

#include <string>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyleResources.h"
#include "Runtime/TextCanvasGUI/Tests/TextTestSupport.h"
#include "Runtime/TextCanvasGUI/Text/TextLayoutState.h"
#include "Runtime/TextCanvasGUI/Text/TextMeshGenerator.h"
#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
void ExpectRect(const Rectf& actual, const Rectf& expected, const char* what)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
    EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

// Calls the layout function directly with made-up sizes, so no font or texture is involved. The
// numeric argument after the image position is the anchor, counted row by row from the top left: 4
// is the centre and 8 the lower right.
TEST(GUIContentRectsTest, ContentIsFittedAndPlacedByImagePositionAndAnchor)
{
    // Text only, middle centre, in the content rectangle of a 100 x 20 control with padding 4.
    GUIContentLayout centred = CalcContentRects(Rectf(4, 4, 92, 12), Vector2f(0, 0), Vector2f(30, 10),
                                                GUIStyle::kTextOnly, 4, Vector2f(0, 0));
    // x = 4 + (92 - 30) / 2 = 35 and y = 4 + (12 - 10) / 2 = 5.
    ExpectRect(centred.textRect, Rectf(35, 5, 30, 10), "centred text, snapped");
    ExpectRect(centred.imageRect, Rectf(0, 0, 0, 0), "no image");

    // A 64 x 64 image left of 50-wide text in 100 x 32: k = min(32/64, 50/64).
    GUIContentLayout left = CalcContentRects(Rectf(0, 0, 100, 32), Vector2f(64, 64), Vector2f(50, 10),
                                             GUIStyle::kImageLeft, 0, Vector2f(0, 0));
    // k = min(0.5, 0.78) = 0.5, where the 50 in 50/64 is the width the text leaves free. The image
    // becomes 32 x 32.
    ExpectRect(left.imageRect, Rectf(0, 0, 32, 32), "image halved");
    ExpectRect(left.textRect, Rectf(33, 11, 50, 10), "text one pixel after the image, centred on it");
    // 32 + 50 = 82: the pixel between image and text is not counted.
    EXPECT_FLOAT_EQ(left.neededSize.x, 82.0f);

    // Image above text, lower right, moved by the content offset.
    GUIContentLayout above = CalcContentRects(Rectf(0, 0, 100, 100), Vector2f(20, 20), Vector2f(40, 10),
                                              GUIStyle::kImageAbove, 8, Vector2f(1, 2));
    // The block is 40 wide and 20 + 10 = 30 high, so it starts at (60, 70). The image is centred
    // in it at x = 60 + (40 - 20) / 2 = 70, and the offset (1, 2) gives (71, 72).
    ExpectRect(above.imageRect, Rectf(71, 72, 20, 20), "image centred over the text");
    ExpectRect(above.textRect, Rectf(61, 92, 40, 10), "text below the image");

    // An image only never grows, and an anchor outside 0..8 places at the top left.
    GUIContentLayout only = CalcContentRects(Rectf(0, 0, 10, 40), Vector2f(20, 20), Vector2f(5, 5),
                                             GUIStyle::kImageOnly, 12, Vector2f(0, 0));
    // The scale is the smaller of 10 / 20 and 40 / 20, so the image keeps its shape at 10 x 10.
    ExpectRect(only.imageRect, Rectf(0, 0, 10, 10), "image shrunk to the width");
    ExpectRect(only.textRect, Rectf(0, 0, 0, 0), "no text");
}

// Left and right edges are rounded apart and the width is their difference, so neighbours sharing
// an edge still meet after snapping. From 0.4 to 10.6 becomes 0 to 11: a width of 10.2 grows to
// 11.
TEST(GUIContentRectsTest, SnappingRoundsTheEdgesNotTheSize)
{
    ExpectRect(SnapGUIRect(Rectf(0.4f, 0.6f, 10.2f, 10.0f)), Rectf(0, 1, 11, 10), "edges rounded");
    // -0.5 becomes 0, not -1: halves go towards larger values, where std::round would go away from
    // zero.
    ExpectRect(SnapGUIRect(Rectf(-0.5f, 2.5f, 1.0f, 0.0f)), Rectf(0, 3, 1, 0), "halves round up");
}

// A style over a real 16 pixel font that is reachable only as the built-in font, since neither the
// style nor the default names one.
class GUIStyleTest : public FontTest
{
protected:
    GUIStyleTest()
    {
        font = NewDynamicFont(DejaVuPath("DejaVuSans.ttf"), 16);
        SetTextRenderingInterface(&module);
        SetBuiltinFontOverride(font);
        // 4 on all sides adds 8 to both width and height, the 8.0f in the expectations below.
        style.offsets[GUIStyle::kPadding] = RectOffset{4, 4, 4, 4};
    }
    // The module is a member that dies after this body and the interface holds a pointer to it, so
    // that pointer is cleared here. The font settings, the cached generators and the GUI states
    // are global as well and would reach the next test.
    ~GUIStyleTest() override
    {
        SetBuiltinFontOverride(nullptr);
        SetGUIDefaultFont(0);
        SetTextRenderingInterface(nullptr);
        TextMeshGenerator::ClearCache();
        DestroyGUIStates();
    }

    // Returns an instance ID, which is how a style state names its background. The texture is
    // recorded in objects, so the caller has nothing to release.
    int32_t NewBackground()
    {
        Texture2D* texture = CreateRuntimeTexture2D(0, kMemTexture);
        objects.push_back(texture);
        return texture->GetInstanceID();
    }

    // Widens one char at a time, which is right for ASCII only; a multi-byte character would be
    // split into its bytes.
    static GUIContentData Text(const char* text)
    {
        GUIContentData content;
        for (const char* c = text; *c != '\0'; ++c)
            content.text.push_back(char16_t(*c));
        return content;
    }

    Font* font = nullptr;
    TextRenderingModule module;
    GUIStyle style;
};

// Hover and the "on" states have no background at first, so the choice falls back to normal where
// they would have applied. States are compared by address, so an equal-looking state in another
// slot does not pass.
TEST_F(GUIStyleTest, OnlyStatesWithABackgroundAreChosen)
{
    GUIState& state = GetGUIState(0);
    style.states[GUIStyle::kNormal].background = NewBackground();
    style.states[GUIStyle::kActive].background = NewBackground();
    style.states[GUIStyle::kFocused].background = NewBackground();
    const GUIStyleState* normal = &style.states[GUIStyle::kNormal];
    struct Case
    {
        bool hover, active, on, focused;
        int32_t enabled;
        const GUIStyleState* expected;
        const char* what;
    };
    for (const Case& c : {Case{true, false, false, false, 1, normal, "hover without a background: normal"},
                          Case{true, true, false, false, 1, &style.states[GUIStyle::kActive], "hovered and active"},
                          Case{false, true, false, false, 1, normal, "active counts only while hovered"},
                          Case{false, false, false, true, 1, &style.states[GUIStyle::kFocused], "focused"},
                          Case{true, true, false, true, 0, normal, "a disabled GUI draws normal"},
                          Case{true, true, true, false, 1, normal, "on, with no on state: normal"}})
    {
        state.enabled = c.enabled;
        EXPECT_EQ(&style.ChooseState(state, c.hover, c.active, c.on, c.focused), c.expected) << c.what;
    }
    style.states[GUIStyle::kOnNormal].background = NewBackground();
    state.enabled = 1;
    // Hovered and on: the hovered on state has no background, so the plain on state is taken
    // rather than the normal one.
    EXPECT_EQ(&style.ChooseState(state, true, false, true, false), &style.states[GUIStyle::kOnNormal]);
}

// The generator is asked for the same text without a box, so its bounds are the bare text size to
// which the padding is added.
TEST_F(GUIStyleTest, SizesAreTheTextBoundsWithThePadding)
{
    const GUIContentData content = Text("Hello");
    TextMeshGenerator* generator = style.GetGenerator(Rectf(0, 0, 0, 0), content, ColorRGBA(0, 0, 0, 1));
    ASSERT_NE(generator, nullptr);
    const Vector2f size = style.CalcSize(content);
    EXPECT_FLOAT_EQ(size.x, generator->GetBounds().width + 8.0f);
    EXPECT_FLOAT_EQ(size.y, generator->GetBounds().height + 8.0f);

    EXPECT_FLOAT_EQ(style.CalcSize(GUIContentData{}).y, TextLayoutState::LineHeightOf(*font, 0) + 8.0f)
        << "empty content is one line high";
    // A fixed size replaces the whole measured size, padding included: 70, not 78.
    style.fixedWidth = 70.0f;
    style.fixedHeight = 30.0f;
    EXPECT_FLOAT_EQ(style.CalcSize(content).x, 70.0f);
    EXPECT_FLOAT_EQ(style.CalcHeight(content, 100.0f), 30.0f);
}

// Unwrapped text has one possible width, so both ends agree. With wrapping, the minimum is at most
// 32 plus 8 of padding, whatever the length of the text, while the maximum still has room for the
// long line.
TEST_F(GUIStyleTest, WrappedTextHasASmallMinimumWidth)
{
    const GUIContentData content = Text("A rather long label that wraps");
    float low = 0.0f, high = 0.0f;
    style.CalcMinMaxWidth(content, low, high);
    EXPECT_FLOAT_EQ(low, high) << "unwrapped: one width";
    style.wordWrap = true;
    style.CalcMinMaxWidth(content, low, high);
    EXPECT_LE(low, 32.0f + 8.0f);
    EXPECT_GT(high, 100.0f);
    EXPECT_GT(style.CalcHeight(content, 60.0f), style.CalcHeight(content, 1000.0f)) << "narrow boxes wrap";
}

// The order is the style's own font, the GUI default, then the built-in one. The bold font serves
// as a default that cannot be mistaken for the built-in one, and an ID of 0 means that nothing is
// set at that step.
TEST_F(GUIStyleTest, TheFontFallsBackToTheDefaultThenTheBuiltInFont)
{
    Font* other = NewDynamicFont(DejaVuPath("DejaVuSans-Bold.ttf"), 12, {"Other"});
    EXPECT_EQ(style.GetCurrentFont(), font) << "the built-in font";
    SetGUIDefaultFont(other->GetInstanceID());
    EXPECT_EQ(style.GetCurrentFont(), other);
    style.font = font->GetInstanceID();
    EXPECT_EQ(style.GetCurrentFont(), font) << "the style's own font first";
    style.font = 0;
    SetGUIDefaultFont(0);
    EXPECT_EQ(style.GetCurrentFont(), font) << "no default font: the built-in font again";
}

// The two calls before the count log the message once apiece, so a failed load is not remembered.
// GetLineHeight comes after the count because it may ask for the font again.
TEST_F(GUIStyleTest, AMissingBuiltInFontIsAPlainMessageOnEveryAttemptAndNothingIsMeasured)
{
    SetBuiltinFontOverride(nullptr);
    LogCapture logs;
    EXPECT_EQ(style.GetCurrentFont(), nullptr);
    EXPECT_EQ(style.GetGenerator(Rectf(0, 0, 50, 20), Text("x"), ColorRGBA(1, 1, 1, 1)), nullptr);
    EXPECT_EQ(logs.CountOf("Couldn't load default font or font material!"), 2u);
    for (const CapturedLog& entry : logs.Entries())
        if (entry.message == "Couldn't load default font or font material!")
            EXPECT_EQ(entry.type, kLogTypeLog);
    EXPECT_FLOAT_EQ(style.GetLineHeight(), 0.0f);
}

// Both offsets add up: x moves by 3 + 10 = 13 and y by 4 + 0 = 4. They are still set for the
// inverse query, which must take them off again to get from the moved point back to index 2.
TEST_F(GUIStyleTest, CursorPositionsAreOffsetByTheContentAndClipOffsets)
{
    const GUIContentData content = Text("abc");
    const Vector2f plain = style.GetCursorPixelPosition(Rectf(0, 0, 100, 30), content, 2);
    style.contentOffset = Vector2f(3, 4);
    style.clipOffset = Vector2f(10, 0);
    const Vector2f moved = style.GetCursorPixelPosition(Rectf(0, 0, 100, 30), content, 2);
    EXPECT_FLOAT_EQ(moved.x, plain.x + 13.0f);
    EXPECT_FLOAT_EQ(moved.y, plain.y + 4.0f);
    EXPECT_EQ(style.GetCursorStringIndex(Rectf(0, 0, 100, 30), content, moved), 2) << "the inverse query";
}
}  // namespace
