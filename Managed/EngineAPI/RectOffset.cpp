/*
 * Describes the managed class to the runtime and implements it as thin forwards to internal calls
 * that receive the object itself. No inset is cached on the managed side, so every read and write
 * goes through the native record. The source style stored by the two-argument constructor is what
 * Finalize later consults to decide whether the record is released.
 */
#include "Managed/EngineAPI/RectOffset.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/NativeRecordInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_RECT_OFFSET_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::RectOffset, OrvexEngine::kEngineImageName, "OrvexEngine", "RectOffset", System::Object)
{
    using OrvexEngine::RectOffset;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&RectOffset::m_Ptr>("m_Ptr", kFieldPrivate);
    c.Field<&RectOffset::m_SourceStyle>("m_SourceStyle", kFieldPrivate);
    // Both constructors share one name, so the casts are needed to pick the overload being
    // registered.
    c.Constructor<static_cast<void (RectOffset::*)()>(&RectOffset::_ctor)>();
    c.Constructor<static_cast<void (RectOffset::*)(System::Object*, void*)>(&RectOffset::_ctor)>();
    c.Virtual<&RectOffset::Finalize>("Finalize", kMethodFamily);
    c.Virtual<&RectOffset::ToString>("ToString");
    c.Property<&RectOffset::get_left, &RectOffset::set_left>("left");
    c.Property<&RectOffset::get_right, &RectOffset::set_right>("right");
    c.Property<&RectOffset::get_top, &RectOffset::set_top>("top");
    c.Property<&RectOffset::get_bottom, &RectOffset::set_bottom>("bottom");
    // Without a setter argument these two are read-only; they change only through the four sides.
    c.Property<&RectOffset::get_horizontal>("horizontal");
    c.Property<&RectOffset::get_vertical>("vertical");
}

namespace OrvexEngine
{
using namespace InternalCalls;

// The call gets the object instead of returning a pointer, and m_SourceStyle is not touched: its
// null in a new object marks the record as owned.
void RectOffset::_ctor() { RectOffset_Init::Invoke(this); }
void RectOffset::_ctor(System::Object* sourceStyle, void* source)
{
    // A null sourceStyle here would make Finalize treat the borrowed record as owned and clean it
    // up.
    m_SourceStyle = sourceStyle;
    m_Ptr = source;
}

void RectOffset::Finalize()
{
    if (m_SourceStyle == nullptr)
        RectOffset_Cleanup::Invoke(this);
}

System::String* RectOffset::ToString()
{
    using System::Boxed;
    // The values are boxed because the array holds objects, and their order must match the
    // placeholders: sides of 1, 2, 3 and 4 for left, right, top and bottom give "RectOffset (l:1
    // r:2 t:3 b:4)".
    auto* values = System::SZArray<System::Object*>::New(4);
    values->Set(0, Boxed(get_left()));
    values->Set(1, Boxed(get_right()));
    values->Set(2, Boxed(get_top()));
    values->Set(3, Boxed(get_bottom()));
    return TextFormatUtility::Format(System::String::FromUtf8("RectOffset (l:{0} r:{1} t:{2} b:{3})"), values);
}
int32_t RectOffset::get_left() { return RectOffset_get_left::Invoke(this); }
void RectOffset::set_left(int32_t value) { RectOffset_set_left::Invoke(this, value); }
int32_t RectOffset::get_right() { return RectOffset_get_right::Invoke(this); }
void RectOffset::set_right(int32_t value) { RectOffset_set_right::Invoke(this, value); }
int32_t RectOffset::get_top() { return RectOffset_get_top::Invoke(this); }
void RectOffset::set_top(int32_t value) { RectOffset_set_top::Invoke(this, value); }
int32_t RectOffset::get_bottom() { return RectOffset_get_bottom::Invoke(this); }
void RectOffset::set_bottom(int32_t value) { RectOffset_set_bottom::Invoke(this, value); }
// The sums come from the native side too; nothing is added up here.
int32_t RectOffset::get_horizontal() { return RectOffset_get_horizontal::Invoke(this); }
int32_t RectOffset::get_vertical() { return RectOffset_get_vertical::Invoke(this); }
}
