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
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemModules.h"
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
    system.PrepareForUpdate(0.05f, false);
    system.Update(system.GetParticles(), false, false, 0, 0.05f);
    system.FinishUpdate();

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
    ParticleSystem* system = NewLooseSystem();
    MemoryCacheReader source(bytes);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(*system, "ParticleSystem");
    CheckAndStep(*system);
    DeleteLabeled(system, kMemBaseObject);
}

void ReadChecked(const dynamic_array<uint8_t>& bytes, const TypeTree& tree)
{
    ParticleSystem* system = NewLooseSystem();
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(*system, "ParticleSystem");
    CheckAndStep(*system);
    DeleteLabeled(system, kMemBaseObject);
}
}  // namespace

// Particle systems come from scene and prefab files, in either byte order and older layouts.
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
