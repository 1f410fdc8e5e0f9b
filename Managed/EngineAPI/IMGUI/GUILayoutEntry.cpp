/*
 * Holds the size limits, stretch flags, style and final rectangle of one item in automatic layout.
 * The constructor stores the limits and applies the style, ApplyOptions then adjusts them, and
 * SetHorizontal and SetVertical record the placement one axis at a time. The Call methods are the
 * way to run a step on an entry whose class isn't known: they choose between a direct call and a
 * method-table lookup. The remaining code turns an entry into a line of debugging text.
 */
#include "Managed/EngineAPI/IMGUI/GUILayoutEntry.h"

#include <string>

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutGroup.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutOption.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutUtility.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::GUILayoutEntry, OrvexEngine::kEngineImageName, "OrvexEngine", "GUILayoutEntry",
                    System::Object)
{
    using OrvexEngine::GUILayoutEntry;
    c.Flags(kTypeAttributePublic);
    c.Field<&GUILayoutEntry::minWidth>("minWidth");
    c.Field<&GUILayoutEntry::maxWidth>("maxWidth");
    c.Field<&GUILayoutEntry::minHeight>("minHeight");
    c.Field<&GUILayoutEntry::maxHeight>("maxHeight");
    c.Field<&GUILayoutEntry::rect>("rect");
    c.Field<&GUILayoutEntry::stretchWidth>("stretchWidth");
    c.Field<&GUILayoutEntry::stretchHeight>("stretchHeight");
    c.Field<&GUILayoutEntry::m_Style>("m_Style", kFieldPrivate);
    c.StaticField<&GUILayoutEntry::indent>("indent", kFieldFamily);
    c.Constructor<&GUILayoutEntry::_ctor>();
    c.Property<&GUILayoutEntry::get_style, &GUILayoutEntry::set_style>("style");
    c.Virtual<&GUILayoutEntry::ToString>("ToString");
    c.VirtualProperty<&GUILayoutEntry::get_margin>("margin");
    // The steps registered as virtual get method-table slots, which the Call methods below use to
    // reach a subclass's override.
    c.Virtual<&GUILayoutEntry::CalcWidth>("CalcWidth");
    c.Virtual<&GUILayoutEntry::CalcHeight>("CalcHeight");
    c.Virtual<&GUILayoutEntry::SetHorizontal>("SetHorizontal");
    c.Virtual<&GUILayoutEntry::SetVertical>("SetVertical");
    c.Virtual<&GUILayoutEntry::ApplyStyleSettings>("ApplyStyleSettings", kMethodFamily);
    c.Virtual<&GUILayoutEntry::ApplyOptions>("ApplyOptions");
}

