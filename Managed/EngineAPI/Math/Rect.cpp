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
    c.Field<&Rect::m_XMin>("m_XMin", kFieldPrivate);
    c.Field<&Rect::m_YMin>("m_YMin", kFieldPrivate);
    c.Field<&Rect::m_Width>("m_Width", kFieldPrivate);
    c.Field<&Rect::m_Height>("m_Height", kFieldPrivate);
    c.Constructor<&Rect::_ctor>();
    c.Method<&Rect::get_x>("get_x");
    c.Method<&Rect::set_x>("set_x");
    c.Method<&Rect::get_y>("get_y");
    c.Method<&Rect::set_y>("set_y");
    c.Method<&Rect::get_width>("get_width");
    c.Method<&Rect::set_width>("set_width");
    c.Method<&Rect::get_height>("get_height");
    c.Method<&Rect::set_height>("set_height");
    c.Method<&Rect::get_position>("get_position");
    c.Method<&Rect::get_size>("get_size");
    c.Method<&Rect::get_center>("get_center");
    c.Method<&Rect::get_min>("get_min");
    c.Method<&Rect::get_max>("get_max");
    c.Method<&Rect::get_xMin>("get_xMin");
    c.Method<&Rect::set_xMin>("set_xMin");
    c.Method<&Rect::get_yMin>("get_yMin");
    c.Method<&Rect::set_yMin>("set_yMin");
    c.Method<&Rect::get_xMax>("get_xMax");
    c.Method<&Rect::set_xMax>("set_xMax");
    c.Method<&Rect::get_yMax>("get_yMax");
    c.Method<&Rect::set_yMax>("set_yMax");
    c.Method<static_cast<bool (Rect::*)(OrvexEngine::Vector2)>(&Rect::Contains)>("Contains");
    c.Method<static_cast<bool (Rect::*)(OrvexEngine::Vector3)>(&Rect::Contains)>("Contains");
    c.Method<static_cast<bool (Rect::*)(Rect)>(&Rect::Overlaps)>("Overlaps");
    c.Method<static_cast<bool (Rect::*)(Rect, bool)>(&Rect::Overlaps)>("Overlaps");
    c.Virtual<&Rect::ToString>("ToString");
    c.Virtual<&Rect::GetHashCode>("GetHashCode");
    c.Virtual<&Rect::Equals>("Equals");
    c.Method<&Rect::op_Equality>("op_Equality");
    c.Method<&Rect::op_Inequality>("op_Inequality");
    c.Property("x", "get_x", "set_x");
    c.Property("y", "get_y", "set_y");
    c.Property("width", "get_width", "set_width");
    c.Property("height", "get_height", "set_height");
    c.Property("position", "get_position");
    c.Property("size", "get_size");
    c.Property("center", "get_center");
    c.Property("min", "get_min");
    c.Property("max", "get_max");
    c.Property("xMin", "get_xMin", "set_xMin");
    c.Property("yMin", "get_yMin", "set_yMin");
    c.Property("xMax", "get_xMax", "set_xMax");
    c.Property("yMax", "get_yMax", "set_yMax");
}

static_assert(sizeof(OrvexEngine::Rect) == 16, "x, y, width, height as the engine's rectangle");

namespace OrvexEngine
{
System::String* Rect::ToString()
{
    return TextFormatUtility::FormatFloats("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", {m_XMin, m_YMin, m_Width, m_Height});
}

// The order x, width, y, height is part of the hash.
int32_t Rect::GetHashCode() { return HashOfFloats(m_XMin, m_Width, m_YMin, m_Height); }

bool Rect::Equals(System::Object* other)
{
    const Rect* value = BoxedValueOf<Rect>(other);
    return value != nullptr && FloatEquals(m_XMin, value->m_XMin) && FloatEquals(m_YMin, value->m_YMin) &&
           FloatEquals(m_Width, value->m_Width) && FloatEquals(m_Height, value->m_Height);
}
}
