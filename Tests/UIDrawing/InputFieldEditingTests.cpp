// The input field's editing model: what each content type sets, validation of typed characters,
// the limit, the keyboard path on the device and the in-place path from key events elsewhere.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/EventData/BaseEventData.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Host/TextInput.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Screen/GUIEventManager.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/UIDrawing/InputFieldWorld.h"

namespace
{
using OrvexEngine::TouchScreenKeyboardType;
using OrvexEngine::UI::InputField;
using Events = std::vector<std::string>;
using ContentType = InputField::ContentType;
using LineType = InputField::LineType;

constexpr int32_t kBackspace = 8, kReturn = 13, kEscape = 27, kDelete = 127;
constexpr int32_t kUp = 273, kRight = 275, kLeft = 276, kHome = 278, kEnd = 279;
// The modifiers are separate bits, so they can be combined with |, as in the test that holds
// control and shift together.
constexpr int32_t kShift = 1, kControl = 2;

System::String* Managed(const char* text) { return System::String::FromUtf8(text); }

// Expected UTF-16 text goes through the managed string's own conversion, so that letters outside
// ASCII compare equal to the UTF-8 from TextOf.
std::string Utf8(std::u16string_view text) { return System::String::ToUtf8(System::String::New(text)); }

// The tests here drive one field through Key, TypeInPlace and its setters, then compare the text,
// the selection ends and the event log. The log holds "changed" and "ended" entries in order, and
// TakeEvents empties it, so each check sees what happened since the last one.
class InputFieldEditingTest : public InputFieldTest
{
protected:
    InputField* FocusedField(ContentType type, const char* text, int32_t limit = 0)
    {
        InputField* field = MakeField("field");
        // The type and the limit are set before the text, so the starting text already passes
        // through both. A limit of 0 means no limit. The events of this set-up are dropped at the
        // end, so a test sees its own alone.
        field->set_contentType(type);
        field->set_characterLimit(limit);
        field->set_text(Managed(text));
        Focus(field);
        TakeEvents();
        return field;
    }

