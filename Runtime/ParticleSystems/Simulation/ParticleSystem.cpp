/*
 * Manages the life of a particle system: it creates and frees the modules, reads and writes them,
 * starts, stops and clears playback, and keeps the emitter matrices up to date. The flags in the
 * runtime state connect these steps; needRestart, stopEmitting and playing together decide whether
 * Play resumes or begins anew and whether Clear ends the system. Being in the manager's active
 * list, marked by m_ActiveIndex, is separate from playing. The modules in m_Shared are counted by
 * owner and can outlive the system, while the others belong to it alone.
 */
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystemManager.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleUpdateJobs.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/SkinnedMeshRenderer.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Has to equal the id that ParticleSystemRenderer declares, or ResetWithDefaults would look for
// and add a different component.
constexpr int kParticleSystemRendererClassID = 199;

// The callback is registered for this class id only, so the receiver can be cast without a check.
void HandleParticleTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<ParticleSystem*>(receiver)->OnTransformChanged(data.Get<uint32_t>());
}

// A change of the shape's mesh rebuilds its triangles; a deletion forgets the mesh until the next
// update resolves the references again.
void HandleParticleMeshChanged(Object* receiver, int, MessageData&)
{
    static_cast<ParticleSystem*>(receiver)->OnShapeMeshChanged();
}

void HandleParticleMeshDeleted(Object* receiver, int, MessageData&)
{
    static_cast<ParticleSystem*>(receiver)->OnShapeMeshDeleted();
}

// Gives null for shapes that don't emit from a renderer and for references that lead to no
// renderer of the expected type. GetEmitterTransform then falls back to the system's own
// transform.
Transform* ShapeRendererTransform(const ShapeModule& shape)
{
    if (shape.type == kShapeMeshRenderer)
        if (auto* renderer = dynamic_cast<MeshRenderer*>(Object::IDToPointer(shape.m_MeshRenderer.instanceID)))
            if (GameObject* gameObject = renderer->GetGameObject())
                return static_cast<Transform*>(gameObject->GetTransform());
    if (shape.type == kShapeSkinnedMeshRenderer)
        if (auto* renderer =
                dynamic_cast<SkinnedMeshRenderer*>(Object::IDToPointer(shape.m_SkinnedMeshRenderer.instanceID)))
            return renderer->GetActualRootBone();
    return nullptr;
}

ParticleSystem* ParticleSystemOn(Transform& transform)
{
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<ParticleSystem*>(gameObject->FindComponentByExactClassID(ParticleSystem::kClassID));
}
}  // namespace

// fetch_sub returns the count before the decrement, so only the holder that sees 1 deletes: with
// two holders the first gets 2 and leaves, the second gets 1 and frees everything. The count lives
// inside the particles, which is why they are deleted last. The pointers are not reset, so each
// holder may call this only once.
void ParticleSystemSharedState::Release()
{
    if (particles == nullptr || particles->sharedOwnerCount.fetch_sub(1) != 1)
        return;
    delete initial;
    delete size;
    delete rotation;
    delete color;
    delete uv;
    delete sizeBySpeed;
    delete rotationBySpeed;
    delete colorBySpeed;
    delete particles;
}

// Modules placed in m_Shared are freed through its owner count; the remaining ones are deleted
// directly by the destructor. A new module has to be added to the matching side, and also to
// TransferModules and ResetWithDefaults.
ParticleSystem::ParticleSystem(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
    m_MainState = new ParticleSystemMainState();
    m_RuntimeState = new ParticleSystemRuntimeState();
    m_Shared.initial = new InitialModule();
    m_Shared.size = new SizeModule();
    m_Shared.rotation = new RotationModule();
    m_Shared.color = new ColorModule();
    m_Shared.uv = new UVModule();
    m_VelocityModule = new VelocityModule();
    m_InheritVelocityModule = new InheritVelocityModule();
    m_ForceModule = new ForceModule();
    m_ExternalForcesModule = new ExternalForcesModule();
    m_ClampVelocityModule = new ClampVelocityModule();
    m_Shared.sizeBySpeed = new SizeBySpeedModule();
    m_Shared.rotationBySpeed = new RotationBySpeedModule();
    m_Shared.colorBySpeed = new ColorBySpeedModule();
    m_CollisionModule = new CollisionModule();
    m_SubModule = new SubModule();
    m_Shared.particles = new ParticleSystemParticles();
}

