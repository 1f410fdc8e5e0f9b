/*
 * Works out the box a particle system occupies and decides which of two ways finds it.
 * UpdateBounds either measures the live particles or, when IsProcedural holds, derives a box from
 * the modules' curve ranges without looking at a particle. Both results are then widened by one
 * size margin and stored in the runtime state. GetRendererAABB reads that stored pair, so it
 * reflects the last UpdateBounds call, combined with the current emitter matrix when the system
 * moves with its transform.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"

namespace
{
// Half the diagonal of a unit quad, rounded up: a particle of size s reaches this far times s.
constexpr float kSizeMarginFactor = 0.71f;
// Slower particles are not stretched.
constexpr float kMinStretchSpeedSquared = 1e-5f;

// The larger end whichever way round the range is stored; std::fmax also passes over a NaN end
// when the other is a number.
float UpperEnd(const CurveValueRange& range)
{
    return std::fmax(range.min, range.max);
}

void Include(Vector3f& boundsMin, Vector3f& boundsMax, const Vector3f& point)
{
    for (int k = 0; k < 3; ++k)
    {
        // A NaN coordinate leaves the box as it was, since fmin and fmax return the other operand.
        boundsMin[k] = std::fmin(boundsMin[k], point[k]);
        boundsMax[k] = std::fmax(boundsMax[k], point[k]);
    }
}

bool AxisCurvesOptimizable(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    return CanCurveBeOptimized(x) && CanCurveBeOptimized(y) && CanCurveBeOptimized(z);
}
}  // namespace

// Procedural mode makes particles from batch records only at the end of a span, so whatever needs
// each particle's state at every step rules it out.
bool ParticleSystem::CanBeProcedural() const
{
    if (!m_MainState->moveWithTransform || m_EmissionModule.m_Type == kEmissionOverDistance)
        return false;
    if (m_ExternalForcesModule->enabled || m_ClampVelocityModule->enabled || m_Shared.rotationBySpeed->enabled ||
        m_CollisionModule->enabled || m_SubModule->enabled)
        return false;
    const RotationModule& rotation = *m_Shared.rotation;
    // The x and y curves count only with separateAxes; otherwise just the main curve has to be
    // optimizable.
    if (rotation.enabled && !(CanCurveBeOptimized(rotation.curve) &&
                              (!rotation.separateAxes || (CanCurveBeOptimized(rotation.x) && CanCurveBeOptimized(rotation.y)))))
        return false;
    const VelocityModule& velocity = *m_VelocityModule;
    if (velocity.enabled && !AxisCurvesOptimizable(velocity.x, velocity.y, velocity.z))
        return false;
    const ForceModule& force = *m_ForceModule;
    // A force redrawn each frame cannot be worked out from a particle's age, however simple its
    // curves are.
    if (force.enabled && (force.randomizePerFrame || !AxisCurvesOptimizable(force.x, force.y, force.z)))
        return false;
    return true;
}

ParticleSystemRenderer* ParticleSystem::GetRenderer() const
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    // The unchecked cast relies on the lookup matching the exact class ID.
    return static_cast<ParticleSystemRenderer*>(
        gameObject->FindComponentByExactClassID(ParticleSystemRenderer::kClassID));
}

bool ParticleSystem::IsProcedural() const
{
    // A stretched particle's shape follows its velocity, which only measuring knows.
    if (const ParticleSystemRenderer* renderer = GetRenderer();
        renderer != nullptr && renderer->GetSettings().RenderMode() == kParticleRenderStretched)
        return false;
    // Reads flags kept in the runtime state rather than calling CanBeProcedural, so a module
    // change matters here only once those flags are updated.
    return m_RuntimeState->proceduralCapable && !m_RuntimeState->proceduralInvalid;
}

void ParticleSystem::UpdateMeasuredBounds(const ParticleSystemParticles& particles, Vector3f& boundsMin,
                                          Vector3f& boundsMax) const
{
    const size_t count = particles.Count();
    if (count == 0)
    {
        // Without this the caller's inverted infinities would survive as the box; an empty system
        // gets a point at the origin, later widened by the margin.
        boundsMin = boundsMax = Vector3f(0.0f, 0.0f, 0.0f);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        Include(boundsMin, boundsMax, particles.position[i]);
    const ParticleSystemRenderer* renderer = GetRenderer();
    if (renderer == nullptr || renderer->GetSettings().RenderMode() != kParticleRenderStretched)
        return;
    const ParticleRendererSettings& settings = renderer->GetSettings();
    for (size_t i = 0; i < count; ++i)
    {
        const Vector3f v = particles.velocity[i] + particles.animatedVelocity[i];
        const float speedSquared = SqrMagnitude(v);
        // Written as a negated comparison so that a NaN speed is skipped too; it also keeps the
        // division below away from zero.
        if (!(speedSquared > kMinStretchSpeedSquared))
            continue;
        // Dividing by the speed makes the lengthScale part independent of it once multiplied by v.
        // With v = (0, 0, 4), velocityScale 0.5, lengthScale 2 and size 1, reach is 0.5 + 2 / 4 =
        // 1, so the tail lies 4 units behind the particle.
        const float reach = settings.velocityScale + settings.lengthScale * particles.startSize[i] / std::sqrt(speedSquared);
        Include(boundsMin, boundsMax, particles.position[i] - v * reach);
    }
}

void ParticleSystem::UpdateProceduralBounds(Vector3f& boundsMin, Vector3f& boundsMax) const
{
    const InitialModule& initial = *m_Shared.initial;
    const float longest = UpperEnd(initial.startLifetime.GetScalarRange());
    const CurveValueRange speeds = initial.startSpeed.GetScalarRange();
    // Speeds of 2 to 5 over a longest lifetime of 3 give travel from 6 to 15 along z. The box
    // starts at the origin, so the birth point stays inside, and a negative speed extends it
    // backwards.
    float travelMin = speeds.min * longest;
    float travelMax = speeds.max * longest;
    boundsMin = boundsMax = Vector3f(0.0f, 0.0f, 0.0f);
    Include(boundsMin, boundsMax, Vector3f(0.0f, 0.0f, travelMin));
    Include(boundsMin, boundsMax, Vector3f(0.0f, 0.0f, travelMax));
    if (m_ShapeModule.enabled)
        m_ShapeModule.ExpandBounds(boundsMin, boundsMax, m_RuntimeState->shapeScale, travelMin, travelMax,
                                   &m_ShapeMesh);
    // Distance fallen from rest, half g t squared: a gravity of -10 over 2 seconds gives -20.
    const Vector3f drop = initial.GetGravity(*m_MainState, *m_RuntimeState) * (0.5f * longest * longest);
    // Only the side the drop points to moves, because newborn particles have not fallen yet and
    // still need the other side.
    for (int k = 0; k < 3; ++k)
        (drop[k] > 0.0f ? boundsMax[k] : boundsMin[k]) += drop[k];
    const Matrix4x4f& worldToLocal = m_RuntimeState->inverseEmitterMatrix;
    auto addModuleBox = [&](const Vector3f& boxMin, const Vector3f& boxMax) {
        // Displacements add up, so the boxes are summed end by end rather than united: x from 0 to
        // 4 plus a module's -1 to 2 gives -1 to 6.
        boundsMin += boxMin;
        boundsMax += boxMax;
    };
    if (m_VelocityModule->enabled)
    {
        Vector3f boxMin, boxMax;
        m_VelocityModule->GetBounds(boxMin, boxMax, worldToLocal, longest);
        addModuleBox(boxMin, boxMax);
    }
    if (m_ForceModule->enabled)
    {
        Vector3f boxMin, boxMax;
        m_ForceModule->GetBounds(longest, worldToLocal, boxMin, boxMax);
        addModuleBox(boxMin, boxMax);
    }
}

float ParticleSystem::BoundsSizeMargin() const
{
    // Multiplies the peaks of the size curves even if no particle meets them all at once, so the
    // margin errs on the large side. Start size 2 with a size curve peaking at 1.5 gives 0.71 * 2
    // * 1.5 = 2.13.
    float margin = kSizeMarginFactor * UpperEnd(m_Shared.initial->startSize.GetScalarRange());
    if (m_Shared.size->enabled)
        margin *= UpperEnd(m_Shared.size->curve.GetScalarRange());
    if (m_Shared.sizeBySpeed->enabled)
        margin *= UpperEnd(m_Shared.sizeBySpeed->curve.GetScalarRange());
    // NaN from a stored curve counts as no margin.
    margin = margin > 0.0f ? margin : 0.0f;
    const ParticleSystemRenderer* renderer = GetRenderer();
    if (renderer == nullptr)
        return margin;
    const ParticleRendererSettings& settings = renderer->GetSettings();
    // A radius of zero keeps the quad's margin instead of collapsing it to nothing.
    if (settings.RenderMode() == kParticleRenderMesh && settings.largestMeshRadius != 0.0f)
        margin *= settings.largestMeshRadius;
    const Vector3f& pivot = settings.pivot;
    return margin + std::fmax(std::fabs(pivot.x), std::fmax(std::fabs(pivot.y), std::fabs(pivot.z)));
}

void ParticleSystem::UpdateBounds(const ParticleSystemParticles& particles)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // Inverted on purpose, so the first measured particle sets both ends; the procedural path
    // overwrites them with the origin.
    Vector3f boundsMin(infinity, infinity, infinity);
    Vector3f boundsMax(-infinity, -infinity, -infinity);
    if (IsProcedural())
        UpdateProceduralBounds(boundsMin, boundsMax);
    else
        UpdateMeasuredBounds(particles, boundsMin, boundsMax);
    const float margin = BoundsSizeMargin();
    const Vector3f grow(margin, margin, margin);
    m_RuntimeState->boundsMin = boundsMin - grow;
    m_RuntimeState->boundsMax = boundsMax + grow;
}

AABB ParticleSystem::GetRendererAABB() const
{
    const Vector3f& boundsMin = m_RuntimeState->boundsMin;
    const Vector3f& boundsMax = m_RuntimeState->boundsMax;
    const AABB box((boundsMin + boundsMax) * 0.5f, (boundsMax - boundsMin) * 0.5f);
    // Without moveWithTransform the stored bounds are returned untransformed; otherwise they are
    // relative to the emitter and need its matrix.
    if (!m_MainState->moveWithTransform)
        return box;
    AABB world;
    TransformAABB(box, m_RuntimeState->emitterMatrix, world);
    return world;
}
