// Scripts' automatic GUI layout, per frame: a tree of 1,000 entries in 50 horizontal groups under
// one vertical top level is measured and placed (widths, then heights) as a layout pass does.
// Baseline: a plain loop computing the same rectangles over flat arrays, with the same rounding.
// Target: within 3x, and no managed allocation in the calc and set steps. Every timed frame is
// checked against the rectangles it must give; a frame that did not give them ends the run with
// an error instead of a time.
//
// Not measured here: the repaint of 100 labels through the style's draw, which needs a GUI
// device frame and is left to a later run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>
#include <gc/gc.h>

#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutEntry.h"
#include "Managed/EngineAPI/IMGUI/GUILayoutGroup.h"
#include "Managed/EngineAPI/IMGUI/GUIStyle.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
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
        s_Keep = System::SZArray<System::Object*>::New(1);
        s_Keep->Set(0, reinterpret_cast<System::Object*>(topLevel));
        for (int32_t row = 0; row < kRowCount; ++row)
        {
            auto* group = xelcor::New<GUILayoutGroup>();
            group->isVertical = false;
            topLevel->entries->Add(group);
            for (int32_t i = 0; i < kEntriesPerRow; ++i)
            {
                auto* entry = xelcor::New<GUILayoutEntry>(kEntryMinWidth, kEntryMaxWidth, kEntryHeight, kEntryHeight,
                                                          static_cast<OrvexEngine::GUIStyle*>(nullptr));
                entry->stretchWidth = 0;
                group->entries->Add(entry);
            }
        }
    }

    // A layout pass builds its groups anew; here their own limits and counts go back to what a
    // new group has, so every frame does the first pass's work.
    void ResetGroups()
    {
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
    static LayoutTree* tree = new LayoutTree;
    return *tree;
}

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
            const float t = rowMin == rowMax ? 0.0f : std::clamp((kFrameWidth - rowMin) / (rowMax - rowMin), 0.0f, 1.0f);
            float cursor = 0.0f;
            for (int32_t i = first; i < first + kEntriesPerRow; ++i)
            {
                const float size = minWidth[size_t(i)] + (maxWidth[size_t(i)] - minWidth[size_t(i)]) * t;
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
    const size_t allocatedBefore = GC_get_total_bytes();
    for (auto _ : state)
    {
        tree.EntryAt(kRowCount - 1, kEntriesPerRow - 1)->rect.m_XMin = -1.0f;
        tree.Frame();
        if (!TreeGaveTheRectangles(tree))
            state.SkipWithError("the layout did not place its entries");
    }
    const size_t allocated = GC_get_total_bytes() - allocatedBefore;
    state.counters["managed_bytes_per_frame"] = double(allocated) / double(std::max<int64_t>(1, state.iterations()));
    if (allocated != 0)
        state.SkipWithError("the calc and set steps allocated managed memory");
    state.SetItemsProcessed(state.iterations() * kRowCount * kEntriesPerRow);
}
BENCHMARK(BM_ScriptLayoutFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    RuntimeInitialize();
    RegisterMonoClasses();
    InitializeRegisteredClasses();
    RegisterEngineBindings();
    const char* arguments[] = {"IMGUIScriptingBenchmark"};
    StartScriptingRuntime("", "", 1, arguments);
    RegisterOrvexEngineAssembly();
    InstallManagedWrapperBridge();
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kMonoManager, manager);
    manager->GetAssemblyNames() = {"OrvexEngine.dll"};
    manager->AfterLoad(0);
    FillCoreScriptingClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ReleaseOrvexEngineAssemblyStatics();
    return 0;
}
