// The UI's automatic layout and its pointer path under load, one run:
//
// Layout: a vertical layout group of 1,000 rows on an overlay canvas, each row a horizontal
// group of three images with layout elements (100 x 20, spacing 10 in both groups). Every frame
// the first image of one row gets another preferred height, so the root is rebuilt; the frame's
// rebuild is raised as the engine raises it. Against hand-written placement of a second tree of
// the same rows and images without layout components: the same rectangles computed over flat
// arrays, then written into every row's rect transform and the changed row's images (size and
// position, one write each), with the moves and resizes they announce and the canvas update
// that follows. Target: within 10x, and no managed allocation per frame after warm-up (the
// counter "managed_bytes_per_frame").
//
// Peer: the same tree as Godot 3 containers (Benchmarks/Peers/UILayout, run by godot3-server,
// which ORVEX_INSTALL_BENCHMARK_PEERS=1 installs), its frame time over 300 frames after 30.
// Target: the layout frame at most 0.5x the peer's. Without the peer the benchmark reports
// itself skipped.
//
// Touches: ten touches moving over an overlay canvas of 1,000 raycast-target images: the event
// system's frame (graphic raycaster, sort, delivery) against a plain loop doing the same
// 10 x 1,000 rectangle tests and the same sort. Target: within 5x.
//
// Every benchmark checks that each timed iteration did its work, and outside the timed loops
// that the plain loops compute what the UI computes.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <gc/gc.h>

#include "Benchmarks/BenchmarkPeers.h"
#include "Benchmarks/BenchmarkTouches.h"
#include "Benchmarks/UIBenchmarkStart.h"
#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutElement.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/HorizontalLayoutGroup.h"
#include "Managed/UIGraphicsLayout/LayoutGroups/VerticalLayoutGroup.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"

namespace
{
namespace ES = OrvexEngine::EventSystems;
using OrvexEngine::RectTransform;
using OrvexEngine::Vector2;

constexpr int kRows = 1000;
constexpr int kItemsPerRow = 3;
constexpr float kItemWidth = 100.0f;
constexpr float kSpacing = 10.0f;
constexpr float kLowHeight = 20.0f;
constexpr float kHighHeight = 30.0f;
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;
constexpr int kTouchCount = 10;
constexpr int kTargetColumns = 40;
constexpr int kTargets = 1000;

template <typename T>
T* AddManaged(GameObject& gameObject)
{
    return reinterpret_cast<T*>(AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(T::Class())));
}

RectTransform* ManagedRectOf(GameObject& gameObject)
{
    return reinterpret_cast<RectTransform*>(GetOrCreateManagedWrapper(gameObject.GetTransform()));
}

GameObject& MakeOverlayCanvas(const char* name)
{
    GameObject* canvas = CreateGameObject(name, {"RectTransform"});
    canvas->SetActive(false);
    static_cast<UI::Canvas*>(AddComponent(*canvas, UI::Canvas::kClassID, nullptr))->SetStoredRenderMode(UI::kCanvasRenderOverlay);
    canvas->SetActive(true);
    return *canvas;
}

GameObject& MakeChild(const char* name, GameObject& parent)
{
    GameObject* child = CreateGameObject(name, {"RectTransform"});
    static_cast<Transform*>(child->GetTransform())->SetParent(static_cast<Transform*>(parent.GetTransform()), kTransformKeepLocalValues);
    return *child;
}

// The preferred height frame f gives the first image of row f mod 1000: high on even passes over
// the rows, low on odd ones, so every frame changes one.
float HeightAtFrame(int64_t frame) { return (frame / kRows) % 2 == 0 ? kHighHeight : kLowHeight; }

// Where a placed child's top edge lies below its parent's, and its left edge right of it.
float TopInsetOf(RectTransform* rect)
{
    return -rect->get_anchoredPosition().y - rect->get_sizeDelta().y * (1.0f - rect->get_pivot().y);
}
float LeftInsetOf(RectTransform* rect) { return rect->get_anchoredPosition().x - rect->get_sizeDelta().x * rect->get_pivot().x; }

struct PlainRect
{
    float x, y, width, height;
};

