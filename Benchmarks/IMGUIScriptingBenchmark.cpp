// Scripts' immediate-mode GUI, per frame, each against the same work done natively in the run:
// - automatic layout: a tree of 1,000 entries in 50 horizontal groups under one vertical top
//   level is measured and placed (widths, then heights) as a layout pass does; baseline: a plain
//   loop computing the same rectangles over flat arrays, with the same rounding (target: within
//   3x, and no managed allocation in the calc and set steps);
// - a repaint of 100 labels through the managed style's draw on Mesa's GLES, every text cached;
//   baseline: the native style's draw of the same 100 contents (target: within 1.3x).
// Every timed frame is checked for its work; a frame that did not do it ends the run with an
// error instead of a time.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <gc/gc.h>

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/IMGUI/GUIContent.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutEntry.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutGroup.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/Player/InputEvent.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIState.h"
#include "Runtime/TextCanvasGUI/IMGUI/GUIStyle.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextRenderingModule.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
// These numbers decide the expected rectangles. A row needs 20 x 10 = 200 at least and takes 20 x
// 30 = 600 at most; the frame's 1,000 is more than that, so every entry ends up at its maximum
// width of 30.
constexpr int32_t kRowCount = 50;
constexpr int32_t kEntriesPerRow = 20;
constexpr float kEntryMinWidth = 10.0f;
constexpr float kEntryMaxWidth = 30.0f;
constexpr float kEntryHeight = 16.0f;
constexpr float kFrameWidth = 1000.0f;
constexpr float kFrameHeight = 2000.0f;

using OrvexEngine::GUILayoutEntry;
using OrvexEngine::GUILayoutGroup;

// The tree, kept in static managed storage so the collector sees it.
struct LayoutTree
{
    LayoutTree()
    {
        topLevel = xelcor::New<GUILayoutGroup>();
        // A static array holding the top level is enough to keep the whole tree alive, since
        // groups and entries are reached through its lists.
        s_Keep = System::SZArray<System::Object*>::New(1);
        s_Keep->Set(0, reinterpret_cast<System::Object*>(topLevel));
        for (int32_t row = 0; row < kRowCount; ++row)
        {
            auto* group = xelcor::New<GUILayoutGroup>();
            // Only the rows are switched to horizontal. The top level keeps its default direction
            // and stacks them downwards.
            group->isVertical = false;
            topLevel->entries->Add(group);
            for (int32_t i = 0; i < kEntriesPerRow; ++i)
            {
                auto* entry = xelcor::New<GUILayoutEntry>(kEntryMinWidth, kEntryMaxWidth, kEntryHeight, kEntryHeight,
                                                          static_cast<OrvexEngine::GUIStyle*>(nullptr));
                // Without stretch an entry stops at its maximum width. The 400 units a row has
                // left over stay empty, which the expected x of 570 relies on.
                entry->stretchWidth = 0;
                group->entries->Add(entry);
            }
        }
    }

    // A layout pass builds its groups anew; here their own limits and counts go back to what a
    // new group has, so every frame does the first pass's work.
    void ResetGroups()
    {
        // Only groups are reset. The entries keep the limits given at construction, which are the
        // input of the calculation. The cast below requires that the top level holds nothing but
        // groups.
        ResetGroup(topLevel);
        for (int32_t row = 0; row < kRowCount; ++row)
            ResetGroup(static_cast<GUILayoutGroup*>(topLevel->entries->get_Item(row)));
    }
    static void ResetGroup(GUILayoutGroup* group)
    {
        group->minWidth = group->maxWidth = group->minHeight = group->maxHeight = 0.0f;
        group->stretchWidth = 1;
        group->stretchHeight = 0;
    }

    // Runs the four steps in the order they depend on each other: width limits are gathered before
    // they are shared out, and heights follow once the widths are placed. The reset comes first so
    // that limits from the previous frame don't carry over.
    void Frame()
    {
        ResetGroups();
        topLevel->CallCalcWidth();
        topLevel->CallSetHorizontal(0.0f, kFrameWidth);
        topLevel->CallCalcHeight();
        topLevel->CallSetVertical(0.0f, kFrameHeight);
    }

