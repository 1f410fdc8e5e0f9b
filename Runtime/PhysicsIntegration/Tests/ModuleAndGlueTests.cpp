/*
 * Tests the wiring around the physics module and its glue: registration order, the character
 * controller filter, cloth creation and settings, and the split of a vehicle's mass over its
 * wheels. The registration test works on process-wide callback lists, so it saves their counts
 * first and restores them last. The cloth test feeds ClothGlue through a lookup function that
 * reads two globals, which must be set before Create runs.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleRegistrationPlaces.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/PhysicsIntegration/Glue/CharacterControllerGlue.h"
#include "Runtime/PhysicsIntegration/Glue/ClothGlue.h"
#include "Runtime/PhysicsIntegration/PhysicsModule.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/PhysicsVehicles.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace physx;

namespace
{
// The register functions append here when their places run. The create callbacks would append too,
// but the test compares them by address and does not run them.
std::vector<std::string> gPlaces;
void PlaceFive() { gPlaces.push_back("five"); }
void PlaceSeven() { gPlaces.push_back("seven"); }
void FiveInit() { gPlaces.push_back("five create"); }
void SevenInit() { gPlaces.push_back("seven create"); }
void RegisterFive()
{
    PlaceFive();
    GetModuleLifecycleCallbacks().initialize.Register(&FiveInit);
}
void RegisterSeven()
{
    PlaceSeven();
    GetModuleLifecycleCallbacks().initialize.Register(&SevenInit);
}

using GlueTest = PhysicsTest;

bool gHasRenderer = false;
Mesh* gClothMesh = nullptr;
// Answers renderer and mesh separately, from the two globals; the component is ignored.
bool LookUpSkinnedMesh(Component&, Mesh*& mesh)
{
    mesh = gClothMesh;
    return gHasRenderer;
}
}  // namespace

// The small modules register just an initialize callback, so the single additions to secondary and
// cleanup come from physics. In initialize the three land in place order: five at the saved count,
// physics at +1, seven at +2.
TEST(PhysicsModuleRegistration, ThePhysicsModuleFillsPlaceSixBetweenTheOtherModules)
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    const uint32_t initializeBefore = lists.initialize.count;
    const uint32_t secondaryBefore = lists.secondary.count;
    const uint32_t cleanupBefore = lists.cleanup.count;
    gPlaces.clear();
    SetModuleRegistrationPlace(kAudioModulePlace, &RegisterFive);
    SetModuleRegistrationPlace(kPhysicsModulePlace, &RegisterPhysicsModule);
    SetModuleRegistrationPlace(kPhysics2DModulePlace, &RegisterSeven);
    RegisterModules();
    EXPECT_EQ(gPlaces, (std::vector<std::string>{"five", "seven"}));
    ASSERT_EQ(lists.initialize.count, initializeBefore + 3);
    EXPECT_EQ(lists.secondary.count, secondaryBefore + 1);
    EXPECT_EQ(lists.cleanup.count, cleanupBefore + 1);
    EXPECT_EQ(lists.initialize.items[initializeBefore], &FiveInit);
    EXPECT_EQ(lists.initialize.items[initializeBefore + 2], &SevenInit);

    // The physics module's create and destroy publish and withdraw the interface.
    EXPECT_EQ(GetPhysicsInterface(), nullptr);
    lists.initialize.items[initializeBefore + 1]();
    EXPECT_NE(GetPhysicsInterface(), nullptr);
    lists.cleanup.items[cleanupBefore]();
    EXPECT_EQ(GetPhysicsInterface(), nullptr);

    // Lowering the counts drops the entries added here and keeps the earlier ones; emptying the
    // places stops a later RegisterModules from adding them again.
    lists.initialize.count = initializeBefore;
    lists.secondary.count = secondaryBefore;
    lists.cleanup.count = cleanupBefore;
    for (ModuleRegistrationPlace place : {kAudioModulePlace, kPhysicsModulePlace, kPhysics2DModulePlace})
        SetModuleRegistrationPlace(place, nullptr);
}

TEST_F(GlueTest, TheControllerFilterAnswersFromTheLayerMatrixAndTheIgnoreSets)
{
    BoxCollider& a = AddStaticBox("A", Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    BoxCollider& b = AddStaticBox("B", Vector3f(3.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    PxController first, second;
    first.setUserData(&a);
    first.setActorInternal(a.GetShape()->getActor());
    second.setUserData(&b);
    second.setActorInternal(b.GetShape()->getActor());
    ControllerFilterCallback filter;
    EXPECT_TRUE(filter.filter(first, second));
    // Nothing but the ignore set changes between the two calls, and b in a's set alone is enough
    // to turn the answer to false.
    a.AddToIgnoreSet(b);
    EXPECT_FALSE(filter.filter(first, second));
}

TEST_F(GlueTest, ClothReportsAMissingRendererAndAllFixedParticles)
{
    GameObject& owner = NewGameObject("Cape");
    Component& component = Add<PhysicsListener>(owner);
    ClothGlue cloth;
    {
        ClothGlue::SetSkinnedMeshLookup(nullptr);
        LogCapture log;
        EXPECT_FALSE(cloth.Create(component));
        EXPECT_TRUE(log.Contains("Cannot initialize Cloth: Missing SkinnedMeshRenderer component", kLogTypeError));
    }
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    mesh->AfterLoad(4);
    const Vector3f positions[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(positions, 3);
    const int32_t triangle[3] = {0, 1, 2};
    mesh->SetSubMeshCount(1, false);
    mesh->SetTriangles(triangle, 3, 0, 0);
    gClothMesh = mesh;
    gHasRenderer = true;
    ClothGlue::SetSkinnedMeshLookup(&LookUpSkinnedMesh);
    // A maximum distance of 0 pins a particle. With the triangle's three vertices pinned nothing
    // can move, so Create returns false with a plain log message; FLT_MAX below frees them and
    // Create succeeds.
    cloth.maxDistances.assign(3, 0.0f);
    {
        LogCapture log;
        EXPECT_FALSE(cloth.Create(component));
        EXPECT_TRUE(log.Contains("All cloth particles are fixed so the Cloth component is not initialized", kLogTypeLog));
    }
    cloth.maxDistances.assign(3, FLT_MAX);
    EXPECT_TRUE(cloth.Create(component));
    ASSERT_NE(GetClothScene(), nullptr);
    EXPECT_EQ(GetClothScene()->getNbActors(PxActorTypeSelection::eCLOTH), 1u);
    cloth.Cleanup();
    // An empty cloth scene goes at the next render phase.
    manager->SimulateCloth();
    EXPECT_EQ(GetClothScene(), nullptr);
    // Removed before the mesh is deleted, because gClothMesh still holds its address.
    ClothGlue::SetSkinnedMeshLookup(nullptr);
    DeleteObject(mesh);
}

TEST(ClothSettings, ValuesOutsideTheirRangesAreCorrectedWithTheirMessages)
{
    struct Case
    {
        void (ClothGlue::*setter)(float);
        float value;
        float ClothSettings::*field;
        float expected;
        const char* message;
    };
    // The lower limits differ: bending stiffness may be 0, so -1 becomes 0, while stretching
    // stiffness must stay above 0, so 0 becomes 1e-5.
    const Case cases[] = {
        {&ClothGlue::SetBendingStiffness, -1.0f, &ClothSettings::bendingStiffness, 0.0f, "value must be greater than or equal to 0"},
        {&ClothGlue::SetBendingStiffness, 2.0f, &ClothSettings::bendingStiffness, 1.0f, "value must be smaller than or equal to 1"},
        {&ClothGlue::SetStretchingStiffness, 0.0f, &ClothSettings::stretchingStiffness, 1e-5f, "value must be greater than 0"},
        {&ClothGlue::SetDamping, 1.5f, &ClothSettings::damping, 1.0f, "value must be smaller than or equal to 1"},
        {&ClothGlue::SetFriction, -0.5f, &ClothSettings::friction, 0.0f, "value must be greater than or equal to 0"},
        {&ClothGlue::SetCollisionMassScale, -2.0f, &ClothSettings::collisionMassScale, 0.0f, "value must be greater than or equal to 0"},
        {&ClothGlue::SetSleepThreshold, -1.0f, &ClothSettings::sleepThreshold, 0.0f, "value must be greater than or equal to 0"},
    };
    for (const Case& c : cases)
    {
        // A fresh object and capture per row, so an earlier row's value or message cannot satisfy
        // this one.
        ClothGlue cloth;
        LogCapture log;
        (cloth.*c.setter)(c.value);
        EXPECT_EQ(cloth.GetSettings().*c.field, c.expected) << c.message;
        EXPECT_TRUE(log.Contains(c.message, kLogTypeError)) << c.value;
    }
    ClothGlue cloth;
    LogCapture log;
    cloth.SetSolverFrequency(0);
    EXPECT_EQ(cloth.GetSettings().solverFrequency, 1u);
    EXPECT_TRUE(log.Contains("value must be greater than or equal to 1", kLogTypeError));
}

TEST(VehicleSprungMasses, NegativeLeverMassesFallBackToAnEvenSplit)
{
    // Offsets are x, y, z per wheel, so the wheels sit at z = -1 and z = 1. With the centre of
    // mass at z = 0.5 the lever rule gives 100 * (1 - 0.5) / 2 = 25 for the first and 100 * (0.5 +
    // 1) / 2 = 75 for the second.
    const float offsets[6] = {0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 1.0f};
    float masses[2];
    const float inside[3] = {0.0f, 0.0f, 0.5f};
    ComputeWheelSprungMasses(2, offsets, inside, 100.0f, masses);
    EXPECT_FLOAT_EQ(masses[0], 25.0f);
    EXPECT_FLOAT_EQ(masses[1], 75.0f);
    // A centre beyond both wheels would give -100 and 200 by the same rule. A wheel cannot carry a
    // negative mass, so the total is split evenly.
    const float outside[3] = {0.0f, 0.0f, 3.0f};
    ComputeWheelSprungMasses(2, offsets, outside, 100.0f, masses);
    EXPECT_FLOAT_EQ(masses[0], 50.0f);
    EXPECT_FLOAT_EQ(masses[1], 50.0f);
    // With no mass to share, the wheel gets 1e-5 and not zero.
    ComputeWheelSprungMasses(2, offsets, outside, 0.0f, masses);
    EXPECT_FLOAT_EQ(masses[0], 1e-5f);
}
