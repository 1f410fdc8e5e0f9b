#include "Managed/EngineAPI/Components/RaycastHit2D.h"

#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::RaycastHit2D, OrvexEngine::kEngineImageName, "OrvexEngine", "RaycastHit2D", System::ValueType)
{
    using OrvexEngine::RaycastHit2D;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&RaycastHit2D::m_Centroid>("m_Centroid", kFieldPrivate);
    c.Field<&RaycastHit2D::m_Point>("m_Point", kFieldPrivate);
    c.Field<&RaycastHit2D::m_Normal>("m_Normal", kFieldPrivate);
    c.Field<&RaycastHit2D::m_Distance>("m_Distance", kFieldPrivate);
    c.Field<&RaycastHit2D::m_Fraction>("m_Fraction", kFieldPrivate);
    c.Field<&RaycastHit2D::m_Collider>("m_Collider", kFieldPrivate);
    c.Method<&RaycastHit2D::get_point>("get_point");
    c.Method<&RaycastHit2D::get_normal>("get_normal");
    c.Method<&RaycastHit2D::get_fraction>("get_fraction");
    c.Method<&RaycastHit2D::get_collider>("get_collider");
    c.Method<&RaycastHit2D::get_rigidbody>("get_rigidbody");
    c.Method<&RaycastHit2D::get_transform>("get_transform");
    c.Property("point", "get_point");
    c.Property("normal", "get_normal");
    c.Property("fraction", "get_fraction");
    c.Property("collider", "get_collider");
    c.Property("rigidbody", "get_rigidbody");
    c.Property("transform", "get_transform");
}

namespace OrvexEngine
{
Rigidbody2D* RaycastHit2D::get_rigidbody()
{
    return Object::op_Inequality(m_Collider, nullptr) ? m_Collider->get_attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::get_transform()
{
    Rigidbody2D* rigidbody = get_rigidbody();
    if (Object::op_Inequality(rigidbody, nullptr))
        return rigidbody->get_transform();
    if (Object::op_Inequality(m_Collider, nullptr))
        return m_Collider->get_transform();
    return nullptr;
}
}