    GUILayoutEntry* EntryAt(int32_t row, int32_t i)
    {
        auto* group = static_cast<GUILayoutGroup*>(topLevel->entries->get_Item(row));
        return group->entries->get_Item(i);
    }

    GUILayoutGroup* topLevel = nullptr;
    static inline System::SZArray<System::Object*>* s_Keep = nullptr;
};

LayoutTree& Tree()
{
    // Built on first use, because the managed objects need a running scripting runtime, and never
    // deleted, so no destructor runs at exit.
    static LayoutTree* tree = new LayoutTree;
    return *tree;
}

// Under the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
// 4. The flat loop needs this to round the way the layout does.
float RoundedPlace(float value) { return static_cast<float>(std::nearbyint(static_cast<double>(value))); }

// The same rectangles over flat arrays: each row shares its width between its entries' limits,
// the rows stack at their entries' height.
struct FlatLayout
{
    std::vector<float> minWidth = std::vector<float>(kRowCount * kEntriesPerRow, kEntryMinWidth);
    std::vector<float> maxWidth = std::vector<float>(kRowCount * kEntriesPerRow, kEntryMaxWidth);
    std::vector<float> height = std::vector<float>(kRowCount * kEntriesPerRow, kEntryHeight);
    std::vector<float> x = std::vector<float>(kRowCount * kEntriesPerRow);
    std::vector<float> y = std::vector<float>(kRowCount * kEntriesPerRow);
    std::vector<float> width = std::vector<float>(kRowCount * kEntriesPerRow);

    // Goes over each row twice: first to sum the limits and find the tallest entry, then to place
    // the entries with the share worked out in between.
    void Frame()
    {
        float rowY = 0.0f;
        for (int32_t row = 0; row < kRowCount; ++row)
        {
            const int32_t first = row * kEntriesPerRow;
            float rowMin = 0.0f;
            float rowMax = 0.0f;
            float rowHeight = 0.0f;
            for (int32_t i = first; i < first + kEntriesPerRow; ++i)
            {
                rowMin += minWidth[size_t(i)];
                rowMax += maxWidth[size_t(i)];
                rowHeight = std::max(rowHeight, height[size_t(i)]);
            }
            // The position between minimum and maximum width: (1000 - 200) / (600 - 200) = 2,
            // clamped to 1. Equal limits would divide by zero, so they take 0, which gives the
            // same size anyway.
            const float t = rowMin == rowMax ? 0.0f : std::clamp((kFrameWidth - rowMin) / (rowMax - rowMin), 0.0f, 1.0f);
            float cursor = 0.0f;
            for (int32_t i = first; i < first + kEntriesPerRow; ++i)
            {
                const float size = minWidth[size_t(i)] + (maxWidth[size_t(i)] - minWidth[size_t(i)]) * t;
                // Only the stored values are rounded. The cursor moves on by the exact size, so
                // rounding errors don't add up along a row.
                x[size_t(i)] = RoundedPlace(cursor);
                width[size_t(i)] = RoundedPlace(size);
                y[size_t(i)] = RoundedPlace(rowY);
                cursor += size;
            }
            rowY += rowHeight;
        }
    }
};

// The last entry of the last row: at x 570, 30 wide, at y 784.
bool TreeGaveTheRectangles(LayoutTree& tree)
{
    // Nineteen entries of 30 come before the last one, giving x = 570, and 49 rows of 16 lie above
    // it, giving y = 784. The literals must follow any change to the constants. Exact comparison
    // works because placed values are whole numbers.
    GUILayoutEntry* last = tree.EntryAt(kRowCount - 1, kEntriesPerRow - 1);
    GUILayoutEntry* first = tree.EntryAt(0, 0);
    return last->rect.m_XMin == 570.0f && last->rect.m_Width == 30.0f && last->rect.m_YMin == 784.0f &&
           first->rect.m_Height == kEntryHeight;
}