    static void Select(InputField* field, int32_t anchor, int32_t focus)
    {
        // Equal ends make a plain caret. The anchor may lie after the focus, as it does when
        // focusing selects everything backwards.
        field->set_selectionAnchorPosition(anchor);
        field->set_selectionFocusPosition(focus);
    }
};

TEST_F(InputFieldEditingTest, EachTypedCharacterIsValidatedAtTheCaretByTheContentType)
{
    // One row is a single typed character: the text before it, where the caret stands, and the
    // text expected after it. A rejected character leaves the text as it was.
    struct Case
    {
        ContentType type;
        const char* before;
        int32_t caret;
        char16_t typed;
        const char16_t* after;
    };
    // The same character can pass or fail by position. A minus is taken at 0 but not at 2 in "12",
    // and a 5 is refused at 0 in "-12", since it would stand before the sign, but taken at 3.
    const Case cases[] = {
        {ContentType::IntegerNumber, "12", 2, u'-', u"12"},
        {ContentType::IntegerNumber, "12", 0, u'-', u"-12"},
        {ContentType::IntegerNumber, "-12", 0, u'5', u"-12"},
        {ContentType::IntegerNumber, "-12", 3, u'5', u"-125"},
        {ContentType::IntegerNumber, "15", 1, u'.', u"15"},
        {ContentType::DecimalNumber, "1.5", 3, u'.', u"1.5"},
        {ContentType::DecimalNumber, "15", 1, u'.', u"1.5"},
        {ContentType::Alphanumeric, "ab", 2, u'_', u"ab"},
        {ContentType::Alphanumeric, "ab", 2, u'Z', u"abZ"},
        // A name's first letter is made upper case as the text is set.
        {ContentType::Name, "Ab ", 3, u'a', u"Ab A"},
        {ContentType::Name, "A", 1, u'B', u"Ab"},
        {ContentType::Name, "Ab ", 3, u'\u00E9', u"Ab \u00C9"},  // letters by Unicode, not ASCII
        {ContentType::Name, "Ab", 2, u'\'', u"Ab'"},
        {ContentType::Name, "O'Br", 4, u'\'', u"O'Br"},
        {ContentType::Name, "Ab", 2, u'7', u"Ab"},
        {ContentType::EmailAddress, "a@b", 3, u'@', u"a@b"},
        {ContentType::EmailAddress, "a", 1, u'@', u"a@"},
        {ContentType::EmailAddress, "a@b", 3, u'+', u"a@b+"},
        {ContentType::EmailAddress, "a", 1, u'.', u"a."},
        {ContentType::EmailAddress, "a.", 2, u'.', u"a."},
        {ContentType::EmailAddress, "a", 1, u' ', u"a"},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(testing::Message() << "content " << int(each.type) << " \"" << each.before << "\" at " << each.caret);
        InputField* field = FocusedField(each.type, each.before);
        Select(field, each.caret, each.caret);
        // The view covers exactly one code unit, so the character needs no terminator behind it.
        TypeInPlace(field, std::u16string_view(&each.typed, 1));
        EXPECT_EQ(TextOf(field), Utf8(each.after));
        // A new field is made for each row, so the old one gives up its focus before the next
        // takes it.
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldEditingTest, ANewFieldHasTheDocumentedDefaults)
{
    InputField* field = MakeField("field");
    EXPECT_EQ(TextOf(field), "");
    EXPECT_EQ(field->get_contentType(), ContentType::Standard);
    EXPECT_EQ(field->get_lineType(), LineType::SingleLine);
    EXPECT_EQ(field->get_asteriskChar(), u'*');
    EXPECT_EQ(field->get_characterLimit(), 0);
    EXPECT_FLOAT_EQ(field->get_caretBlinkRate(), 0.85f);
    EXPECT_EQ(field->get_caretWidth(), 1);
    EXPECT_FALSE(field->get_customCaretColor());
    // The field stores this caret colour from the start, but get_caretColor returns the text's
    // colour until the custom flag is set below.
    EXPECT_FLOAT_EQ(field->m_CaretColor.r, 50.0f / 255.0f);
    const OrvexEngine::Color selection = field->get_selectionColor();
    EXPECT_FLOAT_EQ(selection.r, 168.0f / 255.0f);
    EXPECT_FLOAT_EQ(selection.g, 206.0f / 255.0f);
    EXPECT_FLOAT_EQ(selection.b, 1.0f);
    EXPECT_FLOAT_EQ(selection.a, 192.0f / 255.0f);
    EXPECT_NE(field->get_onEndEdit(), nullptr);
    EXPECT_NE(field->get_onValueChanged(), nullptr);
    EXPECT_EQ(field->get_onValidateInput(), nullptr);
    // Without a custom colour the caret takes the text's.
    EXPECT_FLOAT_EQ(field->get_caretColor().g, field->get_textComponent()->get_color().g);
    field->set_customCaretColor(true);
    EXPECT_FLOAT_EQ(field->get_caretColor().g, 50.0f / 255.0f);
}

TEST_F(InputFieldEditingTest, ContentTypesSetTheirSettingsAndLaterChangesMakeTheFieldCustom)
{
    InputField* field = MakeField("field");
    // The line type starts as multi-line, so the check after choosing Pin shows that Pin really
    // changes it.
    field->set_lineType(LineType::MultiLineNewline);
    field->set_contentType(ContentType::Pin);
    EXPECT_EQ(field->get_lineType(), LineType::SingleLine);
    EXPECT_EQ(field->get_inputType(), InputField::InputType::Password);
    EXPECT_EQ(field->get_keyboardType(), TouchScreenKeyboardType::NumberPad);
    EXPECT_EQ(field->get_characterValidation(), InputField::CharacterValidation::Integer);
    // A line type that Pin does not allow means the field no longer matches Pin, so the type falls
    // to Custom. Standard, further down, accepts any line type and stays as it is.
    field->set_lineType(LineType::MultiLineSubmit);
    EXPECT_EQ(field->get_contentType(), ContentType::Custom);

    field->set_contentType(ContentType::Standard);
    EXPECT_EQ(field->get_lineType(), LineType::MultiLineSubmit) << "Standard keeps the line type";
    field->set_lineType(LineType::SingleLine);
    EXPECT_EQ(field->get_contentType(), ContentType::Standard);

    field->set_contentType(ContentType::IntegerNumber);
    // Changing one setting makes the field Custom but leaves the others alone, so the integer
    // validation survives.
    field->set_inputType(InputField::InputType::AutoCorrect);
    EXPECT_EQ(field->get_contentType(), ContentType::Custom);
    EXPECT_EQ(field->get_characterValidation(), InputField::CharacterValidation::Integer);

    // A negative limit is raised to 0, which stands for no limit.
    field->set_characterLimit(-1);
    EXPECT_EQ(field->get_characterLimit(), 0);
}

TEST_F(InputFieldEditingTest, SettingTheTextKeepsTheLimitAndValidatesOnlyTheCharactersWithinIt)
{
    InputField* field = MakeField("field");
    field->set_characterLimit(5);
    field->set_text(Managed("abcdefgh"));
    EXPECT_EQ(TextOf(field), "abcde");
    EXPECT_EQ(TakeEvents(), Events{"changed abcde"});
    field->set_text(Managed("abcde"));
    EXPECT_EQ(TakeEvents(), Events{}) << "the same text changes nothing";

    field->set_contentType(ContentType::IntegerNumber);
    // The limit of 5 counts the characters offered, not those kept: "1a2b3" is looked at, its two
    // letters are dropped, and "123" remains.
    field->set_text(Managed("1a2b3c4d5e6"));
    EXPECT_EQ(TextOf(field), "123");
    // A minus inside the text is not in front of it.
    field->set_text(Managed("-1-2"));
    EXPECT_EQ(TextOf(field), "-12");

    // The content type is still IntegerNumber, which would have kept "12" from this text. Getting
    // "xy" shows that the built-in check does not run beside the delegate.
    field->set_onValidateInput(InputField::OnValidateInput::Create<&InputFieldFixtures::NoDigits::Check>(xelcor::New<InputFieldFixtures::NoDigits>()));
    field->set_text(Managed("x1y2"));
    EXPECT_EQ(TextOf(field), "xy") << "the delegate replaces the built-in validation";
}

TEST_F(InputFieldEditingTest, AValidationThatRaisesLeavesTheIndicesWithinTheText)
{
    InputField* field = MakeField("field");
    field->set_onValidateInput(
        InputField::OnValidateInput::Create<&InputFieldFixtures::NoDigits::RaiseAtX>(xelcor::New<InputFieldFixtures::NoDigits>()));
    // If nothing is raised, this stays empty and the name check below fails, so a missing
    // exception does not go unnoticed.
    std::string raised;
    try
    {
        field->set_text(Managed("abcdefxyz"));
    }
    catch (const xelcor::ManagedException& exception)
    {
        raised = exception.Exception()->klass->name;
    }
    EXPECT_EQ(raised, "ArgumentException");
    // The six characters before the x were accepted before the delegate raised, and they stay in
    // the text. Both selection ends must therefore be no greater than 6.
    EXPECT_EQ(TextOf(field), "abcdef");
    EXPECT_LE(field->get_selectionAnchorPosition(), 6);
    EXPECT_LE(field->get_selectionFocusPosition(), 6);
}

TEST_F(InputFieldEditingTest, AValidationDelegateReturningZeroRejectsTheTypedCharacter)
{
    InputField* field = FocusedField(ContentType::Standard, "");
    field->set_onValidateInput(InputField::OnValidateInput::Create<&InputFieldFixtures::NoDigits::Check>(xelcor::New<InputFieldFixtures::NoDigits>()));
    TypeInPlace(field, u"a1b2");
    EXPECT_EQ(TextOf(field), "ab");
    // Four characters were typed but two events came, because a rejected character changes nothing
    // and raises nothing.
    EXPECT_EQ(TakeEvents(), (Events{"changed a", "changed ab"}));
}

TEST_F(InputFieldEditingTest, SingleLineFieldsNeverTakeALineFeedWhateverStandsForOne)
{
    InputField* field = FocusedField(ContentType::Standard, "ab");
    Select(field, 2, 2);
    // The end-of-text character, both line breaks and the tab are all refused when typed. A pasted
    // tab is kept, as the paste test shows.
    TypeInPlace(field, u"\x03\r\n\tc");
    EXPECT_EQ(TextOf(field), "abc");

    InputField* multi = MakeField("multi", 160, 80);
    multi->set_lineType(LineType::MultiLineNewline);
    Focus(multi);
    // The literal is split because b is a hexadecimal digit: written together, the escape would
    // read it as part of the character's number. In this field both \x03 and \r become line feeds.
    TypeInPlace(multi, u"a\x03" u"b\rc\n");
    EXPECT_EQ(TextOf(multi), "a\nb\nc\n");
    Key(multi, kReturn, u'\n');
    EXPECT_TRUE(multi->get_isFocused()) << "return adds a line in a new-line field";
    EXPECT_EQ(TextOf(multi), "a\nb\nc\n\n");
}

TEST_F(InputFieldEditingTest, APasteKeepsLineBreaksOutOfASingleLineFieldAndInAMultiLineOne)
{
    InputField* field = FocusedField(ContentType::Standard, "ab");
    Select(field, 2, 2);
    OrvexEngine::GUIUtility::set_systemCopyBuffer(Managed("c\r\nd\ne\tf"));
    Key(field, 'v', u'v', kControl);
    // The carriage return and both line feeds are left out while the tab stays, so "c", "d", "e",
    // the tab and "f" follow "ab".
    EXPECT_EQ(TextOf(field), "abcde\tf");

    InputField* multi = MakeField("multi", 160, 80);
    multi->set_lineType(LineType::MultiLineNewline);
    Focus(multi);
    OrvexEngine::GUIUtility::set_systemCopyBuffer(Managed("c\nd"));
    Key(multi, 'v', u'v', kControl);
    EXPECT_EQ(TextOf(multi), "c\nd");
}

TEST_F(InputFieldEditingTest, DeletingAndMovingKeysEditAtTheCaretAndShiftExtendsTheSelection)
{
    InputField* field = FocusedField(ContentType::Standard, "hello world");
    EXPECT_EQ(field->get_selectionAnchorPosition(), 11) << "focus selects everything";
    EXPECT_EQ(field->get_selectionFocusPosition(), 0);

    // End drops the selection made by focusing. Without it, Backspace would act on the whole text
    // instead of the last letter.
    Key(field, kEnd);
    Key(field, kBackspace);
    EXPECT_EQ(TextOf(field), "hello worl");
    Key(field, kHome);
    Key(field, kDelete);
    EXPECT_EQ(TextOf(field), "ello worl");
    EXPECT_EQ(TakeEvents(), (Events{"changed hello worl", "changed ello worl"}));
    Key(field, kBackspace);
    EXPECT_EQ(TakeEvents(), Events{}) << "nothing before the caret, nothing raised";

    // The caret goes from 0 to 1, and the two shifted moves take the focus to 3 while the anchor
    // stays at 1.
    Key(field, kRight);
    Key(field, kRight, 0, kShift);
    Key(field, kRight, 0, kShift);
    EXPECT_EQ(field->get_selectionAnchorPosition(), 1);
    EXPECT_EQ(field->get_selectionFocusPosition(), 3);
    Key(field, kLeft);
    EXPECT_EQ(field->get_selectionAnchorPosition(), 1) << "left collapses to the selection's start";
    EXPECT_EQ(field->get_selectionFocusPosition(), 1);

    // Shift and End select from 1 to the end of "ello worl", so Delete leaves the "e" alone.
    Key(field, kEnd, 0, kShift);
    Key(field, kDelete);
    EXPECT_EQ(TextOf(field), "e");
    Key(field, kRight, 0, kControl);
    Key(field, kUp);
    EXPECT_EQ(field->get_caretPosition(), 0) << "up in a single-line field goes to the start";
    TakeEvents();
    // The caret is at 0, in front of the remaining "e", so the text becomes "one twoe" with the
    // caret at 7. One word back from there is 4, where "two" begins.
    TypeInPlace(field, u"one two");
    Key(field, kLeft, 0, kControl);
    EXPECT_EQ(field->get_caretPosition(), 4) << "control moves by words";
}

TEST_F(InputFieldEditingTest, ControlCopiesCutsPastesThroughValidationAndSelectsAll)
{
    InputField* field = FocusedField(ContentType::IntegerNumber, "1234", 6);
    Select(field, 1, 3);
    Key(field, 'c', u'c', kControl);
    EXPECT_EQ(System::String::ToUtf8(OrvexEngine::GUIUtility::get_systemCopyBuffer()), "23");
    EXPECT_EQ(TextOf(field), "1234");

    // Cutting leaves the caret at 1, between the 1 and the 4, and that is where the paste below
    // goes in.
    Key(field, 'x', u'x', kControl);
    EXPECT_EQ(TextOf(field), "14");
    EXPECT_EQ(System::String::ToUtf8(OrvexEngine::GUIUtility::get_systemCopyBuffer()), "23");

    // Pasted into "14" at 1, the 5, 6, 7 and 8 go in one by one and the letters are skipped. That
    // makes "156784", six characters, so the 9 no longer fits.
    OrvexEngine::GUIUtility::set_systemCopyBuffer(Managed("5a6b789"));
    Key(field, 'v', u'v', kControl);
    EXPECT_EQ(TextOf(field), "156784") << "letters are dropped and the limit of 6 stops the paste";

    Key(field, 'a', u'a', kControl);
    EXPECT_EQ(field->get_selectionAnchorPosition(), 6);
    EXPECT_EQ(field->get_selectionFocusPosition(), 0);
    // The whole text is selected here, so this also shows that a rejected character does not
    // delete the selection it would have replaced.
    Key(field, 'a', u'a', kControl | kShift);
    EXPECT_EQ(TextOf(field), "156784") << "shift with the action modifier is no command, and 'a' is no digit";

    field->set_contentType(ContentType::Password);
    Key(field, 'a', u'a', kControl);
    Key(field, 'c', u'c', kControl);
    EXPECT_EQ(System::String::ToUtf8(OrvexEngine::GUIUtility::get_systemCopyBuffer()), "") << "a password is never copied";
}

TEST_F(InputFieldEditingTest, TheEventSystemsFrameHandsTheQueuedKeysToTheSelectedField)
{
    // The other tests hand keys to the field directly. Here the event system has to pass them on
    // during its frame, and the input module is added for that.
    Add<OrvexEngine::EventSystems::StandaloneInputModule>(*static_cast<GameObject*>(m_EventSystem->get_gameObject()->GetCachedPtr()));
    InputField* field = FocusedField(ContentType::Standard, "");
    ASSERT_TRUE(field->get_isFocused());
    for (char16_t c : std::u16string_view(u"hi"))
    {
        InputEvent event(0);
        event.type = InputEvent::kKeyDown;
        // The event carries a character and no key code, which is enough for the field to insert
        // it.
        event.character = c;
        GetGUIEventManager().QueueEvent(event);
    }
    Frame();
    EXPECT_EQ(TextOf(field), "hi");
    EXPECT_EQ(GetGUIEventManager().GetEventCount(), 0) << "the field took every queued event";
}

TEST_F(InputFieldEditingTest, ASubmitFocusesOnTheNextFrameAndAnUnusableFieldNever)
{
    InputField* field = MakeField("field");
    field->set_text(Managed("x"));
    field->OnSubmit(OrvexEngine::EventSystems::BaseEventData::New(m_EventSystem));
    EXPECT_FALSE(field->get_isFocused()) << "activation waits for the late update";
    Frame();
    EXPECT_TRUE(field->get_isFocused());
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), field->get_gameObject()) << "the field takes the selection";