// The same rows computed over flat arrays: preferred sizes in, rectangles out (rows within the
// column, items within their row), as the groups place them with room to spare.
struct PlainLayout
{
    std::vector<float> preferredHeights = std::vector<float>(size_t(kRows) * kItemsPerRow, kLowHeight);
    std::vector<PlainRect> rows = std::vector<PlainRect>(size_t(kRows));
    std::vector<PlainRect> items = std::vector<PlainRect>(size_t(kRows) * kItemsPerRow);

    void Compute()
    {
        float top = 0.0f;
        for (size_t r = 0; r < size_t(kRows); ++r)
        {
            float rowHeight = 0.0f;
            float left = 0.0f;
            for (size_t j = 0; j < size_t(kItemsPerRow); ++j)
            {
                const float height = preferredHeights[r * kItemsPerRow + j];
                items[r * kItemsPerRow + j] = PlainRect{left, 0.0f, kItemWidth, height};
                left += kItemWidth + kSpacing;
                rowHeight = std::max(rowHeight, height);
            }
            rows[r] = PlainRect{0.0f, top, left - kSpacing, rowHeight};
            top += rowHeight + kSpacing;
        }
    }
};

// The column of rows and the grid of touch targets; the managed references live in static
// storage, which the collector scans.
struct UIScene
{
    UIScene()
    {
        MakeColumn();
        MakePlainColumn();
        MakeTargets();
        OrvexEngine::Canvas::SendWillRenderCanvases();
        // The canvas batch gives the graphics the depths the raycaster sorts by.
        UI::CanvasManager* manager = UI::GetCanvasManagerPtr();
        manager->FitAllToScreen();
        manager->WillRenderCanvases();
        for (UI::Canvas* canvas : manager->GetCanvases())
            canvas->GetBatchData().WaitForGeometry();
    }

    void MakeColumn()
    {
        GameObject& canvas = MakeOverlayCanvas("Layout canvas");
        GameObject& column = MakeChild("Column", canvas);
        ManagedRectOf(column)->set_sizeDelta(Vector2{400.0f, 40000.0f});
        auto* vertical = AddManaged<OrvexEngine::UI::VerticalLayoutGroup>(column);
        vertical->set_spacing(kSpacing);
        vertical->set_childForceExpandWidth(false);
        vertical->set_childForceExpandHeight(false);
        s_Rows = System::SZArray<RectTransform*>::New(kRows);
        s_Items = System::SZArray<RectTransform*>::New(kRows * kItemsPerRow);
        s_Elements = System::SZArray<OrvexEngine::UI::LayoutElement*>::New(kRows * kItemsPerRow);
        for (int r = 0; r < kRows; ++r)
        {
            GameObject& row = MakeChild("Row", column);
            auto* horizontal = AddManaged<OrvexEngine::UI::HorizontalLayoutGroup>(row);
            horizontal->set_spacing(kSpacing);
            horizontal->set_childForceExpandWidth(false);
            horizontal->set_childForceExpandHeight(false);
            s_Rows->Set(r, ManagedRectOf(row));
            for (int j = 0; j < kItemsPerRow; ++j)
            {
                GameObject& item = MakeChild("Item", row);
                AddManaged<OrvexEngine::UI::Image>(item);
                auto* element = AddManaged<OrvexEngine::UI::LayoutElement>(item);
                element->set_preferredWidth(kItemWidth);
                element->set_preferredHeight(kLowHeight);
                s_Items->Set(r * kItemsPerRow + j, ManagedRectOf(item));
                s_Elements->Set(r * kItemsPerRow + j, element);
            }
        }
    }

    // 40 columns and 25 rows of 32 x 32 images, 8 apart across and 9.6 up, so that each touch
    // lies over a dozen or so of them.
    void MakeTargets()
    {
        GameObject& canvas = MakeOverlayCanvas("Touch canvas");
        AddManaged<OrvexEngine::UI::GraphicRaycaster>(canvas);
        GameObject& events = MakeChild("EventSystem", canvas);
        s_EventSystem = AddManaged<ES::EventSystem>(events);
        AddManaged<ES::StandaloneInputModule>(events);
        for (int i = 0; i < kTargets; ++i)
        {
            GameObject& target = MakeChild("Target", canvas);
            AddManaged<OrvexEngine::UI::Image>(target);
            RectTransform* rect = ManagedRectOf(target);
            rect->set_anchorMin(Vector2{0.0f, 0.0f});
            rect->set_anchorMax(Vector2{0.0f, 0.0f});
            rect->set_pivot(Vector2{0.0f, 0.0f});
            rect->set_anchoredPosition(Vector2{float(i % kTargetColumns) * 8.0f, float(i / kTargetColumns) * 9.6f});
            rect->set_sizeDelta(Vector2{32.0f, 32.0f});
        }
    }

