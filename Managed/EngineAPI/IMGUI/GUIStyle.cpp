/*
 * Registers the managed GUIStyle class and implements it as a thin layer over the engine's native
 * style. Property accessors hand the managed object to an internal call, while drawing and
 * measuring read m_Ptr behind a null check and pass that instead. States and offsets go through
 * cached views, found by slot number in two tables of member pointers. Draw overloads taking state
 * flags converge on one that fills an argument block; those taking a control ID pass the ID on.
 * The statics s_None and s_ShowKeyboardFocus are shared by all styles, and their getters first
 * make sure the static constructor has run.
 */
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"

#include <cmath>

#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/IMGUI/GUI.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUISettings.h"
#include "Managed/EngineAPI/IMGUI/GUISkin.h"
#include "Managed/EngineAPI/IMGUI/GUIStyleState.h"
#include "Managed/EngineAPI/IMGUI/GUIUtility.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Managed/EngineAPI/IMGUI/Internal_DrawArguments.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TypeInitialization.h"

namespace
{
// Shared by both clipOffset accessors below, so that the getter and the setter carry the same
// obsolete message.
constexpr const char* kClipOffsetNote =
    "warning Don't use clipOffset - put things inside BeginGroup instead. This functionality will be removed in a later version.";
}

// The strings are the names on the managed side and need not match the C++ ones:
// s_ShowKeyboardFocus, for example, is registered as showKeyboardFocus. Renaming a C++ member is a
// local change, but changing a string changes the managed class.
XELCOR_DEFINE_CLASS(OrvexEngine::GUIStyle, OrvexEngine::kEngineImageName, "OrvexEngine", "GUIStyle", System::Object)
{
    using namespace OrvexEngine;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    // Each instance field is marked as not serialized. The native pointer and the cached views
    // mean nothing outside the running process, so a loaded style gets its views from
    // InternalOnAfterDeserialize or on first read.
    c.Field<&GUIStyle::m_Ptr>("m_Ptr", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_Normal>("m_Normal", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_Hover>("m_Hover", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_Active>("m_Active", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_Focused>("m_Focused", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_OnNormal>("m_OnNormal", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_OnHover>("m_OnHover", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_OnActive>("m_OnActive", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_OnFocused>("m_OnFocused", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_Border>("m_Border", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_Padding>("m_Padding", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_Margin>("m_Margin", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_Overflow>("m_Overflow", kFieldPrivate | kFieldNotSerialized);
    c.Field<&GUIStyle::m_FontInternal>("m_FontInternal", kFieldPrivate | kFieldNotSerialized);
    c.StaticField<&GUIStyle::s_ShowKeyboardFocus>("showKeyboardFocus", kFieldPrivate);
    c.StaticField<&GUIStyle::s_None>("s_None", kFieldPrivate);
    c.StaticConstructor(&GUIStyle::StaticConstructor);
    // _ctor is overloaded, so the cast to an exact member pointer type selects which overload is
    // registered. The Draw and DrawWithTextSelection entries need the same cast, and a new
    // overload needs its own line.
    c.Constructor<static_cast<void (GUIStyle::*)()>(&GUIStyle::_ctor)>();
    c.Constructor<static_cast<void (GUIStyle::*)(GUIStyle*)>(&GUIStyle::_ctor)>();
    c.Virtual<&GUIStyle::Finalize>("Finalize", kMethodFamily);
    c.Virtual<&GUIStyle::ToString>("ToString");
    c.Method<&GUIStyle::InternalOnAfterDeserialize>("InternalOnAfterDeserialize", kMethodPrivate);
    c.Method<&GUIStyle::SetDefaultFont>("SetDefaultFont", kMethodPrivate);
    c.Property<&GUIStyle::get_none>("none");
    c.Property<&GUIStyle::get_name, &GUIStyle::set_name>("name");
    c.Property<&GUIStyle::get_normal, &GUIStyle::set_normal>("normal");
    c.Property<&GUIStyle::get_hover, &GUIStyle::set_hover>("hover");
    c.Property<&GUIStyle::get_active, &GUIStyle::set_active>("active");
    c.Property<&GUIStyle::get_focused, &GUIStyle::set_focused>("focused");
    c.Property<&GUIStyle::get_onNormal, &GUIStyle::set_onNormal>("onNormal");
    c.Property<&GUIStyle::get_onHover, &GUIStyle::set_onHover>("onHover");
    c.Property<&GUIStyle::get_onActive, &GUIStyle::set_onActive>("onActive");
    c.Property<&GUIStyle::get_onFocused, &GUIStyle::set_onFocused>("onFocused");
    c.Property<&GUIStyle::get_border, &GUIStyle::set_border>("border");
    c.Property<&GUIStyle::get_margin, &GUIStyle::set_margin>("margin");
    c.Property<&GUIStyle::get_padding, &GUIStyle::set_padding>("padding");
    c.Property<&GUIStyle::get_overflow, &GUIStyle::set_overflow>("overflow");
    c.Property<&GUIStyle::get_imagePosition, &GUIStyle::set_imagePosition>("imagePosition");
    c.Property<&GUIStyle::get_alignment, &GUIStyle::set_alignment>("alignment");
    c.Property<&GUIStyle::get_wordWrap, &GUIStyle::set_wordWrap>("wordWrap");
    c.Property<&GUIStyle::get_clipping, &GUIStyle::set_clipping>("clipping");
    c.Property<&GUIStyle::get_contentOffset, &GUIStyle::set_contentOffset>("contentOffset");
    c.Property<&GUIStyle::get_Internal_clipOffset, &GUIStyle::set_Internal_clipOffset>("Internal_clipOffset");
    // Both names reach one native value; the older one is kept only for scripts that still use it.
    c.Method<&GUIStyle::get_clipOffset>("get_clipOffset").Attribute<System::ObsoleteAttribute>(kClipOffsetNote);
    c.Method<&GUIStyle::set_clipOffset>("set_clipOffset").Attribute<System::ObsoleteAttribute>(kClipOffsetNote);
    // This form joins two accessors that are already registered, by name. They are registered one
    // by one above because each has to carry the obsolete attribute, and the names given here must
    // match those registrations exactly.
    c.Property("clipOffset", "get_clipOffset", "set_clipOffset");
    c.Property<&GUIStyle::get_fixedWidth, &GUIStyle::set_fixedWidth>("fixedWidth");
    c.Property<&GUIStyle::get_fixedHeight, &GUIStyle::set_fixedHeight>("fixedHeight");
    c.Property<&GUIStyle::get_stretchWidth, &GUIStyle::set_stretchWidth>("stretchWidth");
    c.Property<&GUIStyle::get_stretchHeight, &GUIStyle::set_stretchHeight>("stretchHeight");
    c.Property<&GUIStyle::get_font, &GUIStyle::set_font>("font");
    c.Property<&GUIStyle::get_fontSize, &GUIStyle::set_fontSize>("fontSize");
    c.Property<&GUIStyle::get_fontStyle, &GUIStyle::set_fontStyle>("fontStyle");
    c.Property<&GUIStyle::get_richText, &GUIStyle::set_richText>("richText");
    c.Property<&GUIStyle::get_lineHeight>("lineHeight");
    c.Property<&GUIStyle::get_isHeightDependentOnWidth>("isHeightDependentOnWidth");
    c.Method<static_cast<void (GUIStyle::*)(Rect, bool, bool, bool, bool)>(&GUIStyle::Draw)>("Draw");
    c.Method<static_cast<void (GUIStyle::*)(Rect, System::String*, bool, bool, bool, bool)>(&GUIStyle::Draw)>("Draw");
    c.Method<static_cast<void (GUIStyle::*)(Rect, Texture*, bool, bool, bool, bool)>(&GUIStyle::Draw)>("Draw");
    c.Method<static_cast<void (GUIStyle::*)(Rect, GUIContent*, bool, bool, bool, bool)>(&GUIStyle::Draw)>("Draw");
    c.Method<static_cast<void (GUIStyle::*)(Rect, GUIContent*, int32_t)>(&GUIStyle::Draw)>("Draw");
    c.Method<static_cast<void (GUIStyle::*)(Rect, GUIContent*, int32_t, bool)>(&GUIStyle::Draw)>("Draw");
    c.Method<&GUIStyle::Internal_DrawPrefixLabel>("Internal_DrawPrefixLabel", kMethodPrivate);
    c.Method<&GUIStyle::DrawCursor>("DrawCursor");
    c.Method<static_cast<void (GUIStyle::*)(Rect, GUIContent*, int32_t, int32_t, int32_t)>(&GUIStyle::DrawWithTextSelection)>(
        "DrawWithTextSelection");
    c.Method<static_cast<void (GUIStyle::*)(Rect, GUIContent*, int32_t, int32_t, int32_t, bool)>(
        &GUIStyle::DrawWithTextSelection)>("DrawWithTextSelection");
    c.Method<&GUIStyle::CursorBlinkColor>("CursorBlinkColor", kMethodPrivate);
    c.Method<&GUIStyle::CalcSize>("CalcSize");
    c.Method<&GUIStyle::CalcSizeWithConstraints>("CalcSizeWithConstraints");
    c.Method<&GUIStyle::CalcHeight>("CalcHeight");
    c.Method<&GUIStyle::CalcMinMaxWidth>("CalcMinMaxWidth");
    c.Method<&GUIStyle::CalcScreenSize>("CalcScreenSize");
    c.Method<&GUIStyle::GetCursorPixelPosition>("GetCursorPixelPosition");
    c.Method<&GUIStyle::GetCursorStringIndex>("GetCursorStringIndex");
    c.Method<&GUIStyle::GetNumCharactersThatFitWithinWidth>("GetNumCharactersThatFitWithinWidth");
    c.Method<&GUIStyle::op_Implicit>("op_Implicit");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
// Logged by the Draw overload that takes a control ID and an on flag, which then draws nothing.
constexpr const char* kNullContentError = "GUIStyle.Draw: the content is null. Use GUIContent.none.";
// op_Implicit fills {0} with the style name that was asked for.
constexpr const char* kNoCurrentSkinError = "GUIStyle '{0}': there is no current GUISkin to find the style in.";

// Indexed by native state slot, so the order is part of the contract with
// GUIStyle_GetStyleStatePtr and with the slot numbers in the header's property macros. Slot 5, for
// example, is m_OnHover, reached through get_onHover. Reordering the entries would cache a view in
// the wrong field.
GUIStyleState* GUIStyle::* const kStateFields[GUIStyle::kStateSlotCount] = {
    &GUIStyle::m_Normal, &GUIStyle::m_Hover, &GUIStyle::m_Active, &GUIStyle::m_Focused,
    &GUIStyle::m_OnNormal, &GUIStyle::m_OnHover, &GUIStyle::m_OnActive, &GUIStyle::m_OnFocused,
};

// Follows the OffsetSlot order, not the order in which the fields are declared. The class declares
// m_Padding before m_Margin, but kMarginSlot is 1 and kPaddingSlot is 2, so margin comes first
// here.
RectOffset* GUIStyle::* const kOffsetFields[GUIStyle::kOffsetSlotCount] = {
    &GUIStyle::m_Border, &GUIStyle::m_Margin, &GUIStyle::m_Padding, &GUIStyle::m_Overflow,
};
}  // namespace

// False only until the static constructor runs, which is why the getter forces class
// initialization before it reads the value.
bool GUIStyle::s_ShowKeyboardFocus = false;
GUIStyle* GUIStyle::s_None = nullptr;

void GUIStyle::StaticConstructor() { s_ShowKeyboardFocus = true; }

// Neither constructor writes m_Ptr itself. The native call receives the managed object, so nothing
// that reads m_Ptr may run before it.
void GUIStyle::_ctor() { GUIStyle_Init::Invoke(this); }
void GUIStyle::_ctor(GUIStyle* other) { GUIStyle_InitCopy::Invoke(this, other); }
void GUIStyle::Finalize() { GUIStyle_Cleanup::Invoke(this); }

// Eagerly fills the eight state views of a freshly loaded style, overwriting whatever the fields
// held. Once they are set, GetStateView returns them and does not take its own creation path. The
// four offset views are not touched and are still made on first read.
void GUIStyle::InternalOnAfterDeserialize()
{
    // The loading has its own internal calls for the font and the state backgrounds, because this
    // may run away from the main thread. get_font and GetGUIStyleState use different calls, so
    // don't swap them in here.
    m_FontInternal = ManagedAs<Font>(GUIStyle_GetFontInternalDuringLoadingThread::Invoke(this));
    for (int32_t slot = 0; slot < kStateSlotCount; ++slot)
        this->*kStateFields[slot] = GUIStyleState::ProduceGUIStyleStateFromDeserialization(
            this, GUIStyle_GetStyleStatePtr::Invoke(this, slot));
}

// Creates the shared empty style on first use and returns the same object until ReleaseNoneStyle
// drops it. Because it is one object, a setter called on the result changes it for everyone who
// uses it.
GUIStyle* GUIStyle::get_none()
{
    xelcor::EnsureInitialized<GUIStyle>();
    if (s_None == nullptr)
        s_None = xelcor::New<GUIStyle>();
    return s_None;
}

void GUIStyle::ReleaseNoneStyle()
{
    GUIStyle* none = s_None;
    // Cleared before the native style is freed, so that get_none can't hand out a style that has
    // already been finalized. The null also makes a second call of this method do nothing.
    s_None = nullptr;
    if (none != nullptr)
        none->Finalize();  // a later finalizer finds nothing left to free
}

bool GUIStyle::get_showKeyboardFocus()
{
    // Without this, a read before the class's first use would return the C++ initial value, false,
    // instead of the true set by the static constructor.
    xelcor::EnsureInitialized<GUIStyle>();
    return s_ShowKeyboardFocus;
}

void GUIStyle::SetDefaultFont(Font* font) { GUIStyle_SetDefaultFont::Invoke(font); }

System::String* GUIStyle::get_name() { return GUIStyle_get_name::Invoke(this); }
void GUIStyle::set_name(System::String* value) { GUIStyle_set_name::Invoke(this, value); }

// Returns the cached view of a state slot and creates it on the first read, so repeated reads
// yield the same object. The slot indexes the table without a range check and must lie between 0
// and kStateSlotCount - 1.
GUIStyleState* GUIStyle::GetStateView(int32_t slot)
{
    // A reference to the field itself, not a copy of its pointer, so the assignment below stores
    // the new view in the style.
    GUIStyleState*& view = xelcor::NullCheck(this)->*kStateFields[slot];
    if (view == nullptr)
        view = GUIStyleState::GetGUIStyleState(this, GUIStyle_GetStyleStatePtr::Invoke(this, slot));
    return view;
}

// Passes the native pointer of the given state to the engine and leaves the cached view field
// alone. A view handed out earlier therefore stays the object that GetStateView returns for this
// slot. A null value is caught by the check before m_Ptr is read.
void GUIStyle::SetState(int32_t slot, GUIStyleState* value)
{
    GUIStyle_AssignStyleState::Invoke(this, slot, xelcor::NullCheck(value)->m_Ptr);
}

// Works like GetStateView for the four offset slots. The new RectOffset receives this style as its
// source object along with the native pointer, because the memory it points at belongs to the
// style.
RectOffset* GUIStyle::GetOffsetView(int32_t slot)
{
    RectOffset*& view = xelcor::NullCheck(this)->*kOffsetFields[slot];
    if (view == nullptr)
        view = xelcor::New<RectOffset>(static_cast<System::Object*>(this), GUIStyle_GetRectOffsetPtr::Invoke(this, slot));
    return view;
}

// As with SetState, only the native side is told, and the cached RectOffset is not replaced.
void GUIStyle::SetOffset(int32_t slot, RectOffset* value)
{
    GUIStyle_AssignRectOffset::Invoke(this, slot, xelcor::NullCheck(value)->m_Ptr);
}

ImagePosition GUIStyle::get_imagePosition() { return static_cast<ImagePosition>(GUIStyle_get_imagePosition::Invoke(this)); }
void GUIStyle::set_imagePosition(ImagePosition value) { GUIStyle_set_imagePosition::Invoke(this, static_cast<int32_t>(value)); }
TextAnchor GUIStyle::get_alignment() { return static_cast<TextAnchor>(GUIStyle_get_alignment::Invoke(this)); }
void GUIStyle::set_alignment(TextAnchor value) { GUIStyle_set_alignment::Invoke(this, static_cast<int32_t>(value)); }
bool GUIStyle::get_wordWrap() { return GUIStyle_get_wordWrap::Invoke(this); }
void GUIStyle::set_wordWrap(bool value) { GUIStyle_set_wordWrap::Invoke(this, value); }
TextClipping GUIStyle::get_clipping() { return static_cast<TextClipping>(GUIStyle_get_clipping::Invoke(this)); }
void GUIStyle::set_clipping(TextClipping value) { GUIStyle_set_clipping::Invoke(this, static_cast<int32_t>(value)); }

Vector2 GUIStyle::get_contentOffset()
{
    // The INTERNAL_ wrappers exchange vectors by address, so the getter supplies a local for the
    // engine to fill. The setter can pass the address of its parameter because that copy lives
    // until the call returns.
    Vector2 value{};
    GUIStyle_INTERNAL_get_contentOffset::Invoke(this, &value);
    return value;
}
void GUIStyle::set_contentOffset(Vector2 value) { GUIStyle_INTERNAL_set_contentOffset::Invoke(this, &value); }

Vector2 GUIStyle::get_Internal_clipOffset()
{
    Vector2 value{};
    GUIStyle_INTERNAL_get_Internal_clipOffset::Invoke(this, &value);
    return value;
}
void GUIStyle::set_Internal_clipOffset(Vector2 value) { GUIStyle_INTERNAL_set_Internal_clipOffset::Invoke(this, &value); }

float GUIStyle::get_fixedWidth() { return GUIStyle_get_fixedWidth::Invoke(this); }
void GUIStyle::set_fixedWidth(float value) { GUIStyle_set_fixedWidth::Invoke(this, value); }
float GUIStyle::get_fixedHeight() { return GUIStyle_get_fixedHeight::Invoke(this); }
void GUIStyle::set_fixedHeight(float value) { GUIStyle_set_fixedHeight::Invoke(this, value); }
bool GUIStyle::get_stretchWidth() { return GUIStyle_get_stretchWidth::Invoke(this); }
void GUIStyle::set_stretchWidth(bool value) { GUIStyle_set_stretchWidth::Invoke(this, value); }
bool GUIStyle::get_stretchHeight() { return GUIStyle_get_stretchHeight::Invoke(this); }
void GUIStyle::set_stretchHeight(bool value) { GUIStyle_set_stretchHeight::Invoke(this, value); }

// Reads the font from the native style rather than from m_FontInternal, so the native value
// decides the result even if the field differs.
Font* GUIStyle::get_font() { return ManagedAs<Font>(GUIStyle_GetFontInternal::Invoke(this)); }
void GUIStyle::set_font(Font* value)
{
    GUIStyle_SetFontInternal::Invoke(this, value);
    // Keeps a managed reference to the font beside the native setting. Both have to be written
    // together for the field to match what get_font reports.
    m_FontInternal = value;
}

int32_t GUIStyle::get_fontSize() { return GUIStyle_get_fontSize::Invoke(this); }
void GUIStyle::set_fontSize(int32_t value) { GUIStyle_set_fontSize::Invoke(this, value); }
FontStyle GUIStyle::get_fontStyle() { return static_cast<FontStyle>(GUIStyle_get_fontStyle::Invoke(this)); }
void GUIStyle::set_fontStyle(FontStyle value) { GUIStyle_set_fontStyle::Invoke(this, static_cast<int32_t>(value)); }
bool GUIStyle::get_richText() { return GUIStyle_get_richText::Invoke(this); }
void GUIStyle::set_richText(bool value) { GUIStyle_set_richText::Invoke(this, value); }

// Returns the native line height rounded to a whole number: 15.4 gives 15, while the ties 12.5 and
// 13.5 give 12 and 14.
float GUIStyle::get_lineHeight()
{
    // nearbyint under the default rounding mode rounds ties to even.
    return std::nearbyint(GUIStyle_Internal_GetLineHeight::Invoke(xelcor::NullCheck(this)->m_Ptr));
}

// Height varies with width only when text can wrap. A nonzero fixed height settles the height in
// advance, no word wrap leaves the line breaks independent of width, and an image-only style shows
// no text. With fixedHeight 0, wordWrap on and any other image position, the result is true.
bool GUIStyle::get_isHeightDependentOnWidth()
{
    return get_fixedHeight() == 0.0f && get_wordWrap() && get_imagePosition() != ImagePosition::ImageOnly;
}

// Draws the style without text or image by passing the empty content rather than null.
void GUIStyle::Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Draw(position, GUIContent::get_none(), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, System::String* text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Draw(position, GUIContent::Temp(text), isHover, isActive, on, hasKeyboardFocus);
}

void GUIStyle::Draw(Rect position, Texture* image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Draw(position, GUIContent::Temp(image), isHover, isActive, on, hasKeyboardFocus);
}

// The end point of the overloads that take explicit state flags. The argument block stores the
// flags as integers, hence the conversion of each bool to 1 or 0. The block lives on the stack and
// is lent to the engine for this call only.
void GUIStyle::Draw(Rect position, GUIContent* content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    Internal_DrawArguments arguments{xelcor::NullCheck(this)->m_Ptr, position, isHover ? 1 : 0, isActive ? 1 : 0,
                                     on ? 1 : 0, hasKeyboardFocus ? 1 : 0};
    GUIStyle_Internal_Draw::Invoke(content, &arguments);
}

void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID) { Draw(position, content, controlID, false); }

// Here the engine receives the control ID instead of hover, active and focus flags; only the on
// state comes from the caller. Null content is logged and skipped before the style itself is
// checked, so it doesn't raise an error in the caller.
void GUIStyle::Draw(Rect position, GUIContent* content, int32_t controlID, bool on)
{
    if (content == nullptr)
    {
        Debug::LogError(System::String::FromUtf8(kNullContentError));
        return;
    }
    GUIStyle_INTERNAL_CALL_Internal_Draw2::Invoke(xelcor::NullCheck(this)->m_Ptr, &position, content, controlID, on);
}

void GUIStyle::Internal_DrawPrefixLabel(void* target, Rect position, GUIContent* content, int32_t controlID, bool on)
{
    GUIStyle_INTERNAL_CALL_Internal_DrawPrefixLabel::Invoke(target, &position, content, controlID, on);
}

Vector2 GUIStyle::CalcSize(GUIContent* content)
{
    Vector2 size{};
    GUIStyle_Internal_CalcSize::Invoke(xelcor::NullCheck(this)->m_Ptr, content, &size);
    return size;
}

Vector2 GUIStyle::CalcSizeWithConstraints(GUIContent* content, Vector2 constraints)
{
    Vector2 size{};
    GUIStyle_INTERNAL_CALL_Internal_CalcSizeWithConstraints::Invoke(xelcor::NullCheck(this)->m_Ptr, content,
                                                                    &constraints, &size);
    return size;
}

float GUIStyle::CalcHeight(GUIContent* content, float width)
{
    return GUIStyle_Internal_CalcHeight::Invoke(xelcor::NullCheck(this)->m_Ptr, content, width);
}

void GUIStyle::CalcMinMaxWidth(GUIContent* content, float* minWidth, float* maxWidth)
{
    GUIStyle_Internal_CalcMinMaxWidth::Invoke(xelcor::NullCheck(this)->m_Ptr, content, minWidth, maxWidth);
}

Vector2 GUIStyle::CalcScreenSize(Vector2 contentSize)
{
    // The getter creates and caches the padding view if the style has none yet, so even this
    // measurement can allocate once.
    RectOffset* padding = get_padding();
    const float fixedWidth = get_fixedWidth();
    const float fixedHeight = get_fixedHeight();
    const float width = fixedWidth != 0.0f
                            ? fixedWidth
                            : std::ceil(contentSize.x + static_cast<float>(padding->get_left()) +
                                        static_cast<float>(padding->get_right()));
    const float height = fixedHeight != 0.0f
                             ? fixedHeight
                             : std::ceil(contentSize.y + static_cast<float>(padding->get_top()) +
                                         static_cast<float>(padding->get_bottom()));
    return Vector2{width, height};
}

Vector2 GUIStyle::GetCursorPixelPosition(Rect position, GUIContent* content, int32_t cursorStringIndex)
{
    Vector2 pixel{};
    GUIStyle_INTERNAL_CALL_Internal_GetCursorPixelPosition::Invoke(xelcor::NullCheck(this)->m_Ptr, &position, content,
                                                                   cursorStringIndex, &pixel);
    return pixel;
}

int32_t GUIStyle::GetCursorStringIndex(Rect position, GUIContent* content, Vector2 cursorPixelPosition)
{
    return GUIStyle_INTERNAL_CALL_Internal_GetCursorStringIndex::Invoke(xelcor::NullCheck(this)->m_Ptr, &position,
                                                                        content, &cursorPixelPosition);
}

int32_t GUIStyle::GetNumCharactersThatFitWithinWidth(System::String* text, float width)
{
    return GUIStyle_Internal_GetNumCharactersThatFitWithinWidth::Invoke(xelcor::NullCheck(this)->m_Ptr, text, width);
}

// Formats the style's name, so a style named box gives GUIStyle 'box'.
System::String* GUIStyle::ToString()
{
    auto* values = System::SZArray<System::Object*>::New(1);
    values->Set(0, get_name());
    return TextFormatUtility::Format(System::String::FromUtf8("GUIStyle '{0}'"), values);
}
}

namespace OrvexEngine
{
GUIStyle* GUIStyle::op_Implicit(System::String* str)
{
    // The engine's own object test is used instead of a comparison with nullptr, since a skin
    // object can still be referenced after it has stopped being live.
    if (GUISkin* skin = GUISkin::current; OrvexEngine::Object::op_Implicit(skin))
        return skin->GetStyle(str);
    auto* values = System::SZArray<System::Object*>::New(1);
    values->Set(0, str);
    Debug::LogError(TextFormatUtility::Format(System::String::FromUtf8(kNoCurrentSkinError), values));
    // Callers get a style object to draw with even after the error, so a missing skin shows up in
    // the log rather than as a null result.
    return GUISkin::get_error();
}
}

namespace OrvexEngine
{
namespace
{
// The left and top edges count as inside, the right and bottom edges do not. For m_XMin 10 and
// m_Width 20, x = 10 is inside and x = 30 is outside, so two controls that share an edge don't
// both count as hovered.
bool PointerInside(const Rect& position, const Vector2& pointer)
{
    return position.m_XMin <= pointer.x && pointer.x < position.m_XMin + position.m_Width && position.m_YMin <= pointer.y &&
           pointer.y < position.m_YMin + position.m_Height;
}
}  // namespace

// The flash speed is the length of a full blink cycle in seconds, with the cursor shown during the
// first half. At a speed of 1, 2.25 seconds after the press gives a fraction of 0.25 and the
// cursor shows; 2.75 seconds gives 0.75 and it hides.
Color GUIStyle::CursorBlinkColor()
{
    GUISettings* settings = xelcor::NullCheck(xelcor::NullCheck(GUI::get_skin())->get_settings());
    const float flashSpeed = settings->get_cursorFlashSpeed();
    // Every press restarts the blink with the cursor showing.
    const float sincePress = Time::get_realtimeSinceStartup() - InternalCalls::GUIStyle_Internal_GetCursorFlashOffset::Invoke();
    // A speed of zero means a steady cursor. The test must come first, because fmod by zero yields
    // NaN, which fails the comparison and would hide the cursor for good.
    const bool showing = flashSpeed == 0.0f || std::fmod(sincePress, flashSpeed) / flashSpeed < 0.5f;
    return showing ? settings->get_cursorColor() : Color{0.0f, 0.0f, 0.0f, 0.0f};
}

void GUIStyle::DrawCursor(Rect position, GUIContent* content, int32_t, int32_t character)
{
    if (xelcor::NullCheck(Event::get_current())->get_type() != EventType::Repaint)
        return;
    // Needs a local because the engine takes the colour by address. During the hidden half the
    // call is still made, with a fully transparent colour.
    Color cursorColor = CursorBlinkColor();
    InternalCalls::GUIStyle_INTERNAL_CALL_Internal_DrawCursor::Invoke(xelcor::NullCheck(this)->m_Ptr, &position, content,
                                                                      character, &cursorColor);
}

void GUIStyle::DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID, int32_t firstSelectedCharacter,
                                     int32_t lastSelectedCharacter)
{
    DrawWithTextSelection(position, content, controlID, firstSelectedCharacter, lastSelectedCharacter, false);
}

// Gathers the selection range, the colours and the control's state into one argument block for the
// engine. Unlike the flag-based Draw, it works out hover, active and focus itself, from the mouse
// position and the current hot and keyboard controls.
void GUIStyle::DrawWithTextSelection(Rect position, GUIContent* content, int32_t controlID, int32_t firstSelectedCharacter,
                                     int32_t lastSelectedCharacter, bool drawSelectionAsComposition)
{
    Event* current = xelcor::NullCheck(Event::get_current());
    GUISettings* settings = xelcor::NullCheck(xelcor::NullCheck(GUI::get_skin())->get_settings());
    Internal_DrawWithTextSelectionArguments arguments{};
    arguments.target = xelcor::NullCheck(this)->m_Ptr;
    arguments.position = position;
    arguments.firstPos = firstSelectedCharacter;
    arguments.lastPos = lastSelectedCharacter;
    arguments.cursorColor = CursorBlinkColor();
    arguments.selectionColor = settings->get_selectionColor();
    arguments.isHover = PointerInside(position, current->get_mousePosition()) ? 1 : 0;
    arguments.isActive = controlID == GUIUtility::get_hotControl() ? 1 : 0;
    // Selectable text has no on variant here, so the onNormal to onFocused states are not
    // requested.
    arguments.on = 0;
    // Both conditions must hold: the control owns the keyboard and the class-wide focus switch is
    // on. The conditional operator binds last, so it applies to the whole conjunction.
    arguments.hasKeyboardFocus = controlID == GUIUtility::get_keyboardControl() && get_showKeyboardFocus() ? 1 : 0;
    arguments.drawSelectionAsComposition = drawSelectionAsComposition ? 1 : 0;
    InternalCalls::GUIStyle_Internal_DrawWithTextSelection::Invoke(content, &arguments);
}
}
