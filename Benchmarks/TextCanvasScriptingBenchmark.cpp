// The text and canvas classes as scripts drive them every frame, each against the same work done
// natively in the same run:
// - 1,000 canvas renderers given a colour and a mesh per frame (target: within 1.3x);
// - 200 texts of 100 characters laid out anew per frame and their vertices copied out (target:
//   within 1.3x, and no managed allocation per frame once warm);
// - 10,000 vertex records split into six streams and indices (target: within 1.5x).
// Every timed iteration is checked for its work, in the script and the native loop alike; a
// frame that did not do it ends the run with an error instead of a time.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <gc/gc.h>

#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/NativeTextGenerator.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
// These four counts set the work for the script and native loops alike, and the buffer sizes and
// expected totals are worked out from them, so a change here keeps each pair comparable.
constexpr int32_t kRendererCount = 1000;
constexpr int32_t kTextCount = 200;
constexpr int32_t kTextLength = 100;
constexpr int32_t kSplitVertexCount = 10000;

// The cast is unchecked: Managed must be the class that stands for the native object's own type,
// as OrvexEngine::Mesh does for a Mesh. The wrapper is a managed object, so the caller has to
// store it where the collector can find it.
template <class Managed>
Managed* BoundWrapper(Object* native)
{
    // No scripting manager maps class IDs to managed classes here, so wrappers are bound by hand.
    return reinterpret_cast<Managed*>(BindManagedWrapper(xelcor::NewObject(Managed::Class()), native));
}

template <typename T>
using ManagedList = System::Collections::Generic::List<T>;

// ---- Canvas renderers ----

Mesh* NewQuadMesh(float size)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    const Vector3f corners[4] = {Vector3f(0, 0, 0), Vector3f(0, size, 0), Vector3f(size, size, 0), Vector3f(size, 0, 0)};
    mesh->SetVertices(corners, 4);
    // Both triangles run the same way round and share the diagonal between corners 0 and 2: (0,0),
    // (0,size), (size,size), then (size,size), (size,0), (0,0). Four vertices are enough because
    // the indices reuse the two on the diagonal.
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    mesh->SetIndices(indices, 6, 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
    // The bounds are worked out from the vertices, so this has to follow SetVertices.
    mesh->RecalculateBounds();
    return mesh;
}

// One overlay canvas with 1,000 renderers, and two meshes the frames alternate between.
struct RendererScene
{
    RendererScene()
    {
        GameObject* root = CreateGameObject("Canvas", {"RectTransform"});
        // The root is inactive while the canvas is added and its render mode stored, so the canvas
        // is already an overlay when the root is switched on.
        root->SetActive(false);
        auto* canvas = static_cast<UI::Canvas*>(AddComponent(*root, UI::Canvas::kClassID, nullptr));
        canvas->SetStoredRenderMode(UI::kCanvasRenderOverlay);
        root->SetActive(true);
        // The two sizes differ, so the meshes are distinct objects with distinct contents and
        // swapping them each frame is a real change.
        meshes[0] = NewQuadMesh(8.0f);
        meshes[1] = NewQuadMesh(9.0f);
        s_ManagedMeshes = System::SZArray<OrvexEngine::Mesh*>::New(2);
        s_ManagedMeshes->Set(0, BoundWrapper<OrvexEngine::Mesh>(meshes[0]));
        s_ManagedMeshes->Set(1, BoundWrapper<OrvexEngine::Mesh>(meshes[1]));
        s_ManagedRenderers = System::SZArray<OrvexEngine::CanvasRenderer*>::New(kRendererCount);
        for (int32_t i = 0; i < kRendererCount; ++i)
        {
            // Each image is put under the canvas before its renderer component is added, so the
            // renderer starts life inside the canvas's hierarchy.
            GameObject* image = CreateGameObject("Image", {"RectTransform"});
            static_cast<Transform*>(image->GetTransform())
                ->SetParent(static_cast<Transform*>(root->GetTransform()), kTransformKeepLocalValues);
            auto* renderer = static_cast<UI::CanvasRenderer*>(AddComponent(*image, UI::CanvasRenderer::kClassID, nullptr));
            renderers.push_back(renderer);
            // Index i names the same renderer in both arrays, so the script loop and the native
            // loop visit the same objects in the same order.
            s_ManagedRenderers->Set(i, BoundWrapper<OrvexEngine::CanvasRenderer>(renderer));
        }
    }