    InputField* locked = MakeField("locked");
    locked->set_interactable(false);
    locked->OnSubmit(OrvexEngine::EventSystems::BaseEventData::New(m_EventSystem));
    // Both ways to focus are tried on the locked field, since neither may get round the
    // interactable flag.
    locked->ActivateInputField();
    Frame();
    EXPECT_FALSE(locked->get_isFocused());
    // The field is made usable again first, so that the missing text component is the one thing
    // left to prevent the focus.
    locked->set_interactable(true);
    locked->set_textComponent(nullptr);
    locked->ActivateInputField();
    Frame();
    EXPECT_FALSE(locked->get_isFocused()) << "no text component, no focus";
    // Focusing selected the "x", so the caret is moved to the end first. Otherwise the typed
    // character would replace it.
    Key(field, kEnd);
    TypeInPlace(field, u"y");
    EXPECT_EQ(TextOf(field), "xy") << "the first field keeps editing";
}

TEST_F(InputFieldEditingTest, EscapeRestoresTheFocusTimeTextAndEndsWithIt)
{
    InputField* field = FocusedField(ContentType::Standard, "start");
    Key(field, kEnd);
    TypeInPlace(field, u"ed");
    EXPECT_EQ(TextOf(field), "started");
    Key(field, kEscape);
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_TRUE(field->get_wasCanceled());
    EXPECT_EQ(TextOf(field), "start");
    // Each typed character raises its own event. Escape then raises a change for the restored text
    // before the end of editing, so a listener to the end sees the text as it was at focus.
    EXPECT_EQ(TakeEvents(), (Events{"changed starte", "changed started", "changed start", "ended start"}));

    Focus(field);
    EXPECT_FALSE(field->get_wasCanceled());
    // Return ends editing in a single-line field without cancelling. The text has not changed
    // since the focus, so the end event comes alone.
    Key(field, kReturn, u'\n');
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(TakeEvents(), Events{"ended start"});
}

