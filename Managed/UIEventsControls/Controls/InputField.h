/*
 * Turns key events and pointer input into edits of one string and shows a window of it through
 * another component. A key event goes through KeyPressed to a caret move, a deletion or Append,
 * which validates each character before Insert changes m_Text. UpdateLabel lays out the whole text
 * in m_InputTextCache, picks the range m_DrawStart to m_DrawEnd around the caret and hands that
 * part to the text component. Caret and selection quads follow when the canvas calls Rebuild, so
 * they depend on the label being current. The editing and geometric halves share the two caret
 * indices and the draw window.
 */
#pragma once

// A single- or multi-line text entry. It holds the edited string, validates and limits what is
// typed (through the platform's on-screen keyboard where there is one, from the immediate-mode
// key events elsewhere), writes the visible part of the string into its Text component and
// draws the caret or the selection on a caret object of its own, placed under the text.
//
// Every caret and selection index is kept within 0 and the text length, whatever shrinks the
// text (a keyboard, a paste, the limit, a validation change, a composition string).

#include <cstdint>
#include <string_view>

#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/TouchScreenKeyboard.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdate.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct CanvasRenderer;
struct Coroutine;
struct Event;
struct Mesh;
struct TextGenerator;
struct UIVertex;
}

namespace OrvexEngine::UI
{
struct Text;
struct VertexHelper;

struct InputField : Selectable
{
    enum class ContentType : int32_t
    {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    // Password affects more than the display: UpdateLabel shows m_AsteriskChar in place of each
    // character, and CopyToClipboard withholds the selected text.
    enum class InputType : int32_t
    {
        Standard = 0,
        AutoCorrect = 1,
        Password = 2,
    };
    // SingleLine drops typed tabs and line feeds and ends editing on Return. MultiLineSubmit keeps
    // pasted line breaks but still ends editing on Return. MultiLineNewline lets Return fall
    // through to the character path, where it adds a line feed.
    enum class LineType : int32_t
    {
        SingleLine = 0,
        MultiLineSubmit = 1,
        MultiLineNewline = 2,
    };
    // Consulted by Validate, which runs when no m_OnValidateInput delegate is set; the delegate
    // replaces these rules and is not combined with them.
    enum class CharacterValidation : int32_t
    {
        None = 0,
        Integer = 1,
        Decimal = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5,
    };
    // KeyPressed answers Finish for Escape, and for Return or keypad Enter unless the field is
    // MultiLineNewline. Every other key gives Continue, including a rejected one.
    enum class EditState : int32_t
    {
        Continue = 0,
        Finish = 1,
    };

    struct SubmitEvent : Events::SerializedEvent<System::String*>
    {
        XELCOR_MANAGED_CLASS();
        static SubmitEvent* New();
    };
    struct OnChangeEvent : Events::SerializedEvent<System::String*>
    {
        XELCOR_MANAGED_CLASS();
        static OnChangeEvent* New();
    };
    // Replaces the built-in validation when set: (text, index of the added character, character)
    // to the character to add, 0 to reject it.
    struct OnValidateInput : System::TypedDelegate<OnValidateInput, char16_t(System::String*, int32_t, char16_t)>
    {
        XELCOR_MANAGED_CLASS();
    };

    // Seconds between the steps of a drag that scrolls a single-line field, one character a step:
    // 0.05 gives about 20 characters a second.
    static constexpr float kHorizontalScrollDelay = 0.05f;
    // The same for a multi-line field, one line a step, so about 10 lines a second.
    static constexpr float kVerticalScrollDelay = 0.1f;
    // One caret is one quad; m_CursorVerts and the corner table in GenerateCaret both have this
    // size and must stay in step.
    static constexpr int32_t kCaretVertexCount = 4;
    static constexpr int32_t kCaretHideFlags = 52;

