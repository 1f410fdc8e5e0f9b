// A 512 x 512 blend of noise and a black-to-white gradient with its full mip chain: generated
// through the processing queue (request, worker computation, results back on the main thread),
// also for a procedural material whose texture integrates and uploads the output on Mesa's GLES
// (llvmpipe), against the kit computing the same linked block directly on the caller's thread;
// and restored from the output cache through the material's block.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "Platform/Substance/SubstanceEngine.h"
#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"
#include "Platform/Substance/SubstanceTesting.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterial.h"
#include "Runtime/TexturesImages/Procedural/ProceduralTexture.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/AssetLoading/Files/FileOperations.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/TexturesImages/Procedural/PackSubstances.h"
#include "Runtime/TexturesImages/Procedural/ProceduralMaterialData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceHandleRecord.h"
#include "Runtime/TexturesImages/Procedural/SubstancePackageData.h"
#include "Runtime/TexturesImages/Procedural/SubstanceSystem.h"
#include "Tools/DataBuilder/SubstancePackageWriter.h"

namespace
{
// Times one 512 x 512 output along four routes: through the processing queue, through a material
// and its texture up to the GL upload, out of the disk cache, and by direct calls to the kit. All
// start from the same small package, and three of them link it with a matching block through
// PackSubstances before their loop. The generating loops reset the kit's counters and let
// CheckOneComputation confirm that work really happened. Teardown releases a block's links before
// the engine context they were made with.
constexpr uint32_t kOutputUID = 301;
constexpr float kLog2Side = 9.0f;

std::vector<uint8_t> NoiseBlendPackage()
{
    SubstancePackageGraph graph;
    graph.prototypeName = "NoiseBlend";
    graph.inputs = {{103, "$outputsize", 8, {kLog2Side, kLog2Side, 0, 0}}, {104, "$randomseed", 4, {7, 0, 0, 0}}};
    SubstancePackageNode noise;
    noise.kind = 2;
    noise.parameters[0] = 4.0f;
    SubstancePackageNode gradient;
    gradient.kind = 1;
    SubstancePackageNode blend;
    blend.kind = 3;
    blend.parameters[0] = 0.5f;
    blend.references[0] = SubstanceNodeReference(0);
    blend.references[1] = SubstanceNodeReference(1);
    graph.nodes = {noise, gradient, blend};
    graph.outputs = {{kOutputUID, 2}};
    return WriteSubstancePackage({78, {graph}});
}

// Describes the package's graph as a material would hold it. The prototype name, the input
// identifiers 103 and 104 and output 301 repeat those in NoiseBlendPackage and must change
// together with them. The package may be null when only the name and inputs are wanted.
ProceduralMaterialData NoiseBlendBlock(SubstancePackageData* package)
{
    ProceduralMaterialData block;
    block.materialInstanceID = 4242;
    block.m_PrototypeName = "NoiseBlend";
    block.SetPackageData(package);
    const struct
    {
        const char* name;
        int32_t internalType;
        uint32_t uid;
        float value;
    } inputs[] = {{"$outputsize", 8, 103, kLog2Side}, {"$randomseed", 4, 104, 7.0f}};
    for (const auto& source : inputs)
    {
        SubstanceInput input;
        input.name = source.name;
        input.internalType = source.internalType;
        input.internalIdentifier = source.uid;
        // Both leading scalars get the value, which makes $outputsize 9 by 9, that is 512 x 512.
        input.value.scalar[0] = input.value.scalar[1] = source.value;
        block.m_Inputs.push_back(input);
    }
    SubstanceOutputRecord record;
    record.outputKey = 4243;
    record.outputTextureFormat = 4;
    // The identifier fills the upper 32 bits and the lower half starts at zero. The widening cast
    // must come before the shift, as shifting a 32-bit value by 32 is undefined.
    // BM_DirectKitComputation reads the uid it pushes from this field through LinkedHalf after
    // linking.
    record.m_SubstanceTextureUID = uint64_t(kOutputUID) << 32;
    block.outputRecords.push_back(record);
    return block;
}

// Full 512 x 512 mip chain, counted by the kit.
constexpr uint64_t kTopLevelTexels = 512u * 512u;

// Expects exactly one computation since computationsBefore; callers reset the counters and pass 0.
// The texel test is a lower bound of 262144, the top level alone, so a 256 x 256 output with its
// whole chain, 87381 texels, would fail it.
void CheckOneComputation(benchmark::State& state, uint64_t computationsBefore)
{
    const SubstanceCounters counters = SubstanceTestingCounters();
    if (counters.computations != computationsBefore + 1 || counters.texelsComputed < kTopLevelTexels)
        state.SkipWithError("an iteration did not compute the output");
}

void BM_QueueGeneration(benchmark::State& state)
{
    SubstanceSystem* system = CreateSubstanceSystem(kSubstanceBudgetAllProcessors);
    std::vector<uint8_t> bytes = NoiseBlendPackage();
    SubstancePackageData* package = NewLabeled<SubstancePackageData>(kMemSubstance, SubstanceBytes(bytes.begin(), bytes.end()));
    ProceduralMaterialData linked = NoiseBlendBlock(package);
    PackSubstances({&linked}, system->GetEngineContext());
    // An error reported before the loop keeps the library from running its body, so a failed link
    // goes straight on to the teardown.
    if (linked.GetHandleRecord() == nullptr)
        state.SkipWithError("the package did not link");
    for (auto _ : state)
    {
        SubstanceTestingResetCounters();
        SubstanceCommand generate;
        generate.kind = kCmdGenerate;
        // The request goes off with the command and is not freed here. Posting only queues it;
        // WaitForAll brings the whole round trip inside the timed body.
        generate.request = NewLabeled<SubstanceRequest>(kMemSubstance, linked);
        system->PostOutgoing(generate);
        system->WaitForAll(nullptr);
        CheckOneComputation(state, 0);
    }
    // The links were made with the system's engine context, so they are released while the system
    // still exists.
    linked.ReleaseLinks();
    DestroySubstanceSystem();
    package->Release(kMemSubstance);
}
// The computation runs on a worker, so the CPU time of this thread would miss it; wall time covers
// it.
BENCHMARK(BM_QueueGeneration)->Unit(benchmark::kMillisecond)->UseRealTime();

// The classes of the material and its texture, once per run.
void RegisterBenchmarkClasses()
{
    // The library may call a benchmark function several times while it settles the iteration
    // count, but the classes are to be registered once per process.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterAllClasses();
    // Registration precedes the class setup, the message handler exists before the class
    // initializers run, and the handler tables are built last, when the classes are complete.
    Object::InitializeAllClasses();
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
}

// The whole road: the material is queued, its request computed on the worker, the output
// integrated into its texture and uploaded on llvmpipe, then the device finishes.
void BM_MaterialGenerationUploaded(benchmark::State& state)
{
    RegisterBenchmarkClasses();
    SurfacelessGLContext context;
    if (!context.Create(64, 64, 3, 0))
    {
        state.SkipWithError("no OpenGL ES through surfaceless EGL");
        return;
    }
    GfxDeviceGLES device;
    device.Init(kGLESLevelES3);
    // The device below is a local object, so the earlier global device is remembered and put back
    // before this function returns.
    GfxDevice* previous = PeekGfxDevice();
    SetGfxDevice(&device);
    CreateTextureIDMap();
    CreateSubstanceSystem(kSubstanceBudgetAllProcessors);

    auto* archive = static_cast<SubstanceArchive*>(Object::Produce(SubstanceArchive::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    const std::vector<uint8_t> bytes = NoiseBlendPackage();
    archive->SetPackageBytes(bytes.data(), bytes.size());
    auto* texture = static_cast<ProceduralTexture*>(ProceduralTexture::CreateInstance(kMemBaseObject, kCreateObjectDefault));
    Object::AssignNewInstanceID(texture);
    texture->Reset();
    texture->GetOutputRecord().Format = 1;
    texture->GetOutputRecord().m_SubstanceTextureUID = uint64_t(kOutputUID) << 32;
    texture->AfterLoad(0);
    ProceduralMaterial* material = ProceduralMaterial::Produce(0, kMemBaseObject);
    // Only the name and inputs are taken from this block. The output record lives in the texture,
    // filled in above, and the package comes from the archive.
    ProceduralMaterialData block = NoiseBlendBlock(nullptr);
    material->GetData().m_PrototypeName = block.m_PrototypeName;
    material->GetData().m_Inputs = block.m_Inputs;
    material->GetData().m_Flags = kProceduralAllOutputsDirty;
    material->GetTextures() = {PPtr<ProceduralTexture>(texture)};
    material->GetSubstancePackage() = PPtr<SubstanceArchive>(archive);
    material->AfterLoad(0);
    GetSubstanceSystem()->WaitForAll(nullptr);  // the link and first generation, before timing
    for (auto _ : state)
    {
        SubstanceTestingResetCounters();
        // The flag is raised again each time so that RebuildTextures has work to queue; an
        // iteration without a computation would fail the check below.
        material->GetData().SetFlag(kProceduralAllOutputsDirty);
        material->RebuildTextures();
        // As a frame loop drives the queue, without WaitForAll's millisecond naps.
        while (GetSubstanceSystem()->IsBusy())
        {
            GetSubstanceSystem()->Update(false);
            std::this_thread::yield();
        }
        // glFinish blocks until the GL has carried out the upload; without it the timing could end
        // with commands still pending.
        device.GetApi().glFinish();
        CheckOneComputation(state, 0);
        if (texture->GetUploadState() != ProceduralTexture::kUploadGenerated || texture->GetSourceWidth() != 512)
            state.SkipWithError("an iteration did not upload the output");
    }
    // The system goes first, while the material and texture it serves still exist. The texture
    // records and the ID map go before the earlier device is put back.
    DestroySubstanceSystem();
    DeleteObject(material);
    DeleteObject(texture);
    DeleteObject(archive);
    ForgetAllTextureRecordsGLES();
    DestroyTextureIDMap();
    SetGfxDevice(previous);
}
BENCHMARK(BM_MaterialGenerationUploaded)->Unit(benchmark::kMillisecond)->UseRealTime();

// Restoring the same output from the output cache; BM_DirectKitComputation is what it saves.
void BM_OutputCacheRestore(benchmark::State& state)
{
    SubstanceSystem* system = CreateSubstanceSystem(kSubstanceBudgetAllProcessors);
    std::vector<uint8_t> bytes = NoiseBlendPackage();
    SubstancePackageData* package = NewLabeled<SubstancePackageData>(kMemSubstance, SubstanceBytes(bytes.begin(), bytes.end()));
    ProceduralMaterialData linked = NoiseBlendBlock(package);
    linked.m_LoadingBehavior = 4;
    linked.m_Hash.bytes[0] = 0xBE;
    PackSubstances({&linked}, system->GetEngineContext());
    if (linked.GetCacheFolder().empty())
        state.SkipWithError("no download cache folder");
    // This function can run more than once in a process, so files of an earlier run are removed
    // and the generation below has to fill the cache itself.
    DeletePathIfExists(linked.GetCacheFolder(), true);
    SubstanceCommand fill;
    fill.kind = kCmdGenerate;
    fill.request = NewLabeled<SubstanceRequest>(kMemSubstance, linked);
    system->PostOutgoing(fill);
    system->WaitForAll(nullptr);
    const SubstanceOutputMap none;
    for (auto _ : state)
    {
        // The worker is idle: its outputs are this thread's for the read.
        std::set<uint32_t> fromCache;
        bool restored = linked.ReadCachedOutputs(*system, fromCache);
        // A restored output is looked up among the system's computed outputs by its record's
        // outputKey, 4243 here.
        const auto found = system->GetComputedOutputs().find(linked.outputRecords[0].outputKey);
        if (!restored || found == system->GetComputedOutputs().end() || found->second.width != 512)
            state.SkipWithError("an iteration did not restore the output");
        // Emptied so that the next lookup cannot find this iteration's output and mistake it for a
        // new restore.
        system->SetComputedOutputs(none);
    }
    DeletePathIfExists(linked.GetCacheFolder(), true);
    linked.ReleaseLinks();
    DestroySubstanceSystem();
    package->Release(kMemSubstance);
}
BENCHMARK(BM_OutputCacheRestore)->Unit(benchmark::kMillisecond)->UseRealTime();

// Allocates under the label that BaselineOutput passes when freeing; the two must stay in step.
void* BaselineMalloc(size_t size, size_t alignment)
{
    return AllocateLabeled(size, kMemSubstance, alignment, "", __LINE__);
}

// The pixels are dropped unread: the kit's counters, not the content, show that the work was done.
void BaselineOutput(SubstanceHandle*, uint32_t, const SubstanceTextureOutput& output)
{
    FreeLabeled(output.pixels, kMemSubstance);
}

// The baseline: the same linked block, its inputs and output pushed and computed directly.
void BM_DirectKitComputation(benchmark::State& state)
{
    SubstanceContextCallbacks callbacks;
    callbacks.allocate = &BaselineMalloc;
    callbacks.outputCompleted = &BaselineOutput;
    SubstanceContext* context = nullptr;
    substanceContextInit(&context, callbacks);
    std::vector<uint8_t> bytes = NoiseBlendPackage();
    SubstancePackageData* package = NewLabeled<SubstancePackageData>(kMemSubstance, SubstanceBytes(bytes.begin(), bytes.end()));
    ProceduralMaterialData linked = NoiseBlendBlock(package);
    PackSubstances({&linked}, context);
    SubstanceHandleRecord* record = linked.GetHandleRecord();
    if (record == nullptr)
        state.SkipWithError("the package did not link");
    for (auto _ : state)
    {
        if (record == nullptr)
            break;
        SubstanceTestingResetCounters();
        // The kit gets whole numbers where the block keeps floats: 9.0f becomes 9. The input is
        // addressed by internalIndex, which NoiseBlendBlock does not set and which is read only
        // after PackSubstances, not by its identifier 103.
        const int32_t size[4] = {int32_t(kLog2Side), int32_t(kLog2Side), 0, 0};
        substanceHandleSetInput(record->engineHandle, 0, linked.m_Inputs[0].internalIndex, 8, size, 0);
        const uint32_t uid = SubstanceOutputRecord::LinkedHalf(linked.outputRecords[0].m_SubstanceTextureUID);
        substanceHandlePushOutputs(record->engineHandle, kSubstancePushOutputs, &uid, 1, 0);
        substanceHandleStart(record->engineHandle, 0);
        substanceHandleEnd(record->engineHandle);
        CheckOneComputation(state, 0);
    }
    linked.ReleaseLinks();
    package->Release(kMemSubstance);
    substanceContextRelease(context);
}
BENCHMARK(BM_DirectKitComputation)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

int main(int argc, char** argv)
{
    // The download cache lives below a private home for the run.
    char home[] = "/tmp/orvex-procedural-benchmark-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so home must be a writable array, and the later
    // uses see the real path.
    if (mkdtemp(home) == nullptr)
        return 1;
    // HOME is changed before the runtime starts, so that a folder derived from it during startup
    // already lies below the private one.
    setenv("HOME", home, 1);
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    // The runtime is shut down before its files are removed. The error_code overload keeps a
    // failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
