// The input field's visible window, its caret and selection quads, blinking, and the pointer:
// presses, drags and the automatic scrolling of a drag past the field's edge.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/EventData/BaseEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Tests/UIDrawing/InputFieldWorld.h"

namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::EventSystems::InputButton;
using OrvexEngine::EventSystems::PointerEventData;
using OrvexEngine::UI::InputField;

constexpr int32_t kBackspace = 8, kUp = 273, kDown = 274, kRight = 275, kLeft = 276, kHome = 278, kEnd = 279;
constexpr int32_t kShift = 1;
// Twenty-six different characters, so an index of 26 is the end of the text, and a field 60 units
// wide cannot show them all at once.
constexpr const char* kAlphabet = "abcdefghijklmnopqrstuvwxyz";

System::String* Managed(const char* text) { return System::String::FromUtf8(text); }

// The tests compare three things that must agree: the stored text from TextOf, the window
// m_DrawStart to m_DrawEnd into it, and the label's own text from Shown. The world, focus, key and
// frame helpers come from the base fixture.
class InputFieldCaretTest : public InputFieldTest
{
protected:
    // The summed widths of the displayed characters [start, end) on the field's own layout.
    static float WidthOf(InputField* field, int32_t start, int32_t end)
    {
        // This is the field's own layout, not the label's generator that MiddleOfCharacter reads.
        // Callers pass indices into the whole text, including a character just before the window,
        // so it must cover more than what is shown.
        auto* characters = field->m_InputTextCache->get_characters();
        float width = 0.0f;
        for (int32_t i = start; i < end; ++i)
            width += characters->get_Item(i).charWidth;
        return width;
    }
    static float AvailableWidth(InputField* field) { return field->m_InputTextCache->get_rectExtents().get_width(); }
    static std::string Shown(InputField* field) { return System::String::ToUtf8(field->get_textComponent()->get_text()); }

    // The window is exactly the text the label shows and fits the field.
    static void ExpectConsistentWindow(InputField* field)
    {
        // substr takes a start and a count, so a window of 3 to 8 becomes substr(3, 5). Counting
        // bytes as characters holds because the callers use ASCII text.
        const std::string text = TextOf(field);
        EXPECT_EQ(Shown(field), text.substr(size_t(field->m_DrawStart), size_t(field->m_DrawEnd - field->m_DrawStart)));
        EXPECT_LE(WidthOf(field, field->m_DrawStart, field->m_DrawEnd), AvailableWidth(field));
    }

    static int32_t CaretVertexCount(InputField* field)
    {
        // A field that has not drawn a caret has no mesh, which counts as zero vertices. Each quad
        // adds four, so one caret gives 4 and a selection over three lines gives 12.
        return field->m_Mesh != nullptr ? field->m_Mesh->get_vertices()->Length() : 0;
    }

    // A pointer at a point of the text's rectangle (local units); an overlay canvas maps the
    // screen onto the world plane.
    PointerEventData* PointerAt(InputField* field, Vector2 local)
    {
        // Each call makes a new event, so nothing set on one pointer carries over to the next. A
        // test that needs the same pointer through several calls keeps the returned one.
        PointerEventData* data = PointerEventData::New(m_EventSystem);
        data->set_button(InputButton::Left);
        const Vector3 world = field->get_textComponent()->get_transform()->TransformPoint(Vector2::op_Implicit(local));
        data->set_position(Vector2{world.x, world.y});
        return data;
    }

    // The local x of the middle of a displayed character on the text's own layout.
    static float MiddleOfCharacter(InputField* field, int32_t index)
    {
        auto* generator = field->get_textComponent()->get_cachedTextGenerator();
        // The index counts displayed characters, so it equals a text index while the window starts
        // at 0, as it does for the callers here. The generator works in pixels: a cursor at 20
        // with a width of 8 and 2 pixels per unit gives (20 + 4) / 2 = 12 local units.
        const auto info = generator->get_characters()->get_Item(index);
        return (info.cursorPos.x + info.charWidth * 0.5f) / field->get_textComponent()->get_pixelsPerUnit();
    }
};