TEST_F(InputFieldEditingTest, EveryIndexStaysWithinTheTextWhenItShrinks)
{
    InputField* field = FocusedField(ContentType::Standard, "hello world");
    // The focus at 11 will lie beyond the shorter text and is pulled back to 2, while the anchor
    // at 2 is still valid as the end of "hi".
    Select(field, 2, 11);
    field->set_text(Managed("hi"));
    EXPECT_EQ(field->get_selectionAnchorPosition(), 2);
    EXPECT_EQ(field->get_selectionFocusPosition(), 2);
    // With the caret at the end, Delete has nothing to remove. Backspace then takes the "i",
    // leaving "h".
    Key(field, kDelete);
    Key(field, kBackspace);
    EXPECT_EQ(TextOf(field), "h");

    // Both ends are held within the one-character text: -5 becomes 0 and 40 becomes 1.
    Select(field, -5, 40);
    EXPECT_EQ(field->get_selectionAnchorPosition(), 0);
    EXPECT_EQ(field->get_selectionFocusPosition(), 1);
    field->set_characterLimit(0);
    field->set_contentType(ContentType::IntegerNumber);
    Select(field, 1, 1);
    field->set_text(Managed("12x45"));
    EXPECT_EQ(TextOf(field), "1245");
    EXPECT_LE(field->get_caretPosition(), 4);
}

