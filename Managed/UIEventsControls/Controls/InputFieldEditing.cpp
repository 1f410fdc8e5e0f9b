// The input field's editing: character validation, typed and pasted text, deletion, caret moves
// by keys and the handling of one key event.

#include <algorithm>

#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
// Engine key codes.
constexpr int32_t kKeyBackspace = 8;
constexpr int32_t kKeyReturn = 13;
constexpr int32_t kKeyEscape = 27;
constexpr int32_t kKeyA = 97;
constexpr int32_t kKeyC = 99;
constexpr int32_t kKeyV = 118;
constexpr int32_t kKeyX = 120;
constexpr int32_t kKeyDelete = 127;
constexpr int32_t kKeyUpArrow = 273;
constexpr int32_t kKeyDownArrow = 274;
constexpr int32_t kKeyRightArrow = 275;
constexpr int32_t kKeyLeftArrow = 276;
constexpr int32_t kKeyHome = 278;
constexpr int32_t kKeyEnd = 279;
constexpr int32_t kKeyKeypadEnter = 271;

// The character at index, the index clamped into the text, or the fallback for empty text.
char16_t CharacterNear(System::String* text, int32_t index, char16_t whenEmpty)
{
    // At the end of the text the clamp yields the last character: in "John", index 4 reads the n
    // at index 3. The fallback lets callers pick a neighbour that makes their rules work for the
    // first character.
    const int32_t length = text->get_Length();
    if (length == 0)
        return whenEmpty;
    return text->get_Chars(std::clamp(index, 0, length - 1));
}

bool IsAsciiLetterOrDigit(char16_t ch)
{
    return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9');
}

bool ContainsUnit(System::String* text, char16_t unit) { return text->IndexOf(unit) != -1; }
}

namespace OrvexEngine::UI
{
char16_t InputField::ValidateWith(System::String* text, int32_t pos, char16_t ch)
{
    // The delegate has full control: neither the built-in rules nor the enabled check in Validate
    // applies to its answer.
    if (m_OnValidateInput != nullptr)
        return m_OnValidateInput->Invoke(text, pos, ch);
    return Validate(text, pos, ch);
}

char16_t InputField::Validate(System::String* text, int32_t pos, char16_t ch)
{
    // A disabled component accepts every character unchanged, as if no validation were chosen.
    if (m_CharacterValidation == CharacterValidation::None || !get_enabled())
        return ch;
    switch (m_CharacterValidation)
    {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal:
        return ValidateNumber(text, pos, ch);
    case CharacterValidation::Alphanumeric:
        return IsAsciiLetterOrDigit(ch) ? ch : 0;
    case CharacterValidation::Name:
        return ValidateName(text, pos, ch);
    case CharacterValidation::EmailAddress:
        return ValidateEmail(text, pos, ch);
    default:
        return 0;
    }
}

char16_t InputField::ValidateNumber(System::String* text, int32_t pos, char16_t ch)
{
    // Nothing may be typed in front of a leading minus.
    if (pos == 0 && text->get_Length() > 0 && text->get_Chars(0) == u'-')
        return 0;
    if (ch >= u'0' && ch <= u'9')
        return ch;
    // One decimal point per text. With "1.5" in the field a further point fails here, finds no
    // later rule and is rejected.
    if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal && !ContainsUnit(text, u'.'))
        return ch;
    // Looks at both ends because validation runs before the selection is deleted. With "12"
    // selected from 2 back to 0, pos is 2 but the focus is 0, and the minus will land at the start
    // once the selection is gone.
    if (ch == u'-' && (pos == 0 || CaretPositionInternal() == 0 || CaretSelectPositionInternal() == 0))
        return ch;
    return 0;
}