bool FlatGaveTheRectangles(const FlatLayout& flat)
{
    const size_t last = size_t(kRowCount * kEntriesPerRow - 1);
    return flat.x[last] == 570.0f && flat.width[last] == 30.0f && flat.y[last] == 784.0f;
}

void BM_FlatLayoutFrame(benchmark::State& state)
{
    FlatLayout flat;
    for (auto _ : state)
    {
        // Wipes the previous frame's positions, so a frame that did nothing can't pass the check
        // on old results.
        std::fill(flat.x.begin(), flat.x.end(), -1.0f);
        flat.Frame();
        benchmark::DoNotOptimize(flat.x.data());
        if (!FlatGaveTheRectangles(flat))
            state.SkipWithError("the flat loop did not place its entries");
    }
    state.SetItemsProcessed(state.iterations() * kRowCount * kEntriesPerRow);
}
BENCHMARK(BM_FlatLayoutFrame)->Unit(benchmark::kMicrosecond);

void BM_ScriptLayoutFrame(benchmark::State& state)
{
    LayoutTree& tree = Tree();
    tree.Frame();  // warm-up
    // This counter gives all bytes ever allocated and doesn't drop when a collection frees memory,
    // so the difference shows every allocation in the loop. It is read after the warm-up so that
    // first-time allocations don't count.
    const size_t allocatedBefore = GC_get_total_bytes();
    for (auto _ : state)
    {
        // Spoils the last entry's x, so the check below passes only if this frame placed it again.
        tree.EntryAt(kRowCount - 1, kEntriesPerRow - 1)->rect.m_XMin = -1.0f;
        tree.Frame();
        if (!TreeGaveTheRectangles(tree))
            state.SkipWithError("the layout did not place its entries");
    }
    const size_t allocated = GC_get_total_bytes() - allocatedBefore;
    // The lower bound of 1 keeps the division valid when no iteration ran.
    state.counters["managed_bytes_per_frame"] = double(allocated) / double(std::max<int64_t>(1, state.iterations()));
    if (allocated != 0)
        state.SkipWithError("the calc and set steps allocated managed memory");
    state.SetItemsProcessed(state.iterations() * kRowCount * kEntriesPerRow);
}
BENCHMARK(BM_ScriptLayoutFrame)->Unit(benchmark::kMicrosecond);
// ---- Label repaint ----

constexpr int32_t kLabelCount = 100;
constexpr int kRepaintWidth = 640;
constexpr int kRepaintHeight = 480;

