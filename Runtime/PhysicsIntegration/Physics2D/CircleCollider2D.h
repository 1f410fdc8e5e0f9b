/*
 * Adds a radius to the base collider, which holds the offset and the fixtures.
 */
#pragma once

#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"

class CircleCollider2D : public Collider2D
{
    ORVEX_DECLARE_OBJECT_CLASS(CircleCollider2D, Collider2D, 58)
public:
    CircleCollider2D(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;
    void ResetWithDefaults() override;
    void Create(const Rigidbody2D* ignored) override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);

private:
    /* Local radius; Create multiplies it by the larger absolute world scale of x and y. */
    float m_Radius;
};
