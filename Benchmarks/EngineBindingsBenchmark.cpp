// Scripts' mesh and material calls against the native operations they land in, on one mesh of
// 65,000 vertices: reading the positions (the native side copies into a new buffer, the script
// side into a new managed array), setting them from an array and from a list (which passes the
// list's own storage), and a million SetColor calls by property ID. Targets: 1.5x the native
// figure, 1.1x for the list setter.
#include <vector>

#include <benchmark/benchmark.h>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
constexpr int32_t kVertexCount = 65000;
// One benchmark iteration makes this many calls, so a reported time of 1 ms per iteration means 1
// ns per SetColor.
constexpr int kSetColorCalls = 1000000;

// _Color must stay declared here under the name the constructor looks up, because that property is
// the one both SetColor benchmarks write.
const char kShaderText[] =
    "Shader \"Benchmark/Colored\" {\n"
    " Properties { _Color (\"Color\", Color) = (1, 1, 1, 1) }\n"
    " SubShader { Pass {\n"
    "  Program \"vp\" { SubProgram { \"ok\" } }\n"
    "  Program \"fp\" { SubProgram { \"ok\" } }\n"
    " } }\n"
    "}\n";

using ManagedVector3 = OrvexEngine::Vector3;

// One mesh and one material, each with its managed wrapper; the managed objects are kept in
// static storage so the collector sees them.
struct BindingsScene
{
    // The device member is initialised before this body runs, so the graphics device object exists
    // before the mesh, shader and material are made. Within the body the order matters too: the
    // shader gets its script before a material is created from it, and the material exists before
    // its wrapper is bound.
    BindingsScene()
    {
        GetGraphicsCaps().hasRenderToTexture = true;
        managedMesh = xelcor::New<OrvexEngine::Mesh>();
        // The native mesh is fetched from the managed one rather than produced separately, so the
        // native and script benchmarks work on the same mesh.
        mesh = static_cast<Mesh*>(GetNativePointerFromManagedObject(managedMesh));
        positions = System::SZArray<ManagedVector3>::New(kVertexCount);
        // The capacity equals the number of values added, so the list's storage does not have to
        // grow while it is filled.
        list = xelcor::New<System::Collections::Generic::List<ManagedVector3>>(kVertexCount);
        for (int32_t i = 0; i < kVertexCount; ++i)
        {
            // Positions lie on a grid 255 wide: vertex 254 is (254, 0, 0.5), vertex 255 starts the
            // next row at (0, 1, 0.5), and the last one, 64999, is (229, 254, 0.5). The array, the
            // list and the native vector all get the same values in the same order.
            const ManagedVector3 position{float(i % 255), float(i / 255), 0.5f};
            positions->Data()[i] = position;
            list->Add(position);
            nativePositions.push_back(Vector3f(position.x, position.y, position.z));
        }
        // The mesh needs its vertices before any timed read, since the native getter sizes its
        // copy from the mesh's own vertex count.
        managedMesh->set_vertices(positions);

        shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript(kShaderText);
        material = Material::CreateMaterial(shader, 0);
        // No scripting manager maps class IDs to managed classes here, so the wrapper is bound by hand.
        managedMaterial = reinterpret_cast<OrvexEngine::Material*>(
            BindManagedWrapper(xelcor::NewObject(OrvexEngine::Material::Class()), material));
        // The name is resolved once here, so the timed loops pass an integer and contain no string
        // lookup.
        colorID = OrvexEngine::Shader::PropertyToID(System::String::FromUtf8("_Color"));
    }

    TessarineTestDevice device{kGfxRendererMetal};
    Mesh* mesh = nullptr;
    std::vector<Vector3f> nativePositions;
    Shader* shader = nullptr;
    Material* material = nullptr;
    int32_t colorID = 0;

    // These are null until the first Scene() call has run the constructor.
    static inline OrvexEngine::Mesh* managedMesh = nullptr;
    static inline System::SZArray<ManagedVector3>* positions = nullptr;
    static inline System::Collections::Generic::List<ManagedVector3>* list = nullptr;
    static inline OrvexEngine::Material* managedMaterial = nullptr;
};

