/*
 * Adds a width and height to the base collider, which owns the offset, flags and fixtures.
 */
#pragma once

#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"

// An oriented rectangle, built as a four-point polygon in its body's frame.
class BoxCollider2D : public Collider2D
{
    ORVEX_DECLARE_OBJECT_CLASS(BoxCollider2D, Collider2D, 61)
public:
    BoxCollider2D(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CheckConsistency() override;
    void Reset() override;
    void ResetWithDefaults() override;
    void Create(const Rigidbody2D* ignored) override;

    const Vector2f& GetSize() const { return m_Size; }
    void SetSize(const Vector2f& size);

private:
    // Full width and height in local space, before any scale; Create halves them around the
    // offset.
    Vector2f m_Size;
};
