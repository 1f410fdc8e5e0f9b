/*
 * Works out, in two steps, the values that place and size the particles of one system for one
 * view. PrepareParticleRenderParams reads the system, its transform and the view while the job is
 * being queued. PrepareParticleGeometryFrame later completes the same params inside the job, sorts
 * the particles and fills the scratch arrays. The second step builds on fields of the first and
 * converts one of them in place, so both run once per params, in that order.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleRenderParams.h"

#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSorting.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kHalfSqrt2 = 0.70710677f;
// Below this length a direction is mostly rounding error, so the code uses a zero vector instead
// of dividing by it.
constexpr float kMinAxisLength = 1e-5f;

Vector3f UnitOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > kMinAxisLength ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

Matrix4x4f RotationOnly(const Quaternionf& rotation)
{
    Matrix4x4f m;
    QuaternionToMatrix4x4(rotation, m);
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0f;
    return m;
}

// Right and up of the flat billboards in camera space: horizontal quads lie in the world's xz
// plane, vertical ones stand upright facing the camera.
void ComputeQuadAxes(const Matrix4x4f& worldToCamera, ParticleRenderMode mode, ParticleRenderParams& params)
{
    Vector3f right(-1.0f, 0.0f, 0.0f);
    Vector3f up(0.0f, 0.0f, 1.0f);
    if (mode == kParticleRenderVertical)
    {
        up = Vector3f(0.0f, 1.0f, 0.0f);
        // The world's z axis seen from the camera yields a level right axis: with an identity view
        // w is (0, 0, 1) and flat is (1, 0, 0). When that axis falls wholly on the camera's y,
        // flat has no length and right becomes zero.
        const Vector3f w = worldToCamera.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
        const Vector3f flat(w.z, 0.0f, -w.x);
        const float length = Magnitude(flat);
        right = length > kMinAxisLength ? flat / length : Vector3f(0.0f, 0.0f, 0.0f);
    }
    params.rightAxis = worldToCamera.MultiplyVector3(right);
    params.upAxis = worldToCamera.MultiplyVector3(up);
}

void ComputeNormalTerms(const ParticleRendererSettings& settings, ParticleRenderMode mode,
                        ParticleRenderParams& params)
{
    // Maps 0 to 1 onto 0 to 90 degrees, trading the blend for the fixed offset. At 0.5 sine and
    // cosine are both about 0.707, and a plain billboard's blend is 0.707 x 0.707 = 0.5.
    const float theta = settings.normalDirection * 90.0f * kDegreesToRadians;
    Vector3f base(0.0f, 0.0f, 1.0f);
    if (mode == kParticleRenderHorizontal || mode == kParticleRenderVertical)
        base = params.worldToCamera.MultiplyVector3(UnitOrZero(Cross(params.rightAxis, params.upAxis)));
    params.normalOffset = params.cameraToWorld.MultiplyVector3(base * std::sin(theta));
    params.normalBlend = std::cos(theta) * (mode == kParticleRenderBillboard ? kHalfSqrt2 : 1.0f);
}

bool IsConstantCurve(const MinMaxCurve& curve)
{
    return curve.minMaxState == kMinMaxScalar;
}

// Compares exactly, without a tolerance. With a count of 0 or 1 the loop does not run, so an empty
// array is not read.
bool AllEqualTo(const dynamic_array<float>& values, size_t count)
{
    for (size_t i = 1; i < count; ++i)
        if (values[i] != values[0])
            return false;
    return true;
}

// Rules out by settings first, which costs nothing per particle. Constant start curves alone do
// not prove equality for the particles already alive, so the stored angles are compared as well.
bool ParticlesShareOneRotation(const ParticleSystemSharedState& shared, const ParticleSystemParticles& particles)
{
    const InitialModule& initial = *shared.initial;
    const bool constantStart = !initial.enabled ||
                               (IsConstantCurve(initial.startRotation) &&
                                (!initial.rotation3D ||
                                 (IsConstantCurve(initial.startRotationX) && IsConstantCurve(initial.startRotationY))));
    if (!constantStart || shared.rotation->enabled || shared.rotationBySpeed->enabled)
        return false;
    const size_t count = particles.Count();
    if (count < 2)
        return true;
    if (particles.Has3DRotation() && (!AllEqualTo(particles.rotationX, count) || !AllEqualTo(particles.rotationY, count)))
        return false;
    return AllEqualTo(particles.rotation, count);
}
}  // namespace

ParticleCameraView GetParticleCameraView(Camera& camera, float viewportWidth)
{
    ParticleCameraView view;
    view.worldToCamera = camera.GetWorldToCameraMatrix();
    view.velocity = camera.GetVelocity();
    view.orthographic = camera.GetOrthographic();
    view.farClip = camera.GetFar();
    view.viewportWidth = viewportWidth;
    return view;
}

void PrepareParticleRenderParams(const ParticleRendererSettings& settings, ParticleSystem& system,
                                 const ParticleCameraView& view, ParticleRenderParams& params)
{
    ParticleSystemParticles& particles = system.GetParticles();
    // Done before the job is scheduled, so the axis array is already there when the mesh copies
    // are generated.
    if (settings.RenderMode() == kParticleRenderMesh && !particles.HasAxisOfRotation())
        particles.EnableAxisOfRotation();
    // Has to precede the reads of emitterMatrix and particleScale below, which would otherwise
    // come from an earlier transform.
    system.UpdateEmitterTransform();
    const ParticleSystemRuntimeState& runtime = system.GetRuntimeState();
    params.simulationToWorld =
        system.GetMainState().moveWithTransform ? runtime.emitterMatrix : ParticleSystemRuntimeState::IdentityMatrix();
    params.worldToCamera = view.worldToCamera;
    GameObject* gameObject = system.GetGameObject();
    Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    params.emitterRotation = transform != nullptr ? RotationOnly(transform->GetRotation())
                                                  : ParticleSystemRuntimeState::IdentityMatrix();

    params.minSizeSlope = params.maxSizeSlope = params.minSizeConstant = params.maxSizeConstant = 0.0f;
    if (view.orthographic)
    {
        params.minSizeConstant = settings.minParticleSize * view.viewportWidth;
        params.maxSizeConstant = settings.maxParticleSize * view.viewportWidth;
    }
    else
    {
        // Negative because camera space looks down negative z, which makes slope times z a
        // positive size. With a width of 200 at distance 100 and a maximum of 0.5, the slope is
        // -1, and at z = -10 the limit is 10, half the view's width there.
        const float perDepth = -view.viewportWidth / view.farClip;
        params.minSizeSlope = settings.minParticleSize * perDepth;
        params.maxSizeSlope = settings.maxParticleSize * perDepth;
    }
    params.cameraVelocity = view.velocity;
    params.particleScale = runtime.particleScale;

    int32_t tilesX = 1;
    int32_t tilesY = 1;
    system.GetSheetGrid(tilesX, tilesY);
    params.tilesX = uint16_t(tilesX);
    // The row count shares its 16 bits with the sheet flag, so the flag is carried over and the
    // count masked to its own bits.
    params.tilesYAndSheetFlag = uint16_t((params.tilesYAndSheetFlag & ParticleRenderParams::kSheetFlag) |
                                         (uint16_t(tilesY) & ParticleRenderParams::kTilesYMask));
}

void PrepareParticleGeometryFrame(const ParticleSystemSharedState& shared, const ParticleRenderScratch& scratch,
                                  ParticleSystemParticles& particles, ParticleRenderParams& params,
                                  const ParticleRendererSettings& settings)
{
    MultiplyAffineMatrices(params.worldToCamera, params.simulationToWorld, params.simulationToCamera);
    if (!params.worldToCamera.InvertAffine(params.cameraToWorld))
        params.cameraToWorld.SetZero();
    // Overwrites the world-space velocity with its camera-space value; a second pass over the same
    // params would rotate it again.
    params.cameraVelocity = params.worldToCamera.MultiplyVector3(params.cameraVelocity);
    // Sorting comes before the render modules because their results are stored by particle index;
    // a later sort would pair colours and sizes with the wrong particles.
    if (settings.SortMode() != kParticleSortNone)
        SortParticles(params.simulationToCamera, params.cameraToWorld, particles, settings.SortMode());
    shared.ApplyRenderModules(particles, scratch.colors, scratch.sizes, scratch.sheet, 0, particles.Count());

    const uint16_t tilesY = params.TilesY();
    // A sheet of 4 by 2 tiles gives 8 frames and steps of 0.25 and 0.5. Neither tile count may be
    // zero here.
    params.frameCount = float(uint32_t(params.tilesX) * tilesY);
    params.inverseTilesX = 1.0f / float(params.tilesX);
    params.inverseTilesY = 1.0f / float(tilesY);
    const ParticleRenderMode mode = settings.RenderMode();
    ComputeQuadAxes(params.worldToCamera, mode, params);
    params.tilesYAndSheetFlag = uint16_t(tilesY | (scratch.sheet != nullptr ? ParticleRenderParams::kSheetFlag : 0));
    // Needs the quad axes and cameraToWorld from the steps above.
    ComputeNormalTerms(settings, mode, params);
    params.sameRotation = ParticlesShareOneRotation(shared, particles);
}