char16_t InputField::ValidateName(System::String* text, int32_t pos, char16_t ch)
{
    // For empty text the previous character counts as a space, so the first letter is capitalised
    // and a leading space or apostrophe is rejected.
    const char16_t prev = CharacterNear(text, pos, u' ');
    const char16_t next = CharacterNear(text, pos + 1, u'\n');
    if (System::Char::IsLetter(ch))
    {
        // Changes the case instead of rejecting. At the end of "John " an s becomes S, while at
        // the end of "John" an S becomes s. The apostrophe exception below leaves the capital of a
        // name such as O'Neil alone.
        if (System::Char::IsLower(ch) && prev == u' ')
            return System::Char::ToUpper(ch);
        if (System::Char::IsUpper(ch) && prev != u' ' && prev != u'\'')
            return System::Char::ToLower(ch);
        return ch;
    }
    if (ch == u' ')
        return prev != u' ' && prev != u'\'' && next != u' ' && next != u'\'' ? ch : 0;
    // At most one apostrophe in the whole text, and not next to a space.
    if (ch == u'\'')
        return prev != u' ' && prev != u'\'' && next != u'\'' && !ContainsUnit(text, u'\'') ? ch : 0;
    return 0;
}

char16_t InputField::ValidateEmail(System::String* text, int32_t pos, char16_t ch)
{
    if (IsAsciiLetterOrDigit(ch))
        return ch;
    // The first @ passes here. A second one is left to the special characters, the next test.
    if (ch == u'@' && !ContainsUnit(text, u'@'))
        return ch;
    if (ContainsUnit(s_EmailSpecialCharacters, ch))
        return ch;
    if (ch == u'.')
    {
        // Refuses a dot beside another dot. The fallbacks are not dots, so the character rules
        // allow one in empty text.
        const char16_t prev = CharacterNear(text, pos, u' ');
        const char16_t next = CharacterNear(text, pos + 1, u'\n');
        return prev != u'.' && next != u'.' ? ch : 0;
    }
    return 0;
}

void InputField::Append(System::String* input)
{
    if (m_ReadOnly || !InPlaceEditing() || input == nullptr)
        return;
    // A single-line field keeps line breaks out of pasted text as it does out of typed text.
    const bool keepsLineBreaks = get_multiLine();
    // Each character goes through the virtual Append alone and is validated against the text as it
    // stands by then. Pasting "1.2.3" into an empty decimal field gives "1.23", because the second
    // dot meets a text that already has one.
    for (char16_t c : input->View())
    {
        const bool lineBreak = c == u'\r' || c == u'\n';
        if (lineBreak && !keepsLineBreaks)
            continue;
        // Other control characters are dropped before validation, so a delegate does not see them
        // from a paste.
        if (c >= u' ' || c == u'\t' || lineBreak)
            xelcor::CallVirtual<static_cast<void (InputField::*)(char16_t)>(&InputField::Append)>(this, c);
    }
}

void InputField::Append(char16_t input)
{
    if (m_ReadOnly || !InPlaceEditing())
        return;
    // Validation sees the text with the selection still in it and the anchor as position; the
    // deletion follows in Insert.
    if (UsesValidation())
        input = ValidateWith(m_Text, CaretPositionInternal(), input);
    if (input == 0)
        return;
    Insert(input);
}

void InputField::Insert(char16_t c)
{
    if (m_ReadOnly)
        return;
    // Comes before the limit check: with a limit of 5 and two of five characters selected, the
    // length is 3 when it is tested and the new character fits.
    DeleteSelection();
    if (m_CharacterLimit > 0 && TextLength() >= m_CharacterLimit)
        return;
    m_Text = m_Text->Insert(ClampToText(m_CaretPosition), System::String::New(&c, 1));
    // Moves both ends behind the new character, which leaves no selection and puts the next
    // character of a paste in the right place.
    SetBothCaretFields(CaretPositionInternal() + 1);
    SendOnValueChanged();
}

void InputField::DeleteSelection()
{
    if (m_ReadOnly || !HasSelection())
        return;
    // The anchor may lie behind the focus, so the ends are sorted first. Clamping both keeps
    // Remove within the text.
    const int32_t low = ClampToText(std::min(CaretPositionInternal(), CaretSelectPositionInternal()));
    const int32_t high = ClampToText(std::max(CaretPositionInternal(), CaretSelectPositionInternal()));
    m_Text = m_Text->Remove(low, high - low);
    // Leaves the caret where the deleted part began. No change event is raised here; the callers
    // do that once their edit is complete.
    SetBothCaretFields(low);
}

