#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMaterialReference.h"

class Rigidbody2D;

// A shape of the 2D world. Its settings and transform become library fixtures on the body of
// the nearest active rigidbody (or the ground body); any change rebuilds the fixtures.
class Collider2D : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(Collider2D, Behaviour, 53)
public:
    Collider2D(MemoryLabel label, ObjectCreationMode mode);
    ~Collider2D() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;
    uint32_t GetSupportedMessages() override { return 8u; }

    // Builds the fixtures; `ignored` is never chosen as their owner (it is going away).
    virtual void Create(const Rigidbody2D* ignored) = 0;
    void Recreate(bool reportAsChange, const Rigidbody2D* ignored);
    void Cleanup(bool reportAsChange);

    Rigidbody2D* GetAttachedRigidbody(bool searchHierarchy) const;
    b2Body* GetBody() const;
    bool OverlapPoint(const Vector2f& point) const;
    void SetIsTrigger(bool trigger);
    bool GetIsTrigger() const { return m_IsTrigger; }
    const Vector2f& GetOffset() const { return m_Offset; }
    void SetOffset(const Vector2f& offset);
    float GetDensity() const { return m_Density; }
    void SetDensity(float density);
    const dynamic_array<b2Fixture*>& GetFixtures() const { return m_Fixtures; }
    // The mass data last computed for fixture i by the body's mass reset.
    dynamic_array<b2MassData>& GetFixtureMassCache() { return m_FixtureMassCache; }
    const Matrix4x4f& GetBodyRelativeMatrix() const { return m_BodyRelativeMatrix; }
    bool IsUsedByEffector() const { return m_UsedByEffector; }
    Component* GetEffector() const { return m_Effector; }
    void GetFrictionAndBounciness(float& friction, float& bounciness) const;

    void OnTransformChanged(uint32_t mask);
    void OnLayersChanged();
    void OnDidAddComponent(Component* component);
    void OnDidRemoveComponent(Component* component);
    // The world went away with the fixtures in it.
    void ForgetFixtures();

    static void InitializeClass();

protected:
    // The body the fixtures go on and the collider's transform in that body's frame.
    b2Body* FindBodyAndRelativeMatrix(const Rigidbody2D* ignored, Matrix4x4f& relative) const;
    void CreateFixtures(const Matrix4x4f& relative, b2FixtureDef& definition, b2Body& body);
    void WakeTouchingBodies();
    bool IsActiveInHierarchy() const;

    PhysicsMaterial2DReference m_Material;
    Vector2f m_Offset;
    float m_Density;
    bool m_IsTrigger;
    bool m_UsedByEffector;
    dynamic_array<b2Fixture*> m_Fixtures;
    dynamic_array<b2MassData> m_FixtureMassCache;
    Matrix4x4f m_BodyRelativeMatrix;
    Vector3f m_BodyScale;
    Component* m_Effector = nullptr;
};

// The collider a fixture belongs to (its user data).
Collider2D* GetCollider2DOfFixture(const b2Fixture* fixture);
