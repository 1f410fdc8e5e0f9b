/*
 * Gives newly emitted particles their start offset, movement direction and, where stored, rotation
 * axis. Start sends mesh shapes through StartOnMesh, which samples the held mesh, and the other
 * known shapes through SamplePrimitive; both paths end in PlaceParticle. That last step adds to
 * the position and keeps only the magnitude of the velocity, so both must be set beforehand. Draws
 * come from the module's own random state, so the number and order of draws decide what a given
 * seed produces. ExpandBounds describes the same shapes as boxes and must be kept in step with the
 * sampling.
 */
#include "Runtime/ParticleSystems/Modules/ShapeModule.h"

#include "Runtime/ParticleSystems/Curves/ParticleColor.h"
#include "Runtime/ParticleSystems/Modules/ShapeMeshEmission.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kCubeRootExponent = 0.33333334f;
constexpr float kMinDirectionLength = 1e-5f;
// Compared with a squared length, so an axis counts as usable when it is longer than 0.1.
constexpr float kMinRotationAxisSquared = 0.01f;
constexpr float kMinShapeRadius = 0.01f;
constexpr float kMinCircleRadius = 1e-5f;
constexpr float kFlatShapeHalfThickness = 0.1f;

// Maps a draw to radians, running downwards: 0 gives a full turn, 0.25 gives three quarters of a
// turn and 1 gives zero.
float AngleFromDraw(float u)
{
    return (1.0f - u) * kTwoPi;
}

// Converts degrees to radians. The cone angle is measured from the z axis to the side, so 25
// becomes about 0.436 and the whole cone opens 50 degrees. The circle shapes pass their arc
// through it too.
float ConeHalfAngle(float degrees)
{
    return degrees / 360.0f * kTwoPi;
}

// Needs z within -1 to 1, or the square root is of a negative number. Equal steps of z cut equal
// areas from a sphere, so a uniform z with a uniform phi covers it evenly.
Vector3f OnUnitSphere(float z, float phi)
{
    const float ring = std::sqrt(1.0f - z * z);
    return Vector3f(ring * std::cos(phi), ring * std::sin(phi), z);
}

// A point of the unit disk from two draws (not area-uniform in the radius draw: it is sqrt(1-u)).
Vector3f InUnitDisk(float angleDraw, float radiusDraw)
{
    const float phi = AngleFromDraw(angleDraw);
    const float rho = std::sqrt(1.0f - radiusDraw);
    return Vector3f(rho * std::cos(phi), rho * std::sin(phi), 0.0f);
}

Vector3f OnUnitCircle(float angleDraw)
{
    const float phi = AngleFromDraw(angleDraw);
    const Vector3f e(std::cos(phi), std::sin(phi), 0.0f);
    const float length = Magnitude(e);
    return length > kMinDirectionLength ? e / length : Vector3f(0.0f, 0.0f, 0.0f);
}

// Very short vectors become zero instead of being divided by a length near zero. A particle
// sampled at the centre of a sphere therefore gets no direction, and PlaceParticle then leaves it
// with zero velocity.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > kMinDirectionLength ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Scaled(const Vector3f& v, const Vector3f& scale)
{
    return Vector3f(v.x * scale.x, v.y * scale.y, v.z * scale.z);
}

// Returns the larger of the two. Because the test is "greater than", a NaN value fails it and is
// replaced by the floor as well.
float FloorOrZero(float value, float floor)
{
    return value > floor ? value : floor;
}
}  // namespace

// Brings stored values into the ranges the sampling expects; a type of 99, for example, becomes
// 14, the last known shape.
void ShapeModule::CheckConsistency()
{
    type = std::clamp(type, 0, kMaxShapeType);
    placementMode = std::clamp(placementMode, 0, 2);
    angle = ClampStoredFloat(angle, 0.0f, 90.0f);
    radius = FloorOrZero(radius, kMinShapeRadius);
    length = FloorOrZero(length, 0.0f);
    boxX = FloorOrZero(boxX, 0.0f);
    boxY = FloorOrZero(boxY, 0.0f);
    boxZ = FloorOrZero(boxZ, 0.0f);
    arc = ClampStoredFloat(arc, 0.0f, 360.0f);
}

Vector3f ShapeModule::RandomUnitVector()
{
    const float a = random.NextFloat();
    const float b = random.NextFloat();
    return OnUnitSphere(1.0f - 2.0f * a, AngleFromDraw(b));
}

