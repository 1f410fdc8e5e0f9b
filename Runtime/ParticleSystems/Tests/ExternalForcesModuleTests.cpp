/*
 * Checks the velocity that wind zones add to a resting particle, and the per-frame records through
 * which the zones reach it. The fixture links zones into the engine's list; a step, or a direct
 * call to the record functions, then reads that list. Zones must be linked before that and
 * unlinked before they are destroyed, because the list does not belong to the test.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/MeshesRenderers/WindSource.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
class ExternalForcesTest : public ParticleSystemTest
{
protected:
    // A zone on its own transform at `position`, linked into the engine's list for the test.
    WindSource& NewZone(int32_t mode, const Vector3f& position, float radius, float strength)
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Wind");
        m_GameObjects.push_back(gameObject);
        auto* transform = static_cast<Transform*>(gameObject->GetTransform());
        transform->SetPosition(position);
        // The zone is created directly rather than added as a component, so its transform and its
        // place in the list are set by hand. The returned reference survives further calls: growth
        // of the vector moves the owning pointers, not the zones.
        m_Zones.emplace_back(new WindSource());
        WindSource& zone = *m_Zones.back();
        zone.SetTransform(transform);
        zone.SetMode(mode);
        zone.SetRadius(radius);
        zone.SetStrength(strength);
        zone.AddToList();
        return zone;
    }

    // A system holding one resting particle at the origin, with the external forces on.
    ParticleSystem& SystemWithOneParticle(float multiplier)
    {
        ParticleSystem* system = NewSystem();
        system->GetEmissionModule().enabled = false;
        system->GetExternalForcesModule().enabled = true;
        system->GetExternalForcesModule().multiplier = multiplier;
        system->Play(false);
        ParticleSystemParticles& particles = system->GetParticles();
        particles.Resize(1);
        particles.position[0] = particles.velocity[0] = particles.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.agePercent[0] = 0.0f;
        particles.invStartLifetime[0] = 0.1f;
        return *system;
    }

    // This body runs before m_Zones is destroyed, so each zone leaves the engine's list while it
    // still exists; the list would otherwise keep pointers to freed zones.
    ~ExternalForcesTest() override
    {
        for (auto& zone : m_Zones)
            zone->RemoveFromList();
    }

    std::vector<std::unique_ptr<WindSource>> m_Zones;
};
}  // namespace

TEST_F(ExternalForcesTest, DirectionalZonePushesAlongItsAxis)
{
    // Neither the position nor the radius of 0 matters to a directional zone; the unrotated
    // transform makes its direction +Z.
    NewZone(0, Vector3f(5.0f, 5.0f, 5.0f), 0.0f, 2.0f);
    ParticleSystem& system = SystemWithOneParticle(1.5f);
    Step(system, 0.03f);
    const Vector3f v = system.GetParticles().velocity[0];
    EXPECT_FLOAT_EQ(v.z, 2.0f * 1.5f * 0.03f);
    EXPECT_EQ(v.x, 0.0f);
    // The records live for one frame.
    EXPECT_EQ(system.GetRuntimeState().windRecords.size(), 0u);
}

TEST_F(ExternalForcesTest, SphericalZonePullsWithAFalloffAndNoRadiusPullsNothing)
{
    NewZone(1, Vector3f(2.0f, 0.0f, 0.0f), 4.0f, 1.0f);
    // The two zones that must do nothing have strength 100 and sit on axes of their own, so a push
    // from either would show in y or z.
    NewZone(1, Vector3f(0.0f, 1.0f, 0.0f), 0.0f, 100.0f);
    NewZone(7, Vector3f(0.0f, 0.0f, 1.0f), 10.0f, 100.0f);
    ParticleSystem& system = SystemWithOneParticle(1.0f);
    Step(system, 0.03f);
    const Vector3f v = system.GetParticles().velocity[0];
    // Half the radius away: falloff 1 - 0.5^2.
    EXPECT_FLOAT_EQ(v.x, 1.0f * 1.0f * 0.75f * 0.03f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
}

TEST_F(ExternalForcesTest, PulseScalesTheStrength)
{
    WindSource& zone = NewZone(0, Vector3f(0.0f, 0.0f, 0.0f), 0.0f, 2.0f);
    zone.SetPulseMagnitude(1.0f);
    zone.SetPulseFrequency(3.0f);
    // The record functions need just a runtime state, no system: allocation sizes the array for
    // the linked zones, filling writes it and release empties it.
    ParticleSystemRuntimeState runtime;
    ExternalForcesModule::AllocateRecords(runtime);
    ExternalForcesModule::FillRecords(runtime);
    ASSERT_EQ(runtime.windRecords.size(), 1u);
    // At the level's start the three cosines are 1: (1 + 1 + 1) x 0.333 + 1.
    EXPECT_FLOAT_EQ(runtime.windRecords[0].strength, 2.0f * (1.0f * ((1.0f + 1.0f + 1.0f) * 0.333f) + 1.0f));
    ExternalForcesModule::ReleaseRecords(runtime);
    EXPECT_EQ(runtime.windRecords.size(), 0u);
}

// The pull points from the particle to the centre, hence the minus sign at x = 2: 1 - (2 / 4)^2 =
// 0.75, times 0.03. A multiplier of -2 turns this into +1.5 x 0.03, away from the centre.
TEST_F(ExternalForcesTest, SphericalFalloffAcrossTheRadiusAndTheMultiplier)
{
    NewZone(1, Vector3f(0.0f, 0.0f, 0.0f), 4.0f, 1.0f);
    struct Case
    {
        float x;
        float multiplier;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},             // at the centre: no direction
        {4.0f, 1.0f, 0.0f},             // on the radius: no falloff left
        {6.0f, 1.0f, 0.0f},             // beyond it
        {2.0f, 1.0f, -0.75f * 0.03f},   // half way: three quarters, toward the centre
        {2.0f, 0.0f, 0.0f},             // switched off
        {2.0f, -2.0f, 1.5f * 0.03f},    // turned around
    };
    for (const Case& c : cases)
    {
        ParticleSystem& system = SystemWithOneParticle(c.multiplier);
        system.GetParticles().position[0] = Vector3f(c.x, 0.0f, 0.0f);
        Step(system, 0.03f);
        // The particle moved during the step; only its velocity is checked.
        EXPECT_NEAR(system.GetParticles().velocity[0].x, c.expected, 1e-6f) << c.x << " " << c.multiplier;
    }
}

TEST_F(ExternalForcesTest, ZoneMissingTheBoundsAndAnUnpulsedZone)
{
    NewZone(1, Vector3f(50.0f, 0.0f, 0.0f), 4.0f, 1.0f);
    WindSource& steady = NewZone(0, Vector3f(0.0f, 0.0f, 0.0f), 0.0f, 2.5f);
    // A frequency without a magnitude leaves the strength at 2.5.
    steady.SetPulseFrequency(7.0f);
    ParticleSystemRuntimeState runtime;
    ExternalForcesModule::AllocateRecords(runtime);
    ExternalForcesModule::FillRecords(runtime);
    ASSERT_EQ(runtime.windRecords.size(), 2u);
    // Records follow the order of linking, and the distant zone has one too, since filling looks
    // at no system's bounds.
    EXPECT_EQ(runtime.windRecords[1].strength, 2.5f);

    // Only the directional zone reaches a system whose bounds sit at the origin.
    ParticleSystem& system = SystemWithOneParticle(1.0f);
    // At x = 49 the particle is 1 from the zone's centre, well inside its radius of 4. It still
    // gets no pull, because the zone is ruled out by the system's bounds, which this direct write
    // does not move.
    system.GetParticles().position[0] = Vector3f(49.0f, 0.0f, 0.0f);
    Step(system, 0.03f);
    EXPECT_EQ(system.GetParticles().velocity[0].x, 0.0f);
    EXPECT_FLOAT_EQ(system.GetParticles().velocity[0].z, 2.5f * 0.03f);
}