ParticleSystem::~ParticleSystem()
{
    // A system deleted without being deactivated first must not stay in the active list, nor be
    // freed under its running update job; a sub-emitter not listed may still be the target of
    // events that running jobs queue, which are applied before it goes.
    if (m_ActiveIndex >= 0 || m_RuntimeState->isSubEmitter)
        SyncParticleJobs();
    // Must come before the states are deleted, while the manager's list can still refer to this
    // system. It does nothing for an unlisted one.
    RemoveFromActiveList();
    delete m_MainState;
    delete m_RuntimeState;
    delete m_VelocityModule;
    delete m_InheritVelocityModule;
    delete m_ForceModule;
    delete m_ExternalForcesModule;
    delete m_ClampVelocityModule;
    delete m_CollisionModule;
    delete m_SubModule;
    // Gives up only this system's hold. Whoever still holds a block from AcquireSharedState keeps
    // the modules and particles alive until its own Release.
    m_Shared.Release();
}

template <class TransferFunction>
void ParticleSystem::TransferModules(TransferFunction& transfer)
{
    auto module = [&transfer](auto& value, const char* name) { transfer.Transfer(value, name); };
    // For modules with values to correct: the check runs only after reading, so writing leaves the
    // live module unchanged.
    auto checked = [&transfer](auto& value, const char* name) {
        transfer.Transfer(value, name);
        if (transfer.IsReading())
            value.CheckConsistency();
    };
    checked(*m_Shared.initial, "InitialModule");
    checked(m_ShapeModule, "ShapeModule");
    checked(m_EmissionModule, "EmissionModule");
    module(*m_Shared.size, "SizeModule");
    module(*m_Shared.rotation, "RotationModule");
    module(*m_Shared.color, "ColorModule");
    checked(*m_Shared.uv, "UVModule");
    module(*m_VelocityModule, "VelocityModule");
    module(*m_InheritVelocityModule, "InheritVelocityModule");
    module(*m_ForceModule, "ForceModule");
    module(*m_ExternalForcesModule, "ExternalForcesModule");
    checked(*m_ClampVelocityModule, "ClampVelocityModule");
    checked(*m_Shared.sizeBySpeed, "SizeBySpeedModule");
    checked(*m_Shared.rotationBySpeed, "RotationBySpeedModule");
    checked(*m_Shared.colorBySpeed, "ColorBySpeedModule");
    checked(*m_CollisionModule, "CollisionModule");
    module(*m_SubModule, "SubModule");
}

template <class TransferFunction>
void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // Remembered before the main state is read over it, so that the end of the method can tell
    // whether the scaling mode changed.
    const int32_t scalingBefore = m_MainState->scalingMode;
    if (transfer.IsReading())
        m_Shared.initial->inheritVelocity = 0.0f;
    // Clamps apply to what a read brings in; a write stores the settings as they are.
    m_MainState->Transfer(transfer);
    if (transfer.IsReading())
        m_MainState->CheckConsistency();
    TransferModules(transfer);
    if (!transfer.IsReading())
        return;
    // Records of version 1 kept the inherited share in the initial module.
    const float inherited = m_Shared.initial->inheritVelocity;
    // The share was set to zero before the read, so a positive value was brought in by the record.
    // A share of 0.5 turns into an enabled inherit-velocity module with the constant curve 0.5.
    // This has to follow TransferModules, which would otherwise overwrite the module again.
    if (inherited > 0.0f)
    {
        m_InheritVelocityModule->enabled = true;
        m_InheritVelocityModule->m_Curve.SetConstant(inherited);
    }
    m_RuntimeState->proceduralInvalid = true;
    // Combined with |= so that a change already noted and not yet handled survives a second read
    // with the same mode.
    m_RuntimeState->scalingChanged |= scalingBefore != m_MainState->scalingMode;
}

