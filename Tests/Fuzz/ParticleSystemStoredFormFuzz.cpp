// Links: ParticleSystems MeshesRenderers SceneGraph ObjectModel CoreServices
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// The fields older data kept, as a version-1 record of the system and its converted modules.
struct FuzzOldInitialModule
{
    float inheritVelocity = 0.0f;
    static const char* GetTypeString() { return "InitialModule"; }
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(inheritVelocity, "inheritVelocity");
        transfer.Transfer(maxNumParticles, "maxNumParticles");
    }
    int32_t maxNumParticles = 0;
};
struct FuzzOldEmissionModule
{
    uint16_t counts[4] = {};
    float rate = 0.0f;
    uint8_t burstCount = 0;
    static const char* GetTypeString() { return "EmissionModule"; }
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(counts[0], "cnt0");
        transfer.Transfer(counts[1], "cnt1");
        transfer.Transfer(counts[2], "cnt2");
        transfer.Transfer(counts[3], "cnt3");
        transfer.Transfer(burstCount, "m_BurstCount", kMetaFlagAlignBytes);
    }
};
struct FuzzOldShapeModule
{
    int32_t type = 0;
    static const char* GetTypeString() { return "ShapeModule"; }
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(type, "type");
    }
};
struct FuzzOldCollisionModule
{
    float dampen = 0.0f;
    float bounce = 0.0f;
    float energyLossOnCollision = 0.0f;
    static const char* GetTypeString() { return "CollisionModule"; }
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(dampen, "dampen");
        transfer.Transfer(bounce, "bounce");
        transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
    }
};
struct FuzzOldParticleSystem
{
    float lengthInSec = 0.0f;
    float startDelay = 0.0f;
    float speed = 0.0f;
    FuzzOldInitialModule initial;
    FuzzOldShapeModule shape;
    FuzzOldEmissionModule emission;
    FuzzOldCollisionModule collision;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(initial, "InitialModule");
        transfer.Transfer(shape, "ShapeModule");
        transfer.Transfer(emission, "EmissionModule");
        transfer.Transfer(collision, "CollisionModule");
    }
};

ParticleSystem* NewLooseSystem()
{
    return NewLabeled<ParticleSystem>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
}

// A system in the object registry, so that sub-emitter references can name it.
ParticleSystem* NewRegisteredSystem()
{
    ParticleSystem* system = NewLooseSystem();
    Object::AssignNewInstanceID(system);
    return system;
}

// The stored sub-emitter references name the read system itself (odd) or a partner (even), and
// the partner's death and birth sub-emitter is the read system: A -> B -> A chains included.
void LinkSubEmitters(ParticleSystem& system, ParticleSystem& partner)
{
    SubModule& sub = system.GetSubModule();
    ParticleSystemReference* references[] = {&sub.subEmitterBirth,     &sub.subEmitterBirth1, &sub.subEmitterCollision,
                                             &sub.subEmitterCollision1, &sub.subEmitterDeath,  &sub.subEmitterDeath1};
    for (ParticleSystemReference* reference : references)
        if (reference->instanceID != 0)
            reference->instanceID = (reference->instanceID & 1) != 0 ? system.GetInstanceID() : partner.GetInstanceID();
    // A burst at time 0, so that every event the partner receives emits.
    EmissionModule& burst = partner.GetEmissionModule();
    burst.m_BurstCount = 1;
    burst.burstTime[0] = 0.0f;
    burst.burstCount[0] = burst.burstCountMax[0] = 3;
    SubModule& back = partner.GetSubModule();
    back.enabled = true;
    back.subEmitterDeath.instanceID = system.GetInstanceID();
    back.subEmitterBirth.instanceID = system.GetInstanceID();
}

// The stored collision planes that name anything name one registered plane through the origin
// (a transform of its own), so that plane collisions run on whatever the particles do.
void LinkCollisionPlanes(ParticleSystem& system, Transform& plane)
{
    for (TransformReference& reference : system.GetCollisionModule().planes)
        if (reference.instanceID != 0)
            reference.instanceID = plane.GetInstanceID();
}

void StepOnce(ParticleSystem& system, bool asJob)
{
    system.GetRuntimeState().queueSubEmissions = asJob;
    system.PrepareForUpdate(0.05f, false);
    system.Update(system.GetParticles(), false, false, 0, 0.05f);
    system.FinishUpdate();
}