// Builds the scene on the first call, which comes from a benchmark and so after main has finished
// its startup, and returns that same scene afterwards. It is never deleted, so its destructor does
// not run at process exit.
BindingsScene& Scene()
{
    static BindingsScene* scene = new BindingsScene;
    return *scene;
}

void BM_NativeGetVertices(benchmark::State& state)
{
    BindingsScene& scene = Scene();
    for (auto _ : state)
    {
        // Declared inside the loop so that allocating and freeing the buffer is timed along with
        // the copy, as the script getter also has to provide a new array each time.
        dynamic_array<Vector3f> copy(kMemTempAlloc);
        copy.resize(scene.mesh->GetVertexCount());
        scene.mesh->GetVertices(copy.data());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_NativeGetVertices)->Unit(benchmark::kMicrosecond);

void BM_ScriptGetVertices(benchmark::State& state)
{
    BindingsScene::managedMesh->get_vertices();
    for (auto _ : state)
        benchmark::DoNotOptimize(BindingsScene::managedMesh->get_vertices());
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_ScriptGetVertices)->Unit(benchmark::kMicrosecond);

void BM_NativeSetVertices(benchmark::State& state)
{
    BindingsScene& scene = Scene();
    for (auto _ : state)
        scene.mesh->SetVertices(scene.nativePositions.data(), kVertexCount);
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_NativeSetVertices)->Unit(benchmark::kMicrosecond);

void BM_ScriptSetVerticesArray(benchmark::State& state)
{
    // Called only for its effect of building the scene; the loop then uses the static members
    // directly.
    Scene();
    for (auto _ : state)
        BindingsScene::managedMesh->set_vertices(BindingsScene::positions);
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_ScriptSetVerticesArray)->Unit(benchmark::kMicrosecond);

void BM_ScriptSetVerticesList(benchmark::State& state)
{
    Scene();
    for (auto _ : state)
        BindingsScene::managedMesh->SetVertices(BindingsScene::list);
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}
BENCHMARK(BM_ScriptSetVerticesList)->Unit(benchmark::kMicrosecond);

void BM_NativeSetColor(benchmark::State& state)
{
    BindingsScene& scene = Scene();
    FastPropertyName color;
    // The index is set directly from the ID found at setup, so the native loop starts from the
    // same integer as the script loop.
    color.index = scene.colorID;
    for (auto _ : state)
    {
        // Red steps through 0/255 to 255/255 and wraps at i = 256, so no call repeats the colour
        // just set. This holds between iterations as well: the last call has i = 999999, which
        // gives 63/255, and the next iteration begins again at 0.
        for (int i = 0; i < kSetColorCalls; ++i)
            scene.material->SetColor(color, ColorRGBA(float(i & 255) * (1.0f / 255.0f), 0.25f, 1.0f, 1.0f));
    }
    state.SetItemsProcessed(state.iterations() * kSetColorCalls);
}
BENCHMARK(BM_NativeSetColor)->Unit(benchmark::kMillisecond);

void BM_ScriptSetColor(benchmark::State& state)
{
    BindingsScene& scene = Scene();
    for (auto _ : state)
    {
        // The colours follow the same sequence as in the native loop, so the two figures differ by
        // the route through the managed material and not by the values written.
        for (int i = 0; i < kSetColorCalls; ++i)
            BindingsScene::managedMaterial->SetColor(scene.colorID, OrvexEngine::Color{float(i & 255) * (1.0f / 255.0f), 0.25f, 1.0f, 1.0f});
    }
    state.SetItemsProcessed(state.iterations() * kSetColorCalls);
}
BENCHMARK(BM_ScriptSetColor)->Unit(benchmark::kMillisecond);
}  // namespace

// The order is fixed: class registration comes before InitializeAllClasses, and the message
// handler is created before its tables are built. The scripting runtime is started before the
// engine assembly is registered, and the wrapper bridge is installed before the benchmarks run,
// because the first use of the scene creates managed objects and pairs them with native ones.
int main(int argc, char** argv)
{
    RuntimeInitialize();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterMonoClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
    RegisterEngineBindings();
    const char* arguments[] = {"EngineBindingsBenchmark"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