void InputField::Backspace()
{
    if (m_ReadOnly)
        return;
    if (HasSelection())
    {
        DeleteSelection();
    }
    else
    {
        const int32_t position = ClampToText(CaretPositionInternal());
        // At the start of the text there is nothing to delete, and neither the event nor the label
        // refresh follows.
        if (position == 0)
            return;
        m_Text = m_Text->Remove(position - 1, 1);
        SetBothCaretFields(position - 1);
    }
    SendOnValueChangedAndUpdateLabel();
}

void InputField::ForwardSpace()
{
    if (m_ReadOnly)
        return;
    if (HasSelection())
    {
        DeleteSelection();
    }
    else
    {
        const int32_t position = CaretPositionInternal();
        if (position < 0 || position >= TextLength())
            return;
        // Deletes behind the caret, so the indices stay as they are.
        m_Text = m_Text->Remove(position, 1);
    }
    SendOnValueChangedAndUpdateLabel();
}

System::String* InputField::GetSelectedString()
{
    if (!HasSelection())
        return System::String::FromUtf8("");
    const int32_t low = ClampToText(std::min(CaretPositionInternal(), CaretSelectPositionInternal()));
    const int32_t high = ClampToText(std::max(CaretPositionInternal(), CaretSelectPositionInternal()));
    return m_Text->Substring(low, high - low);
}

int32_t InputField::FindPreviousWordStart()
{
    const int32_t focus = ClampToText(CaretSelectPositionInternal());
    // With fewer than two characters before the caret the word start can only be 0, and the search
    // below must not get a negative start.
    if (focus - 2 < 0)
        return 0;
    // Starts two back to step over a separator directly before the caret. With a space as
    // separator, "ab cd" and caret 5 search from 3, find the space at 2 and give 3; from caret 3
    // the search starts at 1, finds none and gives 0.
    const int32_t separator = m_Text->LastIndexOfAny(s_Separators, focus - 2);
    return separator == -1 ? 0 : separator + 1;
}

int32_t InputField::FindNextWordStart()
{
    const int32_t focus = ClampToText(CaretSelectPositionInternal());
    if (focus + 1 >= TextLength())
        return TextLength();
    // Starts one past the caret and lands behind the separator: in "ab cd", caret 0 finds the
    // space at 2 and gives 3.
    const int32_t separator = m_Text->IndexOfAny(s_Separators, focus + 1);
    return separator == -1 ? TextLength() : separator + 1;
}

void InputField::MoveLeft(bool shift, bool ctrl)
{
    // A plain arrow key first collapses the selection to its near end without a further step: 2 to
    // 5 becomes 2 here and 5 in MoveRight.
    if (HasSelection() && !shift)
    {
        SetBothCaretFields(std::min(CaretPositionInternal(), CaretSelectPositionInternal()));
        return;
    }
    const int32_t position = ctrl ? FindPreviousWordStart() : CaretSelectPositionInternal() - 1;
    // The position may be -1 at the start of the text; the setter brings it back into range. With
    // shift the anchor stays, which extends or shrinks the selection.
    SetCaretSelectPositionInternal(position);
    if (!shift)
        SetCaretPositionInternal(position);
}

void InputField::MoveRight(bool shift, bool ctrl)
{
    if (HasSelection() && !shift)
    {
        SetBothCaretFields(std::max(CaretPositionInternal(), CaretSelectPositionInternal()));
        return;
    }
    const int32_t position = ctrl ? FindNextWordStart() : CaretSelectPositionInternal() + 1;
    SetCaretSelectPositionInternal(position);
    if (!shift)
        SetCaretPositionInternal(position);
}

void InputField::MoveTextStart(bool shift)
{
    SetCaretSelectPositionInternal(0);
    if (!shift)
        SetCaretPositionInternal(0);
    UpdateLabel();
}

void InputField::MoveTextEnd(bool shift)
{
    SetCaretSelectPositionInternal(TextLength());
    if (!shift)
        SetCaretPositionInternal(TextLength());
    UpdateLabel();
}