// What every read must leave: the clamps hold, and a frame runs to its end.
void CheckAndStep(ParticleSystem& system)
{
    const ParticleSystemMainState& main = system.GetMainState();
    if (!(main.lengthInSec >= 0.1f && main.lengthInSec <= 100000.0f) || !(main.speed >= 0.0f))
        __builtin_trap();
    const EmissionModule& emission = system.GetEmissionModule();
    if (emission.m_BurstCount > EmissionModule::kMaxBursts || system.GetInitialModule().maxNumParticles < 0)
        __builtin_trap();
    const ShapeModule& shape = system.GetShapeModule();
    if (shape.type < 0 || shape.type > ShapeModule::kMaxShapeType || !(shape.radius >= 0.01f))
        __builtin_trap();
    const UVModule& uv = system.GetUVModule();
    if (uv.tilesX < 1 || uv.tilesX > UVModule::kMaxTilesX || uv.tilesY < 1 || uv.tilesY > UVModule::kMaxTilesY)
        __builtin_trap();

    // Input-driven sizes that are legitimate but slow (a million particles, a span of a day)
    // are bounded here so each input stays quick; the product's own bounds are unit-tested.
    system.GetInitialModule().maxNumParticles = std::min(system.GetInitialModule().maxNumParticles, 2000);
    system.GetMainState().speed = std::min(system.GetMainState().speed, 20.0f);
    system.EstimateMaxParticles();
    system.GetRuntimeState().playing = true;
    // Sub-emission straight into the targets on the main thread, then through the queue.
    ParticleSystem* partner = NewRegisteredSystem();
    LinkSubEmitters(system, *partner);
    Transform* plane = NewLabeled<Transform>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
    Object::AssignNewInstanceID(plane);
    LinkCollisionPlanes(system, *plane);
    StepOnce(system, false);
    StepOnce(system, true);
    // Every particle at the end of its life: the next step's deaths reach the death sub-emitters.
    ParticleSystemParticles& living = system.GetParticles();
    if (living.Count() == 0)
        system.StartParticles(living, 0, 8, 0.0f, 0.05f, 0.0f);
    for (size_t i = 0; i < living.Count(); ++i)
        living.agePercent[i] = 99.99f;
    StepOnce(system, true);
    partner->GetRuntimeState().playing = true;
    StepOnce(*partner, true);
    DeleteObject(partner);
    DeleteObject(plane);

    // The render modules over whatever the frame left, as a geometry job reads them.
    const size_t count = std::min<size_t>(system.GetParticleCount(), 256);
    uint32_t colors[256];
    float sizes[256];
    float sheet[256];
    system.ApplyRenderModules(system.GetParticles(), colors, sizes, sheet, 0, count);
    // The procedural passes run on the same particles, as the placement by age would.
    system.GetVelocityModule().UpdateProcedural(system.GetMainState(), system.GetRuntimeState(), system.GetParticles());
    system.GetForceModule().UpdateProcedural(system.GetMainState(), system.GetRuntimeState(), system.GetParticles());
    system.GetRotationModule().UpdateProcedural(system.GetParticles(), 0.5f);
}

template <class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    ParticleSystem* system = NewRegisteredSystem();
    MemoryCacheReader source(bytes);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(*system, "ParticleSystem");
    CheckAndStep(*system);
    DeleteObject(system);
}

void ReadChecked(const dynamic_array<uint8_t>& bytes, const TypeTree& tree)
{
    ParticleSystem* system = NewRegisteredSystem();
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(*system, "ParticleSystem");
    CheckAndStep(*system);
    DeleteObject(system);
}
}  // namespace

// Particle systems come from scene and prefab files, in either byte order and older layouts; their
// update runs with their modules as stored, sub-emitters and collisions included.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    static TypeTree* currentTree = [] {
        auto* tree = new TypeTree();
        ParticleSystem* system = NewLooseSystem();
        GenerateTypeTree(*system, "ParticleSystem", *tree, 0);
        DeleteLabeled(system, kMemBaseObject);
        return tree;
    }();
    static TypeTree* versionOneTree = [] {
        auto* tree = new TypeTree();
        FuzzOldParticleSystem old;
        GenerateTypeTree(old, "ParticleSystem", *tree, 0);
        return tree;
    }();
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    ReadStreamed<StreamReadTransfer>(bytes, 0);
    ReadStreamed<SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess);
    ReadChecked(bytes, *currentTree);
    ReadChecked(bytes, *versionOneTree);
    return 0;
}