    TouchScreenKeyboard* m_Keyboard;
    Text* m_TextComponent;
    Graphic* m_Placeholder;
    ContentType m_ContentType;
    InputType m_InputType;
    // Repeated once per character of the text, so the mask has the same length and every index
    // means the same in both.
    char16_t m_AsteriskChar;
    TouchScreenKeyboardType m_KeyboardType;
    LineType m_LineType;
    bool m_HideMobileInput;
    CharacterValidation m_CharacterValidation;
    // Zero or less means no limit. Insert compares it after the selection has been removed, so
    // typing over a selection works in a full field.
    int32_t m_CharacterLimit;
    SubmitEvent* m_OnEndEdit;
    OnChangeEvent* m_OnValueChanged;
    OnValidateInput* m_OnValidateInput;
    Color m_CaretColor;
    bool m_CustomCaretColor;
    Color m_SelectionColor;
    // The committed, unmasked text. A composition string is not part of it; UpdateLabel merges
    // that in for display. The editing code reads its length without a null test, so an empty
    // field needs an empty string here.
    System::String* m_Text;
    // Blinks per second. Zero or less gives a steady caret and starts no coroutine.
    float m_CaretBlinkRate;
    // Used as it is in the text's local units, while the caret's height and position are divided
    // by the pixels per unit.
    int32_t m_CaretWidth;
    bool m_ReadOnly;
    // The fixed end of a selection, the anchor. Without a selection it equals
    // m_CaretSelectPosition.
    int32_t m_CaretPosition;
    // The moving end, the focus. Shift moves and drags change this one alone, and it is the index
    // the visible window follows.
    int32_t m_CaretSelectPosition;
    RectTransform* m_CaretRectTrans;
    // Made on the first caret drawn and reused; each later caret overwrites color and position in
    // place.
    System::SZArray<UIVertex>* m_CursorVerts;
    // Holds the layout of the whole text, including the part scrolled out of view. The text
    // component's own generator holds the visible part, so an index into that one is smaller by
    // m_DrawStart.
    TextGenerator* m_InputTextCache;
    CanvasRenderer* m_CachedInputRenderer;
    // Set while UpdateLabel runs, so that a nested call returns at once.
    bool m_PreventFontCallback;
    Mesh* m_Mesh;
    // True while the field has focus. No caret or highlight is built without it, and clearing it
    // lets the blink coroutine end.
    bool m_AllowInput;
    bool m_ShouldActivateNextUpdate;
    // Set between the begin and the end of a drag; clearing it stops the automatic scroll at its
    // next step.
    bool m_UpdateDrag;
    bool m_DragPositionOutOfBounds;
    bool m_CaretVisible;
    // Non-null while a blink runs, which keeps SetCaretActive from starting a second one. The
    // coroutine clears it as it ends.
    Coroutine* m_BlinkCoroutine;
    // The zero point of the blink phase. SetCaretVisible moves it to the present, so the caret
    // starts a full visible half after an edit.
    float m_BlinkStartTime;
    // First index shown and, in m_DrawEnd, the index after the last: 6 and 10 show characters 6 to
    // 9.
    int32_t m_DrawStart;
    int32_t m_DrawEnd;
    // Serves as the running flag of the drag scroll in the same way as m_BlinkCoroutine does for
    // blinking.
    Coroutine* m_DragCoroutine;
    System::String* m_TextBeforeEdit;
    bool m_WasCanceled;
    bool m_HasDoneFocusTransition;
    Event* m_ProcessingEvent;

    // The characters that end a word for word-wise caret moves.
    static System::SZArray<char16_t>* s_Separators;
    // ValidateEmail looks here before it applies its dot rule, so a dot in this string would be
    // accepted without that rule.
    static System::String* s_EmailSpecialCharacters;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    static void StaticConstructor();