// An off-screen GLES device with the built-in GUI shaders and font, one repaint event, and 100
// label contents for the native and the managed style alike.
struct RepaintScene
{
    // Sets up the device, resources, font, style and contents in that order. Before a step that
    // can fail, failure is set to the message for it, so an early return leaves the right reason
    // behind with ready still false.
    RepaintScene()
    {
        failure = "no GLES context";
        if (!context.Create(kRepaintWidth, kRepaintHeight, 3, 0))
            return;
        device = std::make_unique<GfxDeviceGLES>();
        device->Init(kGLESLevelES3);
        SetGfxDevice(device.get());
        SetCurrentRendererQuery([] { return 11; });
        CreateTextureIDMap();
        if (GetPersistentManagerPtr() == nullptr)
            CreatePersistentManager();
        // mkdtemp replaces the X characters in place, so the name has to be a writable array.
        char folder[] = "/tmp/orvex-imgui-benchmark-XXXXXX";
        failure = "no temporary folder";
        if (mkdtemp(folder) == nullptr)
            return;
        builtin = std::string(folder) + "/" + kBuiltinResourceFileName;
        failure = "the built-in resources were not written";
        if (!WriteBuiltinResourceFile(builtin))
            return;
        // The remap must be in place before the resources are initialised, so that the library
        // name leads to the file just written.
        GetPersistentManager().SetPathRemap("library/orvex default resources", builtin);
        GetBuiltinResourceManager().InitializeResources();
        SetTextRenderingInterface(&textModule);
        SetBuiltinFontOverride(NewFont());
        managedStyle = xelcor::New<OrvexEngine::GUIStyle>();
        // Slot 0 holds the style and label i sits in slot i + 1, hence one slot more than there
        // are labels. The static array keeps them all reachable for the collector.
        s_Keep = System::SZArray<System::Object*>::New(kLabelCount + 1);
        s_Keep->Set(0, reinterpret_cast<System::Object*>(managedStyle));
        // The managed style wraps this native one. The colour is set on it before the copy is
        // taken, so both benchmarks draw with the same style.
        auto* native = static_cast<::GUIStyle*>(managedStyle->m_Ptr);
        native->states[::GUIStyle::kNormal].textColor = ColorRGBA(1, 1, 1, 1);
        nativeStyle = *native;
        for (int32_t i = 0; i < kLabelCount; ++i)
        {
            const std::string text = "Label " + std::to_string(i);
            auto* content = xelcor::New<OrvexEngine::GUIContent>(System::String::FromUtf8(text));
            s_Keep->Set(i + 1, reinterpret_cast<System::Object*>(content));
            GUIContentData data;
            // Widening byte by byte is correct here because the label text is plain ASCII.
            data.text = std::u16string(text.begin(), text.end());
            nativeContents.push_back(data);
        }
        ready = true;
        failure = "";
    }

