/*
 * Describes the 2D hit record to the managed runtime and works out which body and transform a hit
 * belongs to. Both lookups start from the collider reference, the only object the record holds.
 */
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
    // Centroid and distance are described as fields only and have no property.
    c.Property<&RaycastHit2D::get_point>("point");
    c.Property<&RaycastHit2D::get_normal>("normal");
    c.Property<&RaycastHit2D::get_fraction>("fraction");
    c.Property<&RaycastHit2D::get_collider>("collider");
    c.Property<&RaycastHit2D::get_rigidbody>("rigidbody");
    c.Property<&RaycastHit2D::get_transform>("transform");
}

namespace OrvexEngine
{
Rigidbody2D* RaycastHit2D::get_rigidbody()
{
    // The engine's own inequality is used instead of a pointer test, so a destroyed collider
    // counts as null and is not asked for its body.
    return Object::op_Inequality(m_Collider, nullptr) ? m_Collider->get_attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::get_transform()
{
    Rigidbody2D* rigidbody = get_rigidbody();
    // The body comes first, so a collider attached to a body on another object reports that body's
    // transform.
    if (Object::op_Inequality(rigidbody, nullptr))
        return rigidbody->get_transform();
    if (Object::op_Inequality(m_Collider, nullptr))
        return m_Collider->get_transform();
    return nullptr;
}
}
