/*
 * Keeps a GUI skin's styles reachable both by slot number and by name. The slot setters, set_font,
 * set_customStyles and OnEnable all go through Apply, which has BuildStyleCache fill empty slots
 * and make a new name table; FindStyle and GetEnumerator build that table themselves when it is
 * still null. GetStyle adds a fallback to one error style shared by all skins. MakeCurrent
 * installs a skin and tells the listeners, and the two Release methods free native styles at
 * shutdown.
 */
#include "Managed/EngineAPI/IMGUI/GUISkin.h"

#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/GUISettings.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/IMGUI/GUIStyleState.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace
{
using OrvexEngine::GUISkin;
using OrvexEngine::GUIStyle;

// Field, property and table name of each built-in slot, in slot (and stored field) order.
struct SkinSlot
{
    // A pointer to member, so that one loop or one slot number can reach any of the twenty fields
    // of whichever skin is at hand.
    GUIStyle* GUISkin::*field;
    const char* fieldName;
    const char* styleName;
};

// The index here is the slot number that the header's property macros pass in, so both must keep
// the same order: slot 4 has to stay m_textField for get_textField to return the right style.
const SkinSlot kSkinSlots[GUISkin::kBuiltinStyleCount] = {
    {&GUISkin::m_box, "m_box", "box"},
    {&GUISkin::m_button, "m_button", "button"},
    {&GUISkin::m_toggle, "m_toggle", "toggle"},
    {&GUISkin::m_label, "m_label", "label"},
    {&GUISkin::m_textField, "m_textField", "textfield"},
    {&GUISkin::m_textArea, "m_textArea", "textarea"},
    {&GUISkin::m_window, "m_window", "window"},
    {&GUISkin::m_horizontalSlider, "m_horizontalSlider", "horizontalslider"},
    {&GUISkin::m_horizontalSliderThumb, "m_horizontalSliderThumb", "horizontalsliderthumb"},
    {&GUISkin::m_verticalSlider, "m_verticalSlider", "verticalslider"},
    {&GUISkin::m_verticalSliderThumb, "m_verticalSliderThumb", "verticalsliderthumb"},
    {&GUISkin::m_horizontalScrollbar, "m_horizontalScrollbar", "horizontalscrollbar"},
    {&GUISkin::m_horizontalScrollbarThumb, "m_horizontalScrollbarThumb", "horizontalscrollbarthumb"},
    {&GUISkin::m_horizontalScrollbarLeftButton, "m_horizontalScrollbarLeftButton", "horizontalscrollbarleftbutton"},
    {&GUISkin::m_horizontalScrollbarRightButton, "m_horizontalScrollbarRightButton", "horizontalscrollbarrightbutton"},
    {&GUISkin::m_verticalScrollbar, "m_verticalScrollbar", "verticalscrollbar"},
    {&GUISkin::m_verticalScrollbarThumb, "m_verticalScrollbarThumb", "verticalscrollbarthumb"},
    {&GUISkin::m_verticalScrollbarUpButton, "m_verticalScrollbarUpButton", "verticalscrollbarupbutton"},
    {&GUISkin::m_verticalScrollbarDownButton, "m_verticalScrollbarDownButton", "verticalscrollbardownbutton"},
    {&GUISkin::m_ScrollView, "m_ScrollView", "scrollview"},
};

// The window (slot 6) enters the table right after the label, ahead of the text controls, so
// that an enumeration lists the containers before what they hold.
constexpr int32_t kSkinSlotBuildOrder[GUISkin::kBuiltinStyleCount] = {0, 1, 2, 3, 6, 4, 5, 7, 8, 9,
                                                                      10, 11, 12, 13, 14, 15, 16, 17, 18, 19};

constexpr const char* kNullCustomStylesMessage = "GUISkin '{0}': the custom style array is null; only the built-in styles are used.";
constexpr const char* kDestroyedSkinError = "GUISkin.FindStyle: the skin has been destroyed.";
// The values must be passed in this order: style name, skin name, event type.
constexpr const char* kMissingStyleWarning = "GUISkin.GetStyle: no style named '{0}' in the skin '{1}' (event {2}).";

// Each value's place in the list is the number of its placeholder, so the first one fills {0}. A
// null value is stored like any other.
System::String* SkinText(const char* format, std::initializer_list<System::Object*> values)
{
    auto* arguments = System::SZArray<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t index = 0;
    for (System::Object* value : values)
        arguments->Set(index++, value);
    return OrvexEngine::TextFormatUtility::Format(System::String::FromUtf8(format), arguments);
}

// Table keys fold letter case, so that two names differing only in case are one entry.
System::String* StyleKey(System::String* name) { return name != nullptr ? name->ToUpperInvariant() : nullptr; }

// Walks the table's entry array directly, so styles come out in the order they were added. The
// walk holds on to the table it was given: a rebuild installs a new table and leaves a running
// enumeration on the old one.
XELCOR_ITERATOR xelcor::Iterator EnumerateSkinStyles(GUISkin::StyleTable* table)
{
    const int32_t used = table->_count;
    for (int32_t i = 0; i < used; ++i)
    {
        auto& entry = table->_entries->Data()[i];
        // A negative hash code marks an entry that is not in use.
        if (entry.hashCode >= 0)
            co_yield reinterpret_cast<XelcorObject*>(entry.value);
    }
}
}  // namespace