ORVEX_IMPLEMENT_OBJECT_CLASS(ParticleSystem)

void ParticleSystem::InitializeClass()
{
    CreateParticleSystemManager();
    InstallParticleUpdateHooks();
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleParticleTransformChanged,
                            kOnTransformChanged.parameterClassID);
    RegisterMessageCallback(kClassID, kOnDidModifyMeshDelete, &HandleParticleMeshDeleted,
                            kOnDidModifyMeshDelete.parameterClassID);
    RegisterMessageCallback(kClassID, kOnDidModifyMesh, &HandleParticleMeshChanged, kOnDidModifyMesh.parameterClassID);
}

// Undoes InitializeClass in reverse order: the update hooks go first, the manager last.
void ParticleSystem::CleanupClass()
{
    UninstallParticleUpdateHooks();
    DestroyParticleSystemManager();
}

// The copy holds the same pointers, not copies of the modules or particles. The count is raised
// before it is handed out, and each call needs one matching Release on the returned block.
ParticleSystemSharedState ParticleSystem::AcquireSharedState()
{
    m_Shared.particles->sharedOwnerCount.fetch_add(1);
    return m_Shared;
}

// All four modules start from the same stored seed, so a given seed leads to the same starting
// state each time.
void ParticleSystem::ResetModuleSeeds()
{
    const uint32_t seed = m_MainState->randomSeed;
    m_Shared.initial->ResetSeed(seed);
    m_EmissionModule.ResetSeed(seed);
    m_ShapeModule.ResetSeed(seed);
    m_CollisionModule->ResetSeed(seed);
}

void ParticleSystem::OnShapeMeshChanged()
{
    m_ShapeMesh.BuildTriangleTable(m_ShapeModule);
}

void ParticleSystem::OnShapeMeshDeleted()
{
    m_ShapeMesh.ClearMesh();
}

// Seeds and the shape mesh are prepared for every loaded system, but only one on an active game
// object, with a nonzero mode, goes on to its transform and playback.
void ParticleSystem::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    ResetModuleSeeds();
    if (m_ShapeModule.IsMeshType())
        m_ShapeMesh.Resolve(m_ShapeModule);
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || mode == 0)
        return;
    // The emitter matrices are brought up to date before Play, which may already simulate a whole
    // prewarm window.
    UpdateEmitterTransform();
    m_RuntimeState->proceduralInvalid = false;
    if (mode != kAfterLoadWithoutPlayOnAwake && m_MainState->playOnAwake)
        Play(true);
    // Also covers a system that was not started here but still has particles or was playing. One
    // that Play has already listed is not added twice.
    if (GetParticleCount() > 0 || m_RuntimeState->playing)
        AddToActiveList();
}

