#include "Managed/EngineAPI/Math/Bounds.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Math/FloatValueSupport.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Bounds, OrvexEngine::kEngineImageName, "OrvexEngine", "Bounds", System::ValueType)
{
    using OrvexEngine::Bounds;
    using OrvexEngine::Vector3;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Bounds::m_Center>("m_Center", kFieldPrivate);
    c.Field<&Bounds::m_Extents>("m_Extents", kFieldPrivate);
    c.Constructor<&Bounds::_ctor>();
    c.Method<&Bounds::get_center>("get_center");
    c.Method<&Bounds::set_center>("set_center");
    c.Method<&Bounds::get_extents>("get_extents");
    c.Method<&Bounds::set_extents>("set_extents");
    c.Method<&Bounds::get_size>("get_size");
    c.Method<&Bounds::set_size>("set_size");
    c.Method<&Bounds::get_min>("get_min");
    c.Method<&Bounds::get_max>("get_max");
    c.Method<&Bounds::SetMinMax>("SetMinMax");
    c.Method<static_cast<void (Bounds::*)(Vector3)>(&Bounds::Encapsulate)>("Encapsulate");
    c.Method<static_cast<void (Bounds::*)(Bounds)>(&Bounds::Encapsulate)>("Encapsulate");
    c.Virtual<&Bounds::ToString>("ToString");
    c.Virtual<&Bounds::GetHashCode>("GetHashCode");
    c.Virtual<&Bounds::Equals>("Equals");
    c.Method<&Bounds::op_Equality>("op_Equality");
    c.Method<&Bounds::op_Inequality>("op_Inequality");
    c.Property("center", "get_center", "set_center");
    c.Property("extents", "get_extents", "set_extents");
    c.Property("size", "get_size", "set_size");
    c.Property("min", "get_min");
    c.Property("max", "get_max");
}

static_assert(sizeof(OrvexEngine::Bounds) == 24, "centre then extents, as the engine's box");

namespace OrvexEngine
{
System::String* Bounds::ToString()
{
    auto* arguments = System::SZArray<System::Object*>::New(2);
    arguments->Set(0, System::Boxed(m_Center));
    arguments->Set(1, System::Boxed(m_Extents));
    return TextFormatUtility::Format(System::String::FromUtf8("Center: {0}, Extents: {1}"), arguments);
}

int32_t Bounds::GetHashCode() { return m_Center.GetHashCode() ^ ShiftedLeft(m_Extents.GetHashCode(), 2); }

bool Bounds::Equals(System::Object* other)
{
    const Bounds* value = BoxedValueOf<Bounds>(other);
    return value != nullptr && m_Center.Equals(System::Boxed(value->m_Center)) && m_Extents.Equals(System::Boxed(value->m_Extents));
}
}
