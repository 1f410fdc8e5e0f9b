#include "Managed/EngineAPI/Components/RaycastHit.h"

#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::RaycastHit, OrvexEngine::kEngineImageName, "OrvexEngine", "RaycastHit", System::ValueType)
{
    using OrvexEngine::RaycastHit;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&RaycastHit::m_Point>("m_Point", kFieldPrivate);
    c.Field<&RaycastHit::m_Normal>("m_Normal", kFieldPrivate);
    c.Field<&RaycastHit::m_FaceID>("m_FaceID", kFieldPrivate);
    c.Field<&RaycastHit::m_Distance>("m_Distance", kFieldPrivate);
    c.Field<&RaycastHit::m_UV>("m_UV", kFieldPrivate);
    c.Field<&RaycastHit::m_Collider>("m_Collider", kFieldPrivate);
    c.Method<&RaycastHit::get_point>("get_point");
    c.Method<&RaycastHit::get_normal>("get_normal");
    c.Method<&RaycastHit::get_distance>("get_distance");
    c.Method<&RaycastHit::get_collider>("get_collider");
    c.Property("point", "get_point");
    c.Property("normal", "get_normal");
    c.Property("distance", "get_distance");
    c.Property("collider", "get_collider");
}
