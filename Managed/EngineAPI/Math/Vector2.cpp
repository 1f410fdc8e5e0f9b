/*
 * Describes Vector2 to the managed runtime and holds the members that need the shared float
 * helpers or the text formatter. Managed code finds the fields, operators and properties by the
 * names registered here, while the arithmetic itself is inline in the header. Indexing, hashing,
 * exact equality and text each hand the components on in the order x, y.
 */
#include "Managed/EngineAPI/Math/Vector2.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Vector2, OrvexEngine::kEngineImageName, "OrvexEngine", "Vector2", System::ValueType)
{
    using OrvexEngine::Vector2;
    using OrvexEngine::Vector3;
    // A sealed value type: System::ValueType is the base named in the macro above, and the flags
    // close it to further derivation.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Vector2::x>("x");
    c.Field<&Vector2::y>("y");
    c.Constructor<&Vector2::_ctor>();
    c.Method<&Vector2::Lerp>("Lerp");
    c.Method<&Vector2::Scale>("Scale");
    c.Method<&Vector2::Normalize>("Normalize");
    c.Virtual<&Vector2::ToString>("ToString");
    c.Virtual<&Vector2::GetHashCode>("GetHashCode");
    c.Virtual<&Vector2::Equals>("Equals");
    c.Method<&Vector2::Dot>("Dot");
    c.Method<&Vector2::Distance>("Distance");
    c.Method<&Vector2::SqrMagnitude>("SqrMagnitude");
    c.Method<&Vector2::Min>("Min");
    c.Method<&Vector2::Max>("Max");
    // The special-name flag is how .NET metadata marks a method as an operator rather than an
    // ordinary method.
    c.Method<&Vector2::op_Addition>("op_Addition", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector2::op_Subtraction>("op_Subtraction", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector2::op_Multiply>("op_Multiply", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector2::op_Division>("op_Division", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector2::op_Equality>("op_Equality", kMethodPublic | kMethodSpecialName);
    c.Method<&Vector2::op_Inequality>("op_Inequality", kMethodPublic | kMethodSpecialName);
    // Both conversions share one name and differ only in parameter and return type, so the cast is
    // needed to pick the overload whose address is registered.
    c.Method<static_cast<Vector2 (*)(Vector3)>(&Vector2::op_Implicit)>("op_Implicit", kMethodPublic | kMethodSpecialName);
    c.Method<static_cast<Vector3 (*)(Vector2)>(&Vector2::op_Implicit)>("op_Implicit", kMethodPublic | kMethodSpecialName);
    c.Property<&Vector2::get_Item, &Vector2::set_Item>("Item");
    c.Property<&Vector2::get_normalized>("normalized");
    c.Property<&Vector2::get_magnitude>("magnitude");
    c.Property<&Vector2::get_sqrMagnitude>("sqrMagnitude");
    c.Property<&Vector2::get_zero>("zero");
    c.Property<&Vector2::get_one>("one");
    c.Property<&Vector2::get_up>("up");
    c.Property<&Vector2::get_down>("down");
    c.Property<&Vector2::get_left>("left");
    c.Property<&Vector2::get_right>("right");
}

// Adding a field stops the build here. Only the size is tested, so the order of x and y must be
// kept by hand.
static_assert(sizeof(OrvexEngine::Vector2) == 8, "the engine reads x, y without padding");

namespace OrvexEngine
{
namespace
{
constexpr const char* kInvalidVector2Index = "Invalid Vector2 index!";
}

float Vector2::get_Item(int32_t index) { return ComponentAt(*this, 2, index, kInvalidVector2Index); }
// ComponentAt yields a reference that can be assigned to, which lets the reader and the writer
// share one index lookup; 2 is the number of components.
void Vector2::set_Item(int32_t index, float value) { ComponentAt(*this, 2, index, kInvalidVector2Index) = value; }

int32_t Vector2::GetHashCode() { return HashOfFloats(x, y); }

bool Vector2::Equals(System::Object* other)
{
    // A null result means there is no Vector2 to compare with, so it is tested before the
    // components are read through it.
    const Vector2* value = BoxedValueOf<Vector2>(other);
    return value != nullptr && FloatEquals(x, value->x) && FloatEquals(y, value->y);
}

// The format asks for one decimal place, so the text is for display and cannot restore the exact
// values.
System::String* Vector2::ToString() { return TextFormatUtility::FormatFloats("({0:F1}, {1:F1})", {x, y}); }
}