ShapeModule::Sample ShapeModule::SamplePrimitive()
{
    const float r = radius;
    const float coneAngle = ConeHalfAngle(angle);
    const float s = std::sin(coneAngle);
    const float c = std::cos(coneAngle);
    switch (type)
    {
    case kShapeSphere:
    case kShapeHemisphere:
    {
        const float z = 1.0f - 2.0f * random.NextFloat();
        const float phi = AngleFromDraw(random.NextFloat());
        // The cube root spreads points evenly through the volume: a draw of 0.125 gives half the
        // radius, and the inner half-radius ball holds one eighth of the volume.
        const float k = std::pow(random.NextFloat(), kCubeRootExponent);
        Vector3f p = OnUnitSphere(z, phi) * (r * k);
        // Folding the lower half up keeps the distribution even without rejecting points, so the
        // number of draws stays the same as for the full sphere.
        if (type == kShapeHemisphere)
            p.z = std::fabs(p.z);
        return {p, p, true};
    }
    case kShapeSphereShell:
    case kShapeHemisphereShell:
    {
        const float z = 1.0f - 2.0f * random.NextFloat();
        const float phi = AngleFromDraw(random.NextFloat());
        Vector3f p = OnUnitSphere(z, phi) * r;
        if (type == kShapeHemisphereShell)
            p.z = std::fabs(p.z);
        return {p, p, true};
    }
    case kShapeConeBase:
    case kShapeConeBaseShell:
    {
        Vector3f q;
        if (type == kShapeConeBase)
        {
            // Two draws go into named locals because C++ does not fix the order in which function
            // arguments are evaluated; nesting the calls could swap them and change the result for
            // a seed.
            const float u1 = random.NextFloat();
            const float u2 = random.NextFloat();
            q = InUnitDisk(u1, u2);
        }
        else
        {
            q = OnUnitCircle(random.NextFloat());
        }
        Vector3f spread = q;
        // The cone base handles randomDirection itself: a second disk point, independent of the
        // position, picks a direction still inside the cone. The sample returns false so that
        // PlaceParticle does not replace it with a direction from the whole sphere.
        if (randomDirection)
        {
            const float u1 = random.NextFloat();
            const float u2 = random.NextFloat();
            spread = InUnitDisk(u1, u2);
        }
        return {Vector3f(r * q.x, r * q.y, 0.0f), Vector3f(s * spread.x, s * spread.y, c), false};
    }
    case kShapeConeVolume:
    case kShapeConeVolumeShell:
    {
        Vector3f q;
        if (type == kShapeConeVolume)
        {
            const float u1 = random.NextFloat();
            const float u2 = random.NextFloat();
            q = InUnitDisk(u1, u2);
        }
        else
        {
            q = OnUnitCircle(random.NextFloat());
        }
        const float along = random.NextFloat();
        const Vector3f d(s * q.x, s * q.y, c);
        // The direction is normalised first so that length is a distance along the particle's own
        // slanted path. With radius 1, angle 25 and length 5, a rim point at along = 1 lands about
        // 3.11 from the axis at height 4.53.
        const Vector3f p = Vector3f(r * q.x, r * q.y, 0.0f) + NormalizedOrZero(d) * (length * along);
        return {p, d, true};
    }
    case kShapeBox:
    {
        const float u1 = random.NextFloat();
        const float u2 = random.NextFloat();
        const float u3 = random.NextFloat();
        // Each coordinate reduces to size * (0.5 - u), centred on the origin: a size of 2 with a
        // draw of 0.25 gives 0.5.
        const Vector3f p(boxX * (1.0f - u1) * 0.5f - boxX * u1 * 0.5f, boxY * (1.0f - u2) * 0.5f - boxY * u2 * 0.5f,
                         boxZ * (1.0f - u3) * 0.5f - boxZ * u3 * 0.5f);
        return {p, Vector3f(0.0f, 0.0f, 1.0f), true};
    }
    case kShapeCircle:
    {
        const float psi = ConeHalfAngle(arc) * (1.0f - random.NextFloat());
        const float u2 = random.NextFloat();
        // Blends linearly from the full radius at draw 0 to kMinCircleRadius at draw 1. Being
        // linear in radius, it places particles more densely towards the centre.
        const float rho = kMinCircleRadius * u2 + r * (1.0f - u2);
        const Vector3f p(rho * std::cos(psi), rho * std::sin(psi), 0.0f);
        return {p, p, true};
    }
    case kShapeCircleEdge:
    {
        const float psi = ConeHalfAngle(arc) * (1.0f - random.NextFloat());
        const Vector3f p(r * std::cos(psi), r * std::sin(psi), 0.0f);
        return {p, p, true};
    }
    // Start filters out mesh and unknown types, so only the line shape arrives here: x runs from
    // radius to -radius and the direction is +y.
    default:
    {
        const float u1 = random.NextFloat();
        return {Vector3f(r * (1.0f - u1) - r * u1, 0.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f), true};
    }
    }
}

