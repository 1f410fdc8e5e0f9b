/*
 * Describes the 3D hit record to the managed runtime as a sealed value type with private fields
 * and read-only properties.
 */
#include "Managed/EngineAPI/Components/RaycastHit.h"

#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::RaycastHit, OrvexEngine::kEngineImageName, "OrvexEngine", "RaycastHit", System::ValueType)
{
    using OrvexEngine::RaycastHit;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // The names are text that managed code looks up, so renaming a C++ member must not change
    // them.
    c.Field<&RaycastHit::m_Point>("m_Point", kFieldPrivate);
    c.Field<&RaycastHit::m_Normal>("m_Normal", kFieldPrivate);
    c.Field<&RaycastHit::m_FaceID>("m_FaceID", kFieldPrivate);
    c.Field<&RaycastHit::m_Distance>("m_Distance", kFieldPrivate);
    c.Field<&RaycastHit::m_UV>("m_UV", kFieldPrivate);
    c.Field<&RaycastHit::m_Collider>("m_Collider", kFieldPrivate);
    // Face index and UV are described as fields but get no property.
    c.Property<&RaycastHit::get_point>("point");
    c.Property<&RaycastHit::get_normal>("normal");
    c.Property<&RaycastHit::get_distance>("distance");
    c.Property<&RaycastHit::get_collider>("collider");
}