    Mesh* meshes[2] = {};
    std::vector<UI::CanvasRenderer*> renderers;
    // The managed arrays are static because Boehm GC scans static data for roots by default, but
    // not ordinary heap memory. As plain members of a scene made with new, they could be collected
    // while still in use.
    static inline System::SZArray<OrvexEngine::CanvasRenderer*>* s_ManagedRenderers = nullptr;
    static inline System::SZArray<OrvexEngine::Mesh*>* s_ManagedMeshes = nullptr;
};

RendererScene& Renderers()
{
    // The scene is built on the first call, from inside a benchmark, when main has already
    // registered the classes it creates. Both renderer benchmarks then share it, and it is never
    // destroyed.
    static RendererScene* scene = new RendererScene;
    return *scene;
}

// Every frame's colour differs from the last, so every call changes what the renderer holds.
float RedOf(int64_t frame) { return float(frame % 255) / 255.0f; }

// The frame's work shows on the first and the last renderer.
bool RenderersTookFrame(const RendererScene& scene, int64_t frame)
{
    // The comparison is exact on purpose: the expected value comes from the same RedOf call that
    // made the colour. Reading two renderers instead of 1,000 keeps the check small, since it runs
    // inside the timed loop.
    return scene.renderers.front()->GetColor().r == RedOf(frame) && scene.renderers.back()->GetColor().r == RedOf(frame);
}