// Makes sure a renderer stands beside the system, then returns all settings to their defaults. A
// failure to add the renderer is logged and does not stop the reset. The modules are assigned in
// place and not reallocated, so pointers in blocks from AcquireSharedState stay valid.
void ParticleSystem::ResetWithDefaults()
{
    if (GameObject* gameObject = GetGameObject();
        gameObject != nullptr && gameObject->FindComponentByExactClassID(kParticleSystemRendererClassID) == nullptr)
    {
        std::string error;
        if (AddComponent(*gameObject, kParticleSystemRendererClassID, &error) == nullptr)
            LogString(error.c_str());
    }
    *m_MainState = ParticleSystemMainState();
    *m_Shared.initial = InitialModule();
    m_ShapeModule = ShapeModule();
    m_EmissionModule = EmissionModule();
    *m_Shared.size = SizeModule();
    *m_Shared.rotation = RotationModule();
    *m_Shared.color = ColorModule();
    *m_Shared.uv = UVModule();
    *m_VelocityModule = VelocityModule();
    *m_InheritVelocityModule = InheritVelocityModule();
    *m_ForceModule = ForceModule();
    *m_ExternalForcesModule = ExternalForcesModule();
    *m_ClampVelocityModule = ClampVelocityModule();
    *m_Shared.sizeBySpeed = SizeBySpeedModule();
    *m_Shared.rotationBySpeed = RotationBySpeedModule();
    *m_Shared.colorBySpeed = ColorBySpeedModule();
    *m_CollisionModule = CollisionModule();
    *m_SubModule = SubModule();
}

// Waits for running jobs before touching the particles they work on. stopEmitting has to be set
// before Clear, because Clear ends playback and leaves the active list only for a system that has
// stopped emitting.
void ParticleSystem::Deactivate(int mode)
{
    SyncParticleJobs();
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    runtime.needRestart = true;
    runtime.stopEmitting = true;
    runtime.stopTime = 0.0;
    Clear(false, false);
    RemoveFromActiveList();
}

// Seeds a fresh generator on each call, so the same random seed gives the same delay at every
// restart and no other random sequence is advanced.
float ParticleSystem::DrawStartDelay() const
{
    ParticleRandom random;
    random.Seed(m_MainState->randomSeed);
    return m_MainState->startDelay.Evaluate(0.0f, random.NextFloat());
}

// Starts or resumes the system; without an active game object it does nothing. needRestart
// separates the two cases: if it is clear, cycle time, loop count and emission phase continue
// where they were, and if it is set, as after Stop, they begin at zero.
void ParticleSystem::Play(bool allowPrewarm)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    // A sub-emitter is only marked as playing and listed. It takes neither the start delay nor the
    // prewarm path, and a second call while it plays changes nothing.
    if (runtime.isSubEmitter)
    {
        if (!runtime.playing)
        {
            runtime.playing = true;
            runtime.needRestart = true;
            AddToActiveList();
        }
        return;
    }
    runtime.stopEmitting = false;
    runtime.playing = true;
    runtime.needDelayInit = true;
    if (runtime.needRestart)
    {
        // Prewarming applies to looping systems only, and only if the caller allows it; other
        // restarts go through the reset below.
        if (m_MainState->prewarm && allowPrewarm && m_MainState->looping)
        {
            // The simulation leaves the system paused where the window ended; play on from there.
            Simulate(true, 0.0f);
            // A window that could not be computed left the system cleared and stopped.
            if (runtime.needRestart)
                return;
            runtime.stopEmitting = false;
            runtime.playing = true;
            runtime.needDelayInit = false;
            JoinActiveListUnlessCulled();
            return;
        }
        runtime.delayRemaining = DrawStartDelay();
        runtime.playing = true;
        runtime.cycleTime = 0.0f;
        runtime.loopCount = 0;
        runtime.proceduralInvalid = false;
        // Worked out at restart, after the invalid mark has been cleared, and kept for the run
        // that begins here.
        runtime.proceduralCapable = CanBeProcedural();
        runtime.accumulatedTime = 0.0f;
        runtime.emissionPhase = ParticleEmissionPhase();
        runtime.needRestart = false;
    }
    JoinActiveListUnlessCulled();
}

// Only a system that is both culled and procedural is left out; any other joins the list even when
// out of sight.
void ParticleSystem::JoinActiveListUnlessCulled()
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    if (runtime.culled && IsProcedural())
    {
        // Out of sight it need not run: it catches up from this time once visible.
        if (TimeManager* time = GetTimeManagerPtr())
            runtime.stopTime = time->GetCurTime();
        return;
    }
    AddToActiveList();
}

