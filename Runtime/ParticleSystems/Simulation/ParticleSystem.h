#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ParticleSystems/Modules/EmissionModule.h"
#include "Runtime/ParticleSystems/Modules/ParticleSubEmission.h"
#include "Runtime/ParticleSystems/Modules/ShapeMeshEmission.h"
#include "Runtime/ParticleSystems/Modules/ShapeModule.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

struct ParticleSystemMainState;
struct ParticleSystemRuntimeState;
class InitialModule;
class SizeModule;
class RotationModule;
class ColorModule;
class UVModule;
class VelocityModule;
class InheritVelocityModule;
class ForceModule;
class ExternalForcesModule;
class ClampVelocityModule;
class SizeBySpeedModule;
class RotationBySpeedModule;
class ColorBySpeedModule;
class CollisionModule;
class SubModule;
class Transform;
class ParticleSystemRenderer;

// What a renderer's geometry job reads of a system: the live particles and the eight render
// modules, kept alive by one counter in the storage so a system destroyed meanwhile is freed by
// the last holder.
struct ParticleSystemSharedState
{
    ParticleSystemParticles* particles = nullptr;
    InitialModule* initial = nullptr;
    SizeModule* size = nullptr;
    RotationModule* rotation = nullptr;
    ColorModule* color = nullptr;
    UVModule* uv = nullptr;
    SizeBySpeedModule* sizeBySpeed = nullptr;
    RotationBySpeedModule* rotationBySpeed = nullptr;
    ColorBySpeedModule* colorBySpeed = nullptr;

    // Drops one reference; the last one deletes the storage and the modules.
    void Release();
    // The drawn colour, size and sheet position of particles [from, to) of `drawn`.
    void ApplyRenderModules(const ParticleSystemParticles& drawn, uint32_t* colors, float* sizes, float* sheet,
                            size_t from, size_t to) const;
};

