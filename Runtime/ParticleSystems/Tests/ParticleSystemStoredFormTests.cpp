/*
 * Checks how a ParticleSystem is stored and read back. Each test drives the transfer helpers in
 * one of three ways: generating the type tree, writing an object to bytes, or reading bytes into
 * an object. The results are compared with hand-made fixtures, old-record structs or a table of
 * out-of-range settings. Two kinds of system are used: loose ones without a game object, where
 * bytes are compared whole, and ones from NewSystem, which sit on game objects that the base
 * fixture destroys. Reading is the step that converts old records and pulls settings into range,
 * so those tests look at the object after a read.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemFixtureBytes.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemOldRecords.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"

namespace
{
// Comparisons with NaN are false, so a clamp has to be written so that NaN still ends on a bound.
// The cases below expect the lower one: 0.1 for lengthInSec, 0 for speed and 0.01 for radius.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Looks through the direct children only and returns the first match, so nested fields are reached
// by chaining calls. Names are compared by content, not by pointer. A missing name gives a null
// iterator, which a caller can test with IsNull.
TypeTreeIterator FindChild(const TypeTreeIterator& parent, const char* name)
{
    for (TypeTreeIterator child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling())
        if (child.GetName() == std::string(name))
            return child;
    return TypeTreeIterator();
}

}  // namespace

// Adds systems that belong to no game object, which the base fixture would not destroy. They are
// owned here and deleted in the destructor, so a test must not delete them itself.
class ParticleSystemStoredFormTest : public ParticleSystemTest
{
protected:
    // Runs before the base destructor, so the loose systems go first and the game objects of
    // NewSystem after them.
    ~ParticleSystemStoredFormTest() override
    {
        for (Object* object : m_LooseObjects)
            DeleteObject(object);
    }
    // No game object reference to resolve between a write and a read.
    ParticleSystem* NewLooseSystem()
    {
        // Nothing is set after production. The byte test writes such a system at once and expects
        // the default record, so the defaults have to be in place when Produce returns.
        auto* system = static_cast<ParticleSystem*>(
            Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_LooseObjects.push_back(system);
        return system;
    }
    std::vector<Object*> m_LooseObjects;
};

// Pins the names, versions, order and flags that stored data relies on. Renaming a field, moving a
// module or raising a version shows up here and needs a matching change in how older data is read.
TEST_F(ParticleSystemStoredFormTest, TypeTreeNamesModulesVersionsAndFlags)
{
    ParticleSystem* system = NewSystem();
    TypeTree tree;
    GenerateTypeTree(*system, "ParticleSystem", tree, 0);
    const TypeTreeIterator root = tree.Root();
    EXPECT_EQ(root.GetName(), std::string("Base"));
    EXPECT_EQ(root.GetType(), std::string("ParticleSystem"));
    EXPECT_EQ(root.GetNode().m_Version, 2);
    struct ModuleCase
    {
        const char* name;
        int version;
    };
    // Listed in stored order, because the loop also checks that neighbours are adjacent. Four
    // modules are at version 2: initial, shape, emission and collision.
    const ModuleCase modules[] = {{"InitialModule", 2}, {"ShapeModule", 2}, {"EmissionModule", 2},
                                  {"SizeModule", 1}, {"RotationModule", 1}, {"ColorModule", 1}, {"UVModule", 1},
                                  {"VelocityModule", 1}, {"InheritVelocityModule", 1}, {"ForceModule", 1},
                                  {"ExternalForcesModule", 1}, {"ClampVelocityModule", 1}, {"SizeBySpeedModule", 1},
                                  {"RotationBySpeedModule", 1}, {"ColorBySpeedModule", 1}, {"CollisionModule", 2},
                                  {"SubModule", 1}};
    TypeTreeIterator previous;
    for (const ModuleCase& module : modules)
    {
        const TypeTreeIterator node = FindChild(root, module.name);
        // An assertion rather than an expectation, since the next lines read the node and a null
        // iterator has none to give.
        ASSERT_FALSE(node.IsNull()) << module.name;
        EXPECT_EQ(node.GetType(), std::string(module.name));
        EXPECT_EQ(node.GetNode().m_Version, module.version) << module.name;
        // The modules follow one another in the stored order.
        if (!previous.IsNull())
            EXPECT_EQ(previous.NextSibling().GetName(), std::string(module.name));
        // Keeping the last node lets the next round check its direct sibling, so a field slipped
        // in between two modules fails as well as a swap. The first module has no predecessor and
        // is not checked for position.
        previous = node;
    }
    // Masking before comparing requires the given bit and lets other flag bits be set or clear.
    for (const char* bySpeed : {"ColorBySpeedModule", "SizeBySpeedModule", "RotationBySpeedModule"})
        EXPECT_EQ(FindChild(FindChild(root, bySpeed), "range").GetNode().m_MetaFlag & 0x200000u, 0x200000u) << bySpeed;
    const TypeTreeIterator mask = FindChild(FindChild(root, "CollisionModule"), "collidesWith");
    EXPECT_EQ(mask.GetType(), std::string("BitField"));
    EXPECT_EQ(mask.GetNode().m_Version, 2);
    // Both bits of the mask must be set; comparing with the full mask rather than with zero is
    // what rules out just one of them.
    EXPECT_EQ(FindChild(mask, "m_Bits").GetNode().m_MetaFlag & 0x400001u, 0x400001u);
    // The four bools are followed directly by "scalingMode".
    EXPECT_EQ(FindChild(root, "moveWithTransform").NextSibling().GetName(), std::string("scalingMode"));
}

// One default record in two byte orders must give the same object, and writing that object must
// give the little-endian bytes again.
TEST_F(ParticleSystemStoredFormTest, DefaultSystemMatchesTheHandMadeBytesInBothOrders)
{
    const std::vector<uint8_t> little = DefaultParticleSystemBytes(false);
    const std::vector<uint8_t> big = DefaultParticleSystemBytes(true);
    ParticleSystem* fresh = NewLooseSystem();
    EXPECT_EQ(WriteTransferBytes(*fresh), little);

    ParticleSystem* read = NewLooseSystem();
    // Moves the radius off its default first. A read that skipped the field would leave 9 behind,
    // and the bytes written afterwards would differ.
    read->GetShapeModule().radius = 9.0f;
    // Comparing the result with the full size shows that the read ends exactly at the end of the
    // record, neither short of it nor past it.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*read, little), little.size());
    EXPECT_EQ(WriteTransferBytes(*read), little);

    ParticleSystem* swapped = NewLooseSystem();
    // Again a value the record has to overwrite, this time in the emission module and through the
    // swapping reader.
    swapped->GetEmissionModule().m_BurstCount = 3;
    EXPECT_EQ(ReadTransferBytes<SwappedStreamReadTransfer>(*swapped, big, kTransferOptionSwapEndianess), big.size());
    EXPECT_EQ(WriteTransferBytes(*swapped), little);
}

// Checks the tail of the two min-max types. Offsets are counted from the end, so the curves or
// gradients stored in front may have any size.
TEST_F(ParticleSystemStoredFormTest, MinMaxValuesKeepTheirLayout)
{
    // A default curve: scalar, two curves, the state and two zero bytes up to four.
    MinMaxCurve curve;
    // A state other than zero can be told apart from the zero padding behind it. Its low byte is
    // expected four bytes before the end, and the last two bytes are the padding.
    curve.minMaxState = 3;
    const std::vector<uint8_t> curveBytes = WriteTransferBytes(curve);
    ASSERT_EQ(curveBytes.size() % 4, 0u);
    EXPECT_EQ(curveBytes[curveBytes.size() - 4], 3);
    EXPECT_EQ(curveBytes[curveBytes.size() - 2], 0);
    EXPECT_EQ(curveBytes[curveBytes.size() - 1], 0);

    MinMaxGradient gradient;
    gradient.minColor = ColorRGBA32(1, 2, 3, 4);
    gradient.maxColor = ColorRGBA32(5, 6, 7, 8);
    const std::vector<uint8_t> gradientBytes = WriteTransferBytes(gradient);
    // Guards the subtraction below: the sizes are unsigned, so fewer than 12 bytes would wrap to a
    // huge offset.
    ASSERT_GE(gradientBytes.size(), 12u);
    const size_t colors = gradientBytes.size() - 12;
    // The distinct channel values 1 to 8 show that the minimum colour comes before the maximum one
    // and that channels keep their order. The four bytes after them are zero for a gradient whose
    // state was left alone.
    EXPECT_EQ(std::vector<uint8_t>(gradientBytes.begin() + long(colors), gradientBytes.end()),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}));
}

// Reads old-layout records into current systems. Apart from the values set here, the expected
// numbers come from the defaults of StoredOldParticleSystem, so changing those defaults changes
// this test.
TEST_F(ParticleSystemStoredFormTest, VersionOneRecordsConvert)
{
    StoredOldParticleSystem stored;
    stored.initial.inheritVelocity = 0.3f;
    ParticleSystem* system = NewSystem();
    CheckedReadTransferBytes(stored, *system, 0, "ParticleSystem");
    // The old start delay arrives as a min-max curve in the scalar state, with the stored number
    // as its scalar.
    EXPECT_EQ(system->GetMainState().startDelay.minMaxState, kMinMaxScalar);
    EXPECT_EQ(system->GetMainState().startDelay.scalar, 0.5f);
    EXPECT_EQ(system->GetMainState().scalingMode, kParticleScalingShape);
    // The single factor of the old initial module becomes a module of its own: 0.3 turns it on,
    // selects the initial mode and ends up as a constant curve of 0.3.
    EXPECT_TRUE(system->GetInheritVelocityModule().enabled);
    EXPECT_EQ(system->GetInheritVelocityModule().m_Mode, kInheritVelocityInitial);
    EXPECT_EQ(system->GetInheritVelocityModule().m_Curve.minMaxState, kMinMaxScalar);
    EXPECT_FLOAT_EQ(system->GetInheritVelocityModule().m_Curve.scalar, 0.3f);
    EXPECT_EQ(system->GetEmissionModule().burstCountMax[0], 5);
    EXPECT_TRUE(system->GetShapeModule().randomDirection);
    EXPECT_EQ(system->GetCollisionModule().m_Bounce.scalar, 0.5f);
    EXPECT_EQ(system->GetCollisionModule().m_Dampen.scalar, 0.0f);

    // The counterpart record: a sphere shape does not turn on randomDirection, and with
    // inheritVelocity left at its default the inherit velocity module stays off.
    StoredOldParticleSystem sphere;
    sphere.shape.type = kShapeSphere;
    ParticleSystem* other = NewSystem();
    CheckedReadTransferBytes(sphere, *other, 0, "ParticleSystem");
    EXPECT_FALSE(other->GetShapeModule().randomDirection);
    EXPECT_FALSE(other->GetInheritVelocityModule().enabled);
}

// Puts an illegal value straight into a field, writes the system, reads it back and checks that
// the read replaced the value with a legal one.
TEST_F(ParticleSystemStoredFormTest, ReadsClampEveryStoredSetting)
{
    // One setting per case: store plants the bad value and holds tells whether the repaired one is
    // there. Plain function pointers suffice because the lambdas capture nothing; kNaN is a
    // namespace constant and needs no capture.
    struct Case
    {
        const char* field;
        void (*store)(ParticleSystem&);
        bool (*holds)(ParticleSystem&);
    };
    // Most cases end on the nearest bound. The speed ranges must not be empty, and the end that
    // moves differs: colour and size turn 5..5 into 4.999..5, while rotation turns 2..1 into
    // 2..2.001. Cycles become whole numbers of at least one, so 2.7 gives 2 and 0.5 gives 1.
    const Case cases[] = {
        {"lengthInSec 0", [](ParticleSystem& s) { s.GetMainState().lengthInSec = 0.0f; },
         [](ParticleSystem& s) { return s.GetMainState().lengthInSec == 0.1f; }},
        {"lengthInSec 200000", [](ParticleSystem& s) { s.GetMainState().lengthInSec = 200000.0f; },
         [](ParticleSystem& s) { return s.GetMainState().lengthInSec == 100000.0f; }},
        {"lengthInSec NaN", [](ParticleSystem& s) { s.GetMainState().lengthInSec = kNaN; },
         [](ParticleSystem& s) { return s.GetMainState().lengthInSec == 0.1f; }},
        {"speed -1", [](ParticleSystem& s) { s.GetMainState().speed = -1.0f; },
         [](ParticleSystem& s) { return s.GetMainState().speed == 0.0f; }},
        {"speed NaN", [](ParticleSystem& s) { s.GetMainState().speed = kNaN; },
         [](ParticleSystem& s) { return s.GetMainState().speed == 0.0f; }},
        {"startLifetime 0", [](ParticleSystem& s) { s.GetInitialModule().startLifetime.scalar = 0.0f; },
         [](ParticleSystem& s) { return s.GetInitialModule().startLifetime.scalar == 0.05f; }},
        {"startSize -1", [](ParticleSystem& s) { s.GetInitialModule().startSize.scalar = -1.0f; },
         [](ParticleSystem& s) { return s.GetInitialModule().startSize.scalar == 0.0f; }},
        {"maxNumParticles -5", [](ParticleSystem& s) { s.GetInitialModule().maxNumParticles = -5; },
         [](ParticleSystem& s) { return s.GetInitialModule().maxNumParticles == 0; }},
        {"randomizeRotationDirection 2", [](ParticleSystem& s) { s.GetInitialModule().randomizeRotationDirection = 2.0f; },
         [](ParticleSystem& s) { return s.GetInitialModule().randomizeRotationDirection == 1.0f; }},
        {"rate -3", [](ParticleSystem& s) { s.GetEmissionModule().rate.scalar = -3.0f; },
         [](ParticleSystem& s) { return s.GetEmissionModule().rate.scalar == 0.0f; }},
        {"burst time -1",
         [](ParticleSystem& s) {
             // A count of one makes entry 0 a burst in use before its time is spoiled.
             s.GetEmissionModule().m_BurstCount = 1;
             s.GetEmissionModule().burstTime[0] = -1.0f;
         },
         [](ParticleSystem& s) { return s.GetEmissionModule().burstTime[0] == 0.0f; }},
        {"cnt0 20 cntmax0 10",
         [](ParticleSystem& s) {
             // The maximum of a burst may not lie below its count, so with 20 and 10 the maximum
             // is raised to 20 and the count is not lowered.
             s.GetEmissionModule().m_BurstCount = 1;
             s.GetEmissionModule().burstCount[0] = 20;
             s.GetEmissionModule().burstCountMax[0] = 10;
         },
         [](ParticleSystem& s) { return s.GetEmissionModule().burstCountMax[0] == 20; }},
        {"m_BurstCount 9", [](ParticleSystem& s) { s.GetEmissionModule().m_BurstCount = 9; },
         [](ParticleSystem& s) { return s.GetEmissionModule().m_BurstCount == 4; }},
        {"radius 0", [](ParticleSystem& s) { s.GetShapeModule().radius = 0.0f; },
         [](ParticleSystem& s) { return s.GetShapeModule().radius == 0.01f; }},
        {"radius NaN", [](ParticleSystem& s) { s.GetShapeModule().radius = kNaN; },
         [](ParticleSystem& s) { return s.GetShapeModule().radius == 0.01f; }},
        {"angle 120", [](ParticleSystem& s) { s.GetShapeModule().angle = 120.0f; },
         [](ParticleSystem& s) { return s.GetShapeModule().angle == 90.0f; }},
        {"arc -5", [](ParticleSystem& s) { s.GetShapeModule().arc = -5.0f; },
         [](ParticleSystem& s) { return s.GetShapeModule().arc == 0.0f; }},
        {"type 20", [](ParticleSystem& s) { s.GetShapeModule().type = 20; },
         [](ParticleSystem& s) { return s.GetShapeModule().type == 14; }},
        {"dampen 2", [](ParticleSystem& s) { s.GetClampVelocityModule().dampen = 2.0f; },
         [](ParticleSystem& s) { return s.GetClampVelocityModule().dampen == 1.0f; }},
        {"m_Bounce 3", [](ParticleSystem& s) { s.GetCollisionModule().m_Bounce.scalar = 3.0f; },
         [](ParticleSystem& s) { return s.GetCollisionModule().m_Bounce.scalar == 2.0f; }},
        {"radiusScale 0", [](ParticleSystem& s) { s.GetCollisionModule().radiusScale = 0.0f; },
         [](ParticleSystem& s) { return s.GetCollisionModule().radiusScale == 0.01f; }},
        {"colour by speed range", [](ParticleSystem& s) { s.GetColorBySpeedModule().range = Vector2f(5.0f, 5.0f); },
         [](ParticleSystem& s) { return s.GetColorBySpeedModule().range.x == 4.999f && s.GetColorBySpeedModule().range.y == 5.0f; }},
        {"size by speed range", [](ParticleSystem& s) { s.GetSizeBySpeedModule().range = Vector2f(5.0f, 5.0f); },
         [](ParticleSystem& s) { return s.GetSizeBySpeedModule().range.x == 4.999f; }},
        {"rotation by speed range", [](ParticleSystem& s) { s.GetRotationBySpeedModule().range = Vector2f(2.0f, 1.0f); },
         [](ParticleSystem& s) { return s.GetRotationBySpeedModule().range.x == 2.0f && s.GetRotationBySpeedModule().range.y == 2.001f; }},
        {"cycles 2.7", [](ParticleSystem& s) { s.GetUVModule().cycles = 2.7f; },
         [](ParticleSystem& s) { return s.GetUVModule().cycles == 2.0f; }},
        {"cycles 0.5", [](ParticleSystem& s) { s.GetUVModule().cycles = 0.5f; },
         [](ParticleSystem& s) { return s.GetUVModule().cycles == 1.0f; }},
        {"rowIndex 9 tilesY 4",
         [](ParticleSystem& s) {
             // The row limit depends on another field: with 4 rows the last valid index is 3, so 9
             // becomes 3.
             s.GetUVModule().rowIndex = 9;
             s.GetUVModule().tilesY = 4;
         },
         [](ParticleSystem& s) { return s.GetUVModule().rowIndex == 3; }},
        {"tiles beyond the render fields",
         [](ParticleSystem& s) {
             // The two axes have different limits: 65535 is the largest 16-bit value and 32767 the
             // largest 15-bit one.
             s.GetUVModule().tilesX = 100000;
             s.GetUVModule().tilesY = 100000;
         },
         [](ParticleSystem& s) { return s.GetUVModule().tilesX == 65535 && s.GetUVModule().tilesY == 32767; }},
    };
    for (const Case& c : cases)
    {
        // A new system for each case keeps one bad value from affecting the next check.
        ParticleSystem* system = NewSystem();
        c.store(*system);
        // The write finishes into a temporary before the read begins, so using one object for both
        // is sound. The bad value is still in the object when the read starts, so a read that
        // skipped the field would fail the check.
        ReadTransferBytes<StreamReadTransfer>(*system, WriteTransferBytes(*system));
        EXPECT_TRUE(c.holds(*system)) << c.field;
    }
}
