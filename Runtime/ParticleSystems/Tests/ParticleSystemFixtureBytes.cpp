/*
 * Builds the stored bytes of a default particle system by appending fields to one byte builder
 * that the helpers share by reference. The order of the calls is the layout: a missing, extra or
 * swapped write shifts or changes what a reader finds from there on. The byte order is chosen
 * once, when the builder is made, and holds for the values written through it.
 */
#include "Runtime/ParticleSystems/Tests/ParticleSystemFixtureBytes.h"

namespace
{
void FixtureMainState(ParticleFixtureBytes& b)
{
    b.F32(5.0f);
    b.StoredMinMaxCurve(0.0f);
    b.F32(1.0f);
    b.U32(0);
    // looping, prewarm, playOnAwake, moveWithTransform fill four bytes; "scalingMode" follows.
    b.Bool(true);
    b.Bool(false);
    b.Bool(true);
    b.Bool(true);
    b.I32(1);
}

void FixtureInitialModule(ParticleFixtureBytes& b)
{
    b.Enabled(true);
    b.StoredMinMaxCurve(1.0f);
    b.StoredMinMaxCurve(1.0f);
    b.StoredMinMaxGradient();
    for (int i = 0; i < 4; ++i)
        b.StoredMinMaxCurve(1.0f);
    b.F32(0.0f);
    b.F32(0.0f);
    b.I32(1000);
    b.Bool(false);
    // The single flag takes one byte, so three zero bytes follow to reach the next multiple of
    // four.
    b.Align();
}

void FixtureShapeModule(ParticleFixtureBytes& b)
{
    b.Enabled(true);
    b.I32(4);
    for (float value : {1.0f, 25.0f, 5.0f, 1.0f, 1.0f, 1.0f, 360.0f})
        b.F32(value);
    b.I32(0);
    for (int i = 0; i < 3; ++i)
        b.Reference();
    b.I32(0);
    b.F32(0.0f);
    b.Bool(false);
    b.Bool(true);
    b.Bool(false);
    // Three flags leave one byte of padding.
    b.Align();
}

void FixtureEmissionModule(ParticleFixtureBytes& b)
{
    b.Enabled(true);
    b.I32(0);
    b.StoredMinMaxCurve(1.0f);
    // Eight 16-bit values take 16 bytes, so the floats after them start aligned without padding.
    for (int i = 0; i < 8; ++i)
        b.U16(30);
    for (int i = 0; i < 4; ++i)
        b.F32(0.0f);
    b.U8(0);
    b.Align();
}

// Writes the enabled flag, padded to four bytes, and then the curves. Flags that a module keeps
// behind its curves are left to the caller, which must write and align them itself.
void FixtureCurvesAndFlag(ParticleFixtureBytes& b, int curves)
{
    b.Enabled(false);
    for (int i = 0; i < curves; ++i)
        b.StoredMinMaxCurve(1.0f);
}

void FixtureRange(ParticleFixtureBytes& b)
{
    b.F32(0.0f);
    b.F32(1.0f);
}

void FixtureCollisionModule(ParticleFixtureBytes& b)
{
    b.Enabled(false);
    b.I32(0);
    b.I32(0);
    // Each empty reference is a 4-byte and an 8-byte zero, so the six take 72 bytes.
    for (int i = 0; i < 6; ++i)
        b.Reference();
    b.StoredMinMaxCurve(0.0f);
    b.StoredMinMaxCurve(1.0f);
    b.StoredMinMaxCurve(0.0f);
    b.F32(0.0f);
    b.F32(1.0f);
    b.U32(0xFFFFFFFFu);
    b.I32(256);
    b.I32(0);
    b.F32(0.5f);
    b.Bool(false);
    b.Bool(true);
    b.Bool(true);
    b.Align();
}
}  // namespace

std::vector<uint8_t> DefaultParticleSystemBytes(bool bigEndian)
{
    ParticleFixtureBytes b(bigEndian);
    b.Reference();  // m_GameObject
    FixtureMainState(b);
    FixtureInitialModule(b);
    FixtureShapeModule(b);
    FixtureEmissionModule(b);
    FixtureCurvesAndFlag(b, 1);  // size
    FixtureCurvesAndFlag(b, 3);  // rotation
    b.Bool(false);
    b.Align();
    b.Enabled(false);  // colour
    b.StoredMinMaxGradient();
    FixtureCurvesAndFlag(b, 1);  // texture sheet
    for (int32_t value : {1, 1, 0, 0})
        b.I32(value);
    b.F32(1.0f);
    b.Bool(true);
    b.Align();
    FixtureCurvesAndFlag(b, 3);  // velocity
    b.Bool(false);
    b.Align();
    b.Enabled(false);  // inherit velocity
    b.I32(0);
    b.StoredMinMaxCurve(1.0f);
    FixtureCurvesAndFlag(b, 3);  // force
    b.Bool(false);
    b.Bool(false);
    b.Align();
    b.Enabled(false);  // external forces
    b.F32(1.0f);
    FixtureCurvesAndFlag(b, 4);  // limit velocity
    b.Bool(false);
    b.Bool(false);
    b.Align();
    b.F32(1.0f);
    FixtureCurvesAndFlag(b, 1);  // size by speed
    FixtureRange(b);
    FixtureCurvesAndFlag(b, 3);  // rotation by speed
    b.Bool(false);
    b.Align();
    FixtureRange(b);
    b.Enabled(false);  // colour by speed
    b.StoredMinMaxGradient();
    FixtureRange(b);
    FixtureCollisionModule(b);
    b.Enabled(false);  // sub-emitters
    for (int i = 0; i < 6; ++i)
        b.Reference();
    // Bytes() returns a reference into the local builder; returning by value copies the vector out
    // before the builder is destroyed.
    return b.Bytes();
}