// Sets flags only: existing particles, the playing flag and the place in the active list remain.
// The next Play starts from the beginning because needRestart is set.
void ParticleSystem::Stop()
{
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    runtime.needRestart = true;
    runtime.stopEmitting = true;
    runtime.stopTime = 0.0;
}

// Drops the live and pending particles together with the emission batches and their particle
// total, which must agree. A system that is still emitting stays listed and playing, so it can
// fill up again. keepPlaying matters only after emission has stopped, and even then the system
// leaves the active list.
void ParticleSystem::Clear(bool refresh, bool keepPlaying)
{
    GetParticles().Resize(0);
    m_PendingParticles.Resize(0);
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    runtime.emissionBatches.clear();
    runtime.emissionBatchParticles = 0;
    if (runtime.stopEmitting)
    {
        if (!keepPlaying)
            runtime.playing = false;
        RemoveFromActiveList();
    }
    if (refresh)
        FinishUpdate();
}

// Dead means all three at once: not playing, waiting for a restart and without particles. A
// stopped system thus stays alive while its last particles fade or its playing flag is set.
bool ParticleSystem::IsAlive() const
{
    return m_RuntimeState->playing || !m_RuntimeState->needRestart || m_Shared.particles->Count() > 0;
}

// A nonnegative m_ActiveIndex marks a listed system, so repeated calls neither list it twice nor
// reserve again. Without a manager nothing happens.
void ParticleSystem::AddToActiveList()
{
    ParticleSystemManager* manager = GetParticleSystemManagerPtr();
    if (manager == nullptr || m_ActiveIndex >= 0)
        return;
    manager->Add(*this);
    // Memory is reserved for the smallest of the estimate, the particle limit and the fixed cap,
    // which keeps extreme rates or lifetimes from claiming a huge block up front.
    const size_t estimate = std::min<size_t>(EstimateMaxParticles(), kMaxInitialReservation);
    GetParticles().Reserve(std::min<size_t>(m_Shared.initial->ParticleLimit(), estimate));
}

void ParticleSystem::RemoveFromActiveList()
{
    ParticleSystemManager* manager = GetParticleSystemManagerPtr();
    if (manager == nullptr || m_ActiveIndex < 0)
        return;
    manager->Remove(*this);
}

// Adds the steady emission to the heaviest group of bursts that can be alive together. With rate
// 10, lifetime 5 and bursts of 30, 20 and 40 at times 0, 1 and 8, the steady part is 50 and the
// heaviest group 30 + 20 = 50, so the estimate is 100.
uint32_t ParticleSystem::EstimateMaxParticles() const
{
    const CurveValueRange lifetimes = m_Shared.initial->startLifetime.GetScalarRange();
    const CurveValueRange rates = m_EmissionModule.rate.GetScalarRange();
    const float lifetime = std::fmax(lifetimes.min, lifetimes.max);
    const float rate = std::fmax(rates.min, rates.max);
    const double steady = std::ceil(double(rate) * double(lifetime));
    // Counts formed in floating point saturate before they become integers.
    constexpr double kMaxEstimate = 4294967295.0;
    // A NaN product, such as infinity times zero, fails the comparison and counts as zero; an
    // infinite one is capped.
    double total = steady > 0.0 ? std::fmin(steady, kMaxEstimate) : 0.0;
    const int bursts = std::min<int>(m_EmissionModule.m_BurstCount, EmissionModule::kMaxBursts);
    double heaviest = 0.0;
    for (int i = 0; i < bursts; ++i)
    {
        double load = m_EmissionModule.burstCountMax[i];
        // The scan ends at the first burst that lies more than a lifetime later, so it relies on
        // the burst times being in ascending order.
        for (int j = i + 1; j < bursts && m_EmissionModule.burstTime[j] <= m_EmissionModule.burstTime[i] + lifetime; ++j)
            load += m_EmissionModule.burstCountMax[j];
        heaviest = std::fmax(heaviest, load);
    }
    // The sum can exceed the cap even if both parts are below it, so it is limited once more;
    // converting a larger double to uint32_t would be undefined.
    return uint32_t(std::fmin(total + heaviest, kMaxEstimate));
}

