/*
 * Lets a user edit one string through a touch keyboard or through key events, and registers the
 * class with the runtime. A select, click or submit only raises m_ShouldActivateNextUpdate;
 * LateUpdate then starts the edit and sets m_AllowInput. While that flag is set, LateUpdate copies
 * text from the touch keyboard and OnUpdateSelected drains the queued key events. Editing ends in
 * DeactivateInputField, which puts back the earlier text after a cancel and sends the end-edit
 * event. The selection runs between m_CaretPosition and m_CaretSelectPosition, both indices into
 * m_Text.
 */
#include "Managed/UIEventsControls/Controls/InputField.h"

#include <algorithm>

#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Managed/UIBase/PropertySetters/PropertySetter.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/BaseInputModule.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Rebuild/ICanvasElement.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/TypeInitialization.h"

// The numbers matter twice: m_ContentType is serialized, and SettingsOfContent uses the value as a
// table index. Values 0 to 8 each need a table row in the same order, and Custom must stay after
// them because ApplyContentType treats it as the upper bound.
XELCOR_DEFINE_ENUM(OrvexEngine::UI::InputField::ContentType, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "InputField/ContentType")
{
    c.EnumValue("Standard", 0);
    c.EnumValue("Autocorrected", 1);
    c.EnumValue("IntegerNumber", 2);
    c.EnumValue("DecimalNumber", 3);
    c.EnumValue("Alphanumeric", 4);
    c.EnumValue("Name", 5);
    c.EnumValue("EmailAddress", 6);
    c.EnumValue("Password", 7);
    c.EnumValue("Pin", 8);
    c.EnumValue("Custom", 9);
}

XELCOR_DEFINE_ENUM(OrvexEngine::UI::InputField::InputType, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "InputField/InputType")
{
    c.EnumValue("Standard", 0);
    c.EnumValue("AutoCorrect", 1);
    c.EnumValue("Password", 2);
}

XELCOR_DEFINE_ENUM(OrvexEngine::UI::InputField::LineType, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "InputField/LineType")
{
    c.EnumValue("SingleLine", 0);
    c.EnumValue("MultiLineSubmit", 1);
    c.EnumValue("MultiLineNewline", 2);
}

XELCOR_DEFINE_ENUM(OrvexEngine::UI::InputField::CharacterValidation, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                   "InputField/CharacterValidation")
{
    c.EnumValue("None", 0);
    c.EnumValue("Integer", 1);
    c.EnumValue("Decimal", 2);
    c.EnumValue("Alphanumeric", 3);
    c.EnumValue("Name", 4);
    c.EnumValue("EmailAddress", 5);
}