TEST_F(InputFieldCaretTest, ANarrowFieldShowsAWindowThatFollowsTheCaretAndEndsFlushRight)
{
    InputField* field = MakeField("field", 60.0f);
    field->set_text(Managed(kAlphabet));
    Focus(field);
    // End puts the caret at 26. The window has to end there, and since the alphabet is wider than
    // the field, its start must leave 0.
    Key(field, kEnd);
    EXPECT_EQ(field->m_DrawEnd, 26);
    EXPECT_GT(field->m_DrawStart, 0);
    ExpectConsistentWindow(field);

    Key(field, kHome);
    EXPECT_EQ(field->m_DrawStart, 0);
    // How many characters fit depends on the font's widths, so the count is taken from the field
    // and the later steps are relative to it.
    const int32_t firstEnd = field->m_DrawEnd;
    ASSERT_LT(firstEnd, 26);
    ExpectConsistentWindow(field);
    // This walks the caret from 0 to firstEnd, where it stands just after the last visible
    // character. That position is still inside the window, so nothing may scroll yet.
    for (int32_t i = 0; i < firstEnd; ++i)
        Key(field, kRight);
    EXPECT_EQ(field->m_DrawStart, 0) << "the caret at the window's end keeps the window";

    // One character further the window moves so that the caret's character ends it.
    Key(field, kRight);
    EXPECT_EQ(field->m_DrawEnd, firstEnd + 1);
    EXPECT_GT(field->m_DrawStart, 0);
    ExpectConsistentWindow(field);
    // Taking in one more character on the left must overflow the field. Together with the
    // consistency check, this proves the window is the longest one that ends at the caret.
    EXPECT_GT(WidthOf(field, field->m_DrawStart - 1, field->m_DrawEnd), AvailableWidth(field))
        << "no earlier character would still fit";

    // The caret returns to firstEnd, which lies inside the shifted window. If the window were
    // recomputed from the caret on each move, its end would drop back by one here.
    Key(field, kLeft);
    EXPECT_EQ(field->m_DrawEnd, firstEnd + 1) << "moving back inside the window keeps it";
}

TEST_F(InputFieldCaretTest, DeletingAtTheEndOfAScrolledFieldPullsEarlierCharactersIntoView)
{
    InputField* field = MakeField("field", 60.0f);
    field->set_text(Managed(kAlphabet));
    Focus(field);
    Key(field, kEnd);
    const int32_t scrolledStart = field->m_DrawStart;
    // Three deletions at the end take the text from 26 to 23 characters. The window must end at
    // the new length, and the freed width is filled from the left, so its start moves back.
    for (int i = 0; i < 3; ++i)
        Key(field, kBackspace);
    EXPECT_LT(field->m_DrawStart, scrolledStart);
    EXPECT_EQ(field->m_DrawEnd, 23);
    ExpectConsistentWindow(field);

    // Unfocused, the window starts at the text's start again.
    field->DeactivateInputField();
    // The label is updated explicitly so that the window can be read at once, without running a
    // frame.
    field->ForceLabelUpdate();
    EXPECT_EQ(field->m_DrawStart, 0);
    ExpectConsistentWindow(field);
}

TEST_F(InputFieldCaretTest, TheCaretIsOneQuadAndASelectionOverThreeLinesThreeRectangles)
{
    InputField* field = MakeField("field", 200.0f, 100.0f);
    field->set_lineType(InputField::LineType::MultiLineNewline);
    // The lines start at indices 0, 4 and 8, and the line feeds sit at 3 and 7. The length is 3 +
    // 1 + 3 + 1 + 5 = 13, which the selection and window checks below use.
    field->set_text(Managed("one\ntwo\nthree"));
    Focus(field);
    field->set_caretPosition(2);
    field->ForceLabelUpdate();
    Frame();
    EXPECT_EQ(CaretVertexCount(field), 4);
    auto* vertices = field->m_Mesh->get_vertices();
    // Half the width taken off the middle gives the left edge of character 2, the "e" of "one",
    // which is where a caret at position 2 stands.
    const float caretX = MiddleOfCharacter(field, 2) - field->get_textComponent()->get_cachedTextGenerator()->get_characters()->get_Item(2).charWidth * 0.5f;
    EXPECT_NEAR(vertices->Data()[0].x, caretX, 1.0f);
    EXPECT_NEAR(vertices->Data()[1].x - vertices->Data()[0].x, 1.0f, 0.01f) << "one unit wide";

    field->set_selectionAnchorPosition(0);
    field->set_selectionFocusPosition(13);
    field->ForceLabelUpdate();
    Frame();
    // This check is fatal because the loop below reads twelve vertices straight from the array.
    ASSERT_EQ(CaretVertexCount(field), 12);
    const OrvexEngine::Rect rect = field->get_textComponent()->get_rectTransform()->get_rect();
    vertices = field->m_Mesh->get_vertices();
    // The start value lies far above the field, so the first rectangle passes and each later one
    // is compared with the one before it.
    float lastTop = 1e9f;
    for (int32_t quad = 0; quad < 3; ++quad)
    {
        // Four vertices belong to each rectangle, so the third one starts at vertex 8. Corner 2 is
        // compared across rectangles, corners 0 and 1 within one.
        const Vector3* corners = vertices->Data() + quad * 4;
        EXPECT_LT(corners[2].y, lastTop) << "each rectangle a line lower";
        lastTop = corners[2].y;
        // rect is const, so get_xMax is called on a temporary copy. The extra unit allows for
        // rounding at the right edge.
        EXPECT_LE(corners[1].x, OrvexEngine::Rect(rect).get_xMax() + 1.0f);
        EXPECT_GT(corners[1].x, corners[0].x);
    }

    // The visible window of a multi-line field holds whole lines.
    EXPECT_EQ(field->m_DrawStart, 0);
    EXPECT_EQ(field->m_DrawEnd, 13);
}