TEST_F(InputFieldEditingTest, ACompositionShowsAtTheCaretAndEditsStayWithinTheTextWhenItComesAndGoes)
{
    InputField* field = FocusedField(ContentType::Standard, "ab");
    Select(field, 2, 2);
    // The composition is shown in the label but is not part of the text. The public caret position
    // counts it, so a caret at 2 with three composed characters reads as 5.
    Input().SetCompositionString("xyz");
    Key(field, 0, 0);  // the input method's update: no character, the label shows the composition
    EXPECT_EQ(System::String::ToUtf8(field->get_textComponent()->get_text()), "abxyz");
    EXPECT_EQ(field->get_caretPosition(), 5) << "the caret stands after the composition";
    field->set_caretPosition(0);
    EXPECT_EQ(field->get_caretPosition(), 5) << "ignored while composing";

    // The edit has to use the caret's place in the text, 2, and not the reported 5. It removes the
    // "b" and leaves m_CaretPosition at 1 or less.
    Key(field, kBackspace);
    EXPECT_EQ(TextOf(field), "a") << "the character before the caret in the text, not past its end";
    EXPECT_LE(field->m_CaretPosition, 1);
    Key(field, kDelete);
    EXPECT_EQ(TextOf(field), "a");

    Input().SetCompositionString("");
    // The label is rebuilt without the composition, and the reported caret position matches the
    // one in the text again.
    field->ForceLabelUpdate();
    EXPECT_EQ(System::String::ToUtf8(field->get_textComponent()->get_text()), "a");
    EXPECT_EQ(field->get_caretPosition(), 1);
    TypeInPlace(field, u"c");
    EXPECT_EQ(TextOf(field), "ac");
}