void ShapeModule::PlaceParticle(const ParticleSystemRuntimeState& runtime, ParticleSystemParticles& particles,
                                const Matrix4x4f& frame, size_t i, Sample sample)
{
    // The extra draws happen only when the option is on, after the shape's own draws, so switching
    // it changes the random sequence of the following particles.
    if (sample.randomDirectionApplies && randomDirection)
        sample.direction = RandomUnitVector();
    const Vector3f d = NormalizedOrZero(sample.direction);
    // The shape scale stretches only the position; the direction is left unscaled.
    const Vector3f offset = frame.MultiplyVector3(Scaled(sample.position, runtime.shapeScale));
    particles.position[i] += offset;
    const float speed = Magnitude(particles.velocity[i]);
    particles.velocity[i] = frame.MultiplyVector3(d * speed);
    if (!particles.HasAxisOfRotation())
        return;
    // This is the z axis crossed with the direction, so it is perpendicular to the movement. It
    // shrinks as the direction nears z, dropping below the limit within about 6 degrees; then the
    // offset is tried in its place, and finally plain y, so Normalize never receives a near-zero
    // vector.
    Vector3f axis(-d.y, d.x, 0.0f);
    if (SqrMagnitude(axis) <= kMinRotationAxisSquared)
        axis = Vector3f(-offset.y, offset.x, 0.0f);
    if (SqrMagnitude(axis) <= kMinRotationAxisSquared)
        axis = Vector3f(0.0f, 1.0f, 0.0f);
    particles.axisOfRotation[i] = Normalize(axis);
}

void ShapeModule::Start(const ParticleSystemRuntimeState& runtime, ParticleSystemParticles& particles,
                        const Matrix4x4f& frame, size_t first, const ShapeMeshEmission* meshEmission)
{
    if (IsMeshType())
    {
        // Without a mesh ready for sampling, the particles keep the position and velocity they
        // already had.
        if (meshEmission != nullptr && meshEmission->CanSample())
            StartOnMesh(runtime, particles, frame, first, *meshEmission);
        return;
    }
    // SamplePrimitive would treat an unknown type as a line, so such types are stopped here and
    // their particles stay unchanged.
    if (type < 0 || type > kMaxShapeType)
        return;
    const size_t count = particles.Count();
    for (size_t i = first; i < count; ++i)
        PlaceParticle(runtime, particles, frame, i, SamplePrimitive());
}

void ShapeModule::StartOnMesh(const ParticleSystemRuntimeState& runtime, ParticleSystemParticles& particles,
                              const Matrix4x4f& frame, size_t first, const ShapeMeshEmission& mesh)
{
    const size_t count = particles.Count();
    for (size_t i = first; i < count; ++i)
    {
        const MeshEmissionSample sample = placementMode == kMeshPlacementVertex
                                              ? mesh.SampleVertex(*this, random)
                                              : mesh.SampleSurface(*this, random, placementMode == kMeshPlacementEdge);
        particles.color[i] = ModulateParticleColor(particles.color[i], sample.color);
        // The mesh normal serves as the direction at whatever length it has, since PlaceParticle
        // normalises it; with randomDirection on it is replaced.
        PlaceParticle(runtime, particles, frame, i, Sample{sample.position, sample.normal, true});
    }
}