TEST_F(InputFieldCaretTest, UpAndDownMoveToTheNearestCharacterOfTheNeighbouringLine)
{
    InputField* field = MakeField("field", 200.0f, 100.0f);
    field->set_lineType(InputField::LineType::MultiLineNewline);
    field->set_text(Managed("one\ntwo\nthree"));
    Focus(field);
    // Position 5 is one character into the second line, which starts at 4. One character into the
    // first line is 1, and one into the third line is 8 + 1 = 9, so these are the expected targets
    // of up and down.
    field->set_caretPosition(5);  // before the "w" of "two"
    Key(field, kUp);
    EXPECT_EQ(field->get_caretPosition(), 1) << "the first character at or right of the caret's x";
    Key(field, kUp);
    EXPECT_EQ(field->get_caretPosition(), 0) << "up on the first line goes to its start";
    field->set_caretPosition(5);
    Key(field, kDown, 0, kShift);
    EXPECT_EQ(field->get_selectionAnchorPosition(), 5);
    EXPECT_EQ(field->get_selectionFocusPosition(), 9) << "shift extends to the line below";
    // The selection runs from 5 to 9 at this point. It collapses to its lower end, 9, which is
    // already on the last line, so down goes on to the text's end at 13.
    Key(field, kDown);
    EXPECT_EQ(field->get_caretPosition(), 13) << "without shift the selection collapses first, then down on the last line ends";

    // A press on the second line places the caret by the line's characters.
    auto* generator = field->get_textComponent()->get_cachedTextGenerator();
    // The line's top less half its height is its vertical middle, which keeps the press well
    // inside the second line. Dividing by the pixels per unit turns it into the local units
    // PointerAt takes.
    const float secondLineY = (generator->get_lines()->get_Item(1).topY - generator->get_lines()->get_Item(1).height * 0.5f) /
                              field->get_textComponent()->get_pixelsPerUnit();
    field->OnPointerDown(PointerAt(field, Vector2{MiddleOfCharacter(field, 5) - 1.0f, secondLineY}));
    EXPECT_EQ(field->get_caretPosition(), 5);
}

TEST_F(InputFieldCaretTest, TheCaretBlinksAtItsRateAndARateOfZeroKeepsItOnWithoutACoroutine)
{
    InputField* steady = MakeField("steady");
    // The rate is set before the focus, because the check for a coroutine comes directly after
    // focusing.
    steady->set_caretBlinkRate(0.0f);
    steady->set_text(Managed("x"));
    Focus(steady);
    EXPECT_EQ(steady->m_BlinkCoroutine, nullptr);
    for (int i = 0; i < 10; ++i)
    {
        Frame(0.1);
        EXPECT_TRUE(steady->m_CaretVisible);
    }
    steady->DeactivateInputField();

    InputField* blinking = MakeField("blinking");
    // At one blink a second, the twelve frames of 0.1 s below cover 1.2 s, more than a full cycle.
    // Both states must therefore turn up wherever in the cycle the sampling starts.
    blinking->set_caretBlinkRate(1.0f);
    Focus(blinking);
    EXPECT_NE(blinking->m_BlinkCoroutine, nullptr);
    std::vector<bool> seen;
    for (int i = 0; i < 12; ++i)
    {
        Frame(0.1);
        seen.push_back(blinking->m_CaretVisible);
    }
    EXPECT_NE(std::count(seen.begin(), seen.end(), true), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), false), 0) << "off for half of each second";
    blinking->DeactivateInputField();
    // The coroutine is not expected to be gone at the moment of deactivation, so two frames pass
    // in which it can run and finish.
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(blinking->m_BlinkCoroutine, nullptr) << "the blink ends with the focus";
}