    // Properties.
    System::String* get_text() { return m_Text; }
    void set_text(System::String* value);
    bool get_isFocused() { return m_AllowInput; }
    bool get_shouldHideMobileInput();
    void set_shouldHideMobileInput(bool value) { m_HideMobileInput = value; }
    float get_caretBlinkRate() { return m_CaretBlinkRate; }
    void set_caretBlinkRate(float value);
    int32_t get_caretWidth() { return m_CaretWidth; }
    void set_caretWidth(int32_t value);
    Text* get_textComponent() { return m_TextComponent; }
    void set_textComponent(Text* value) { m_TextComponent = value; }
    Graphic* get_placeholder() { return m_Placeholder; }
    void set_placeholder(Graphic* value) { m_Placeholder = value; }
    Color get_caretColor();
    void set_caretColor(Color value);
    bool get_customCaretColor() { return m_CustomCaretColor; }
    void set_customCaretColor(bool value);
    Color get_selectionColor() { return m_SelectionColor; }
    void set_selectionColor(Color value);
    SubmitEvent* get_onEndEdit() { return m_OnEndEdit; }
    void set_onEndEdit(SubmitEvent* value);
    OnChangeEvent* get_onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(OnChangeEvent* value);
    OnValidateInput* get_onValidateInput() { return m_OnValidateInput; }
    void set_onValidateInput(OnValidateInput* value);
    int32_t get_characterLimit() { return m_CharacterLimit; }
    void set_characterLimit(int32_t value);
    ContentType get_contentType() { return m_ContentType; }
    void set_contentType(ContentType value);
    LineType get_lineType() { return m_LineType; }
    void set_lineType(LineType value);
    InputType get_inputType() { return m_InputType; }
    void set_inputType(InputType value);
    TouchScreenKeyboardType get_keyboardType() { return m_KeyboardType; }
    void set_keyboardType(TouchScreenKeyboardType value);
    CharacterValidation get_characterValidation() { return m_CharacterValidation; }
    void set_characterValidation(CharacterValidation value);
    bool get_readOnly() { return m_ReadOnly; }
    void set_readOnly(bool value) { m_ReadOnly = value; }
    bool get_multiLine() { return m_LineType != LineType::SingleLine; }
    char16_t get_asteriskChar() { return m_AsteriskChar; }
    void set_asteriskChar(char16_t value);
    bool get_wasCanceled() { return m_WasCanceled; }
    // Reports the focus end. During composition the length of the composed text is added, so the
    // result lies behind it: a stored 2 with two composed characters reads as 4.
    int32_t get_caretPosition() { return m_CaretSelectPosition + CompositionLength(); }
    void set_caretPosition(int32_t value);
    int32_t get_selectionAnchorPosition() { return m_CaretPosition + CompositionLength(); }
    void set_selectionAnchorPosition(int32_t value);
    int32_t get_selectionFocusPosition() { return m_CaretSelectPosition + CompositionLength(); }
    void set_selectionFocusPosition(int32_t value);

    // Focus.
    void ActivateInputField();
    void DeactivateInputField();
    void OnSelect(EventSystems::BaseEventData* eventData);
    void OnDeselect(EventSystems::BaseEventData* eventData);
    void OnPointerClick(EventSystems::PointerEventData* eventData);
    void OnSubmit(EventSystems::BaseEventData* eventData);
    void OnFocus() { SelectAll(); }
    void SelectAll();
    void LateUpdate();
    void OnUpdateSelected(EventSystems::BaseEventData* eventData);
    void TransitionToState(SelectionState state, bool instant);

    // Editing.
    void MoveTextStart(bool shift);
    void MoveTextEnd(bool shift);
    // Drops the returned EditState, so a Return or Escape passed in this way does not by itself
    // end editing.
    void ProcessEvent(Event* e) { KeyPressed(e); }
    void ForceLabelUpdate() { UpdateLabel(); }
    void Append(System::String* input);
    void Append(char16_t input);
    // Returns the character to add, which may differ in case from ch, or 0 to reject it.
    char16_t Validate(System::String* text, int32_t pos, char16_t ch);
    EditState KeyPressed(Event* evt);

    // Pointer and geometry.
    void OnPointerDown(EventSystems::PointerEventData* eventData);
    void OnBeginDrag(EventSystems::PointerEventData* eventData);
    void OnDrag(EventSystems::PointerEventData* eventData);
    void OnEndDrag(EventSystems::PointerEventData* eventData);
    Vector2 ScreenToLocal(Vector2 screen);
    void UpdateLabel();
    void MarkGeometryAsDirty();
    void SetCaretVisible();
    void SetCaretActive();
    void MoveUp(bool shift, bool goToFirstChar);
    void MoveDown(bool shift, bool goToLastChar);
    void AssignPositioningIfNeeded();
    // The result counts within the visible text; callers add m_DrawStart to get an index into the
    // whole text.
    int32_t GetCharacterIndexFromPosition(Vector2 position);

    // The canvas element's members.
    void Rebuild(CanvasUpdate update);
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    bool ElementDestroyed() { return IsDestroyed(); }
    Transform* ElementTransform() { return get_transform(); }