// A delegate without arguments or result; MakeCurrent invokes it.
XELCOR_DEFINE_CLASS(OrvexEngine::GUISkin::SkinChangedDelegate, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "SkinChangedDelegate", System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

// Describes the skin to the runtime. The slot fields, font, custom styles and settings are
// serialized under their member names, with customStyles also accepted as a former name for
// m_CustomStyles.
XELCOR_DEFINE_CLASS(OrvexEngine::GUISkin, OrvexEngine::kEngineImageName, "OrvexEngine", "GUISkin",
                    OrvexEngine::ScriptableObject)
{
    using namespace OrvexEngine;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&GUISkin::m_Font>("m_Font", kFieldPrivate).Attribute<SerializeField>();
#define ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(field) c.Field<&GUISkin::field>(#field, kFieldPrivate).Attribute<SerializeField>();
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_box)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_button)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_toggle)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_label)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_textField)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_textArea)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_window)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_horizontalSlider)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_horizontalSliderThumb)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_verticalSlider)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_verticalSliderThumb)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_horizontalScrollbar)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_horizontalScrollbarThumb)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_horizontalScrollbarLeftButton)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_horizontalScrollbarRightButton)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_verticalScrollbar)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_verticalScrollbarThumb)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_verticalScrollbarUpButton)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_verticalScrollbarDownButton)
    ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD(m_ScrollView)
#undef ORVEX_DESCRIBE_GUI_SKIN_SLOT_FIELD
    c.Field<&GUISkin::m_CustomStyles>("m_CustomStyles", kFieldPrivate)
        .Attribute<Serialization::FormerlySerializedAsAttribute>("customStyles")
        .Attribute<SerializeField>();
    c.Field<&GUISkin::m_Settings>("m_Settings", kFieldPrivate).Attribute<SerializeField>();
    // Not serialized, as it can be derived from the slots and custom styles; a loaded skin
    // rebuilds it.
    c.Field<&GUISkin::m_Styles>("m_Styles", kFieldPrivate | kFieldNotSerialized);
    c.StaticField<&GUISkin::ms_Error>("ms_Error", kFieldPrivate);
    c.StaticField<&GUISkin::m_SkinChanged>("m_SkinChanged", kFieldPrivate);
    c.StaticField<&GUISkin::current>("current", kFieldPrivate);
    c.Constructor<&GUISkin::_ctor>();
    c.Method<&GUISkin::OnEnable>("OnEnable");
    c.Method<&GUISkin::Apply>("Apply");
    c.Method<&GUISkin::BuildStyleCache>("BuildStyleCache", kMethodPrivate);
    c.Property<&GUISkin::get_font, &GUISkin::set_font>("font");
    c.Property<&GUISkin::get_box, &GUISkin::set_box>("box");
    c.Property<&GUISkin::get_button, &GUISkin::set_button>("button");
    c.Property<&GUISkin::get_toggle, &GUISkin::set_toggle>("toggle");
    c.Property<&GUISkin::get_label, &GUISkin::set_label>("label");
    c.Property<&GUISkin::get_textField, &GUISkin::set_textField>("textField");
    c.Property<&GUISkin::get_textArea, &GUISkin::set_textArea>("textArea");
    c.Property<&GUISkin::get_window, &GUISkin::set_window>("window");
    c.Property<&GUISkin::get_horizontalSlider, &GUISkin::set_horizontalSlider>("horizontalSlider");
    c.Property<&GUISkin::get_horizontalSliderThumb, &GUISkin::set_horizontalSliderThumb>("horizontalSliderThumb");
    c.Property<&GUISkin::get_verticalSlider, &GUISkin::set_verticalSlider>("verticalSlider");
    c.Property<&GUISkin::get_verticalSliderThumb, &GUISkin::set_verticalSliderThumb>("verticalSliderThumb");
    c.Property<&GUISkin::get_horizontalScrollbar, &GUISkin::set_horizontalScrollbar>("horizontalScrollbar");
    c.Property<&GUISkin::get_horizontalScrollbarThumb, &GUISkin::set_horizontalScrollbarThumb>("horizontalScrollbarThumb");
    c.Property<&GUISkin::get_horizontalScrollbarLeftButton, &GUISkin::set_horizontalScrollbarLeftButton>("horizontalScrollbarLeftButton");
    c.Property<&GUISkin::get_horizontalScrollbarRightButton, &GUISkin::set_horizontalScrollbarRightButton>("horizontalScrollbarRightButton");
    c.Property<&GUISkin::get_verticalScrollbar, &GUISkin::set_verticalScrollbar>("verticalScrollbar");
    c.Property<&GUISkin::get_verticalScrollbarThumb, &GUISkin::set_verticalScrollbarThumb>("verticalScrollbarThumb");
    c.Property<&GUISkin::get_verticalScrollbarUpButton, &GUISkin::set_verticalScrollbarUpButton>("verticalScrollbarUpButton");
    c.Property<&GUISkin::get_verticalScrollbarDownButton, &GUISkin::set_verticalScrollbarDownButton>("verticalScrollbarDownButton");
    c.Property<&GUISkin::get_scrollView, &GUISkin::set_scrollView>("scrollView");
    c.Property<&GUISkin::get_customStyles, &GUISkin::set_customStyles>("customStyles");
    c.Property<&GUISkin::get_settings>("settings");
    c.Property<&GUISkin::get_error>("error");
    c.Method<&GUISkin::GetStyle>("GetStyle");
    c.Method<&GUISkin::FindStyle>("FindStyle");
    c.Virtual<&GUISkin::GetEnumerator>("GetEnumerator");
    c.Method<&GUISkin::MakeCurrent>("MakeCurrent");
}

