/*
 * Holds the friction, restitution and combine settings of a surface as plain values with setters
 * and getters. Restitution is the one value limited on the way in; the others are stored as given.
 */
#pragma once

#include "Platform/PhysX/PxMath.h"

namespace physx
{
struct PxCombineMode
{
    // The numbers are written out, so reordering the names does not change stored values.
    enum Enum : PxI32
    {
        eAVERAGE = 0,
        eMIN = 1,
        eMULTIPLY = 2,
        eMAX = 3,
    };
};

// Surface values of shapes. Bullet takes friction and restitution per body; the combine modes
// are kept and reported back.
class PxMaterial
{
public:
    void setDynamicFriction(PxReal value) { m_DynamicFriction = value; }
    PxReal getDynamicFriction() const { return m_DynamicFriction; }
    void setStaticFriction(PxReal value) { m_StaticFriction = value; }
    PxReal getStaticFriction() const { return m_StaticFriction; }
    // Clamped to [0, 1].
    void setRestitution(PxReal value) { m_Restitution = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    PxReal getRestitution() const { return m_Restitution; }
    void setFrictionCombineMode(PxCombineMode::Enum mode) { m_FrictionCombine = mode; }
    PxCombineMode::Enum getFrictionCombineMode() const { return m_FrictionCombine; }
    void setRestitutionCombineMode(PxCombineMode::Enum mode) { m_RestitutionCombine = mode; }
    PxCombineMode::Enum getRestitutionCombineMode() const { return m_RestitutionCombine; }
    void release();

    PxMaterial(PxReal dynamicFriction, PxReal staticFriction, PxReal restitution)
        : m_DynamicFriction(dynamicFriction), m_StaticFriction(staticFriction)
    {
        // Goes through the setter so that a starting value is clamped like a later one: 1.5
        // becomes 1 and -0.2 becomes 0.
        setRestitution(restitution);
    }

private:
    PxReal m_DynamicFriction;
    PxReal m_StaticFriction;
    PxReal m_Restitution = 0.0f;
    // The constructor takes no combine modes, so a new material averages until a setter is called.
    PxCombineMode::Enum m_FrictionCombine = PxCombineMode::eAVERAGE;
    PxCombineMode::Enum m_RestitutionCombine = PxCombineMode::eAVERAGE;
};
}  // namespace physx