    // Life cycle.
    void OnEnable();
    void OnDisable();

    // The internal positions: the stored index plus the composition length, stored clamped.
    int32_t CaretPositionInternal() { return m_CaretPosition + CompositionLength(); }
    void SetCaretPositionInternal(int32_t value);
    int32_t CaretSelectPositionInternal() { return m_CaretSelectPosition + CompositionLength(); }
    void SetCaretSelectPositionInternal(int32_t value);
    // Both sides add the same composition length, so this compares the stored indices.
    bool HasSelection() { return CaretPositionInternal() != CaretSelectPositionInternal(); }
    System::String* GetSelectedString();

    XELCOR_ITERATOR static xelcor::Iterator CaretBlink(InputField* field);
    XELCOR_ITERATOR static xelcor::Iterator MouseDragOutsideRect(InputField* field, EventSystems::PointerEventData* eventData);

    static bool TouchScreenKeyboardSupported();
    // Command on the desktop editors and players of one maker, Control elsewhere.
    static bool ActionUsesCommand();

private:
    // Brings both indices back within the text when it goes out of scope.
    struct CaretClamp
    {
        InputField* field;
        ~CaretClamp();
    };

    static int32_t CompositionLength();
    int32_t TextLength();
    int32_t ClampToText(int32_t index);
    void SetBothCaretFields(int32_t index);
    void ApplyContentType();
    void SwitchToCustomContent();
    // A delegate switches validation on even when m_CharacterValidation is None.
    bool UsesValidation() { return m_OnValidateInput != nullptr || m_CharacterValidation != CharacterValidation::None; }
    char16_t ValidateWith(System::String* text, int32_t pos, char16_t ch);
    char16_t ValidateNumber(System::String* text, int32_t pos, char16_t ch);
    static char16_t ValidateName(System::String* text, int32_t pos, char16_t ch);
    static char16_t ValidateEmail(System::String* text, int32_t pos, char16_t ch);
    void Insert(char16_t c);
    void DeleteSelection();
    void Backspace();
    void ForwardSpace();
    void MoveLeft(bool shift, bool ctrl);
    void MoveRight(bool shift, bool ctrl);
    int32_t FindPreviousWordStart();
    int32_t FindNextWordStart();
    void CopyToClipboard();
    bool IsValidChar(char16_t c);
    void ActivateInputFieldInternal();
    void UpdateKeyboardText();
    std::u16string_view CutToLimit(std::u16string_view text);
    void SendOnValueChanged();
    void SendOnSubmit();
    void SendOnValueChangedAndUpdateLabel();
    void Deselect() { OnDeselect(nullptr); }
    // Append does nothing where this is false, since the on-screen keyboard supplies the text
    // there.
    bool InPlaceEditing() { return !TouchScreenKeyboardSupported(); }

    // Geometry (InputFieldGeometry.cpp).
    void SetDrawRangeToContainCaretPosition(int32_t caretPos);
    void FitMultiLineWindow(TextGenerator* generator, int32_t caretPos, float height);
    void FitSingleLineWindow(TextGenerator* generator, int32_t caretPos, float width);
    void UpdateGeometry();
    void CreateCaretObject();
    void OnFillVBO(Mesh* vbo);
    void GenerateCaret(VertexHelper* vbo, Vector2 roundingOffset);
    void GenerateHighlight(VertexHelper* vbo, Vector2 roundingOffset);
    void AddSelectionRectangle(VertexHelper* vbo, UIVertex vertex, float left, float right, float top, float bottom,
                               Vector2 roundingOffset);
    Vector2 CaretRoundingOffset();
    int32_t LineUpCharacterPosition(int32_t originalPos, bool goToFirstChar);
    int32_t LineDownCharacterPosition(int32_t originalPos, bool goToLastChar);
    bool MayDrag(EventSystems::PointerEventData* eventData);
    int32_t LineOfPointer(TextGenerator* generator, float y);
    Rect TextRect();
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::InputField::ContentType);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::InputField::InputType);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::InputField::LineType);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::InputField::CharacterValidation);
XELCOR_MANAGED_ENUM(OrvexEngine::UI::InputField::EditState);