// The particle system component (class 198): a serialized main state, seventeen modules, the
// runtime state and the particle storage. Playing systems sit in the manager's active list; one
// frame of simulation is PrepareForUpdate (main thread), Update (the job body) and FinishUpdate
// (main thread).
class ParticleSystem : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(ParticleSystem, Component, 198)
public:
    // The after-load mode in which play-on-awake is skipped.
    static constexpr int kAfterLoadWithoutPlayOnAwake = 16;
    // The first reservation of a newly listed system never exceeds this.
    static constexpr size_t kMaxInitialReservation = 50000;

    ParticleSystem(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleSystem() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void ResetWithDefaults() override;
    void Deactivate(int mode) override;

    void Play(bool allowPrewarm);
    void Stop();
    void Clear(bool refresh, bool keepPlaying);
    bool IsAlive() const;

    void AddToActiveList();
    void RemoveFromActiveList();
    int32_t GetActiveIndex() const { return m_ActiveIndex; }
    void SetActiveIndex(int32_t index) { m_ActiveIndex = index; }

    void UpdateEmitterTransform();
    void PrepareForUpdate(float dt, bool fixedStep);
    void Update(ParticleSystemParticles& particles, bool fixedStep, bool procedural, int64_t raycastBudget, float dt);
    void FinishUpdate();
    void EnsureChannels();
    void StartParticles(ParticleSystemParticles& particles, uint32_t rateCount, uint32_t count, float cycleTime,
                        float step, float stepsRemaining);
    // StartParticles in a given frame, emission phase and emitter velocity (a sub-emitter's batch).
    void StartParticlesWith(ParticleSystemParticles& particles, const Matrix4x4f& frame,
                            const ParticleEmissionPhase& phase, const Vector3f& emitterVelocity, uint32_t rateCount,
                            uint32_t count, float cycleTime, float step, float stepsRemaining);
    // One sub-emission event's batch into the pending (while the parent simulates on the main
    // thread) or the live storage; a system that was empty starts playing without emitting.
    void EmitSubParticles(const PendingSubEmission& event, bool pending);
    // Upper estimate of the sub-emission events of an update of dt: the particles alive and
    // emitted over its steps, plus a margin.
    size_t EstimateSubEmissionEvents(float dt);
    ParticleSubEmission& GetSubEmission() { return m_SubEmission; }
    // The start delay as Play draws it.
    float DrawStartDelay() const;
    void UpdateModulesIncremental(ParticleSystemParticles& particles, size_t from, size_t to, float step);
    void Integrate(ParticleSystemParticles& particles, size_t from, float step);
    // The drawn colour, size and sheet position of particles [from, to) into colors[i - from],
    // sizes[i - from] and sheet[i - from]; sheet may be null.
    void ApplyRenderModules(const ParticleSystemParticles& particles, uint32_t* colors, float* sizes, float* sheet,
                            size_t from, size_t to) const;
    // The texture sheet's grid the geometry is cut into: 1 x 1 without the module.
    void GetSheetGrid(int32_t& tilesX, int32_t& tilesY) const;
    // Upper bound of the particles alive at once, from the rate, the lifetime and the bursts.
    uint32_t EstimateMaxParticles() const;

    // Jumps over a span at once: with restart from a fresh start over the prewarm window, else
    // a catch-up from where the system stands. Either way the system ends paused.
    void Simulate(bool restart, float span);
    // The window of time a restart over span simulates; sets the cycle time and the carried
    // emission fraction it starts from. False (the system then starts cold) when nothing would be
    // alive or the numbers are beyond float precision.
    bool CalculatePrewarmWindow(float span, float& window);
    bool CanBeProcedural() const;
    bool IsProcedural() const;
    void BecameVisible();
    void BecameInvisible();
    // The bounds of the given particles (or, procedural, of every place a particle can reach).
    void UpdateBounds(const ParticleSystemParticles& particles);
    AABB GetRendererAABB() const;
    // The renderer on the same game object; null without one.
    ParticleSystemRenderer* GetRenderer() const;

    // The job body: one update of the live particles with the delta time and raycast budget the
    // frame's scheduling gave this system.
    void RunUpdateJob();
    void SetJobDeltaTime(float dt) { m_JobDeltaTime = dt; }
    int32_t GetRaycastBudget() const { return m_RaycastBudget; }
    // Shares the quality level's world-collision raycasts among the active systems.
    static void DistributeRaycastBudget();

    // Takes a reference on the shared storage and render modules (a geometry job holds one).
    ParticleSystemSharedState AcquireSharedState();
    const ParticleSystemSharedState& PeekSharedState() const { return m_Shared; }
    void OnTransformChanged(uint32_t changeMask);

    ParticleSystemMainState& GetMainState() { return *m_MainState; }
    ParticleSystemRuntimeState& GetRuntimeState() { return *m_RuntimeState; }
    const ParticleSystemRuntimeState& GetRuntimeState() const { return *m_RuntimeState; }
    ParticleSystemParticles& GetParticles() { return *m_Shared.particles; }
    ParticleSystemParticles& GetPendingParticles() { return m_PendingParticles; }
    size_t GetParticleCount() const { return m_Shared.particles->Count(); }
    InitialModule& GetInitialModule() { return *m_Shared.initial; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    ShapeMeshEmission& GetShapeMeshEmission() { return m_ShapeMesh; }
    // "OnDidModifyMesh" and "OnDidModifyMeshDelete" of the shape's mesh.
    void OnShapeMeshChanged();
    void OnShapeMeshDeleted();
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    SizeModule& GetSizeModule() { return *m_Shared.size; }
    RotationModule& GetRotationModule() { return *m_Shared.rotation; }
    ColorModule& GetColorModule() { return *m_Shared.color; }
    UVModule& GetUVModule() { return *m_Shared.uv; }
    VelocityModule& GetVelocityModule() { return *m_VelocityModule; }
    InheritVelocityModule& GetInheritVelocityModule() { return *m_InheritVelocityModule; }
    ForceModule& GetForceModule() { return *m_ForceModule; }
    ExternalForcesModule& GetExternalForcesModule() { return *m_ExternalForcesModule; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocityModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_Shared.sizeBySpeed; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_Shared.rotationBySpeed; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_Shared.colorBySpeed; }
    CollisionModule& GetCollisionModule() { return *m_CollisionModule; }
    SubModule& GetSubModule() { return *m_SubModule; }

    static void InitializeClass();
    static void CleanupClass();

private:
    template <class TransferFunction>
    void TransferModules(TransferFunction& transfer);
    void ResetModuleSeeds();
    void MergePendingParticles();
    void RunTimeLoop(ParticleSystemParticles& particles, float step, bool procedural);
    // One step over every particle: the module passes, integration, birth sub-emission, collisions.
    void SimulateStep(ParticleSystemParticles& particles, float step);
    // Procedural mode: a step's emission kept as a batch record (within the particle budget), the
    // records aged by each later step, and at the end of the span the particles of every record
    // made where and as they would be by then.
    void RecordEmissionBatch(uint32_t rateCount, uint32_t count, float cycleTime, float step);
    void AgeEmissionBatches(float step);
    void PlaceEmissionBatches(ParticleSystemParticles& particles);
    void ConsumeStartDelay();
    void SkipTimeBeyondParticleLifetimes(float step);
    // The longest start lifetime, or the longest chain of sub-emitter lifetimes after it.
    float LongestParticleReach();
    void AdvanceCycleTime(float step);
    Matrix4x4f EmissionFrame() const;
    void PrepareSubEmission(float dt);
    void RaiseBirthSubEmissions(ParticleSystemParticles& particles, size_t from, size_t to, float step);
    void RaiseDeathSubEmissions(const ParticleSystemParticles& particles, size_t i);
    void EmitSubBatch(const PendingSubEmission& event, bool pending);
    Transform* GetEmitterTransform() const;
    void CopyPlayOnAwakeDown(bool playOnAwake);
    void JoinActiveListUnlessCulled();
    void SimulateOneUpdate(float span, bool procedural);
    void PauseAfterSimulation();
    void UpdateMeasuredBounds(const ParticleSystemParticles& particles, Vector3f& boundsMin, Vector3f& boundsMax) const;
    void UpdateProceduralBounds(Vector3f& boundsMin, Vector3f& boundsMax) const;
    float BoundsSizeMargin() const;
    // Resets the budget and returns whether the system shares the quality level's raycasts.
    bool PrepareRaycastBudget();

    ParticleSystemParticles m_PendingParticles;
    ParticleSubEmission m_SubEmission;
    // LongestParticleReach as the main thread found it before the update: the walk resolves the
    // sub-emitters, which the update job must not do.
    float m_ParticleReach = 0.0f;
    bool m_PlacingSubBatch = false;
    ShapeModule m_ShapeModule;
    ShapeMeshEmission m_ShapeMesh{this};
    EmissionModule m_EmissionModule;
    ParticleSystemMainState* m_MainState = nullptr;
    ParticleSystemRuntimeState* m_RuntimeState = nullptr;
    ParticleSystemSharedState m_Shared;
    VelocityModule* m_VelocityModule = nullptr;
    InheritVelocityModule* m_InheritVelocityModule = nullptr;
    ForceModule* m_ForceModule = nullptr;
    ExternalForcesModule* m_ExternalForcesModule = nullptr;
    ClampVelocityModule* m_ClampVelocityModule = nullptr;
    CollisionModule* m_CollisionModule = nullptr;
    SubModule* m_SubModule = nullptr;
    float m_JobDeltaTime = 1.0f;
    int32_t m_CollisionQualitySeen = 0;
    int32_t m_CollisionSkipInterval = 0;
    int32_t m_CollisionSkipCountdown = 0;
    int32_t m_RaycastBudget = 0;
    int32_t m_ActiveIndex = -1;
};
