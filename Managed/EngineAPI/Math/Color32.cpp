#include "Managed/EngineAPI/Math/Color32.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Color32, OrvexEngine::kEngineImageName, "OrvexEngine", "Color32", System::ValueType)
{
    using OrvexEngine::Color;
    using OrvexEngine::Color32;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Color32::r>("r");
    c.Field<&Color32::g>("g");
    c.Field<&Color32::b>("b");
    c.Field<&Color32::a>("a");
    c.Constructor<&Color32::_ctor>();
    c.Virtual<&Color32::ToString>("ToString");
    c.Method<static_cast<Color32 (*)(Color)>(&Color32::op_Implicit)>("op_Implicit", kMethodPublic | kMethodSpecialName);
    c.Method<static_cast<Color (*)(Color32)>(&Color32::op_Implicit)>("op_Implicit", kMethodPublic | kMethodSpecialName);
}

static_assert(sizeof(OrvexEngine::Color32) == 4, "one 32-bit word, r in the lowest byte");

namespace OrvexEngine
{
System::String* Color32::ToString()
{
    auto* arguments = System::SZArray<System::Object*>::New(4);
    arguments->Data()[0] = System::Boxed(r);
    arguments->Data()[1] = System::Boxed(g);
    arguments->Data()[2] = System::Boxed(b);
    arguments->Data()[3] = System::Boxed(a);
    return TextFormatUtility::Format(System::String::FromUtf8("RGBA({0}, {1}, {2}, {3})"), arguments);
}
}