Transform* ParticleSystem::GetEmitterTransform() const
{
    // The renderer shapes emit from their renderer (a skinned one from its root bone), so that
    // the samples taken in its mesh's space land on it.
    if (m_ShapeModule.enabled)
        if (Transform* source = ShapeRendererTransform(m_ShapeModule))
            return source;
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// Splits the transform's scale between the emitter matrix, the particles and the shape according
// to the scaling mode. Without a transform the previous values stay in place.
void ParticleSystem::UpdateEmitterTransform()
{
    Transform* transform = GetEmitterTransform();
    if (transform == nullptr)
        return;
    ParticleSystemRuntimeState& runtime = *m_RuntimeState;
    switch (m_MainState->scalingMode)
    {
    // The full world scale is in the matrix and in the particle scale, so the shape gets no scale
    // of its own.
    case kParticleScalingHierarchy:
        runtime.particleScale = transform->GetWorldScale();
        runtime.shapeScale = Vector3f(1.0f, 1.0f, 1.0f);
        runtime.emitterMatrix = transform->GetLocalToWorldMatrix();
        break;
    case kParticleScalingLocal:
    {
        const Vector3f scale = transform->GetLocalScale();
        runtime.particleScale = scale;
        runtime.shapeScale = Vector3f(1.0f, 1.0f, 1.0f);
        runtime.emitterMatrix = transform->GetLocalToWorldMatrixNoScale();
        // Multiplies each column by one component of the local scale, which scales along the
        // emitter's own axes before rotation: a scale of (2, 1, 1) doubles the first column only.
        // The scale of parents is left out.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                runtime.emitterMatrix.Get(row, column) *= scale[column];
        break;
    }
    // Any other mode scales the shape alone: positions spread with the world scale while particle
    // size and the matrix ignore it.
    default:
        runtime.particleScale = Vector3f(1.0f, 1.0f, 1.0f);
        runtime.shapeScale = transform->GetWorldScale();
        runtime.emitterMatrix = transform->GetLocalToWorldMatrixNoScale();
        break;
    }
    // Computed after the switch so that the inverse always belongs to the matrix chosen above.
    runtime.emitterMatrix.InvertAffine(runtime.inverseEmitterMatrix);
}

// Goes down through direct children that carry a system. A child without one ends that branch, so
// systems further below it keep their own setting.
void ParticleSystem::CopyPlayOnAwakeDown(bool playOnAwake)
{
    m_MainState->playOnAwake = playOnAwake;
    Transform* transform = GetEmitterTransform();
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (ParticleSystem* child = ParticleSystemOn(transform->GetChild(i)))
            child->CopyPlayOnAwakeDown(playOnAwake);
}

// Reacts only when this transform itself gets a new parent, not when the change comes through an
// ancestor. The system then takes over the play-on-awake setting of the topmost system above it
// and passes it down.
void ParticleSystem::OnTransformChanged(uint32_t changeMask)
{
    if ((changeMask & kTransformParentChanged) == 0 || (changeMask & kTransformChangedThroughAncestor) != 0)
        return;
    ParticleSystem* root = this;
    Transform* transform = GetEmitterTransform();
    // Climbs only while each parent carries a system, the same rule that ends the copy downwards.
    // Under A and B, both with systems, A decides; with no system directly above, this one keeps
    // its own value and hands it to its children.
    for (Transform* parent = transform != nullptr ? transform->GetParent() : nullptr; parent != nullptr;
         parent = parent->GetParent())
    {
        ParticleSystem* above = ParticleSystemOn(*parent);
        if (above == nullptr)
            break;
        root = above;
    }
    CopyPlayOnAwakeDown(root->m_MainState->playOnAwake);
}
