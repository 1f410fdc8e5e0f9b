/*
 * Registers the four-component vector with the managed runtime and implements its indexer, hash,
 * exact equality and text. The registered names are how managed code reaches the inline arithmetic
 * of the header, so a member added there stays unknown to managed code until it is listed here.
 * The shared float helpers receive the components in the order x, y, z, w.
 */
#include "Managed/EngineAPI/Math/Vector4.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Vector4, OrvexEngine::kEngineImageName, "OrvexEngine", "Vector4", System::ValueType)
{
    using OrvexEngine::Vector4;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Vector4::x>("x");
    c.Field<&Vector4::y>("y");
    c.Field<&Vector4::z>("z");
    c.Field<&Vector4::w>("w");
    c.Constructor<&Vector4::_ctor>();
    c.Virtual<&Vector4::GetHashCode>("GetHashCode");
    c.Virtual<&Vector4::Equals>("Equals");
    c.Virtual<&Vector4::ToString>("ToString");
    c.Method<&Vector4::Dot>("Dot");
    c.Method<&Vector4::SqrMagnitude>("SqrMagnitude");
    // op_Equality uses this subtraction natively as well, so a change to it also alters the
    // comparison.
    c.Method<&Vector4::op_Subtraction>("op_Subtraction", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector4::op_Division>("op_Division", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector4::op_Equality>("op_Equality", kMethodPublic | kMethodSpecialName);
    c.Property<&Vector4::get_Item, &Vector4::set_Item>("Item");
    c.Property<&Vector4::get_sqrMagnitude>("sqrMagnitude");
    c.Property<&Vector4::get_zero>("zero");
}

// Catches an added field or padding at build time, but not a change in field order.
static_assert(sizeof(OrvexEngine::Vector4) == 16, "the engine reads x, y, z, w without padding");

namespace OrvexEngine
{
namespace
{
constexpr const char* kInvalidVector4Index = "Invalid Vector4 index!";
}

// The 4 is the component count given to the shared lookup and has to match the fields.
float Vector4::get_Item(int32_t index) { return ComponentAt(*this, 4, index, kInvalidVector4Index); }
void Vector4::set_Item(int32_t index, float value) { ComponentAt(*this, 4, index, kInvalidVector4Index) = value; }

int32_t Vector4::GetHashCode() { return HashOfFloats(x, y, z, w); }

bool Vector4::Equals(System::Object* other)
{
    // The null test precedes the component reads, and the && chain stops at the first component
    // that differs.
    const Vector4* value = BoxedValueOf<Vector4>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y) && FloatEquals(z, value->z) &&
           FloatEquals(w, value->w);
}

System::String* Vector4::ToString()
{
    return TextFormatUtility::FormatFloats("({0:F1}, {1:F1}, {2:F1}, {3:F1})", {x, y, z, w});
}
}
