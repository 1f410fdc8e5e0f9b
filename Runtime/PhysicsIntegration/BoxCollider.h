/*
 * Declares a box-shaped collider that stores an unscaled centre and size and overrides the base
 * class's creation, scale, pose and load hooks. Where the shape lives and how it is filtered stay
 * with the base class.
 */
#pragma once

#include "Runtime/PhysicsIntegration/Collider.h"

// A box: half extents from the size and the game object's world scale.
class BoxCollider : public Collider
{
    ORVEX_DECLARE_OBJECT_CLASS(BoxCollider, Collider, 65)
public:
    static constexpr float kMinimumHalfExtent = 1.1920929e-7f;

    BoxCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void ResetWithDefaults() override;
    void AfterLoad(int mode) override;
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void GetShapeMatrix(Transform& transform, Matrix4x4f& out) override;
    void TransformChanged(int mask) override;
    void UpdateStaticPose() override;

    void SetSize(const Vector3f& size);
    // Hands out a reference to the member itself, so it must not outlive the collider; copy the
    // value to keep it.
    const Vector3f& GetSize() const { return m_Size; }
    void SetCenter(const Vector3f& centre);
    const Vector3f& GetCenter() const { return m_Center; }
    Vector3f GetGlobalExtents() const;

private:
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Size = Vector3f(1.0f, 1.0f, 1.0f);
};