// ---- The keyboard path ----

class InputFieldKeyboardTest : public InputFieldEditingTest
{
protected:
    void SetUp() override
    {
        InputFieldEditingTest::SetUp();
        // The platform is switched after the base set-up has run and before a test focuses a
        // field, because focusing is what opens the keyboard.
        SetPlatform(kDevicePlatform);
    }
};

TEST_F(InputFieldKeyboardTest, FocusOpensTheKeyboardOfTheContentType)
{
    struct Case
    {
        ContentType type;
        LineType line;
        uint32_t keyboardType;
        bool secure, multiline;
    };
    for (const Case& each : {Case{ContentType::IntegerNumber, LineType::SingleLine, 4, false, false},
                             Case{ContentType::Password, LineType::SingleLine, 0, true, false},
                             Case{ContentType::Standard, LineType::MultiLineNewline, 0, false, true},
                             Case{ContentType::EmailAddress, LineType::SingleLine, 7, false, false}})
    {
        SCOPED_TRACE(int(each.type));
        InputField* field = MakeField("field");
        // The line type goes first because a content type may set its own. In the other order, a
        // later multi-line setting could turn the field Custom and lose the type under test.
        field->set_lineType(each.line);
        field->set_contentType(each.type);
        Focus(field);
        ASSERT_TRUE(field->get_isFocused());
        EXPECT_EQ(Keyboard().type, each.keyboardType);
        EXPECT_EQ(Keyboard().secure, each.secure);
        EXPECT_EQ(Keyboard().multiline, each.multiline);
        EXPECT_TRUE(Keyboard().active);
        field->DeactivateInputField();
    }
}