XELCOR_DEFINE_ENUM(OrvexEngine::UI::InputField::EditState, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "InputField/EditState")
{
    c.EnumValue("Continue", 0);
    c.EnumValue("Finish", 1);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::InputField::SubmitEvent, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "InputField/SubmitEvent", OrvexEngine::Events::SerializedEvent<System::String*>)
{
    // The slash in the registered name and this declaring class both mark the type as nested in
    // InputField, so the two have to agree.
    c.DeclaringClass<OrvexEngine::UI::InputField>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::InputField::SubmitEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::InputField::OnChangeEvent, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "InputField/OnChangeEvent", OrvexEngine::Events::SerializedEvent<System::String*>)
{
    c.DeclaringClass<OrvexEngine::UI::InputField>();
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&OrvexEngine::UI::InputField::OnChangeEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::InputField::OnValidateInput, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "InputField/OnValidateInput", System::MulticastDelegate)
{
    c.DeclaringClass<OrvexEngine::UI::InputField>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(OrvexEngine::UI::InputField, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "InputField", OrvexEngine::UI::Selectable)
{
    using F = OrvexEngine::UI::InputField;
    using namespace OrvexEngine::EventSystems;
    using OrvexEngine::SerializeField;
    using OrvexEngine::Serialization::FormerlySerializedAsAttribute;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Input Field", 31);
    c.Implements<IUpdateSelectedHandler>();
    c.Implements<IBeginDragHandler>();
    c.Implements<IDragHandler>();
    c.Implements<IEndDragHandler>();
    c.Implements<IPointerClickHandler>();
    c.Implements<ISubmitHandler>();
    c.Implements<OrvexEngine::UI::ICanvasElement>();
    // The keyboard carries no SerializeField: it belongs to a running edit, opened on activation
    // and dropped on deactivation.
    c.Field<&F::m_Keyboard>("m_Keyboard", kFieldFamily);
    // The FormerlySerializedAs names let data stored under an older field name still load.
    // Removing one loses that value in old scenes and prefabs, and renaming a serialized field
    // calls for adding its present name here.
    c.Field<&F::m_TextComponent>("m_TextComponent", kFieldFamily).Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("text");
    c.Field<&F::m_Placeholder>("m_Placeholder", kFieldFamily).Attribute<SerializeField>();
    c.Field<&F::m_ContentType>("m_ContentType", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_InputType>("m_InputType", kFieldPrivate).Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("inputType");
    c.Field<&F::m_AsteriskChar>("m_AsteriskChar", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("asteriskChar");
    c.Field<&F::m_KeyboardType>("m_KeyboardType", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("keyboardType");
    c.Field<&F::m_LineType>("m_LineType", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_HideMobileInput>("m_HideMobileInput", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("hideMobileInput");
    c.Field<&F::m_CharacterValidation>("m_CharacterValidation", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("validation");
    c.Field<&F::m_CharacterLimit>("m_CharacterLimit", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("characterLimit");
    c.Field<&F::m_OnEndEdit>("m_OnEndEdit", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("m_OnSubmit")
        .Attribute<FormerlySerializedAsAttribute>("onSubmit")
        .Attribute<FormerlySerializedAsAttribute>("m_EndEdit");
    c.Field<&F::m_OnValueChanged>("m_OnValueChanged", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("onValueChange")
        .Attribute<FormerlySerializedAsAttribute>("m_OnValueChange");
    c.Field<&F::m_OnValidateInput>("m_OnValidateInput", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("onValidateInput");
    c.Field<&F::m_CaretColor>("m_CaretColor", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_CustomCaretColor>("m_CustomCaretColor", kFieldPrivate).Attribute<SerializeField>();
    c.Field<&F::m_SelectionColor>("m_SelectionColor", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>("selectionColor");
    c.Field<&F::m_Text>("m_Text", kFieldFamily).Attribute<SerializeField>().Attribute<FormerlySerializedAsAttribute>("mValue");
    // The range is only an attribute on the field; set_caretBlinkRate passes a script's value on
    // without checking it against 0 to 4.
    c.Field<&F::m_CaretBlinkRate>("m_CaretBlinkRate", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::ValueRangeAttribute>(0.0f, 4.0f);
    c.Field<&F::m_CaretWidth>("m_CaretWidth", kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<OrvexEngine::ValueRangeAttribute>(1.0f, 5.0f);
    c.Field<&F::m_ReadOnly>("m_ReadOnly", kFieldPrivate).Attribute<SerializeField>();
    // From here on the fields hold the state of a running edit or of drawing and are not marked
    // for serialization.
    c.Field<&F::m_CaretPosition>("m_CaretPosition", kFieldFamily);
    c.Field<&F::m_CaretSelectPosition>("m_CaretSelectPosition", kFieldFamily);
    c.Field<&F::m_CaretRectTrans>("m_CaretRectTrans", kFieldPrivate);
    c.Field<&F::m_CursorVerts>("m_CursorVerts", kFieldFamily);
    c.Field<&F::m_InputTextCache>("m_InputTextCache", kFieldPrivate);
    c.Field<&F::m_CachedInputRenderer>("m_CachedInputRenderer", kFieldFamily);
    c.Field<&F::m_PreventFontCallback>("m_PreventFontCallback", kFieldPrivate);
    c.Field<&F::m_Mesh>("m_Mesh", kFieldFamily);
    c.Field<&F::m_AllowInput>("m_AllowInput", kFieldPrivate);
    c.Field<&F::m_ShouldActivateNextUpdate>("m_ShouldActivateNextUpdate", kFieldPrivate);
    c.Field<&F::m_UpdateDrag>("m_UpdateDrag", kFieldPrivate);
    c.Field<&F::m_DragPositionOutOfBounds>("m_DragPositionOutOfBounds", kFieldPrivate);
    c.Field<&F::m_CaretVisible>("m_CaretVisible", kFieldFamily);
    c.Field<&F::m_BlinkCoroutine>("m_BlinkCoroutine", kFieldPrivate);
    c.Field<&F::m_BlinkStartTime>("m_BlinkStartTime", kFieldPrivate);
    c.Field<&F::m_DrawStart>("m_DrawStart", kFieldFamily);
    c.Field<&F::m_DrawEnd>("m_DrawEnd", kFieldFamily);
    c.Field<&F::m_DragCoroutine>("m_DragCoroutine", kFieldPrivate);
    c.Field<&F::m_TextBeforeEdit>("m_TextBeforeEdit", kFieldPrivate);
    c.Field<&F::m_WasCanceled>("m_WasCanceled", kFieldPrivate);
    c.Field<&F::m_HasDoneFocusTransition>("m_HasDoneFocusTransition", kFieldPrivate);
    c.Field<&F::m_ProcessingEvent>("m_ProcessingEvent", kFieldPrivate | kFieldInitOnly);
    // The registered name differs from the C++ name here and for the next field; managed lookups
    // by name need the registered one.
    c.StaticField<&F::s_Separators>("kSeparators", kFieldFamily | kFieldInitOnly);
    c.StaticField<&F::s_EmailSpecialCharacters>("kEmailSpecialCharacters", kFieldPrivate | kFieldInitOnly);
    c.StaticConstructor(&F::StaticConstructor);
    c.Constructor<&F::_ctor>();
    // The obsolete accessors share their code with onValueChanged, so the old and the new name
    // read and write the same event object.
    c.Method<&F::get_onValueChanged>("get_onValueChange")
        .Attribute<System::ObsoleteAttribute>("onValueChange has been renamed to onValueChanged");
    c.Method<&F::set_onValueChanged>("set_onValueChange")
        .Attribute<System::ObsoleteAttribute>("onValueChange has been renamed to onValueChanged");
    c.Method<&F::ActivateInputField>("ActivateInputField");
    c.Method<&F::DeactivateInputField>("DeactivateInputField");
    c.Method<&F::MoveTextStart>("MoveTextStart");
    c.Method<&F::MoveTextEnd>("MoveTextEnd");
    c.Method<&F::ProcessEvent>("ProcessEvent");
    c.Method<&F::ForceLabelUpdate>("ForceLabelUpdate");
    c.Method<&F::SelectAll>("SelectAll", kMethodFamily);
    c.Method<&F::OnFocus>("OnFocus", kMethodFamily);
    c.Method<&F::KeyPressed>("KeyPressed", kMethodFamily);
    c.Method<&F::Validate>("Validate", kMethodFamily);
    c.Method<&F::UpdateLabel>("UpdateLabel", kMethodFamily);
    c.Method<&F::MarkGeometryAsDirty>("MarkGeometryAsDirty", kMethodPrivate);
    c.Method<&F::ScreenToLocal>("ScreenToLocal", kMethodFamily)
        .Attribute<System::ObsoleteAttribute>(
            "This function is no longer used. Please use RectTransformUtility.ScreenPointToLocalPointInRectangle() instead.");
    c.Method<&F::GetCharacterIndexFromPosition>("GetCharacterIndexFromPosition", kMethodFamily);
    // Append has two overloads, so the cast picks which one each registration binds.
    c.Virtual<static_cast<void (F::*)(System::String*)>(&F::Append)>("Append", kMethodFamily);
    c.Virtual<static_cast<void (F::*)(char16_t)>(&F::Append)>("Append", kMethodFamily);
    c.Virtual<&F::LateUpdate>("LateUpdate", kMethodFamily);
    c.Virtual<&F::OnUpdateSelected>("OnUpdateSelected");
    c.Virtual<&F::OnSelect>("OnSelect");
    c.Virtual<&F::OnDeselect>("OnDeselect");
    c.Virtual<&F::OnPointerClick>("OnPointerClick");
    c.Virtual<&F::OnSubmit>("OnSubmit");
    c.Virtual<&F::OnPointerDown>("OnPointerDown");
    c.Virtual<&F::OnBeginDrag>("OnBeginDrag");
    c.Virtual<&F::OnDrag>("OnDrag");
    c.Virtual<&F::OnEndDrag>("OnEndDrag");
    c.Virtual<&F::TransitionToState>("TransitionToState", kMethodFamily);
    c.Virtual<&F::OnEnable>("OnEnable", kMethodFamily);
    c.Virtual<&F::OnDisable>("OnDisable", kMethodFamily);
    c.Virtual<&F::Rebuild>("Rebuild");
    // These entries are registered under the names the canvas element interface uses, such as
    // get_transform and IsDestroyed, while the C++ methods carry other names.
    c.Virtual<&F::ElementTransform>("get_transform");
    c.Virtual<&F::LayoutComplete>("LayoutComplete");
    c.Virtual<&F::GraphicUpdateComplete>("GraphicUpdateComplete");
    c.Virtual<&F::ElementDestroyed>("IsDestroyed");
    c.Property<&F::get_text, &F::set_text>("text");
    c.Property<&F::get_isFocused>("isFocused");
    c.Property<&F::get_shouldHideMobileInput, &F::set_shouldHideMobileInput>("shouldHideMobileInput");
    c.Property<&F::get_caretBlinkRate, &F::set_caretBlinkRate>("caretBlinkRate");
    c.Property<&F::get_caretWidth, &F::set_caretWidth>("caretWidth");
    c.Property<&F::get_textComponent, &F::set_textComponent>("textComponent");
    c.Property<&F::get_placeholder, &F::set_placeholder>("placeholder");
    c.Property<&F::get_caretColor, &F::set_caretColor>("caretColor");
    c.Property<&F::get_customCaretColor, &F::set_customCaretColor>("customCaretColor");
    c.Property<&F::get_selectionColor, &F::set_selectionColor>("selectionColor");
    c.Property<&F::get_onEndEdit, &F::set_onEndEdit>("onEndEdit");
    // This property is tied to its accessors by their registered names, so the strings must match
    // the two obsolete methods registered above.
    c.Property("onValueChange", "get_onValueChange", "set_onValueChange");
    c.Property<&F::get_onValueChanged, &F::set_onValueChanged>("onValueChanged");
    c.Property<&F::get_onValidateInput, &F::set_onValidateInput>("onValidateInput");
    c.Property<&F::get_characterLimit, &F::set_characterLimit>("characterLimit");
    c.Property<&F::get_contentType, &F::set_contentType>("contentType");
    c.Property<&F::get_lineType, &F::set_lineType>("lineType");
    c.Property<&F::get_inputType, &F::set_inputType>("inputType");
    c.Property<&F::get_keyboardType, &F::set_keyboardType>("keyboardType");
    c.Property<&F::get_characterValidation, &F::set_characterValidation>("characterValidation");
    c.Property<&F::get_readOnly, &F::set_readOnly>("readOnly");
    c.Property<&F::get_multiLine>("multiLine");
    c.Property<&F::get_asteriskChar, &F::set_asteriskChar>("asteriskChar");
    c.Property<&F::get_wasCanceled>("wasCanceled");
    c.Property<&F::get_caretPosition, &F::set_caretPosition>("caretPosition");
    c.Property<&F::get_selectionAnchorPosition, &F::set_selectionAnchorPosition>("selectionAnchorPosition");
    c.Property<&F::get_selectionFocusPosition, &F::set_selectionFocusPosition>("selectionFocusPosition");
}

namespace
{
// Colour channels run from 0 to 1, so 50 of 255 gives about 0.196 and the selection's alpha of 192
// of 255 gives about 0.753, which leaves what lies behind it partly visible.
constexpr OrvexEngine::Color kDefaultCaretColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
constexpr OrvexEngine::Color kDefaultSelectionColor{168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f};
constexpr float kDefaultBlinkRate = 0.85f;

// The platforms whose own input line may be hidden so the field draws its caret; every other
// platform has no such line and always draws it.
bool PlatformHasMobileInputLine(int32_t platform)
{
    return platform == 8 || platform == 11 || platform == 22 || platform == 23 || platform == 31;
}

// One row of what a content type dictates. When setsLineType is false the field's line type is
// left alone; when it is true the type forces a single line.
struct ContentSettings
{
    bool setsLineType;
    OrvexEngine::UI::InputField::InputType inputType;
    OrvexEngine::TouchScreenKeyboardType keyboardType;
    OrvexEngine::UI::InputField::CharacterValidation validation;
};

// What each content type (Standard to Pin, in order) sets; the others are single-line.
ContentSettings SettingsOfContent(OrvexEngine::UI::InputField::ContentType type)
{
    using F = OrvexEngine::UI::InputField;
    using K = OrvexEngine::TouchScreenKeyboardType;
    // Rows are found by position, with no bounds check, so the caller has to reject values outside
    // Standard to Pin first. For example, IntegerNumber is 2 and picks the third row: single line,
    // number pad, integer validation.
    static const ContentSettings table[] = {
        {false, F::InputType::Standard, K::Default, F::CharacterValidation::None},
        {false, F::InputType::AutoCorrect, K::Default, F::CharacterValidation::None},
        {true, F::InputType::Standard, K::NumberPad, F::CharacterValidation::Integer},
        {true, F::InputType::Standard, K::NumbersAndPunctuation, F::CharacterValidation::Decimal},
        {true, F::InputType::Standard, K::ASCIICapable, F::CharacterValidation::Alphanumeric},
        {true, F::InputType::Standard, K::Default, F::CharacterValidation::Name},
        {true, F::InputType::Standard, K::EmailAddress, F::CharacterValidation::EmailAddress},
        {true, F::InputType::Password, K::Default, F::CharacterValidation::None},
        {true, F::InputType::Password, K::NumberPad, F::CharacterValidation::Integer},
    };
    return table[static_cast<int32_t>(type)];
}
}

namespace OrvexEngine::UI
{
// Both statics stay null until StaticConstructor has run, which the instance constructor makes
// sure of.
System::SZArray<char16_t>* InputField::s_Separators = nullptr;
System::String* InputField::s_EmailSpecialCharacters = nullptr;

// Allocation and construction are separate steps here, so the constructor has to be called before
// the event is handed out.
InputField::SubmitEvent* InputField::SubmitEvent::New()
{
    auto* event = reinterpret_cast<SubmitEvent*>(xelcor::NewObject(Class()));
    event->_ctor();
    return event;
}

InputField::OnChangeEvent* InputField::OnChangeEvent::New()
{
    auto* event = reinterpret_cast<OnChangeEvent*>(xelcor::NewObject(Class()));
    event->_ctor();
    return event;
}

void InputField::StaticConstructor()
{
    static constexpr char16_t kSeparators[] = {u' ', u'.', u',', u'\t', u'\r', u'\n'};
    s_Separators = System::SZArray<char16_t>::New(static_cast<int32_t>(std::size(kSeparators)));
    std::copy(std::begin(kSeparators), std::end(kSeparators), s_Separators->Data());
    // The characters besides letters, digits, "@" and "." that may stand in an address.
    s_EmailSpecialCharacters = System::String::FromUtf8("!#$%&'*+-/=?^_`{|}~");
}

void InputField::_ctor()
{
    // Comes first so that the separator array and the address characters exist before any instance
    // can use them.
    xelcor::EnsureInitialized<InputField>();
    m_AsteriskChar = u'*';
    m_KeyboardType = TouchScreenKeyboardType::Default;
    // Each field gets its own event objects, so listeners added to one field are not shared with
    // another.
    m_OnEndEdit = SubmitEvent::New();
    m_OnValueChanged = OnChangeEvent::New();
    m_CaretColor = kDefaultCaretColor;
    m_SelectionColor = kDefaultSelectionColor;
    m_Text = System::String::FromUtf8("");
    m_CaretBlinkRate = kDefaultBlinkRate;
    m_CaretWidth = 1;
    m_TextBeforeEdit = System::String::FromUtf8("");
    // One event object is allocated here and refilled for each queued event in OnUpdateSelected,
    // which avoids an allocation per key press. Its contents are therefore valid only until the
    // next PopEvent.
    m_ProcessingEvent = xelcor::New<Event>();
    // The base constructor runs after the field values are set, the order in which C# runs field
    // initializers, so code reached from it already sees the defaults.
    Selectable::_ctor();
}

// Chooses between the two ways of editing: ActivateInputFieldInternal opens a touch keyboard or
// turns on the input method, and LateUpdate polls a keyboard only when this is true.
bool InputField::TouchScreenKeyboardSupported() { return TouchScreenKeyboard::get_isSupported(); }

bool InputField::ActionUsesCommand()
{
    const int32_t platform = static_cast<int32_t>(Application::get_platform());
    return platform == 0 || platform == 1 || platform == 3;
}

// The length of the text an input method is still composing, with null counted as 0. While it is
// not 0, the public selection setters leave the indices alone.
int32_t InputField::CompositionLength()
{
    System::String* composition = Input::get_compositionString();
    return composition != nullptr ? composition->get_Length() : 0;
}

// Brings both indices back into the text when the scope ends, whether by normal exit or by an
// exception. It reads the text length at that moment, so it fits whatever text was built by then.
InputField::CaretClamp::~CaretClamp()
{
    field->SetCaretPositionInternal(field->m_CaretPosition);
    field->SetCaretSelectPositionInternal(field->m_CaretSelectPosition);
}

int32_t InputField::TextLength() { return m_Text != nullptr ? m_Text->get_Length() : 0; }

// The upper bound is the length itself, not the last character, because a caret may stand after
// the text. With "abc", 7 becomes 3 and -2 becomes 0; a null text gives 0 for any index.
int32_t InputField::ClampToText(int32_t index) { return std::clamp(index, 0, TextLength()); }

void InputField::SetCaretPositionInternal(int32_t value) { m_CaretPosition = ClampToText(value); }

void InputField::SetCaretSelectPositionInternal(int32_t value) { m_CaretSelectPosition = ClampToText(value); }

// Setting both ends to one index collapses the selection to a plain caret.
void InputField::SetBothCaretFields(int32_t index)
{
    SetCaretPositionInternal(index);
    SetCaretSelectPositionInternal(index);
}

// The stored choice counts only on the listed platforms. Elsewhere the result is true whatever
// m_HideMobileInput holds.
bool InputField::get_shouldHideMobileInput()
{
    return PlatformHasMobileInputLine(static_cast<int32_t>(Application::get_platform())) ? m_HideMobileInput : true;
}

void InputField::set_text(System::String* value)
{
    // An equal text returns before any event is sent, so a listener that writes back the same
    // value does not start an endless round of notifications.
    if (System::String::Equals(m_Text, value))
        return;
    System::String* incoming = value != nullptr ? value : System::String::FromUtf8("");
    const int32_t length = incoming->get_Length();
    if (UsesValidation())
    {
        // The text is rebuilt from empty, one accepted character at a time, so each validation
        // sees only what was accepted before it.
        m_Text = System::String::FromUtf8("");
        // The validators see the caret at the end of the new text (a minus is accepted only in
        // front); the indices are brought back within the text below.
        m_CaretPosition = length;
        m_CaretSelectPosition = length;
        // A script's validation may raise: the indices are within the text whatever it does.
        const CaretClamp clampOnExit{this};
        // The limit counts characters offered, not characters accepted. With a limit of 3 and a
        // validator that drops letters, "a1b2" offers a, 1 and b and leaves "1".
        const int32_t count = m_CharacterLimit > 0 ? std::min(m_CharacterLimit, length) : length;
        for (int32_t i = 0; i < count; ++i)
        {
            // A result of 0 drops the character; any other result is appended, so a validator may
            // also replace a character.
            const char16_t accepted = ValidateWith(m_Text, m_Text->get_Length(), incoming->get_Chars(i));
            if (accepted != 0)
                m_Text = System::String::Concat(m_Text, System::String::New(&accepted, 1));
        }
    }
    else
    {
        // Without validation the text is taken whole or cut at the limit; a limit of 0 means no
        // limit.
        m_Text = m_CharacterLimit > 0 && length > m_CharacterLimit ? incoming->Substring(0, m_CharacterLimit) : incoming;
    }
    // An open keyboard holds its own copy of the text. Without this, the next UpdateKeyboardText
    // would see a difference and write the old text back.
    if (m_Keyboard != nullptr)
        m_Keyboard->set_text(m_Text);
    // Going from "hello" with the caret at 5 to "hi" puts both indices at 2. A caret still inside
    // the new text keeps its place.
    if (m_CaretPosition > TextLength())
        SetBothCaretFields(TextLength());
    // The focus too: one left past the shortened text would break the selection and every later
    // edit.
    SetCaretSelectPositionInternal(m_CaretSelectPosition);
    SendOnValueChangedAndUpdateLabel();
}

void InputField::set_caretBlinkRate(float value)
{
    // The caret is restarted only when the rate really changed and an edit is running; otherwise
    // the new rate is just stored for later.
    if (PropertySetter::SetValue(m_CaretBlinkRate, value) && m_AllowInput)
        SetCaretActive();
}

void InputField::set_caretWidth(int32_t value)
{
    if (PropertySetter::SetValue(m_CaretWidth, value))
        MarkGeometryAsDirty();
}

// Unless a custom colour is switched on, the caret follows the text component's colour. The stored
// colour also serves when there is no text component.
Color InputField::get_caretColor()
{
    if (m_CustomCaretColor || m_TextComponent == nullptr)
        return m_CaretColor;
    return m_TextComponent->get_color();
}

void InputField::set_caretColor(Color value)
{
    if (PropertySetter::SetColor(m_CaretColor, value))
        MarkGeometryAsDirty();
}

void InputField::set_customCaretColor(bool value)
{
    if (PropertySetter::SetValue(m_CustomCaretColor, value))
        MarkGeometryAsDirty();
}

void InputField::set_selectionColor(Color value)
{
    if (PropertySetter::SetColor(m_SelectionColor, value))
        MarkGeometryAsDirty();
}

void InputField::set_onEndEdit(SubmitEvent* value) { PropertySetter::SetReference(m_OnEndEdit, value); }
void InputField::set_onValueChanged(OnChangeEvent* value) { PropertySetter::SetReference(m_OnValueChanged, value); }
void InputField::set_onValidateInput(OnValidateInput* value) { PropertySetter::SetReference(m_OnValidateInput, value); }

// Negative limits become 0, which means unlimited. The setter itself does not shorten the text;
// the new limit is applied when text is next set or typed.
void InputField::set_characterLimit(int32_t value)
{
    if (PropertySetter::SetValue(m_CharacterLimit, std::max(0, value)))
        UpdateLabel();
}

// Choosing Custom changes nothing but the type, since ApplyContentType leaves the other settings
// as they were.
void InputField::set_contentType(ContentType value)
{
    if (PropertySetter::SetValue(m_ContentType, value))
        ApplyContentType();
}

void InputField::set_lineType(LineType value)
{
    // Standard and Autocorrected do not dictate a line type, so they survive this change. The
    // other types force a single line, so a different line type no longer matches them and the
    // field becomes Custom.
    if (PropertySetter::SetValue(m_LineType, value) && m_ContentType != ContentType::Standard &&
        m_ContentType != ContentType::Autocorrected)
        m_ContentType = ContentType::Custom;
}

// As with the next two setters, every predefined content type dictates this setting, so changing
// it by hand always turns the field to Custom.
void InputField::set_inputType(InputType value)
{
    if (PropertySetter::SetValue(m_InputType, value))
        SwitchToCustomContent();
}

void InputField::set_keyboardType(TouchScreenKeyboardType value)
{
    if (PropertySetter::SetValue(m_KeyboardType, value))
        SwitchToCustomContent();
}

void InputField::set_characterValidation(CharacterValidation value)
{
    if (PropertySetter::SetValue(m_CharacterValidation, value))
        SwitchToCustomContent();
}

void InputField::set_asteriskChar(char16_t value)
{
    if (PropertySetter::SetValue(m_AsteriskChar, value))
        UpdateLabel();
}

// Moves both ends, so any selection collapses. During a composition both calls do nothing and the
// caret stays put.
void InputField::set_caretPosition(int32_t value)
{
    set_selectionAnchorPosition(value);
    set_selectionFocusPosition(value);
}

// The anchor is m_CaretPosition and the focus is m_CaretSelectPosition. An index outside the text
// is clamped, not rejected.
void InputField::set_selectionAnchorPosition(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    SetCaretPositionInternal(value);
}

void InputField::set_selectionFocusPosition(int32_t value)
{
    if (CompositionLength() != 0)
        return;
    SetCaretSelectPositionInternal(value);
}

void InputField::ApplyContentType()
{
    // A stored or script value outside the table keeps the field as it is, like Custom.
    if (m_ContentType < ContentType::Standard || m_ContentType >= ContentType::Custom)
        return;
    // The fields are written directly, not through their setters: set_inputType and its like would
    // switch m_ContentType to Custom and undo the choice being applied.
    const ContentSettings settings = SettingsOfContent(m_ContentType);
    if (settings.setsLineType)
        m_LineType = LineType::SingleLine;
    m_InputType = settings.inputType;
    m_KeyboardType = settings.keyboardType;
    m_CharacterValidation = settings.validation;
}

void InputField::SwitchToCustomContent()
{
    if (m_ContentType != ContentType::Custom)
        m_ContentType = ContentType::Custom;
}

// The event may be null, because its setter accepts whatever a script assigns; nothing is sent
// then.
void InputField::SendOnValueChanged()
{
    if (m_OnValueChanged != nullptr)
        m_OnValueChanged->InvokeWith(m_Text);
}

// Despite its name this raises onEndEdit, and DeactivateInputField calls it after a cancel as well
// as after a finished edit. Listeners that care about the difference can read wasCanceled.
void InputField::SendOnSubmit()
{
    if (m_OnEndEdit != nullptr)
        m_OnEndEdit->InvokeWith(m_Text);
}

// Listeners run before the label is refreshed, so a text that a listener changes is the one the
// label shows.
void InputField::SendOnValueChangedAndUpdateLabel()
{
    SendOnValueChanged();
    UpdateLabel();
}

// The anchor goes to the end and the focus to the start. For "abc" the indices are 3 and 0, so
// code that reads a selection cannot assume the anchor is the smaller one.
void InputField::SelectAll()
{
    SetCaretPositionInternal(TextLength());
    SetCaretSelectPositionInternal(0);
}

// ---- Focus ----

void InputField::ActivateInputField()
{
    // Editing needs a live text component with a font and an active, interactable field. If one is
    // missing the request is dropped, not kept for later.
    if (m_TextComponent == nullptr || !Object::op_Implicit(m_TextComponent) || m_TextComponent->get_font() == nullptr ||
        !IsActiveVirtual(this) || !IsInteractableVirtual(this))
        return;
    // An edit is still running but its keyboard has closed, so the same keyboard is shown again
    // and given the current text.
    if (m_AllowInput && m_Keyboard != nullptr && !m_Keyboard->get_active())
    {
        m_Keyboard->set_active(true);
        m_Keyboard->set_text(m_Text);
    }
    // Only a request is left here. LateUpdate does the work, so several requests in one frame
    // start a single edit.
    m_ShouldActivateNextUpdate = true;
}

void InputField::ActivateInputFieldInternal()
{
    EventSystems::EventSystem* current = EventSystems::EventSystem::get_current();
    // Without a live event system no edit starts, and LateUpdate still clears the request, so the
    // field does not try again by itself.
    if (current == nullptr || !Object::op_Implicit(current))
        return;
    // The field must be the selected object, because update events reach the selection. The test
    // avoids selecting it twice when the request came from a selection.
    if (!Object::op_Equality(current->get_currentSelectedGameObject(), get_gameObject()))
        current->SetSelectedGameObject(get_gameObject(), current->get_baseEventDataCache());
    if (TouchScreenKeyboardSupported())
    {
        // The choice to hide the platform's input line is made before the keyboard opens, so that
        // it applies to the keyboard being opened.
        if (Input::get_touchSupported())
            TouchScreenKeyboard::set_hideInput(get_shouldHideMobileInput());
        const bool password = m_InputType == InputType::Password;
        m_Keyboard = TouchScreenKeyboard::Open(m_Text, m_KeyboardType, m_InputType == InputType::AutoCorrect, get_multiLine(), password);
        MoveTextEnd(false);
    }
    else
    {
        // Without a touch keyboard, composition is switched on for the length of the edit;
        // DeactivateInputField returns it to Auto.
        Input::set_imeCompositionMode(IMECompositionMode::On);
        OnFocus();
    }
    // Set before the caret and label calls below, which then work on a field that is already being
    // edited.
    m_AllowInput = true;
    // Keeps the text to return to if this edit is cancelled, and clears a cancel left over from
    // the last one.
    m_TextBeforeEdit = m_Text;
    m_WasCanceled = false;
    SetCaretVisible();
    UpdateLabel();
}

void InputField::DeactivateInputField()
{
    // Makes a second call harmless. Both a finishing key and the loss of selection can lead here,
    // and the end-edit event must go out once for each edit.
    if (!m_AllowInput)
        return;
    // Releases the hold that TransitionToState has on the highlighted look.
    m_HasDoneFocusTransition = false;
    // Cleared before any event is sent, so a listener that calls back into this method returns at
    // once.
    m_AllowInput = false;
    if (m_Placeholder != nullptr && Object::op_Implicit(m_Placeholder))
        m_Placeholder->set_enabled(System::String::IsNullOrEmpty(m_Text));
    if (m_TextComponent != nullptr && Object::op_Implicit(m_TextComponent) && IsInteractableVirtual(this))
    {
        // The restore goes through set_text, so it raises a value-changed event if the text
        // differs, and the end-edit event below then carries the restored text.
        if (m_WasCanceled)
            set_text(m_TextBeforeEdit);
        if (m_Keyboard != nullptr)
        {
            m_Keyboard->set_active(false);
            m_Keyboard = nullptr;
        }
        // The indices are reset before listeners run, so they see a collapsed selection at 0 and
        // may set their own.
        m_CaretPosition = 0;
        m_CaretSelectPosition = 0;
        SendOnSubmit();
        Input::set_imeCompositionMode(IMECompositionMode::Auto);
    }
    // Runs even when the block above was skipped, because the caret and selection have to be
    // redrawn once input is off.
    MarkGeometryAsDirty();
}

void InputField::OnSelect(EventSystems::BaseEventData* eventData)
{
    Selectable::OnSelect(eventData);
    // On platform value 31 a selection alone does not start an edit; a click or a submit is
    // needed.
    if (static_cast<int32_t>(Application::get_platform()) != 31)
        ActivateInputField();
}

void InputField::OnDeselect(EventSystems::BaseEventData* eventData)
{
    // Deactivation comes first because it clears m_HasDoneFocusTransition. In the other order, a
    // transition made by the base class would still be turned into Highlighted.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(EventSystems::PointerEventData* eventData)
{
    if (eventData->get_button() != EventSystems::InputButton::Left)
        return;
    ActivateInputField();
}

void InputField::OnSubmit(EventSystems::BaseEventData*)
{
    // Does nothing during an edit, so a submit cannot ask for a second activation of a field
    // already in use.
    if (IsActiveVirtual(this) && IsInteractableVirtual(this) && !m_AllowInput)
        m_ShouldActivateNextUpdate = true;
}

void InputField::TransitionToState(SelectionState state, bool instant)
{
    // The first press is shown as Pressed and sets the flag. From then on every state is drawn as
    // Highlighted, so a field being edited keeps its look when the pointer leaves, until
    // DeactivateInputField clears the flag.
    if (m_HasDoneFocusTransition)
        state = SelectionState::Highlighted;
    else if (state == SelectionState::Pressed)
        m_HasDoneFocusTransition = true;
    Selectable::TransitionToState(state, instant);
}

// ---- The keyboard path ----

void InputField::LateUpdate()
{
    if (m_ShouldActivateNextUpdate)
    {
        // A new edit uses up this frame: the keyboard is first polled on the next one. If an edit
        // is already running the request is simply cleared and polling goes on.
        if (!m_AllowInput)
        {
            ActivateInputFieldInternal();
            // Cleared after the call, so a request raised while the field is being selected is
            // dropped too and does not linger into the next frame.
            m_ShouldActivateNextUpdate = false;
            return;
        }
        m_ShouldActivateNextUpdate = false;
    }
    if (!TouchScreenKeyboardSupported() || !m_AllowInput)
        return;
    AssignPositioningIfNeeded();
    // The keyboard was closed or never opened. Its last text is taken over first, unless the field
    // is read-only, and then the edit ends.
    if (m_Keyboard == nullptr || !m_Keyboard->get_active())
    {
        if (m_Keyboard != nullptr)
        {
            if (!m_ReadOnly)
                set_text(m_Keyboard->get_text());
            // The cancel has to be recorded before Deselect, because DeactivateInputField reads
            // the flag to decide whether to restore the earlier text.
            if (m_Keyboard->get_wasCanceled())
                m_WasCanceled = true;
        }
        Deselect();
        return;
    }
    UpdateKeyboardText();
    // Tested for null again because UpdateKeyboardText may have ended the edit, through a
    // submitting line feed or a listener, and DeactivateInputField drops the keyboard.
    if (m_Keyboard != nullptr && m_Keyboard->get_done())
    {
        if (m_Keyboard->get_wasCanceled())
            m_WasCanceled = true;
        Deselect();
    }
}

// Returns a view into the argument, not a copy, so the caller's text must outlive it. With a limit
// of 3, "abcde" gives "abc"; a limit of 0 gives the text unchanged.
std::u16string_view InputField::CutToLimit(std::u16string_view text)
{
    if (m_CharacterLimit > 0 && static_cast<int32_t>(text.size()) > m_CharacterLimit)
        return text.substr(0, static_cast<size_t>(m_CharacterLimit));
    return text;
}

void InputField::UpdateKeyboardText()
{
    System::String* typed = m_Keyboard->get_text();
    // The usual case for a frame in which nothing was typed; no event is sent and the carets stay
    // where they are.
    if (System::String::Equals(m_Text, typed))
        return;
    if (m_ReadOnly)
    {
        // A read-only field overwrites what was typed, so the keyboard goes back to showing the
        // field's own text.
        m_Keyboard->set_text(m_Text);
        return;
    }
    const std::u16string_view units = typed != nullptr ? typed->View() : std::u16string_view();
    std::u16string rebuilt;
    for (char16_t c : units)
    {
        // Carriage returns and code unit 3 become line feeds before validation, so validators and
        // the submit test deal with a single line-end character.
        if (c == u'\r' || c == 3)
            c = u'\n';
        // The validator gets the text accepted so far and its length as the insert position, as if
        // the characters were typed one by one at the end.
        if (UsesValidation())
            c = ValidateWith(System::String::New(rebuilt), static_cast<int32_t>(rebuilt.size()), c);
        // The test uses the validated character, so a validator that drops the line feed also
        // prevents the submit. Otherwise the text before it is kept, the rest is discarded and the
        // edit ends.
        if (m_LineType == LineType::MultiLineSubmit && c == u'\n')
        {
            // The text kept when a line feed submits is held to the limit like any other.
            m_Text = System::String::New(CutToLimit(rebuilt));
            m_Keyboard->set_text(m_Text);
            Deselect();
            return;
        }
        if (c != 0)
            rebuilt.push_back(c);
    }
    // The cut comes after validation, so here the limit counts accepted characters. With a limit
    // of 3 and a validator that drops letters, "a1b2" becomes "12".
    m_Text = System::String::New(CutToLimit(rebuilt));
    SetBothCaretFields(TextLength());
    // Validation or the limit changed what was typed. Without writing the result back, the two
    // texts would differ on every frame and the event would be sent each time.
    if (!System::String::Equals(m_Text, typed))
        m_Keyboard->set_text(m_Text);
    SendOnValueChangedAndUpdateLabel();
}

// ---- The in-place path ----

void InputField::OnUpdateSelected(EventSystems::BaseEventData* eventData)
{
    if (!m_AllowInput)
        return;
    bool consumedEvent = false;
    // Takes every waiting event in one call, so fast typing within a frame is not spread over
    // later frames.
    while (Event::PopEvent(m_ProcessingEvent))
    {
        const EventType type = m_ProcessingEvent->get_rawType();
        if (type == EventType::KeyDown)
        {
            consumedEvent = true;
            // A finishing key ends the edit at once and leaves the events behind it in the queue.
            if (KeyPressed(m_ProcessingEvent) == EditState::Finish)
            {
                DeactivateInputField();
                break;
            }
        }
        else if ((type == EventType::ValidateCommand || type == EventType::ExecuteCommand) &&
                 System::String::ToUtf8(m_ProcessingEvent->get_commandName()) == "SelectAll")
        {
            SelectAll();
            consumedEvent = true;
        }
    }
    // The label is refreshed once after the loop, not once for each key.
    if (consumedEvent)
        UpdateLabel();
    // During an edit the update is marked as used even when no key arrived, which tells the sender
    // that the field has claimed the input.
    if (eventData != nullptr)
        eventData->Use();
}

// ---- Life cycle ----

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // Everything after this point may rely on a text that is not null.
    if (m_Text == nullptr)
        m_Text = System::String::FromUtf8("");
    // The visible range starts as the whole text.
    m_DrawStart = 0;
    m_DrawEnd = TextLength();
    if (m_CachedInputRenderer != nullptr && Object::op_Implicit(m_CachedInputRenderer))
        m_CachedInputRenderer->SetMaterial(Graphic::get_defaultGraphicMaterial(), Texture2D::get_whiteTexture());
    if (m_TextComponent != nullptr && Object::op_Implicit(m_TextComponent))
    {
        // When the text component's vertices become dirty, the caret geometry and the label are
        // both brought up to date. OnDisable removes the same two callbacks, so the two lists must
        // be changed together.
        m_TextComponent->RegisterDirtyVerticesCallback(Graphic::DirtyCallback::Create<&InputField::MarkGeometryAsDirty>(this));
        m_TextComponent->RegisterDirtyVerticesCallback(Graphic::DirtyCallback::Create<&InputField::UpdateLabel>(this));
        UpdateLabel();
    }
}

void InputField::OnDisable()
{
    m_BlinkCoroutine = nullptr;
    // Ends a running edit while the text component and the callbacks are still in place, so
    // listeners get their end-edit event before the teardown.
    DeactivateInputField();
    if (m_TextComponent != nullptr && Object::op_Implicit(m_TextComponent))
    {
        // The callbacks are built anew from the same object and methods as in OnEnable, which is
        // what identifies them for removal.
        m_TextComponent->UnregisterDirtyVerticesCallback(Graphic::DirtyCallback::Create<&InputField::MarkGeometryAsDirty>(this));
        m_TextComponent->UnregisterDirtyVerticesCallback(Graphic::DirtyCallback::Create<&InputField::UpdateLabel>(this));
    }
    // The field leaves the rebuild queue after deactivation, because deactivation marks the
    // geometry dirty and may have put it there.
    CanvasUpdateRegistry::UnregisterFromRebuild(reinterpret_cast<ICanvasElement*>(this));
    if (m_CachedInputRenderer != nullptr && Object::op_Implicit(m_CachedInputRenderer))
        m_CachedInputRenderer->Clear();
    // The caret mesh belongs to this field, so it is destroyed here; the reference is then cleared
    // so that nothing uses the dead mesh after the field is enabled again.
    if (m_Mesh != nullptr)
        Object::DestroyImmediate(m_Mesh);
    m_Mesh = nullptr;
    Selectable::OnDisable();
}
}