TEST_F(InputFieldCaretTest, APressFocusesWithEverythingSelectedAndASecondPressPlacesTheCaret)
{
    InputField* field = MakeField("field");
    field->set_text(Managed("hello"));
    // The press position is worked out from the label's laid-out characters, so a frame runs
    // before it is read.
    Frame();
    // This press finds the field unfocused. It starts the focus, which selects all from 5 back to
    // 0, and where it landed does not place the caret. The two frames after it let the activation
    // happen.
    field->OnPointerDown(PointerAt(field, Vector2{MiddleOfCharacter(field, 2) - 1.0f, 0.0f}));
    Frame();
    Frame();
    ASSERT_TRUE(field->get_isFocused());
    EXPECT_EQ(field->get_selectionAnchorPosition(), 5);
    EXPECT_EQ(field->get_selectionFocusPosition(), 0);

    // Left of a character's middle is before it.
    field->OnPointerDown(PointerAt(field, Vector2{MiddleOfCharacter(field, 2) - 1.0f, 0.0f}));
    EXPECT_EQ(field->get_selectionAnchorPosition(), 2);
    EXPECT_EQ(field->get_selectionFocusPosition(), 2);
    // The character's middle divides the positions: one unit to its left gave 2, one unit to its
    // right gives 3, after the character.
    field->OnPointerDown(PointerAt(field, Vector2{MiddleOfCharacter(field, 2) + 1.0f, 0.0f}));
    EXPECT_EQ(field->get_caretPosition(), 3);

    // Dragging extends from the press to the pointer.
    field->OnBeginDrag(PointerAt(field, Vector2{0, 0}));
    field->OnDrag(PointerAt(field, Vector2{MiddleOfCharacter(field, 4) + 1.0f, 0.0f}));
    EXPECT_EQ(field->get_selectionAnchorPosition(), 3);
    EXPECT_EQ(field->get_selectionFocusPosition(), 5);
    field->OnEndDrag(PointerAt(field, Vector2{0, 0}));
}

TEST_F(InputFieldCaretTest, AfterAPressTheFieldLooksHighlightedWhateverStateIsAskedFor)
{
    InputField* field = MakeField("field");
    auto* look = Add<GraphicsLayoutFixtures::PlainGraphic>(*static_cast<GameObject*>(field->get_gameObject()->GetCachedPtr()));
    field->set_targetGraphic(look);
    auto colors = field->get_colors();
    // Without a fade the colour changes at once, so it can be read right after a pointer call.
    colors.m_FadeDuration = 0.0f;
    // Each state has a colour channel to itself, so one channel tells which is shown: red for
    // normal, green for highlighted, blue for pressed.
    colors.m_NormalColor = OrvexEngine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    colors.m_HighlightedColor = OrvexEngine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    colors.m_PressedColor = OrvexEngine::Color{0.0f, 0.0f, 1.0f, 1.0f};
    field->set_colors(colors);
    Frame();
    auto shown = [&] { return look->get_canvasRenderer()->GetColor(); };
    EXPECT_FLOAT_EQ(shown().r, 1.0f) << "normal before any press";

    PointerEventData* press = PointerAt(field, Vector2{0.0f, 0.0f});
    press->set_pointerPress(field->get_gameObject());
    field->OnPointerEnter(press);
    field->OnPointerDown(press);
    EXPECT_FLOAT_EQ(shown().b, 1.0f) << "the press shows as pressed";
    field->OnPointerUp(press);
    // The pointer is now neither down nor over the field, so the state asked for is normal. Green
    // instead of red shows that the earlier press still decides the look.
    field->OnPointerExit(press);
    Frame();
    EXPECT_FLOAT_EQ(shown().g, 1.0f) << "normal is shown as highlighted once pressed";
    field->OnPointerEnter(press);
    field->OnPointerDown(press);
    EXPECT_FLOAT_EQ(shown().g, 1.0f) << "and so is a later press while focused";
    field->OnPointerUp(press);
    field->OnPointerExit(press);

    field->OnDeselect(OrvexEngine::EventSystems::BaseEventData::New(m_EventSystem));
    Frame();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_FLOAT_EQ(shown().r, 1.0f) << "losing the focus ends it";
}

