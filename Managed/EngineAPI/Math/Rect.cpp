/*
 * Registers the managed value type Rect and implements its text form, hash and boxed comparison.
 * The stored state is a corner plus a size, and the other properties, such as the maximum edges
 * and the center, are exposed through accessors. The methods here work on the four stored floats
 * directly, so they see the same data the engine does.
 */
#include "Managed/EngineAPI/Math/Rect.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Rect, OrvexEngine::kEngineImageName, "OrvexEngine", "Rect", System::ValueType)
{
    using OrvexEngine::Rect;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    // The fields are private to managed code, which reaches them through the properties below.
    c.Field<&Rect::m_XMin>("m_XMin", kFieldPrivate);
    c.Field<&Rect::m_YMin>("m_YMin", kFieldPrivate);
    c.Field<&Rect::m_Width>("m_Width", kFieldPrivate);
    c.Field<&Rect::m_Height>("m_Height", kFieldPrivate);
    c.Constructor<&Rect::_ctor>();
    // Contains and Overlaps are overloaded, so the casts name the exact signature to register.
    c.Method<static_cast<bool (Rect::*)(OrvexEngine::Vector2)>(&Rect::Contains)>("Contains");
    c.Method<static_cast<bool (Rect::*)(OrvexEngine::Vector3)>(&Rect::Contains)>("Contains");
    c.Method<static_cast<bool (Rect::*)(Rect)>(&Rect::Overlaps)>("Overlaps");
    c.Method<static_cast<bool (Rect::*)(Rect, bool)>(&Rect::Overlaps)>("Overlaps");
    c.Virtual<&Rect::ToString>("ToString");
    c.Virtual<&Rect::GetHashCode>("GetHashCode");
    c.Virtual<&Rect::Equals>("Equals");
    c.Method<&Rect::op_Equality>("op_Equality");
    c.Method<&Rect::op_Inequality>("op_Inequality");
    c.Property<&Rect::get_x, &Rect::set_x>("x");
    c.Property<&Rect::get_y, &Rect::set_y>("y");
    c.Property<&Rect::get_width, &Rect::set_width>("width");
    c.Property<&Rect::get_height, &Rect::set_height>("height");
    // Registered with a getter only, as are size, center, min and max; managed code cannot assign
    // them, while the single edges and sizes can be set.
    c.Property<&Rect::get_position>("position");
    c.Property<&Rect::get_size>("size");
    c.Property<&Rect::get_center>("center");
    c.Property<&Rect::get_min>("min");
    c.Property<&Rect::get_max>("max");
    c.Property<&Rect::get_xMin, &Rect::set_xMin>("xMin");
    c.Property<&Rect::get_yMin, &Rect::set_yMin>("yMin");
    c.Property<&Rect::get_xMax, &Rect::set_xMax>("xMax");
    c.Property<&Rect::get_yMax, &Rect::set_yMax>("yMax");
}

// The total size rules out padding, but not a changed field order, so reordering the fields would
// still compile.
static_assert(sizeof(OrvexEngine::Rect) == 16, "x, y, width, height as the engine's rectangle");

namespace OrvexEngine
{
System::String* Rect::ToString()
{
    // Shows the stored width and height, not the maximum edges, rounded to two decimals.
    return TextFormatUtility::FormatFloats("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", {m_XMin, m_YMin, m_Width, m_Height});
}

// The order x, width, y, height is part of the hash.
int32_t Rect::GetHashCode() { return HashOfFloats(m_XMin, m_Width, m_YMin, m_Height); }

bool Rect::Equals(System::Object* other)
{
    const Rect* value = BoxedValueOf<Rect>(other);
    // The null test has to come first, because the comparisons after it read through the pointer.
    // The stored fields are compared, so a rectangle with a negative width differs from one
    // covering the same area with a positive width.
    return value != nullptr && FloatEquals(m_XMin, value->m_XMin) && FloatEquals(m_YMin, value->m_YMin) &&
           FloatEquals(m_Width, value->m_Width) && FloatEquals(m_Height, value->m_Height);
}
}
