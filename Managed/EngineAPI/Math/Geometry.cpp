#include "Managed/EngineAPI/Math/Geometry.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Math/MathInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_LAYER_MASK_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::Ray, OrvexEngine::kEngineImageName, "OrvexEngine", "Ray", System::ValueType)
{
    using OrvexEngine::Ray;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Ray::m_Origin>("m_Origin", kFieldPrivate);
    c.Field<&Ray::m_Direction>("m_Direction", kFieldPrivate);
    c.Constructor<&Ray::_ctor>();
    c.Method<&Ray::GetPoint>("GetPoint");
    c.Virtual<&Ray::ToString>("ToString");
    c.Property<&Ray::get_origin>("origin");
    c.Property<&Ray::get_direction>("direction");
}

XELCOR_DEFINE_CLASS(OrvexEngine::Plane, OrvexEngine::kEngineImageName, "OrvexEngine", "Plane", System::ValueType)
{
    using OrvexEngine::Plane;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Plane::m_Normal>("m_Normal", kFieldPrivate);
    c.Field<&Plane::m_Distance>("m_Distance", kFieldPrivate);
    c.Constructor<&Plane::_ctor>();
    c.Method<&Plane::Raycast>("Raycast");
    c.Property<&Plane::get_normal>("normal");
    c.Property<&Plane::get_distance>("distance");
}

XELCOR_DEFINE_CLASS(OrvexEngine::LayerMask, OrvexEngine::kEngineImageName, "OrvexEngine", "LayerMask", System::ValueType)
{
    using OrvexEngine::LayerMask;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&LayerMask::m_Mask>("m_Mask", kFieldPrivate);
    c.Method<static_cast<int32_t (*)(LayerMask)>(&LayerMask::op_Implicit)>("op_Implicit");
    c.Method<static_cast<LayerMask (*)(int32_t)>(&LayerMask::op_Implicit)>("op_Implicit");
    c.Method<&LayerMask::LayerToName>("LayerToName");
    c.Property<&LayerMask::get_value, &LayerMask::set_value>("value");
}

static_assert(sizeof(OrvexEngine::Ray) == 24, "origin then direction");
static_assert(sizeof(OrvexEngine::Plane) == 16, "normal then distance");
static_assert(sizeof(OrvexEngine::LayerMask) == 4, "one 32-bit mask");

namespace OrvexEngine
{
System::String* Ray::ToString()
{
    auto* arguments = System::SZArray<System::Object*>::New(2);
    arguments->Set(0, System::Boxed(m_Origin));
    arguments->Set(1, System::Boxed(m_Direction));
    return TextFormatUtility::Format(System::String::FromUtf8("Origin: {0}, Dir: {1}"), arguments);
}

System::String* LayerMask::LayerToName(int32_t layer)
{
    return ManagedString(InternalCalls::LayerMask_LayerToName::Invoke(layer));
}
}