// The scene is fetched before the loop, so building it is not timed. The check stays inside the
// loop here and in the script version, so both times carry its cost.
void BM_NativeCanvasRendererFrame(benchmark::State& state)
{
    RendererScene& scene = Renderers();
    int64_t frame = 0;
    for (auto _ : state)
    {
        const ColorRGBA color(RedOf(frame), 0.5f, 0.25f, 1.0f);
        // The low bit of the frame number picks the mesh: frame 4 takes meshes[0] and frame 5
        // takes meshes[1], so from one frame to the next SetMesh is given another mesh.
        Mesh* mesh = scene.meshes[frame & 1];
        for (UI::CanvasRenderer* renderer : scene.renderers)
        {
            renderer->SetColor(color);
            renderer->SetMesh(mesh);
        }
        if (!RenderersTookFrame(scene, frame))
            state.SkipWithError("a renderer missed its colour");
        ++frame;
    }
    // Items are renderers, not frames, so the reported rate is per renderer updated.
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
BENCHMARK(BM_NativeCanvasRendererFrame)->Unit(benchmark::kMicrosecond);

// This follows the native loop step for step, with the same colours, mesh order and check, but
// reaches the objects through managed arrays and the managed classes' methods. The difference in
// time is therefore the cost of the scripting layer.
void BM_ScriptCanvasRendererFrame(benchmark::State& state)
{
    RendererScene& scene = Renderers();
    int64_t frame = 0;
    for (auto _ : state)
    {
        const OrvexEngine::Color color{RedOf(frame), 0.5f, 0.25f, 1.0f};
        // The array is read from its static field once a frame, and its length and elements are
        // read through the array on each pass, as a script's own loop would do.
        System::SZArray<OrvexEngine::CanvasRenderer*>* renderers = RendererScene::s_ManagedRenderers;
        OrvexEngine::Mesh* mesh = RendererScene::s_ManagedMeshes->Get(int32_t(frame & 1));
        for (int32_t i = 0; i < renderers->Length(); ++i)
        {
            OrvexEngine::CanvasRenderer* renderer = renderers->Get(i);
            renderer->SetColor(color);
            renderer->SetMesh(mesh);
        }
        if (!RenderersTookFrame(scene, frame))
            state.SkipWithError("a renderer missed its colour");
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}
BENCHMARK(BM_ScriptCanvasRendererFrame)->Unit(benchmark::kMicrosecond);

// ---- Texts ----

// 200 texts in two versions of 100 characters each; the frames alternate between the versions,
// so every populate lays out anew. The managed strings are made before any timed loop.
struct TextScene
{
    // Fills everything both text benchmarks need: the font, both versions of the texts as UTF-8
    // and as managed strings, one generator for each text on each side, and the settings and
    // buffer for the native loop.
    TextScene()
    {
        font = static_cast<TextRenderingPrivate::Font*>(
            Object::Produce(TextRenderingPrivate::Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        font->Reset();
        font->m_FontSize = 16;
        auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::ifstream file(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf", std::ios::binary);
        // The whole font file is read into memory, because the font keeps its data as bytes in
        // m_FontData and not as a path.
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
        font->m_ConvertCase = TextRenderingPrivate::Font::kDynamicFontCase;
        font->m_FontNames = {"DejaVu Sans"};
        font->m_Texture = texture;
        // AfterLoad runs last, once the size, data, case, names and texture are all in place for
        // it to work from.
        font->AfterLoad(1);
        s_ManagedFont = BoundWrapper<OrvexEngine::Font>(font);

        // Both versions sit in one array, version by version: text i of version v is at v * 200 +
        // i, so text 5 of version 1 is at 205. The utf8 vector is filled in the same order and
        // shares this indexing.
        s_Texts = System::SZArray<System::String*>::New(2 * kTextCount);
        s_Generators = System::SZArray<OrvexEngine::TextGenerator*>::New(kTextCount);
        s_Vertices = System::SZArray<ManagedList<OrvexEngine::UIVertex>*>::New(kTextCount);
        for (int32_t version = 0; version < 2; ++version)
            for (int32_t i = 0; i < kTextCount; ++i)
            {
                // The letters step by 7 through the alphabet: text 0 begins A, H, O, V, C in
                // version 0 and D, K, R, Y, F in version 1. As 7 and 26 have no common factor, any
                // 26 letters in a row are all different, so each text uses every capital.
                std::string text;
                for (int32_t c = 0; c < kTextLength; ++c)
                    text += char('A' + (i + c * 7 + version * 3) % 26);
                utf8.push_back(text);
                s_Texts->Set(version * kTextCount + i, System::String::FromUtf8(text));
            }
        for (int32_t i = 0; i < kTextCount; ++i)
        {
            s_Generators->Set(i, xelcor::New<OrvexEngine::TextGenerator>());
            // The lists start with no room and grow during the script benchmark's warm-up frames,
            // before its allocation count begins.
            s_Vertices->Set(i, xelcor::New<ManagedList<OrvexEngine::UIVertex>>(0));
        }
        natives.resize(kTextCount);
        // These values must match those in ManagedSettings, or the two loops would lay out
        // different text and their times could not be compared.
        nativeSettings.fontSize = 16;
        nativeSettings.extents = Vector2f(2000.0f, 200.0f);
        nativeSettings.horizontalOverflow = 1;
        // Room for one whole frame, 200 * 101 * 4 = 80,800 vertices, is made once. The native loop
        // copies into it with memcpy, which checks no bounds, so it must not be smaller than what
        // the generators give.
        copies.resize(size_t(kTextCount) * (kTextLength + 1) * 4);
    }

    // Reads s_ManagedFont, so the scene has to be built before this is called. The braces zero
    // each field that is not set below.
    static OrvexEngine::TextGenerationSettings ManagedSettings()
    {
        OrvexEngine::TextGenerationSettings settings{};
        settings.font = s_ManagedFont;
        settings.color = OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        settings.fontSize = 16;
        settings.lineSpacing = 1.0f;
        settings.scaleFactor = 1.0f;
        settings.generationExtents = OrvexEngine::Vector2{2000.0f, 200.0f};
        settings.horizontalOverflow = 1;
        return settings;
    }

    TextRenderingPrivate::Font* font = nullptr;
    std::vector<std::string> utf8;
    std::vector<NativeTextGenerator> natives;
    TextGenerationSettings nativeSettings;
    std::vector<UIVertex> copies;
    static inline OrvexEngine::Font* s_ManagedFont = nullptr;
    static inline System::SZArray<System::String*>* s_Texts = nullptr;
    static inline System::SZArray<OrvexEngine::TextGenerator*>* s_Generators = nullptr;
    static inline System::SZArray<ManagedList<OrvexEngine::UIVertex>*>* s_Vertices = nullptr;
};

// A plain pointer, unlike the function statics of the other scenes, lets ReleaseNativeTexts see
// whether the scene was ever built without building it.
TextScene* gTextScene = nullptr;

TextScene& Texts()
{
    if (gTextScene == nullptr)
        gTextScene = new TextScene;
    return *gTextScene;
}

// Engine memory held only from the managed heap, which the leak check does not scan, is
// released before exit: the managed generators' native halves, and the native generators.
void ReleaseNativeTexts()
{
    // A benchmark filter may leave out both text benchmarks, and then there is nothing to release.
    if (gTextScene == nullptr)
        return;
    for (int32_t i = 0; i < kTextCount; ++i)
        TextScene::s_Generators->Get(i)->Dispose();
    // The scene itself stays, but without its generators, so neither text benchmark may run after
    // this.
    gTextScene->natives.clear();
}

// A quad for each of the 100 characters and the closing quad.
constexpr int32_t kTextVertices = (kTextLength + 1) * 4;

void BM_NativeTextFrame(benchmark::State& state)
{
    TextScene& scene = Texts();
    int64_t frame = 0;
    // Lays out and copies one frame of texts and returns the number of vertices, which the timed
    // loop compares with the expected total.
    auto frameOfNative = [&]() {
        size_t copied = 0;
        for (int32_t i = 0; i < kTextCount; ++i)
        {
            NativeTextGenerator& generator = scene.natives[size_t(i)];
            // The low bit of the frame picks the version: text 7 is taken from index 7 in even
            // frames and from 207 in odd ones.
            generator.Populate(scene.utf8[size_t((frame & 1) * kTextCount + i)], scene.font, scene.nativeSettings);
            // The offset counts vertices, because it is added to a UIVertex pointer, while the
            // length is in bytes. The texts are packed one after another with no gaps.
            std::memcpy(scene.copies.data() + copied, generator.vertices.data(), generator.vertices.size() * sizeof(UIVertex));
            copied += generator.vertices.size();
        }
        ++frame;
        return copied;
    };
    // Warm-up, as the script loop has: the glyphs enter the font texture once.
    frameOfNative();
    // The second warm-up frame covers the other version. It also leaves the frame number at 2, so
    // the first timed frame returns to version 0 and no generator sees the same text twice
    // running.
    frameOfNative();
    // A full frame is 200 texts of 404 vertices, 80,800 in all; any other total is an error.
    for (auto _ : state)
        if (frameOfNative() != size_t(kTextCount) * kTextVertices)
            state.SkipWithError("a text did not give its vertices");
    state.SetItemsProcessed(state.iterations() * kTextCount);
}
BENCHMARK(BM_NativeTextFrame)->Unit(benchmark::kMicrosecond);

void BM_ScriptTextFrame(benchmark::State& state)
{
    // Called for its effect only: it fills the static fields that ManagedSettings and the loop
    // read, so it has to come first.
    Texts();
    const OrvexEngine::TextGenerationSettings settings = TextScene::ManagedSettings();
    int64_t frame = 0;
    auto frameOfScript = [&]() {
        int64_t copied = 0;
        for (int32_t i = 0; i < kTextCount; ++i)
        {
            OrvexEngine::TextGenerator* generator = TextScene::s_Generators->Get(i);
            ManagedList<OrvexEngine::UIVertex>* vertices = TextScene::s_Vertices->Get(i);
            generator->Populate(TextScene::s_Texts->Get(int32_t((frame & 1) * kTextCount + i)), settings);
            generator->GetVertices(vertices);
            // The exact total also shows that GetVertices replaces a list's contents: if it
            // appended, the sum would grow from frame to frame and fail the check.
            copied += vertices->_size;
        }
        ++frame;
        return copied;
    };
    frameOfScript();  // warm-up: the lists grow to their size once
    frameOfScript();
    // This counter adds up what has been allocated and does not fall when memory is collected, so
    // a collection during the loop cannot hide an allocation. It is read after the warm-up to
    // leave out the lists' growth.
    const size_t allocatedBefore = GC_get_total_bytes();
    for (auto _ : state)
        if (frameOfScript() != int64_t(kTextCount) * kTextVertices)
            state.SkipWithError("a text did not give its vertices");
    const size_t allocated = GC_get_total_bytes() - allocatedBefore;
    // The lower limit of 1 avoids a division by zero if no iteration ran.
    state.counters["managed_bytes_per_frame"] = double(allocated) / double(std::max<int64_t>(1, state.iterations()));
    if (allocated != 0)
        state.SkipWithError("the timed frames allocated managed memory");
    state.SetItemsProcessed(state.iterations() * kTextCount);
}
BENCHMARK(BM_ScriptTextFrame)->Unit(benchmark::kMicrosecond);

// ---- Vertex streams ----

UIVertex SplitSourceVertex(int32_t i)
{
    // The fields are derived from the index so that a record can be recognised later. Record 9,999
    // has position (9999, 99, 0), red 15 because uint8_t keeps the value modulo 256, and a first
    // uv0 value of 3.
    UIVertex vertex;
    vertex.position = Vector3f(float(i), float(i % 100), 0.0f);
    vertex.color = ColorRGBA32(uint8_t(i), 0, 0, 255);
    vertex.uv0 = Vector2f(float(i % 7), 0.0f);
    return vertex;
}

struct SplitScene
{
    SplitScene()
    {
        for (int32_t i = 0; i < kSplitVertexCount; ++i)
            source.push_back(SplitSourceVertex(i));
        // The native loop writes by index and does not append, so each stream needs its full size
        // beforehand.
        positions.resize(source.size());
        colors.resize(source.size());
        uv0.resize(source.size());
        uv1.resize(source.size());
        normals.resize(source.size());
        tangents.resize(source.size());
        indices.resize(source.size());
        s_Vertices = xelcor::New<ManagedList<OrvexEngine::UIVertex>>(kSplitVertexCount);
        for (const UIVertex& vertex : source)
        {
            OrvexEngine::UIVertex managed;
            // A byte copy is right only while the managed and native UIVertex have the same size
            // and field order; a change to one has to be made in the other.
            std::memcpy(&managed, &vertex, sizeof(managed));
            s_Vertices->Add(managed);
        }
        s_Positions = xelcor::New<ManagedList<OrvexEngine::Vector3>>(0);
        s_Colors = xelcor::New<ManagedList<OrvexEngine::Color32>>(0);
        s_Uv0 = xelcor::New<ManagedList<OrvexEngine::Vector2>>(0);
        s_Uv1 = xelcor::New<ManagedList<OrvexEngine::Vector2>>(0);
        s_Normals = xelcor::New<ManagedList<OrvexEngine::Vector3>>(0);
        s_Tangents = xelcor::New<ManagedList<OrvexEngine::Vector4>>(0);
        s_Indices = xelcor::New<ManagedList<int32_t>>(0);
    }

    std::vector<UIVertex> source;
    std::vector<Vector3f> positions, normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv0, uv1;
    std::vector<Vector4f> tangents;
    std::vector<int32_t> indices;
    static inline ManagedList<OrvexEngine::UIVertex>* s_Vertices = nullptr;
    static inline ManagedList<OrvexEngine::Vector3>* s_Positions = nullptr;
    static inline ManagedList<OrvexEngine::Color32>* s_Colors = nullptr;
    static inline ManagedList<OrvexEngine::Vector2>* s_Uv0 = nullptr;
    static inline ManagedList<OrvexEngine::Vector2>* s_Uv1 = nullptr;
    static inline ManagedList<OrvexEngine::Vector3>* s_Normals = nullptr;
    static inline ManagedList<OrvexEngine::Vector4>* s_Tangents = nullptr;
    static inline ManagedList<int32_t>* s_Indices = nullptr;
};

SplitScene& Splits()
{
    static SplitScene* scene = new SplitScene;
    return *scene;
}

void BM_NativeSplitStreams(benchmark::State& state)
{
    SplitScene& scene = Splits();
    for (auto _ : state)
    {
        for (size_t i = 0; i < scene.source.size(); ++i)
        {
            const UIVertex& vertex = scene.source[i];
            scene.positions[i] = vertex.position;
            scene.colors[i] = vertex.color;
            scene.uv0[i] = vertex.uv0;
            scene.uv1[i] = vertex.uv1;
            scene.normals[i] = vertex.normal;
            scene.tangents[i] = vertex.tangent;
            scene.indices[i] = int32_t(i);
        }
        // Together with ClobberMemory below, this makes the compiler treat the streams as read, so
        // it cannot drop stores whose results are otherwise unused.
        benchmark::DoNotOptimize(scene.positions.data());
        benchmark::DoNotOptimize(scene.indices.data());
        // Whole numbers this small are exact in a float, so the last x can be compared with 9,999
        // directly.
        if (scene.indices.back() != kSplitVertexCount - 1 || scene.positions.back().x != float(kSplitVertexCount - 1))
            state.SkipWithError("the split missed its last record");
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSplitVertexCount);
}
BENCHMARK(BM_NativeSplitStreams)->Unit(benchmark::kMicrosecond);

void BM_ScriptSplitStreams(benchmark::State& state)
{
    Splits();
    for (auto _ : state)
    {
        // The lists keep their contents between iterations, so the right size and last value could
        // be left over from an earlier pass. The version number has to rise by exactly one, which
        // shows that this call refilled the list.
        const int32_t version = SplitScene::s_Indices->_version;
        OrvexEngine::CanvasRenderer::SplitUIVertexStreams(SplitScene::s_Vertices, SplitScene::s_Positions,
                                                          SplitScene::s_Colors, SplitScene::s_Uv0, SplitScene::s_Uv1,
                                                          SplitScene::s_Normals, SplitScene::s_Tangents,
                                                          SplitScene::s_Indices);
        if (SplitScene::s_Indices->_version != version + 1 || SplitScene::s_Indices->_size != kSplitVertexCount ||
            SplitScene::s_Positions->_items->Data()[kSplitVertexCount - 1].x != float(kSplitVertexCount - 1))
            state.SkipWithError("the split missed its last record");
    }
    state.SetItemsProcessed(state.iterations() * kSplitVertexCount);
}
BENCHMARK(BM_ScriptSplitStreams)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    RuntimeInitialize();
    RegisterRenderingClasses();
    RegisterTextClasses();
    RegisterCanvasClasses();
    RegisterMonoClasses();
    // The classes are initialised only after all four groups are registered, and the scripting
    // runtime is started after that.
    InitializeRegisteredClasses();
    RegisterEngineBindings();
    const char* arguments[] = {"TextCanvasScriptingBenchmark"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    // The text and stream calls find the engine assembly's record classes through the manager.
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, manager);
    // The manager is given its assembly names before AfterLoad, and the core classes are filled in
    // only once it has loaded.
    manager->GetAssemblyNames() = {"OrvexEngine.dll"};
    manager->AfterLoad(0);
    FillCoreScriptingClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The release waits until the last benchmark has run, because it takes away the generators
    // they use.
    ReleaseNativeTexts();
    return 0;
}