    // Builds a font from the DejaVu file's bytes with its own texture object. AfterLoad is called
    // last, once data, names, size and texture are all in place.
    TextRenderingPrivate::Font* NewFont()
    {
        using TextRenderingPrivate::Font;
        auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        font->Reset();
        std::ifstream file(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf", std::ios::binary);
        // The extra parentheses around the first iterator stop the line from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
        font->m_ConvertCase = Font::kDynamicFontCase;
        font->m_FontNames = {"Arial"};
        font->m_FontSize = 16;
        font->m_Texture = texture;
        font->AfterLoad(1);
        return font;
    }

    // Five labels to a row. Label 7 lies at x = 2 x 120 = 240, y = 1 x 22 = 22. The last, 99, ends
    // at 596 across and 438 down, so all 100 fit inside the 640 x 480 surface.
    static Rectf LabelRect(int32_t i) { return Rectf(float(i % 5) * 120.0f, float(i / 5) * 22.0f, 116.0f, 20.0f); }

    // One repaint: the clip stack begun and ended around the draws; answers the draw calls made.
    template <class Draw>
    int32_t Repaint(Draw&& draw)
    {
        // The repaint event is stored in the state first, because the clip stack is begun and
        // ended with the event read back from there.
        GUIState& state = GetGUIState(0);
        InputEvent repaint(0);
        repaint.type = InputEvent::kRepaint;
        state.SetEvent(repaint);
        // The counter isn't reset between repaints, so the difference from this starting value
        // gives the draws of this one alone.
        const int32_t before = device->GetFrameStats().Backend().drawCalls;
        state.clipState.BeginOnGUI(state.GetEvent());
        for (int32_t i = 0; i < kLabelCount; ++i)
            draw(state, i);
        state.clipState.EndOnGUI(state.GetEvent());
        return device->GetFrameStats().Backend().drawCalls - before;
    }

    SurfacelessGLContext context;
    std::unique_ptr<GfxDeviceGLES> device;
    std::string builtin;
    TextRenderingModule textModule;
    OrvexEngine::GUIStyle* managedStyle = nullptr;
    ::GUIStyle nativeStyle;
    std::vector<GUIContentData> nativeContents;
    bool ready = false;
    const char* failure = "";
    static inline System::SZArray<System::Object*>* s_Keep = nullptr;
};

RepaintScene& Repaints()
{
    // Deliberately left alive: main still needs the style and the file path after the benchmarks
    // have finished.
    static RepaintScene* scene = new RepaintScene;
    return *scene;
}

void BM_NativeLabelRepaint(benchmark::State& state)
{
    RepaintScene& scene = Repaints();
    if (!scene.ready)
    {
        state.SkipWithError(scene.failure);
        return;
    }
    auto drawNative = [&](GUIState& gui, int32_t i) {
        scene.nativeStyle.Draw(gui, RepaintScene::LabelRect(i), scene.nativeContents[size_t(i)], false, false, false, false);
    };
    scene.Repaint(drawNative);  // warm-up: every text is laid out and cached once
    // Each label is expected to cost at least one draw call, so fewer than 100 means that some
    // label drew nothing.
    for (auto _ : state)
        if (scene.Repaint(drawNative) < kLabelCount)
            state.SkipWithError("a label was not drawn");
    state.SetItemsProcessed(state.iterations() * kLabelCount);
}
BENCHMARK(BM_NativeLabelRepaint)->Unit(benchmark::kMicrosecond);

void BM_ScriptLabelRepaint(benchmark::State& state)
{
    RepaintScene& scene = Repaints();
    if (!scene.ready)
    {
        state.SkipWithError(scene.failure);
        return;
    }
    // Mirrors the native draw with the same rectangle and text. The managed Draw takes no GUI
    // state, so that parameter stays unnamed, and the content is fetched from slot i + 1.
    auto drawManaged = [&](GUIState&, int32_t i) {
        const Rectf r = RepaintScene::LabelRect(i);
        auto* content = reinterpret_cast<OrvexEngine::GUIContent*>(RepaintScene::s_Keep->Get(i + 1));
        scene.managedStyle->Draw(OrvexEngine::Rect{r.x, r.y, r.width, r.height}, content, false, false, false, false);
    };
    // An untimed first repaint, so one-time costs of the managed path stay out of the measurement,
    // as in the native benchmark.
    scene.Repaint(drawManaged);
    for (auto _ : state)
        if (scene.Repaint(drawManaged) < kLabelCount)
            state.SkipWithError("a label was not drawn");
    state.SetItemsProcessed(state.iterations() * kLabelCount);
}
BENCHMARK(BM_ScriptLabelRepaint)->Unit(benchmark::kMicrosecond);
}  // namespace

// Brings up the engine and scripting by hand before any benchmark runs. Native classes are all
// registered before they are initialised, and the runtime is started before the engine assembly is
// registered and the script manager loaded.
int main(int argc, char** argv)
{
    // Files are written and read through the engine's file system, as in the player.
    InstallRuntimeFileSystemHooks();
    RuntimeInitialize();
    RegisterRenderingClasses();
    RegisterTextClasses();
    RegisterMonoClasses();
    InitializeRegisteredClasses();
    RegisterEngineBindings();
    const char* arguments[] = {"IMGUIScriptingBenchmark"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The manager is put in its context and given its assembly name before AfterLoad runs. The
    // core scripting classes are filled in only after that.
    SetManagerInContext(kMonoManager, manager);
    manager->GetAssemblyNames() = {"OrvexEngine.dll"};
    manager->AfterLoad(0);
    FillCoreScriptingClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The style is null if the scene gave up before creating it. Otherwise it is finalised by hand
    // here, before the assembly's statics are released.
    if (Repaints().managedStyle != nullptr)
        Repaints().managedStyle->Finalize();
    ReleaseOrvexEngineAssemblyStatics();
    // The path is empty if setup stopped before the temporary folder existed. The file goes first,
    // because remove deletes a folder only when it is empty; cutting the path at its last slash
    // gives the folder.
    if (!Repaints().builtin.empty())
    {
        std::remove(Repaints().builtin.c_str());
        std::remove(Repaints().builtin.substr(0, Repaints().builtin.rfind('/')).c_str());
    }
    return 0;
}
