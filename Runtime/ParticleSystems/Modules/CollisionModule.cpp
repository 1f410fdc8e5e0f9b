#include "Runtime/ParticleSystems/Modules/CollisionModule.h"

CollisionModule::CollisionModule() : ParticleSystemModule(false)
{
    random.SeedExactly(0);
    m_Dampen.SetConstant(0.0f);
    m_Bounce.SetConstant(1.0f);
    m_EnergyLossOnCollision.SetConstant(0.0f);
}

void CollisionModule::CheckConsistency()
{
    m_Dampen.SetScalar(ClampStoredFloat(m_Dampen.scalar, 0.0f, 1.0f));
    m_Bounce.SetScalar(ClampStoredFloat(m_Bounce.scalar, 0.0f, 2.0f));
    m_EnergyLossOnCollision.SetScalar(ClampStoredFloat(m_EnergyLossOnCollision.scalar, 0.0f, 1.0f));
    radiusScale = AtLeastStoredFloat(radiusScale, 0.01f);
}