// For a known shape the incoming box is replaced, not merged; it survives only for an unknown type
// or a mesh shape without an emission record. The travel arguments are references and may be
// changed for the caller.
void ShapeModule::ExpandBounds(Vector3f& boundsMin, Vector3f& boundsMax, const Vector3f& shapeScale, float& travelMin,
                               float& travelMax, const ShapeMeshEmission* meshEmission) const
{
    const float r = radius;
    const float coneAngle = ConeHalfAngle(angle);
    const float s = std::sin(coneAngle);
    const float c = std::cos(coneAngle);
    const float infinity = std::numeric_limits<float>::infinity();
    Vector3f lo = boundsMin;
    Vector3f hi = boundsMax;
    switch (type)
    {
    case kShapeSphere:
    case kShapeSphereShell:
        lo = Vector3f(-r, -r, -r), hi = Vector3f(r, r, r);
        break;
    case kShapeHemisphere:
    case kShapeHemisphereShell:
        lo = Vector3f(-r, -r, 0.0f), hi = Vector3f(r, r, r);
        break;
    case kShapeConeBase:
    case kShapeConeBaseShell:
        lo = Vector3f(-r, -r, 0.0f), hi = Vector3f(r, r, 0.0f);
        break;
    case kShapeBox:
        lo = Vector3f(-boxX / 2.0f, -boxY / 2.0f, -boxZ / 2.0f), hi = Vector3f(boxX / 2.0f, boxY / 2.0f, boxZ / 2.0f);
        break;
    case kShapeConeVolume:
    case kShapeConeVolumeShell:
    {
        const float wide = r + length * s;
        lo = Vector3f(-wide, -wide, 0.0f), hi = Vector3f(wide, wide, length * c);
        break;
    }
    case kShapeCircle:
    case kShapeCircleEdge:
        // Circles lie in the z = 0 plane, so the box is given a little depth rather than none.
        lo = Vector3f(-r, -r, -kFlatShapeHalfThickness), hi = Vector3f(r, r, kFlatShapeHalfThickness);
        break;
    case kShapeLine:
        lo = Vector3f(-r, -kFlatShapeHalfThickness, -kFlatShapeHalfThickness);
        hi = Vector3f(r, kFlatShapeHalfThickness, kFlatShapeHalfThickness);
        break;
    case kShapeMesh:
    case kShapeMeshRenderer:
    case kShapeSkinnedMeshRenderer:
        if (meshEmission != nullptr)
        {
            const AABB& source = meshEmission->GetBounds();
            lo = source.m_Center - source.m_Extent, hi = source.m_Center + source.m_Extent;
        }
        break;
    default:
        // An unknown type keeps the incoming box.
        break;
    }
    lo = Scaled(lo, shapeScale);
    hi = Scaled(hi, shapeScale);

    Vector3f dmin(-1.0f, -1.0f, -1.0f);
    Vector3f dmax(1.0f, 1.0f, 1.0f);
    const bool cone = type == kShapeConeBase || type == kShapeConeBaseShell || type == kShapeConeVolume ||
                      type == kShapeConeVolumeShell;
    if (randomDirection)
    {
        // Random directions of the base cones stay inside the cone, so they keep its narrower
        // range, while the other shapes use -1 to 1 on every axis. The upper z is 1 rather than c
        // because particles near the axis move almost straight along z.
        if (type == kShapeConeBase || type == kShapeConeBaseShell)
            dmin = Vector3f(-s, -s, 0.0f), dmax = Vector3f(s, s, 1.0f);
        travelMin = std::fabs(travelMin);
        travelMax = std::fabs(travelMax);
    }
    else if (type == kShapeHemisphere || type == kShapeHemisphereShell)
        dmin = Vector3f(-1.0f, -1.0f, 0.0f);
    else if (cone)
        dmin = Vector3f(-s, -s, 0.0f), dmax = Vector3f(s, s, 1.0f);
    else if (type == kShapeBox)
        dmin = Vector3f(0.0f, 0.0f, 0.0f), dmax = Vector3f(0.0f, 0.0f, 1.0f);
    else if (type == kShapeLine)
        dmin = Vector3f(0.0f, 0.0f, 0.0f), dmax = Vector3f(0.0f, 1.0f, 0.0f);
    else if (type < 0 || type > kMaxShapeType)
        dmin = Vector3f(infinity, infinity, infinity), dmax = Vector3f(-infinity, -infinity, -infinity);

    for (int k = 0; k < 3; ++k)
    {
        float& mn = lo[k];
        float& mx = hi[k];
        // The box grows by the farthest travel in the extreme directions: a sphere of radius 1
        // with travelMax 10 reaches from -11 to 11.
        mn = std::min(mn, mn + dmin[k] * travelMax);
        mx = std::max(mx, mx + dmax[k] * travelMax);
        // A negative travelMin reverses the range, so both products are tested on both sides: for
        // a box shape's z directions 0 to 1 and travelMin -3, b is -3 and belongs to the lower
        // side.
        const float a = dmin[k] * travelMin;
        const float b = dmax[k] * travelMin;
        mn = std::min(mn, std::min(a, b));
        mx = std::max(mx, std::max(a, b));
    }
    boundsMin = lo;
    boundsMax = hi;
}
