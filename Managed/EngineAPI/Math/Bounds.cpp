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
    c.Method<&Bounds::SetMinMax>("SetMinMax");
    c.Method<static_cast<void (Bounds::*)(Vector3)>(&Bounds::Encapsulate)>("Encapsulate");
    c.Method<static_cast<void (Bounds::*)(Bounds)>(&Bounds::Encapsulate)>("Encapsulate");
    c.Virtual<&Bounds::ToString>("ToString");
    c.Virtual<&Bounds::GetHashCode>("GetHashCode");
    c.Virtual<&Bounds::Equals>("Equals");
    c.Method<&Bounds::op_Equality>("op_Equality");
    c.Method<&Bounds::op_Inequality>("op_Inequality");
    c.Property<&Bounds::get_center, &Bounds::set_center>("center");
    c.Property<&Bounds::get_extents, &Bounds::set_extents>("extents");
    c.Property<&Bounds::get_size, &Bounds::set_size>("size");
    c.Property<&Bounds::get_min>("min");
    c.Property<&Bounds::get_max>("max");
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
