#include "Managed/EngineAPI/Math/Color.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Color, OrvexEngine::kEngineImageName, "OrvexEngine", "Color", System::ValueType)
{
    using OrvexEngine::Color;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Color::r>("r");
    c.Field<&Color::g>("g");
    c.Field<&Color::b>("b");
    c.Field<&Color::a>("a");
    c.Constructor<static_cast<void (Color::*)(float, float, float, float)>(&Color::_ctor)>();
    c.Constructor<static_cast<void (Color::*)(float, float, float)>(&Color::_ctor)>();
    c.Virtual<&Color::ToString>("ToString");
    c.Virtual<&Color::GetHashCode>("GetHashCode");
    c.Virtual<&Color::Equals>("Equals");
    c.Method<&Color::Lerp>("Lerp");
    c.Method<&Color::op_Multiply>("op_Multiply", kMethodPublic | kMethodSpecialName);
    c.Method<&Color::op_Equality>("op_Equality", kMethodPublic | kMethodSpecialName);
    c.Method<&Color::op_Implicit>("op_Implicit", kMethodPublic | kMethodSpecialName);
    c.Property<&Color::get_red>("red");
    c.Property<&Color::get_white>("white");
    c.Property<&Color::get_black>("black");
    c.Property<&Color::get_yellow>("yellow");
    c.Property<&Color::get_clear>("clear");
}

static_assert(sizeof(OrvexEngine::Color) == 16, "the engine reads r, g, b, a without padding");

namespace OrvexEngine
{
int32_t Color::GetHashCode() { return op_Implicit(*this).GetHashCode(); }

bool Color::Equals(System::Object* other)
{
    const Color* value = BoxedValueOf<Color>(other);
    return value != nullptr && FloatEquals(r, value->r) && FloatEquals(g, value->g) && FloatEquals(b, value->b) &&
           FloatEquals(a, value->a);
}

System::String* Color::ToString() { return TextFormatUtility::FormatFloats("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", {r, g, b, a}); }
}