TEST_F(InputFieldCaretTest, ADragPastTheEdgeScrollsTheWindowOneCharacterPerWait)
{
    InputField* field = MakeField("field", 60.0f);
    field->set_text(Managed(kAlphabet));
    Focus(field);
    // With the caret at 0 both selection ends are 0, and the drag must leave the anchor there.
    Key(field, kHome);
    const int32_t firstEnd = field->m_DrawEnd;
    const OrvexEngine::Rect rect = field->get_textComponent()->get_rectTransform()->get_rect();
    // A point 20 units right of the text's edge is outside the field, which is what starts the
    // automatic scrolling once a drag is under way.
    PointerEventData* outside = PointerAt(field, Vector2{OrvexEngine::Rect(rect).get_xMax() + 20.0f, 0.0f});
    field->OnDrag(outside);
    EXPECT_EQ(field->m_DragCoroutine, nullptr) << "no scroll without a drag that began";
    field->OnBeginDrag(outside);
    field->OnDrag(outside);
    EXPECT_NE(field->m_DragCoroutine, nullptr);
    const int32_t atDrag = field->get_selectionFocusPosition();

    // The scroll moves the focus one character right after each wait of 0.05 s of scaled time
    // (frames a little longer than the wait, so that each frame ends one).
    for (int i = 0; i < 10; ++i)
        Frame(0.06);
    EXPECT_GE(field->get_selectionFocusPosition(), atDrag + 8);
    EXPECT_LE(field->get_selectionFocusPosition(), atDrag + 11);
    EXPECT_EQ(field->get_selectionAnchorPosition(), 0) << "the drag extends the selection";
    EXPECT_GT(field->m_DrawEnd, firstEnd);
    EXPECT_GT(field->m_DrawStart, 0);

    field->OnEndDrag(outside);
    const int32_t atEnd = field->get_selectionFocusPosition();
    // These two frames would end two more waits if the coroutine still scrolled, so an unchanged
    // focus shows that it stopped.
    Frame(0.06);
    Frame(0.06);
    EXPECT_EQ(field->get_selectionFocusPosition(), atEnd) << "the scroll stops with the drag";
    EXPECT_EQ(field->m_DragCoroutine, nullptr);
}

TEST_F(InputFieldCaretTest, ADragAboveAMultiLineFieldScrollsALineUpPerLongerWait)
{
    InputField* field = MakeField("field", 200.0f, 40.0f);
    field->set_lineType(InputField::LineType::MultiLineNewline);
    // Each of the first five lines takes 7 characters with its line feed, and the last takes 6, so
    // the length is 5 * 7 + 6 = 41. That is where End puts the caret, and so the anchor expected
    // at the end.
    field->set_text(Managed("line 0\nline 1\nline 2\nline 3\nline 4\nline 5"));
    Focus(field);
    Key(field, kEnd);
    const int32_t scrolledStart = field->m_DrawStart;
    ASSERT_GT(scrolledStart, 0) << "the end of six lines is not in a field two lines tall";
    const OrvexEngine::Rect rect = field->get_textComponent()->get_rectTransform()->get_rect();
    PointerEventData* above = PointerAt(field, Vector2{0.0f, OrvexEngine::Rect(rect).get_yMax() + 20.0f});
    field->OnBeginDrag(above);
    field->OnDrag(above);
    const int32_t atDrag = field->get_selectionFocusPosition();

    // A wait of 0.1 s: frames of 0.06 s end one every other frame.
    for (int i = 0; i < 4; ++i)
    {
        Frame(0.06);
    }
    EXPECT_LT(field->get_selectionFocusPosition(), atDrag);
    EXPECT_GE(field->get_selectionFocusPosition(), atDrag - 3 * 7) << "no more than a line per wait";
    EXPECT_LT(field->m_DrawStart, scrolledStart) << "the window follows the focus up";
    EXPECT_EQ(field->get_selectionAnchorPosition(), 41) << "the drag extends the selection";
    field->OnEndDrag(above);
    // One frame longer than the 0.1 s wait lets the coroutine wake, find the drag over and end.
    Frame(0.11);
    EXPECT_EQ(field->m_DragCoroutine, nullptr) << "the scroll ends after its wait";
}
}