namespace OrvexEngine
{
namespace
{
constexpr const char* kLayoutIndentPiece = " ";
constexpr const char* kLayoutMissingStyleName = "<no style>";

// Size options must carry a boxed float and stretch options a boxed int32_t; the option's type tag
// decides which of these two helpers reads it.
float OptionFloat(GUILayoutOption* option) { return xelcor::Unbox<float>(reinterpret_cast<XelcorObject*>(option->value)); }
int32_t OptionInt(GUILayoutOption* option) { return xelcor::Unbox<int32_t>(reinterpret_cast<XelcorObject*>(option->value)); }

// Tells the Call methods which implementation to run: this class's, the group's, or whatever the
// method table answers.
enum class LayoutReceiver
{
    kPlainEntry,
    kPlainGroup,
    kOther,
};

// A null receiver counts as other, so that the method-table call raises for it.
LayoutReceiver LayoutReceiverOf(GUILayoutEntry* entry)
{
    // Both classes are looked up once, on the first call, and kept, since this check runs for each
    // layout step.
    static XelcorClass* const entryClass = GUILayoutEntry::Class();
    static XelcorClass* const groupClass = GUILayoutGroup::Class();
    if (entry == nullptr)
        return LayoutReceiver::kOther;
    const XelcorClass* klass = reinterpret_cast<XelcorObject*>(entry)->klass;
    // Compares for the exact class. A subclass of either one fails both tests and goes through the
    // table, so its overrides are respected.
    if (klass == entryClass)
        return LayoutReceiver::kPlainEntry;
    return klass == groupClass ? LayoutReceiver::kPlainGroup : LayoutReceiver::kOther;
}

// std::to_string writes six decimals, so the trailing zeros are cut and then a point left at the
// end: 12.5 becomes "12.500000" and then "12.5"; 100 becomes "100.000000", "100." and then "100".
// The point stops the trimming before it reaches the zeros of the whole part.
std::string LayoutNumber(float value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}
}  // namespace

// The number of leading spaces in DebugLine. It is shared by all entries, so code that raises it
// for nested output has to lower it again.
int32_t GUILayoutEntry::indent = 0;

// The limits are stored before set_style, because that makes a virtual call and an override may
// read or change them. A null style is replaced by the empty style, so get_margin has one to ask.
void GUILayoutEntry::_ctor(float minimumWidth, float maximumWidth, float minimumHeight, float maximumHeight,
                           GUIStyle* entryStyle)
{
    rect = Rect{0, 0, 0, 0};
    minWidth = minimumWidth;
    maxWidth = maximumWidth;
    minHeight = minimumHeight;
    maxHeight = maximumHeight;
    if (entryStyle == nullptr)
        entryStyle = GUIStyle::get_none();
    set_style(entryStyle);
}

// Stores the style before the virtual call, so it is in place even if an override of
// ApplyStyleSettings doesn't store it.
void GUILayoutEntry::set_style(GUIStyle* value)
{
    m_Style = value;
    CallApplyStyleSettings(value);
}

RectOffset* GUILayoutEntry::get_margin() { return xelcor::NullCheck(m_Style)->get_margin(); }

// Sets only the horizontal half of the rectangle; the vertical half keeps its old values until
// SetVertical runs.
void GUILayoutEntry::SetHorizontal(float x, float width)
{
    rect.m_XMin = x;
    rect.m_Width = width;
}

void GUILayoutEntry::SetVertical(float y, float height)
{
    rect.m_YMin = y;
    rect.m_Height = height;
}

// An entry stretches along an axis only if the style asks for it and sets no fixed size there,
// where 0 means not fixed. A fixedWidth of 80 therefore gives stretchWidth 0 even if the style's
// own stretch flag is on. Limits are left alone.
void GUILayoutEntry::ApplyStyleSettings(GUIStyle* style)
{
    xelcor::NullCheck(style);
    stretchWidth = style->get_fixedWidth() == 0.0f && style->get_stretchWidth() ? 1 : 0;
    stretchHeight = style->get_fixedHeight() == 0.0f && style->get_stretchHeight() ? 1 : 0;
    m_Style = style;
}

// Applies the options in array order, so a later one can override an earlier one. MinWidth 100
// followed by MaxWidth 60 ends with both limits at 60; in the opposite order both end at 100. A
// null array changes nothing, while a null element raises.
void GUILayoutEntry::ApplyOptions(System::SZArray<GUILayoutOption*>* options)
{
    if (options == nullptr)
        return;
    for (int32_t i = 0; i < options->Length(); ++i)
    {
        GUILayoutOption* option = xelcor::NullCheck(options->Get(i));
        switch (option->type)
        {
            case GUILayoutOptionType::FixedWidth:
                // Setting both limits to the same value leaves no room to grow or shrink, and
                // stretching is turned off to match.
                minWidth = maxWidth = OptionFloat(option);
                stretchWidth = 0;
                break;
            case GUILayoutOptionType::FixedHeight:
                minHeight = maxHeight = OptionFloat(option);
                stretchHeight = 0;
                break;
            case GUILayoutOptionType::MinWidth:
                minWidth = OptionFloat(option);
                // A minimum above the maximum pushes the maximum up, and stretching stays as it
                // was.
                if (maxWidth < minWidth)
                    maxWidth = minWidth;
                break;
            case GUILayoutOptionType::MaxWidth:
                maxWidth = OptionFloat(option);
                // A maximum below the minimum pulls the minimum down with it. Unlike a minimum, a
                // maximum also turns stretching off; a later StretchWidth option can turn it on
                // again.
                if (minWidth > maxWidth)
                    minWidth = maxWidth;
                stretchWidth = 0;
                break;
            case GUILayoutOptionType::MinHeight:
                minHeight = OptionFloat(option);
                if (maxHeight < minHeight)
                    maxHeight = minHeight;
                break;
            case GUILayoutOptionType::MaxHeight:
                maxHeight = OptionFloat(option);
                if (minHeight > maxHeight)
                    minHeight = maxHeight;
                stretchHeight = 0;
                break;
            case GUILayoutOptionType::StretchWidth: stretchWidth = OptionInt(option); break;
            case GUILayoutOptionType::StretchHeight: stretchHeight = OptionInt(option); break;
            default: break;
        }
    }
    // Catches limits that were already reversed before the options, such as 50 to 30, which
    // becomes 50 to 50. A maximum of 0 is left as it is, even below the minimum. An empty array
    // still gets this check; a null one returned earlier.
    if (maxWidth != 0.0f && maxWidth < minWidth)
        maxWidth = minWidth;
    if (maxHeight != 0.0f && maxHeight < minHeight)
        maxHeight = minHeight;
}

// A space is recognised by the identity of its style object, not by its contents. The null test
// keeps an entry without a style from matching while the space style itself is still null.
bool GUILayoutEntry::IsSpace() { return m_Style != nullptr && m_Style == GUILayoutUtility::s_SpaceStyle; }

// Writes the rectangle as start and end, not start and size, and marks a stretching axis with "+".
// An entry styled "box" at x 10, y 5, 100 wide and 20 high, with those sizes as limits and
// vertical stretch, gives "box GUILayoutEntry 10-110, 5-25   -   W: 100-100, H: 20-20+".
std::string GUILayoutEntry::DebugLine()
{
    std::string line;
    for (int32_t i = 0; i < indent; ++i)
        line += kLayoutIndentPiece;
    line += m_Style != nullptr ? System::String::ToUtf8(m_Style->get_name()) : kLayoutMissingStyleName;
    // Takes the name from the object's runtime class, so groups and subclasses show their own.
    line += " " + std::string(reinterpret_cast<XelcorObject*>(this)->klass->name);
    line += " " + LayoutNumber(rect.m_XMin) + "-" + LayoutNumber(rect.m_XMin + rect.m_Width) + ", " +
            LayoutNumber(rect.m_YMin) + "-" + LayoutNumber(rect.m_YMin + rect.m_Height);
    line += "   -   W: " + LayoutNumber(minWidth) + "-" + LayoutNumber(maxWidth) + (stretchWidth != 0 ? "+" : "");
    line += ", H: " + LayoutNumber(minHeight) + "-" + LayoutNumber(maxHeight) + (stretchHeight != 0 ? "+" : "");
    return line;
}

System::String* GUILayoutEntry::ToString() { return System::String::FromUtf8(DebugLine()); }

// The layout steps run for every entry of every group in each pass. Plain entries and groups,
// whose class is exactly the engine's, need no method-table lookup: their own steps are the ones
// the table would answer. Any other class (the sizers, the scroll group, a script's subclass)
// goes through the table.
RectOffset* GUILayoutEntry::CallMargin()
{
    switch (LayoutReceiverOf(this))
    {
        case LayoutReceiver::kPlainEntry: return get_margin();
        // The cast makes the call bind to the group's own version; without it a plain group would
        // be given the entry's margin.
        case LayoutReceiver::kPlainGroup: return static_cast<GUILayoutGroup*>(this)->get_margin();
        default: return xelcor::CallVirtual<&GUILayoutEntry::get_margin>(this);
    }
}

// A plain group computes its width from its own version here, and an unknown class from its
// override. Calling CalcWidth directly on an entry pointer would bypass both.
void GUILayoutEntry::CallCalcWidth()
{
    switch (LayoutReceiverOf(this))
    {
        case LayoutReceiver::kPlainEntry: return CalcWidth();
        case LayoutReceiver::kPlainGroup: return static_cast<GUILayoutGroup*>(this)->CalcWidth();
        default: xelcor::CallVirtual<&GUILayoutEntry::CalcWidth>(this);
    }
}

void GUILayoutEntry::CallCalcHeight()
{
    switch (LayoutReceiverOf(this))
    {
        case LayoutReceiver::kPlainEntry: return CalcHeight();
        case LayoutReceiver::kPlainGroup: return static_cast<GUILayoutGroup*>(this)->CalcHeight();
        default: xelcor::CallVirtual<&GUILayoutEntry::CalcHeight>(this);
    }
}

// Passes the position and width unchanged whichever route is taken, so an override sees the same
// arguments as the built-in steps.
void GUILayoutEntry::CallSetHorizontal(float x, float width)
{
    switch (LayoutReceiverOf(this))
    {
        case LayoutReceiver::kPlainEntry: return SetHorizontal(x, width);
        case LayoutReceiver::kPlainGroup: return static_cast<GUILayoutGroup*>(this)->SetHorizontal(x, width);
        default: xelcor::CallVirtual<&GUILayoutEntry::SetHorizontal>(this, x, width);
    }
}

void GUILayoutEntry::CallSetVertical(float y, float height)
{
    switch (LayoutReceiverOf(this))
    {
        case LayoutReceiver::kPlainEntry: return SetVertical(y, height);
        case LayoutReceiver::kPlainGroup: return static_cast<GUILayoutGroup*>(this)->SetVertical(y, height);
        default: xelcor::CallVirtual<&GUILayoutEntry::SetVertical>(this, y, height);
    }
}

// Has no shortcut for plain classes: each call goes through the method table, including the one
// set_style makes during construction.
void GUILayoutEntry::CallApplyStyleSettings(GUIStyle* style)
{
    xelcor::CallVirtual<&GUILayoutEntry::ApplyStyleSettings>(this, style);
}
// Also always uses the table, so a subclass can handle extra option types, which the version here
// skips in its default case.
void GUILayoutEntry::CallApplyOptions(System::SZArray<GUILayoutOption*>* options)
{
    xelcor::CallVirtual<&GUILayoutEntry::ApplyOptions>(this, options);
}
}