    // The hand-written side's tree: rows and images placed against their parent's top-left
    // corner, as the groups place theirs.
    void MakePlainColumn()
    {
        GameObject& canvas = MakeOverlayCanvas("Plain layout canvas");
        GameObject& column = MakeChild("Plain column", canvas);
        ManagedRectOf(column)->set_sizeDelta(Vector2{400.0f, 40000.0f});
        s_PlainRows = System::SZArray<RectTransform*>::New(kRows);
        s_PlainItems = System::SZArray<RectTransform*>::New(kRows * kItemsPerRow);
        for (int r = 0; r < kRows; ++r)
        {
            GameObject& row = MakeChild("Plain row", column);
            s_PlainRows->Set(r, AnchoredTopLeft(row));
            plainRows.push_back(static_cast<::RectTransform*>(row.GetTransform()));
            for (int j = 0; j < kItemsPerRow; ++j)
            {
                GameObject& item = MakeChild("Plain item", row);
                AddManaged<OrvexEngine::UI::Image>(item);
                s_PlainItems->Set(r * kItemsPerRow + j, AnchoredTopLeft(item));
                plainItems.push_back(static_cast<::RectTransform*>(item.GetTransform()));
            }
        }
    }

    static RectTransform* AnchoredTopLeft(GameObject& gameObject)
    {
        RectTransform* rect = ManagedRectOf(gameObject);
        rect->set_anchorMin(Vector2{0.0f, 1.0f});
        rect->set_anchorMax(Vector2{0.0f, 1.0f});
        return rect;
    }

    std::vector<::RectTransform*> plainRows;
    std::vector<::RectTransform*> plainItems;

    static inline System::SZArray<RectTransform*>* s_Rows = nullptr;
    static inline System::SZArray<RectTransform*>* s_PlainRows = nullptr;
    static inline System::SZArray<RectTransform*>* s_PlainItems = nullptr;
    static inline System::SZArray<RectTransform*>* s_Items = nullptr;
    static inline System::SZArray<OrvexEngine::UI::LayoutElement*>* s_Elements = nullptr;
    static inline ES::EventSystem* s_EventSystem = nullptr;
};

UIScene& Scene()
{
    static UIScene scene;
    return scene;
}

// The rectangles of a tree's rows and items that differ from the plain loop's.
int MismatchedRects(const PlainLayout& plain, System::SZArray<RectTransform*>* rows, System::SZArray<RectTransform*>* items)
{
    int mismatched = 0;
    for (int r = 0; r < kRows; ++r)
    {
        RectTransform* row = rows->Get(r);
        const PlainRect& expected = plain.rows[size_t(r)];
        mismatched += TopInsetOf(row) != expected.y || row->get_rect().m_Height != expected.height ||
                      row->get_rect().m_Width != expected.width;
        for (int j = 0; j < kItemsPerRow; ++j)
        {
            RectTransform* item = items->Get(r * kItemsPerRow + j);
            const PlainRect& expectedItem = plain.items[size_t(r * kItemsPerRow + j)];
            mismatched += LeftInsetOf(item) != expectedItem.x || item->get_rect().m_Width != expectedItem.width ||
                          item->get_rect().m_Height != expectedItem.height;
        }
    }
    return mismatched;
}

// The top of the last row after the frames so far, summed independently of either layout.
float LastRowTopAfter(const std::vector<float>& firstHeights)
{
    float top = 0.0f;
    for (int r = 0; r + 1 < kRows; ++r)
        top += std::max(firstHeights[size_t(r)], kLowHeight) + kSpacing;
    return top;
}

// The frames the column has seen, across the runs of the benchmark, and the first images'
// heights they left.
struct ColumnFrames
{
    int64_t frame = 0;
    std::vector<float> firstHeights = std::vector<float>(size_t(kRows), kLowHeight);
};

