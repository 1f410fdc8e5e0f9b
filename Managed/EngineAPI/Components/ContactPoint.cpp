/*
 * Describes the 3D and 2D contact structs to the managed runtime as sealed value types, each with
 * private fields and a single readable property, point.
 */
#include "Managed/EngineAPI/Components/ContactPoint.h"

#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::ContactPoint, OrvexEngine::kEngineImageName, "OrvexEngine", "ContactPoint", System::ValueType)
{
    using OrvexEngine::ContactPoint;
    // The fields fill 12 + 12 + 4 + 4 = 32 bytes, and the colliders are kept as integer IDs, not
    // as references.
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&ContactPoint::m_Point>("m_Point", kFieldPrivate);
    c.Field<&ContactPoint::m_Normal>("m_Normal", kFieldPrivate);
    c.Field<&ContactPoint::m_ThisColliderInstanceID>("m_ThisColliderInstanceID", kFieldPrivate);
    c.Field<&ContactPoint::m_OtherColliderInstanceID>("m_OtherColliderInstanceID", kFieldPrivate);
    c.Property<&ContactPoint::get_point>("point");
}

XELCOR_DEFINE_CLASS(OrvexEngine::ContactPoint2D, OrvexEngine::kEngineImageName, "OrvexEngine", "ContactPoint2D",
                    System::ValueType)
{
    using OrvexEngine::ContactPoint2D;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&ContactPoint2D::m_Point>("m_Point", kFieldPrivate);
    c.Field<&ContactPoint2D::m_Normal>("m_Normal", kFieldPrivate);
    // Here the colliders are object references, so on a 64-bit build the record is 8 + 8 + 8 + 8 =
    // 32 bytes.
    c.Field<&ContactPoint2D::m_Collider>("m_Collider", kFieldPrivate);
    c.Field<&ContactPoint2D::m_OtherCollider>("m_OtherCollider", kFieldPrivate);
    c.Property<&ContactPoint2D::get_point>("point");
}