void InputField::CopyToClipboard()
{
    // A password field does not put its selection on the clipboard.
    GUIUtility::set_systemCopyBuffer(m_InputType == InputType::Password ? System::String::FromUtf8("") : GetSelectedString());
}

bool InputField::IsValidChar(char16_t c)
{
    // The delete character arrives as text with some key events; the key itself is handled by its
    // code.
    if (c == 127)
        return false;
    // Accepted without asking the font, which need not have glyphs for them.
    if (c == u'\t' || c == u'\n')
        return true;
    Font* font = m_TextComponent != nullptr ? m_TextComponent->get_font() : nullptr;
    // Without a text component or a font no other character can be typed.
    return font != nullptr && font->HasCharacter(c);
}

InputField::EditState InputField::KeyPressed(Event* evt)
{
    const int32_t modifiers = static_cast<int32_t>(evt->get_modifiers());
    const int32_t actionBit = ActionUsesCommand() ? 8 : 2;
    const bool shift = (modifiers & 1) != 0;
    const bool alt = (modifiers & 4) != 0;
    const bool ctrl = (modifiers & actionBit) != 0;
    // Shortcuts need the action key alone. With alt or shift added, the A, C, V and X cases break
    // out of the switch and the event is treated as a typed character.
    const bool ctrlOnly = ctrl && !alt && !shift;

    switch (evt->get_keyCode())
    {
    case kKeyBackspace:
        Backspace();
        return EditState::Continue;
    case kKeyDelete:
        ForwardSpace();
        return EditState::Continue;
    case kKeyHome:
        MoveTextStart(shift);
        return EditState::Continue;
    case kKeyEnd:
        MoveTextEnd(shift);
        return EditState::Continue;
    case kKeyA:
        if (ctrlOnly)
        {
            SelectAll();
            return EditState::Continue;
        }
        break;
    case kKeyC:
        if (ctrlOnly)
        {
            CopyToClipboard();
            return EditState::Continue;
        }
        break;
    case kKeyV:
        if (ctrlOnly)
        {
            // Pasting uses the virtual Append, so a derived class can take over the whole paste.
            xelcor::CallVirtual<static_cast<void (InputField::*)(System::String*)>(&InputField::Append)>(
                this, GUIUtility::get_systemCopyBuffer());
            return EditState::Continue;
        }
        break;
    case kKeyX:
        if (ctrlOnly)
        {
            // Copy must come first, since the deletion clears the selection it reads.
            CopyToClipboard();
            DeleteSelection();
            SendOnValueChangedAndUpdateLabel();
            return EditState::Continue;
        }
        break;
    case kKeyLeftArrow:
        MoveLeft(shift, ctrl);
        return EditState::Continue;
    case kKeyRightArrow:
        MoveRight(shift, ctrl);
        return EditState::Continue;
    case kKeyUpArrow:
        MoveUp(shift, true);
        return EditState::Continue;
    case kKeyDownArrow:
        MoveDown(shift, true);
        return EditState::Continue;
    case kKeyReturn:
    case kKeyKeypadEnter:
        // Falling out of the switch lets the event's character, a carriage return or line feed, be
        // added below.
        if (m_LineType != LineType::MultiLineNewline)
            return EditState::Finish;
        break;
    case kKeyEscape:
        m_WasCanceled = true;
        return EditState::Finish;
    default:
        break;
    }

    char16_t c = evt->get_character();
    // The end-of-text character stands for a line feed; converting before the single-line check
    // keeps line feeds out of single-line fields.
    if (c == u'\r' || c == 3)
        c = u'\n';
    if (!get_multiLine() && (c == u'\t' || c == u'\n'))
        return EditState::Continue;
    if (IsValidChar(c))
        xelcor::CallVirtual<static_cast<void (InputField::*)(char16_t)>(&InputField::Append)>(this, c);
    // Input-method events can change the composition without carrying a character. The label shows
    // that string too and has to be refreshed.
    if (c == 0 && CompositionLength() > 0)
        UpdateLabel();
    return EditState::Continue;
}
}
