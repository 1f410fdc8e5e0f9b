/*
 * Checks that the per-kind getters of a sub-module turn stored instance IDs into systems, packing
 * those that resolve at the front of the caller's array, and that the count query agrees with
 * them.
 */
#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"

namespace
{
using SubModuleListTest = ParticleSystemTest;
}  // namespace

TEST_F(SubModuleListTest, KindListsPackTheResolvingReferencesInFieldOrder)
{
    ParticleSystem* parent = NewSystem("Parent");
    ParticleSystem* second = NewSystem("Second");
    ParticleSystem* death = NewSystem("Death");
    SubModule& sub = parent->GetSubModule();
    sub.subEmitterBirth1.instanceID = second->GetInstanceID();
    sub.subEmitterCollision.instanceID = 987654;  // resolves to nothing
    sub.subEmitterDeath.instanceID = parent->GetInstanceID();  // a system may name itself
    sub.subEmitterDeath1.instanceID = death->GetInstanceID();

    ParticleSystem* systems[SubModule::kEmittersPerKind] = {};
    ASSERT_EQ(sub.GetBirthEmitters(systems), 1);
    // Only the second birth field is set, yet its system lands at index 0: an unset or unresolved
    // field leaves no gap.
    EXPECT_EQ(systems[0], second);
    EXPECT_EQ(sub.GetCollisionEmitters(systems), 0);
    ASSERT_EQ(sub.GetDeathEmitters(systems), 2);
    EXPECT_EQ(systems[0], parent);
    EXPECT_EQ(systems[1], death);

    struct Case
    {
        int kind, count;
    };
    // Kinds 0, 1 and 2 match the birth, collision and death results above; 3 and -1 must give 0.
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 2}, Case{3, 0}, Case{-1, 0}})
        EXPECT_EQ(sub.GetSubEmitterCount(c.kind), c.count) << "kind " << c.kind;
}
