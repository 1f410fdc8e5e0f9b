/*
 * Declares a collider that stores its radius and centre unscaled and derives the world values on
 * request, overriding the hooks through which the base class creates, rescales and moves its
 * shape.
 */
#pragma once

#include "Runtime/PhysicsIntegration/Collider.h"

// A sphere: the radius scaled by the largest of the world scale's components.
class SphereCollider : public Collider
{
    ORVEX_DECLARE_OBJECT_CLASS(SphereCollider, Collider, 135)
public:
    // Lower limit for the scaled radius; the stored m_Radius may be smaller, even zero.
    static constexpr float kMinimumRadius = 1e-5f;

    SphereCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void ResetWithDefaults() override;
    void AfterLoad(int mode) override;
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    AABB GetBounds() override;
    void GetShapeMatrix(Transform& transform, Matrix4x4f& out) override;
    void TransformChanged(int mask) override;
    void UpdateStaticPose() override;

    void SetRadius(float radius);
    // Returns the value as it was set, without scale or lower limit; GetScaledRadius gives the one
    // the shape uses.
    float GetRadius() const { return m_Radius; }
    void SetCenter(const Vector3f& centre);
    const Vector3f& GetCenter() const { return m_Center; }
    float GetScaledRadius() const;
    Vector3f GetGlobalCenter() const;

private:
    float m_Radius = 0.5f;
    // In the local space of the transform; GetGlobalCenter converts it to world space.
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
};
