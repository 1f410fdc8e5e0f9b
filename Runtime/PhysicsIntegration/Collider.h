#pragma once

#include <cstdint>
#include <vector>

#include "Platform/PhysX/PxFiltering.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/PhysicsIntegration/PhysicMaterial.h"

namespace physx
{
class PxGeometry;
class PxShape;
class PxRigidActor;
}  // namespace physx

class Rigidbody;
class Transform;

// One collision shape of a game object in the 3D scene: on the actor of the nearest active
// Rigidbody up the hierarchy (one of its compound shapes), or on a static actor of its own.
// The subclasses supply the geometry; where the shape lives, its flags, filter data, material
// and how it follows the game object are decided here.
class Collider : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(Collider, Component, 56)
public:
    static constexpr uint8_t kShapeFlagsAtCreation = 11;   // simulation, query, visualisation
    static constexpr uint32_t kWord2Static = 1;
    static constexpr uint32_t kWord2Dynamic = 2;
    static constexpr uint32_t kWord2Suppressed = 0x10;

    Collider(MemoryLabel label, ObjectCreationMode mode);
    ~Collider() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void SupportedMessagesChanged(uint32_t mask) override;
    void Deactivate(int mode) override;

    virtual void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled; }
    virtual bool SupportsMaterial() const { return true; }
    virtual bool SupportsIsTrigger() const { return true; }
    virtual void SetIsTrigger(bool trigger);
    virtual bool GetIsTrigger() const { return m_IsTrigger; }
    virtual Rigidbody* GetRigidbody() const;
    virtual AABB GetBounds();
    virtual void Create(Rigidbody* ignore) = 0;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    virtual void Recreate();
    virtual void CreateIfNeeded();
    virtual void GetShapeMatrix(Transform& transform, Matrix4x4f& out);
    virtual void TransformChanged(int mask);
    virtual void UpdateStaticPose();

    void CreateWithGeometry(const physx::PxGeometry& geometry, Rigidbody* ignore);
    Rigidbody* FindNewAttachedRigidbody(Rigidbody* ignore);
    void SetMaterial(PPtr<PhysicMaterial> material);
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    void CreateIfActiveAndEnabled(Rigidbody* ignore);
    bool IsIgnoring(const Collider* other) const;
    // The set is kept sorted and symmetric; this is its writer for the calls that ignore pairs.
    void AddToIgnoreSet(Collider& other);
    const std::vector<Collider*>& GetIgnoreSet() const { return m_IgnoreSet; }
    bool CalculateRelativeMatrix(Transform& bodyTransform, Matrix4x4f& out);
    void SetShapeLocalPose(physx::PxShape& shape, physx::PxRigidActor& actor, const Matrix4x4f& matrix);
    void MassDistributionChanged();
    physx::PxShape* GetShape() const { return m_Shape; }
    float GetContactOffset() const { return m_ContactOffset; }
    void SetCollisionsSuppressed(bool suppress);
    Transform& GetTransformComponent() const;

    static void InitializeClass();

protected:
    PPtr<PhysicMaterial> m_Material;
    physx::PxShape* m_Shape = nullptr;
    bool m_IsTrigger = false;
    bool m_Enabled = true;

private:
    void CreateShape(const physx::PxGeometry& geometry, physx::PxRigidActor& actor, int mode, bool suppress);
    uint8_t ShapeFlagsFor(uint8_t current) const;
    physx::PxMaterial* ChooseMaterial() const;
    uint32_t CombinedMessageMask() const;

    std::vector<Collider*> m_IgnoreSet;
    float m_ContactOffset = 0.0f;
};