void BM_UILayoutOneRowChangedPerFrame(benchmark::State& state)
{
    Scene();
    static ColumnFrames frames;
    int64_t& frame = frames.frame;
    std::vector<float>& firstHeights = frames.firstHeights;
    auto changeAndRebuild = [&] {
        const float height = HeightAtFrame(frame);
        UIScene::s_Elements->Get(int32_t(frame % kRows) * kItemsPerRow)->set_preferredHeight(height);
        firstHeights[size_t(frame % kRows)] = height;
        OrvexEngine::Canvas::SendWillRenderCanvases();
        ++frame;
    };
    for (int warmUp = 0; warmUp < 30; ++warmUp)
        changeAndRebuild();
    PlainLayout plain;
    for (int r = 0; r < kRows; ++r)
        plain.preferredHeights[size_t(r) * kItemsPerRow] = firstHeights[size_t(r)];
    plain.Compute();
    if (const int mismatched = MismatchedRects(plain, UIScene::s_Rows, UIScene::s_Items); mismatched != 0)
    {
        state.SkipWithError(("the plain loop and the layout disagree on " + std::to_string(mismatched) + " rectangles").c_str());
        return;
    }

    const size_t bytesBefore = GC_get_total_bytes();
    int64_t timedFrames = 0;
    for (auto _ : state)
    {
        changeAndRebuild();
        // The change moved every row below it: the last row's top shows the root was rebuilt.
        RectTransform* changedRow = UIScene::s_Rows->Get(int32_t((frame - 1) % kRows));
        if (changedRow->get_rect().m_Height != firstHeights[size_t((frame - 1) % kRows)])
        {
            state.SkipWithError("a timed frame did not lay out the changed row");
            break;
        }
        ++timedFrames;
    }
    const size_t allocated = GC_get_total_bytes() - bytesBefore;
    if (TopInsetOf(UIScene::s_Rows->Get(kRows - 1)) != LastRowTopAfter(firstHeights))
        state.SkipWithError("the root was not rebuilt: the last row is not where the heights put it");
    state.counters["managed_bytes_per_frame"] = timedFrames > 0 ? double(allocated) / double(timedFrames) : 0.0;
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_UILayoutOneRowChangedPerFrame)->Unit(benchmark::kMillisecond);

// Writes a computed rectangle as the groups do: anchored at the parent's top-left corner.
void PlaceTopLeft(::RectTransform& rect, const PlainRect& placed)
{
    const Vector2f pivot = rect.GetPivot();
    rect.SetSizeDelta(Vector2f(placed.width, placed.height));
    rect.SetAnchoredPosition(Vector2f(placed.x + pivot.x * placed.width, -placed.y - (1.0f - pivot.y) * placed.height));
}

void BM_PlainLayoutOneRowChangedPerFrame(benchmark::State& state)
{
    UIScene& scene = Scene();
    PlainLayout plain;
    std::vector<float> firstHeights(size_t(kRows), kLowHeight);
    int64_t frame = 0;
    auto changeAndPlace = [&] {
        const float height = HeightAtFrame(frame);
        const size_t changed = size_t(frame % kRows);
        plain.preferredHeights[changed * kItemsPerRow] = height;
        firstHeights[changed] = height;
        plain.Compute();
        for (size_t r = 0; r < size_t(kRows); ++r)
            PlaceTopLeft(*scene.plainRows[r], plain.rows[r]);
        for (size_t j = 0; j < size_t(kItemsPerRow); ++j)
            PlaceTopLeft(*scene.plainItems[changed * kItemsPerRow + j], plain.items[changed * kItemsPerRow + j]);
        OrvexEngine::Canvas::SendWillRenderCanvases();
        ++frame;
    };
    // Every row and image placed once, then the same frames as the layout's.
    plain.Compute();
    for (size_t r = 0; r < size_t(kRows); ++r)
    {
        PlaceTopLeft(*scene.plainRows[r], plain.rows[r]);
        for (size_t j = 0; j < size_t(kItemsPerRow); ++j)
            PlaceTopLeft(*scene.plainItems[r * kItemsPerRow + j], plain.items[r * kItemsPerRow + j]);
    }
    for (int warmUp = 0; warmUp < 30; ++warmUp)
        changeAndPlace();
    if (const int mismatched = MismatchedRects(plain, UIScene::s_PlainRows, UIScene::s_PlainItems); mismatched != 0)
    {
        state.SkipWithError(("the placed tree and the plain loop disagree on " + std::to_string(mismatched) + " rectangles").c_str());
        return;
    }
    for (auto _ : state)
    {
        changeAndPlace();
        const size_t changed = size_t((frame - 1) % kRows);
        if (scene.plainRows[changed]->GetRect().height != firstHeights[changed])
        {
            state.SkipWithError("a timed frame did not place the changed row");
            break;
        }
    }
    if (TopInsetOf(UIScene::s_PlainRows->Get(kRows - 1)) != LastRowTopAfter(firstHeights))
        state.SkipWithError("the last row is not where the heights put it");
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_PlainLayoutOneRowChangedPerFrame)->Unit(benchmark::kMillisecond);