namespace OrvexEngine
{
// Shared by every skin and created on the first read through get_error.
GUIStyle* GUISkin::ms_Error = nullptr;
GUISkin::SkinChangedDelegate* GUISkin::m_SkinChanged = nullptr;
GUISkin* GUISkin::current = nullptr;

// The slot indexes the array directly, so it must be from 0 to 19.
const char* GUISkin::BuiltinStyleName(int32_t slot) { return kSkinSlots[slot].styleName; }

// The built-in slots are not filled here; BuildStyleCache creates a style for each one that is
// still null.
void GUISkin::_ctor()
{
    m_Settings = xelcor::New<GUISettings>();
    ScriptableObject::_ctor();
    // One element, which starts out null; BuildStyleCache skips null elements.
    m_CustomStyles = System::SZArray<GUIStyle*>::New(1);
}

// Returns a reference to the field itself, which lets BuildStyleCache fill a slot without going
// through SetSlot and so without starting another Apply.
GUIStyle*& GUISkin::Slot(int32_t slot) { return xelcor::NullCheck(this)->*kSkinSlots[slot].field; }

// Assigning null does not leave the slot empty, as Apply puts a new style there. An assigned style
// is also renamed to the slot's name, so SetSlot(1, style) makes its name "button".
void GUISkin::SetSlot(int32_t slot, GUIStyle* value)
{
    Slot(slot) = value;
    Apply();
}

void GUISkin::set_font(Font* value)
{
    xelcor::NullCheck(this)->m_Font = value;
    // Only the current skin's font is the default one; any other skin hands over its font when
    // MakeCurrent runs.
    if (current == this)
        GUIStyle::SetDefaultFont(value);
    Apply();
}

// The table is rebuilt only on assignment. Replacing an element inside the array, or renaming a
// custom style, is not seen by FindStyle until the next Apply.
void GUISkin::set_customStyles(System::SZArray<GUIStyle*>* value)
{
    xelcor::NullCheck(this)->m_CustomStyles = value;
    Apply();
}

GUIStyle* GUISkin::get_error()
{
    if (ms_Error == nullptr)
        ms_Error = xelcor::New<GUIStyle>();
    return ms_Error;
}

void GUISkin::ReleaseErrorStyle()
{
    GUIStyle* error = ms_Error;
    // Cleared before the style is finalized, so that nothing can pick up the finalized style
    // through ms_Error.
    ms_Error = nullptr;
    if (error != nullptr)
        error->Finalize();  // a later finalizer finds nothing left to free
}

namespace
{
// Null slots and null custom elements are skipped, and no missing style is created. A style that
// sits both in a slot and in the custom array is finalized once for each place, so Finalize has to
// bear being repeated.
void FinalizeSkinStyles(GUISkin* skin)
{
    if (skin == nullptr)
        return;
    for (int32_t slot = 0; slot < GUISkin::kBuiltinStyleCount; ++slot)
        if (GUIStyle* style = skin->GetSlot(slot))
            style->Finalize();
    if (System::SZArray<GUIStyle*>* custom = skin->get_customStyles())
        for (int32_t i = 0; i < custom->Length(); ++i)
            if (GUIStyle* style = custom->Get(i))
                style->Finalize();
}
}  // namespace

void GUISkin::ReleaseInstalledSkinStyles()
{
    // Both pointers are copied before being cleared, since the styles are reached through them
    // afterwards. Often one skin is held in both places, and the comparison below keeps it from
    // being walked twice.
    GUISkin* installed[2] = {current, GUI::s_Skin};
    current = nullptr;
    GUI::s_Skin = nullptr;
    FinalizeSkinStyles(installed[0]);
    if (installed[1] != installed[0])
        FinalizeSkinStyles(installed[1]);
}

// A null custom array is reported but does not stop the build: the skin then works with its
// built-in styles alone.
void GUISkin::Apply()
{
    if (xelcor::NullCheck(this)->m_CustomStyles == nullptr)
        Debug::Log(SkinText(kNullCustomStylesMessage, {get_name()}));
    BuildStyleCache();
}

void GUISkin::BuildStyleCache()
{
    // Every slot has to hold a style before the next loop, which stores each one in the table and
    // names it.
    for (int32_t slot : kSkinSlotBuildOrder)
        if (Slot(slot) == nullptr)
            Slot(slot) = xelcor::New<GUIStyle>();
    // A new table, not a cleared one, drops names that no longer apply and leaves running
    // enumerations undisturbed.
    m_Styles = StyleTable::New();
    for (int32_t slot : kSkinSlotBuildOrder)
    {
        System::String* name = System::String::FromUtf8(kSkinSlots[slot].styleName);
        // The key is the folded name, such as "TEXTFIELD", while the style itself is given the
        // plain "textfield".
        m_Styles->set_Item(StyleKey(name), Slot(slot));
        Slot(slot)->set_name(name);
    }
    if (m_CustomStyles != nullptr)
    {
        // Custom styles come after the built-in ones and set_Item overwrites, so a custom style
        // named "Button" is what FindStyle("button") returns, although get_button still gives the
        // slot's style. Of two custom styles with the same name, the later one wins.
        for (int32_t i = 0; i < m_CustomStyles->Length(); ++i)
        {
            GUIStyle* custom = m_CustomStyles->Get(i);
            if (custom != nullptr)
                m_Styles->set_Item(StyleKey(custom->get_name()), custom);
        }
    }
    // Set again on each build, so changes made to the shared error style's text colour or vertical
    // stretching do not outlast the next Apply of any skin.
    GUIStyle* error = get_error();
    error->set_stretchHeight(true);
    error->get_normal()->set_textColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
}

GUIStyle* GUISkin::FindStyle(System::String* styleName)
{
    if (!Object::op_Implicit(this))
    {
        Debug::LogError(System::String::FromUtf8(kDestroyedSkinError));
        return nullptr;
    }
    // Covers a lookup made before OnEnable has run Apply.
    if (m_Styles == nullptr)
        BuildStyleCache();
    GUIStyle* style = nullptr;
    // The name is folded like the keys, so "TextField" finds "textfield". A name not in the table
    // leaves style null, but a null name fails the check and does not count as a miss.
    m_Styles->TryGetValue(StyleKey(xelcor::NullCheck(styleName)), &style);
    return style;
}

GUIStyle* GUISkin::GetStyle(System::String* styleName)
{
    if (GUIStyle* style = FindStyle(styleName))
        return style;
    // The event is needed only for the warning's text, yet a miss requires one to exist; a
    // successful lookup does not.
    Event* event = xelcor::NullCheck(Event::get_current());
    // A destroyed skin also gets here, after FindStyle has logged its error, and its name is then
    // passed as null because it is not read from a destroyed object.
    Debug::LogWarning(SkinText(kMissingStyleWarning,
                               {styleName, Object::op_Implicit(this) ? get_name() : nullptr, System::Boxed(event->get_type())}));
    return get_error();
}

// Yields built-in styles in build order and then the custom ones; a custom style that took over a
// built-in name appears in that built-in style's place.
System::Collections::IEnumerator* GUISkin::GetEnumerator()
{
    if (xelcor::NullCheck(this)->m_Styles == nullptr)
        BuildStyleCache();
    return reinterpret_cast<System::Collections::IEnumerator*>(
        System::Collections::IteratorEnumerator::Create(EnumerateSkinStyles(m_Styles)));
}

// The skin and default font are both in place before the delegate runs, so listeners see the new
// state. There is no test for a skin that is already current: calling this again notifies again.
void GUISkin::MakeCurrent()
{
    current = this;
    GUIStyle::SetDefaultFont(xelcor::NullCheck(this)->m_Font);
    if (m_SkinChanged != nullptr)
        m_SkinChanged->Invoke();
}
}
