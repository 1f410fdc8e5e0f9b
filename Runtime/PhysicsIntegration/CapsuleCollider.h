#pragma once

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/PhysicsIntegration/Collider.h"

// A capsule along one of the game object's axes; the kit's capsule lies along x, so the shape
// frame turns x onto that axis.
class CapsuleCollider : public Collider
{
    ORVEX_DECLARE_OBJECT_CLASS(CapsuleCollider, Collider, 136)
public:
    static constexpr float kMinimumSize = 1e-5f;

    CapsuleCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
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
    float GetRadius() const { return m_Radius; }
    void SetHeight(float height);
    float GetHeight() const { return m_Height; }
    void SetDirection(int32_t direction);
    int32_t GetDirection() const { return m_Direction; }
    void SetCenter(const Vector3f& centre);
    const Vector3f& GetCenter() const { return m_Center; }
    // (radius, cylinder length), world-scaled.
    Vector2f GetGlobalExtents() const;
    Quaternionf GetAxisRotation() const;
    void CalculateTransform(Matrix4x4f& out);
    // A stored direction outside 0..2 counts as 1.
    int32_t GetSafeDirection() const { return m_Direction >= 0 && m_Direction <= 2 ? m_Direction : 1; }

private:
    float m_Radius = 0.5f;
    float m_Height = 1.0f;
    int32_t m_Direction = 1;
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
};