std::string PeerFolder() { return std::string(ORVEX_SOURCE_DIR) + "/Benchmarks/Peers/UILayout"; }

// The peer's own frames changed rows 0 to 330 to the high height before its last report.
constexpr long long kPeerChangedRows = 331;

void BM_PeerGodot3ContainersOneRowChangedPerFrame(benchmark::State& state)
{
    if (!BenchmarkPeerInstalled("godot3-server"))
    {
        state.SkipWithError("godot3-server is not installed: set ORVEX_INSTALL_BENCHMARK_PEERS=1 to install it "
                            "(scripts/install-benchmark-peers)");
        return;
    }
    for (auto _ : state)
    {
        const std::optional<std::string> transcript =
            RunBenchmarkPeer("timeout 600 godot3-server --path '" + PeerFolder() + "' --script res://ui_layout_bench.gd 2>&1");
        if (!transcript)
        {
            state.SkipWithError("godot3-server could not be started");
            return;
        }
        const double frameNanoseconds = double(ReadBenchmarkPeerValue(*transcript, "PEER_FRAME_NS", -1));
        const long long rows = ReadBenchmarkPeerValue(*transcript, "PEER_ROWS", 0);
        const long long lastRowY = ReadBenchmarkPeerValue(*transcript, "PEER_LAST_ROW_Y", -1);
        const long long expectedLastRowY = kPeerChangedRows * 30 + (kRows - 1 - kPeerChangedRows) * 20 + (kRows - 1) * 10;
        // Every change must have been laid out, as on our side.
        if (frameNanoseconds < 0.0 || rows != kRows || lastRowY != expectedLastRowY)
        {
            std::fprintf(stderr, "%s", transcript->c_str());
            state.SkipWithError("godot3-server ran but did not report the full workload");
            return;
        }
        state.SetIterationTime(frameNanoseconds * 1e-9);
    }
}
BENCHMARK(BM_PeerGodot3ContainersOneRowChangedPerFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Ten touches, each a pixel further along every frame from where it went down.
OrvexEngine::Vector2 TouchPosition(int index, int64_t frame)
{
    return Vector2{float(40 + 25 * index + frame % 20), float(60 + 12 * index + frame % 20)};
}

void RunEventSystemFrame()
{
    GetTimeManager().Update();
    UIScene::s_EventSystem->Update();
    GetInputManager().NextFrame();
    ++BenchmarkTouches::frame;
}

// The screen rectangles and depths of the touch canvas's graphics, read once.
struct PlainTarget
{
    float xMin, yMin, xMax, yMax;
    int32_t depth;
    OrvexEngine::GameObject* gameObject;
};

std::vector<PlainTarget> PlainTargets()
{
    std::vector<PlainTarget> targets;
    OrvexEngine::Transform* canvas = UIScene::s_EventSystem->get_transform()->get_parent();
    auto* corners = System::SZArray<OrvexEngine::Vector3>::New(4);
    for (int32_t i = 0; i < canvas->get_childCount(); ++i)
    {
        auto* child = reinterpret_cast<RectTransform*>(canvas->GetChild(i));
        auto* image = OrvexEngine::Component::GetComponent<OrvexEngine::UI::Image>(child);
        if (image == nullptr)
            continue;
        child->GetWorldCorners(corners);
        targets.push_back(
            PlainTarget{corners->Get(0).x, corners->Get(0).y, corners->Get(2).x, corners->Get(2).y, image->get_depth(), child->get_gameObject()});
    }
    return targets;
}

void BM_EventSystemTenTouchesOver1000Graphics(benchmark::State& state)
{
    Scene();
    BenchmarkTouches::Install(kTouchCount, &TouchPosition);
    for (int warmUp = 0; warmUp < 20; ++warmUp)
        RunEventSystemFrame();
    int64_t framesOverTargets = 0;
    for (auto _ : state)
    {
        RunEventSystemFrame();
        // Each touch found a graphic under it and was delivered to it.
        for (int touch = 0; touch < kTouchCount; ++touch)
            framesOverTargets += UIScene::s_EventSystem->IsPointerOverGameObject(touch) ? 1 : 0;
    }
    if (framesOverTargets != int64_t(state.iterations()) * kTouchCount)
        state.SkipWithError("a timed frame left a touch over nothing");
    state.counters["graphics"] = kTargets;
    state.counters["touches"] = kTouchCount;
}
BENCHMARK(BM_EventSystemTenTouchesOver1000Graphics);

// The rectangles under the point, sorted as the event system sorts its hits.
void PlainHitsAt(const std::vector<PlainTarget>& targets, ES::BaseRaycaster* module, Vector2 at, std::vector<ES::RaycastResult>& hits)
{
    hits.clear();
    for (const PlainTarget& target : targets)
    {
        if (at.x < target.xMin || at.x > target.xMax || at.y < target.yMin || at.y > target.yMax)
            continue;
        ES::RaycastResult hit{};
        hit.m_GameObject = target.gameObject;
        hit.module = module;
        hit.depth = target.depth;
        hit.index = float(hits.size());
        hit.screenPosition = at;
        hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(),
              [](const ES::RaycastResult& a, const ES::RaycastResult& b) { return ES::EventSystem::RaycastComparer(a, b) < 0; });
}

// Whether the plain loop finds what the graphic raycaster finds, front to back, for every
// touch of the first frame.
bool PlainHitsMatchTheRaycaster(const std::vector<PlainTarget>& targets, ES::BaseRaycaster* raycaster)
{
    std::vector<ES::RaycastResult> hits;
    auto* results = System::Collections::Generic::List<ES::RaycastResult>::New();
    for (int pointer = 0; pointer < kTouchCount; ++pointer)
    {
        ES::PointerEventData* data = ES::PointerEventData::New(UIScene::s_EventSystem);
        data->set_position(TouchPosition(pointer, 0));
        results->Clear();
        ES::BaseRaycaster::RaycastOf(raycaster, data, results);
        PlainHitsAt(targets, raycaster, TouchPosition(pointer, 0), hits);
        if (results->get_Count() != int32_t(hits.size()) || hits.empty())
            return false;
        for (int32_t i = 0; i < results->get_Count(); ++i)
            if (results->get_Item(i).m_GameObject != hits[size_t(i)].m_GameObject)
                return false;
    }
    return true;
}

void BM_PlainTenPointersOver1000Rects(benchmark::State& state)
{
    Scene();
    const std::vector<PlainTarget> targets = PlainTargets();
    auto* raycaster = OrvexEngine::Component::GetComponent<OrvexEngine::UI::GraphicRaycaster>(
        UIScene::s_EventSystem->get_transform()->get_parent());
    if (!PlainHitsMatchTheRaycaster(targets, raycaster))
    {
        state.SkipWithError("the plain loop and the graphic raycaster find different hits");
        return;
    }
    std::vector<ES::RaycastResult> hits;
    hits.reserve(targets.size());
    int64_t frame = 0;
    int64_t pointersOverTargets = 0;
    for (auto _ : state)
    {
        for (int pointer = 0; pointer < kTouchCount; ++pointer)
        {
            PlainHitsAt(targets, raycaster, TouchPosition(pointer, frame), hits);
            pointersOverTargets += hits.empty() ? 0 : 1;
        }
        benchmark::ClobberMemory();
        ++frame;
    }
    if (pointersOverTargets != int64_t(state.iterations()) * kTouchCount)
        state.SkipWithError("a pointer was over nothing");
    state.counters["graphics"] = double(targets.size());
}
BENCHMARK(BM_PlainTenPointersOver1000Rects);
}  // namespace

int main(int argc, char** argv)
{
    InstallBenchmarkPeersWhenAsked(ORVEX_SOURCE_DIR, "UILayoutBenchmark");
    StartStandaloneScripting("UILayoutBenchmark", OrvexEngine::UI::kUIImageName, {}, &RegisterUIBenchmarkClasses,
                             &RegisterUIAssembly);
    StartUIBenchmarkFrameManagers();
    InstallScriptingShellServices();
    GetScreenManagerIPhone().UpdateScreenSize(kScreenWidth, kScreenHeight, 3);
    if (UI::GetCanvasManagerPtr() == nullptr)
        UI::CreateCanvasManager();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
