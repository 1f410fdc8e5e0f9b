// Links: ParticleSystems MeshesRenderers SceneGraph ObjectModel AssetLoading CoreServices
// Stored particle system renderers read by the streamed reader, the byte-swapping reader and the
// type-tree reader in both byte orders, then put through the consistency check, the mesh cache
// of loading and the bounds the particle system hands it.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ParticleSystems/Rendering/ParticleBillboards.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemClasses.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// The caller owns the renderer and must hand it to DeleteObject.
ParticleSystemRenderer* NewFuzzRenderer()
{
    return static_cast<ParticleSystemRenderer*>(
        Object::Produce(ParticleSystemRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// One particle's frame with the read settings, as a geometry job makes it for a camera at
// (0, 0, -10) looking along +z: whatever mode, pivot or sizes were stored, four vertices come out.
void DrawOneParticle(const ParticleRendererSettings& settings)
{
    // One system is made on the first call and reused for every later read. The particle fields
    // set below are rewritten each time, so they carry nothing over from an earlier input.
    static ParticleSystem* system = NewLabeled<ParticleSystem>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
    ParticleSystemParticles& particles = system->GetParticles();
    // The arrays must hold one element before index 0 is written.
    particles.Resize(1);
    particles.position[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.velocity[0] = Vector3f(1.0f, 2.0f, 0.0f);
    particles.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.rotation[0] = 0.5f;
    particles.startSize[0] = 1.0f;
    particles.color[0] = 0xFFFFFFFFu;
    particles.agePercent[0] = 50.0f;
    particles.invStartLifetime[0] = 1.0f;
    ParticleCameraView view;
    view.worldToCamera.SetIdentity();
    // Negating z makes the view look down its own negative axis: the camera at world z = -10 maps
    // to -1 * -10 - 10 = 0, and the particle at z = 0 maps to -10, ten units in front.
    view.worldToCamera.Get(2, 2) = -1.0f;
    view.worldToCamera.Get(2, 3) = -10.0f;
    ParticleRenderParams params;
    PrepareParticleRenderParams(settings, *system, view, params);
    uint32_t color = 0;
    float size = 0.0f;
    // Room for exactly one colour and one size, matching Resize(1). Both point at locals, so the
    // scratch must not be used after this function returns.
    ParticleRenderScratch scratch{&color, &size, nullptr};
    PrepareParticleGeometryFrame(system->PeekSharedState(), scratch, particles, params, settings);
    ParticleBillboardVertex vertices[4];
    // Mesh mode goes through the preparation above but makes no billboard. The other modes write
    // one quad, which is why the array holds four vertices.
    if (settings.RenderMode() != kParticleRenderMesh)
        GenerateParticleBillboards(params, settings, particles, scratch, vertices);
}

// What every read must leave once checked: sizes ordered and not negative, the normal blend in
// 0..1, and modes that select a known drawing path.
void CheckAndUse(ParticleSystemRenderer& renderer)
{
    // Has to come first: the stored values are arbitrary until this call, and the tests below
    // check what it leaves.
    renderer.CheckConsistency();
    const ParticleRendererSettings& s = renderer.GetSettings();
    // Written as negated comparisons so that NaN traps too: NaN >= 0 is false, while a plain test
    // for < 0 would let it through. Equal sizes pass; a minimum of 0.5 with a maximum of 0.2
    // traps.
    if (!(s.minParticleSize >= 0.0f) || !(s.maxParticleSize >= s.minParticleSize))
        __builtin_trap();
    if (!(s.normalDirection >= 0.0f && s.normalDirection <= 1.0f))
        __builtin_trap();
    // The named limits are themselves accepted. DrawOneParticle branches on the render mode, so
    // this test must stay ahead of it.
    if (s.RenderMode() > kParticleRenderMesh || s.SortMode() > kParticleSortYoungestInFront ||
        s.RenderAlignment() < kParticleAlignView || s.RenderAlignment() > kParticleAlignLocal)
        __builtin_trap();
    renderer.AfterLoad(kAfterLoadFromFile);
    renderer.SetParticleBounds(AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f)));
    // The result is dropped; the call is made only to run the code on the bounds just set.
    renderer.GetLocalParticleBounds();
    DrawOneParticle(s);
}

// Reader fixes the byte order by its type, and the caller passes the flags that go with it. A new
// renderer for each read keeps values from an earlier reader from hiding a field this one did not
// fill.
template <class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    ParticleSystemRenderer* renderer = NewFuzzRenderer();
    MemoryCacheReader source(bytes);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(*renderer, "ParticleSystemRenderer");
    CheckAndUse(*renderer);
    DeleteObject(renderer);
}

void ReadByTypeTree(const dynamic_array<uint8_t>& bytes, const TypeTree& tree, bool swapped)
{
    ParticleSystemRenderer* renderer = NewFuzzRenderer();
    MemoryCacheReader source(bytes);
    // One reader class serves both byte orders here, so the flag alone selects swapping. The same
    // tree describes the layout in either case.
    CheckedReadTransfer transfer(tree.Root(), swapped ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(*renderer, "ParticleSystemRenderer");
    CheckAndUse(*renderer);
    DeleteObject(renderer);
}

void StartParticleRendererClasses()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterMeshClasses();
    RegisterParticleSystemClasses();
    RegisterAllClasses();
    // Initialization works on the classes registered above, so a new class family needs its
    // registration before this point. The handler tables come last, once the message handler
    // exists.
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The comma expression runs the setup and then yields true, so it happens once per process. It
    // must stay above the tree, whose initializer already produces a renderer.
    static const bool started = (StartParticleRendererClasses(), true);
    (void)started;
    // The tree is generated once from a default renderer, which is deleted straight away. The tree
    // itself is kept for the life of the process and shared by both type-tree reads.
    static TypeTree* tree = [] {
        auto* layout = new TypeTree();
        ParticleSystemRenderer* renderer = NewFuzzRenderer();
        GenerateTypeTree(*renderer, "ParticleSystemRenderer", *layout, 0);
        DeleteObject(renderer);
        return layout;
    }();
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    // Every byte is object data, with no selector in front. Empty input is not turned away: all
    // four reads still run on zero bytes.
    bytes.append(data, data + size);
    ReadStreamed<StreamReadTransfer>(bytes, 0);
    ReadStreamed<SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess);
    ReadByTypeTree(bytes, *tree, false);
    ReadByTypeTree(bytes, *tree, true);
    return 0;
}