TEST_F(InputFieldKeyboardTest, TypedTextIsValidatedAndLimitedAndDoneEndsWithIt)
{
    InputField* field = MakeField("field");
    field->set_contentType(ContentType::IntegerNumber);
    field->set_characterLimit(5);
    Focus(field);
    TakeEvents();
    // Here the limit counts the characters kept. The "a" is dropped and the first five digits
    // stay, while setting the text directly would have spent one of the five places on the letter.
    KeyboardTypes("12a345678");
    Frame();
    EXPECT_EQ(TextOf(field), "12345");
    EXPECT_EQ(Keyboard().input->Text(), "12345") << "the keyboard shows what the field kept";
    EXPECT_EQ(field->get_caretPosition(), 5);
    // All the typed text arrives in one frame, so it raises one event and not one for each
    // character.
    EXPECT_EQ(TakeEvents(), Events{"changed 12345"});

    // Key events edit nothing while the keyboard is up.
    field->Append(Managed("9"));
    EXPECT_EQ(TextOf(field), "12345");

    KeyboardDone();
    Frame();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_FALSE(field->get_wasCanceled());
    EXPECT_EQ(TakeEvents(), Events{"ended 12345"});
}

TEST_F(InputFieldKeyboardTest, AReadOnlyFieldPutsItsTextBackIntoTheKeyboard)
{
    InputField* field = MakeField("field");
    field->set_text(Managed("fixed"));
    field->set_readOnly(true);
    Focus(field);
    TakeEvents();
    // The typed text is added to what the keyboard already holds, making "fixed more" there. The
    // field refuses it and writes its own text back, without raising an event.
    KeyboardTypes(" more");
    Frame();
    EXPECT_EQ(TextOf(field), "fixed");
    EXPECT_EQ(Keyboard().input->Text(), "fixed");
    EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(InputFieldKeyboardTest, CancelRestoresTheTextOfFocusTime)
{
    InputField* field = MakeField("field");
    field->set_text(Managed("before"));
    Focus(field);
    KeyboardTypes(" and after");
    Frame();
    EXPECT_EQ(TextOf(field), "before and after");
    TakeEvents();
    KeyboardCancel();
    Frame();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_TRUE(field->get_wasCanceled());
    EXPECT_EQ(TextOf(field), "before");
    // The last event alone is checked. It carries the restored text, so the text must be put back
    // before the end is announced.
    EXPECT_EQ(TakeEvents().back(), "ended before");
}

TEST_F(InputFieldKeyboardTest, ALineFeedTypedIntoASubmitFieldEndsEditing)
{
    InputField* field = MakeField("field", 160, 80);
    field->set_lineType(LineType::MultiLineSubmit);
    Focus(field);
    TakeEvents();
    // The line feed submits: the text before it is kept, and it and the "cd" after it are dropped.
    // The log shows the end event alone, with no change before it.
    KeyboardTypes("ab\ncd");
    Frame();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(TextOf(field), "ab");
    EXPECT_EQ(TakeEvents(), Events{"ended ab"});

    // The text before the line feed is held to the limit too.
    field->set_characterLimit(3);
    Focus(field);
    TakeEvents();
    // The field still holds "ab" from the first round, so the text before the line feed is
    // "abcdefg", and the limit of 3 cuts it to "abc".
    KeyboardTypes("cdefg\nh");
    Frame();
    EXPECT_FALSE(field->get_isFocused());
    EXPECT_EQ(TextOf(field), "abc");
    EXPECT_EQ(TakeEvents(), Events{"ended abc"});
}

TEST_F(InputFieldKeyboardTest, WithThePlatformsInputLineShownTheFieldMakesNoCaret)
{
    InputField* field = MakeField("field");
    field->set_text(Managed("shown by the platform"));
    field->set_shouldHideMobileInput(false);
    Focus(field);
    Frame();
    // Neither the renderer nor the mesh is created while the platform shows its own input line, so
    // code that reads them must expect null.
    EXPECT_EQ(field->m_CachedInputRenderer, nullptr);
    EXPECT_EQ(field->m_Mesh, nullptr);

    field->set_shouldHideMobileInput(true);
    // Changing the setting alone is not relied on to draw the caret: the label is updated and a
    // frame is run before the renderer is looked for.
    field->ForceLabelUpdate();
    Frame();
    EXPECT_NE(field->m_CachedInputRenderer, nullptr) << "hidden, the field draws its own caret";
}
}
