// The event system's frame with ten touches moving every frame, a raycaster that returns 200
// hits per pointer and handlers (enter, exit, down, up, drag) on 20 objects, against a plain C++
// loop that per pointer sorts the same 200 hits with the same comparison and calls the same
// handler function directly. Target: within 2x, and no managed allocation per frame after
// warm-up (the counter "managedBytesPerFrame"). Then the indexed set's add, contains and remove of
// 10,000 items against an unordered_map with a vector doing the same swap-with-last: within 2x.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <gc/gc.h>

#include "Benchmarks/BenchmarkTouches.h"
#include "Benchmarks/UIBenchmarkStart.h"

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIEventsControls/Execution/EventSystemHandlers.h"
#include "Managed/UIEventsControls/InputModules/StandaloneInputModule.h"
#include "Managed/UIEventsControls/Raycasters/BaseRaycaster.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Managed/UIGraphicsLayout/Pools/IndexedSet.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace UIBench
{
namespace ES = OrvexEngine::EventSystems;

// Drives a real event system through whole frames and compares it with a hand-written loop over
// the same hits, then does the same for an indexed set and a map with a vector. TheScene()
// supplies both frame benchmarks: its raycaster hands out prepared hits, and its handlers only
// raise a shared counter, which proves afterwards that the events arrived. main starts the runtime
// and the managers before any benchmark runs, because the scene and the managed objects are
// created inside the benchmark bodies.
constexpr int kTouchCount = 10;
constexpr int kHitsPerPointer = 200;
constexpr int kHandlerObjects = 20;

// Shared by both frame benchmarks and never reset, so each takes a snapshot and works with the
// difference.
int64_t gHandlerCalls = 0;

// The bodies are kept out of line so that the plain loop pays for a real call too, rather than
// having the increment folded into it. The event data is ignored, which lets that loop pass null.
struct Handler : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    [[gnu::noinline]] void OnPointerEnter(ES::PointerEventData*) { ++gHandlerCalls; }
    [[gnu::noinline]] void OnPointerExit(ES::PointerEventData*) { ++gHandlerCalls; }
    [[gnu::noinline]] void OnPointerDown(ES::PointerEventData*) { ++gHandlerCalls; }
    [[gnu::noinline]] void OnPointerUp(ES::PointerEventData*) { ++gHandlerCalls; }
    [[gnu::noinline]] void OnDrag(ES::PointerEventData*) { ++gHandlerCalls; }
};

// Appends the same 200 prepared hits for every pointer.
struct Raycaster : ES::BaseRaycaster
{
    ResultList* m_Hits;
    XELCOR_MANAGED_CLASS();
    // The list is created here, so it exists as soon as the component has been added and
    // TheScene() can fill it.
    void _ctor()
    {
        BaseRaycaster::_ctor();
        m_Hits = xelcor::New<ResultList>();
    }
    void Raycast(ES::PointerEventData*, ResultList* resultAppendList)
    {
        for (int32_t i = 0; i < m_Hits->get_Count(); ++i)
        {
            // A local copy, so the prepared hits keep their own index from one pointer to the
            // next.
            ES::RaycastResult hit = m_Hits->get_Item(i);
            // The position the hit is about to take in the result list, read before Add: 0 to 199
            // when the list arrives empty.
            hit.index = static_cast<float>(resultAppendList->get_Count());
            resultAppendList->Add(hit);
        }
    }
    OrvexEngine::Camera* get_eventCamera() { return nullptr; }
};
}

// Pairs each of the five handler interfaces with the virtual method of the same event; a new event
// needs both entries.
XELCOR_DEFINE_CLASS(UIBench::Handler, OrvexEngine::UI::kUIImageName, "UIBench", "Handler", OrvexEngine::MonoBehaviour)
{
    using UIBench::Handler;
    namespace ES = OrvexEngine::EventSystems;
    c.Implements<ES::IPointerEnterHandler>();
    c.Implements<ES::IPointerExitHandler>();
    c.Implements<ES::IPointerDownHandler>();
    c.Implements<ES::IPointerUpHandler>();
    c.Implements<ES::IDragHandler>();
    c.Virtual<&Handler::OnPointerEnter>("OnPointerEnter");
    c.Virtual<&Handler::OnPointerExit>("OnPointerExit");
    c.Virtual<&Handler::OnPointerDown>("OnPointerDown");
    c.Virtual<&Handler::OnPointerUp>("OnPointerUp");
    c.Virtual<&Handler::OnDrag>("OnDrag");
}

XELCOR_DEFINE_CLASS(UIBench::Raycaster, OrvexEngine::UI::kUIImageName, "UIBench", "Raycaster", OrvexEngine::EventSystems::BaseRaycaster)
{
    using UIBench::Raycaster;
    // Declares the managed reference held by the native struct to the runtime's class description.
    c.Field<&Raycaster::m_Hits>("m_Hits");
    c.Constructor<&Raycaster::_ctor>();
    c.Virtual<&Raycaster::Raycast>("Raycast");
    c.Virtual<&Raycaster::get_eventCamera>("get_eventCamera");
}

namespace
{
using namespace UIBench;

// Ten touches, each moving a pixel further every frame from its press position.
OrvexEngine::Vector2 BenchTouchPosition(int index, int64_t frame)
{
    // Touch 3 in frame 57 is at x = 60 + 7 = 67, y = 100 + 7 = 107. The offset wraps after 50
    // frames, so touches jump back to their start and stay in a bounded area however long the run
    // is.
    return OrvexEngine::Vector2{float(20 * index + frame % 50), float(100 + frame % 50)};
}

// The UI assembly goes first, since Raycaster derives from one of its classes; the two benchmark
// classes then join under the same image name.
void RegisterBenchClasses()
{
    RegisterUIAssembly();
    xelcor::RegisterAssembly(OrvexEngine::UI::kUIImageName, {&Handler::Class, &Raycaster::Class});
}

struct Scene
{
    ES::EventSystem* eventSystem = nullptr;
    Raycaster* raycaster = nullptr;
    std::vector<Handler*> handlers;
};

template <typename T>
T* AddManaged(GameObject& gameObject)
{
    return reinterpret_cast<T*>(AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(T::Class())));
}

// Hit i is on handler object i % 20 with distances that need real sorting.
Scene& TheScene()
{
    // Built once, on the first call, and shared from then on. It needs the running scripting
    // runtime, so it must not be called before main has started it.
    static Scene scene = [] {
        Scene made;
        GameObject* systemObject = CreateGameObjectWithTransform("EventSystem");
        made.eventSystem = AddManaged<ES::EventSystem>(*systemObject);
        AddManaged<ES::StandaloneInputModule>(*systemObject);
        made.raycaster = AddManaged<Raycaster>(*CreateGameObjectWithTransform("Raycaster"));
        std::vector<OrvexEngine::GameObject*> targets;
        for (int i = 0; i < kHandlerObjects; ++i)
        {
            GameObject* target = CreateGameObjectWithTransform("Target");
            made.handlers.push_back(AddManaged<Handler>(*target));
            // A hit refers to the managed GameObject, so the wrapper is stored here and not the
            // native pointer.
            targets.push_back(reinterpret_cast<OrvexEngine::GameObject*>(GetOrCreateManagedWrapper(target)));
        }
        for (int i = 0; i < kHitsPerPointer; ++i)
        {
            ES::RaycastResult hit{};
            // Ten hits per object: hit 47, for instance, is on target 7.
            hit.m_GameObject = targets[size_t(i % kHandlerObjects)];
            hit.module = made.raycaster;
            // Gives 0, 919, 838, 757 and so on: 200 different values out of order, so the
            // distances contain no ties.
            hit.distance = float((i * 7919) % 1000);
            hit.depth = i % 3;
            made.raycaster->m_Hits->Add(hit);
        }
        return made;
    }();
    return scene;
}

// One frame by hand: the clock advances, the event system reads the input, and only then does the
// input manager move on. The touch frame is raised last, so the positions change between frames
// and not within one.
void RunUIFrame(Scene& scene)
{
    GetTimeManager().Update();
    scene.eventSystem->Update();
    GetInputManager().NextFrame();
    ++BenchmarkTouches::frame;
}

void BM_EventSystemFrame(benchmark::State& state)
{
    Scene& scene = TheScene();
    BenchmarkTouches::Install(kTouchCount, &BenchTouchPosition);
    // Lets the first presses and the growth of reused lists happen before the counters are read,
    // so the figures describe a steady frame.
    for (int warm = 0; warm < 20; ++warm)
        RunUIFrame(scene);
    const int64_t callsBefore = gHandlerCalls;
    // The collector's running total of allocated bytes, which a collection does not lower, so the
    // difference is what the timed frames allocated.
    const size_t bytesBefore = GC_get_total_bytes();
    for (auto _ : state)
        RunUIFrame(scene);
    const size_t bytes = GC_get_total_bytes() - bytesBefore;
    // Every timed frame drags each of the ten touches over its handler object.
    if (gHandlerCalls - callsBefore < int64_t(state.iterations()) * kTouchCount)
        state.SkipWithError("a frame did not deliver its drag events");
    // The max keeps the divisor at 1 or more even if no iteration was counted.
    state.counters["managedBytesPerFrame"] = double(bytes) / double(std::max<int64_t>(state.iterations(), 1));
    // Can exceed 10, since enter, exit, down and up raise the same counter as drag; the check
    // above therefore asks for a minimum, not an exact number.
    state.counters["handlerCallsPerFrame"] = double(gHandlerCalls - callsBefore) / double(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_EventSystemFrame);

// Per pointer: the same 200 hits sorted with the same comparison, then the first hit's handler
// called directly.
void BM_PlainLoopFrame(benchmark::State& state)
{
    Scene& scene = TheScene();
    std::vector<ES::RaycastResult> prepared;
    for (int32_t i = 0; i < scene.raycaster->m_Hits->get_Count(); ++i)
        prepared.push_back(scene.raycaster->m_Hits->get_Item(i));
    std::vector<ES::RaycastResult> hits;
    hits.reserve(prepared.size());
    const int64_t callsBefore = gHandlerCalls;
    for (auto _ : state)
    {
        for (int pointer = 0; pointer < kTouchCount; ++pointer)
        {
            // Restores the unsorted order for every pointer. Without it, all sorts after the first
            // would get sorted input and the baseline would look too fast. The reserved capacity
            // avoids an allocation.
            hits.assign(prepared.begin(), prepared.end());
            for (size_t i = 0; i < hits.size(); ++i)
                hits[i].index = float(i);
            // The comparer returns a signed number; testing it for below zero gives the strict
            // ordering std::sort requires.
            std::sort(hits.begin(), hits.end(),
                      [](const ES::RaycastResult& a, const ES::RaycastResult& b) { return ES::EventSystem::RaycastComparer(a, b) < 0; });
            // Finds the front hit's handler by comparing objects, at most 20 steps, and stops at
            // the match so that each pointer makes one call.
            for (Handler* handler : scene.handlers)
                if (reinterpret_cast<OrvexEngine::GameObject*>(handler->get_gameObject()) == hits.front().m_GameObject)
                {
                    handler->OnDrag(nullptr);
                    break;
                }
        }
        benchmark::ClobberMemory();
    }
    // Exact here, unlike in the event system's check: the loop calls nothing but OnDrag, once per
    // pointer.
    if (gHandlerCalls - callsBefore != int64_t(state.iterations()) * kTouchCount)
        state.SkipWithError("the loop did not call every pointer's handler");
}
BENCHMARK(BM_PlainLoopFrame);

constexpr int kSetItems = 10000;

void BM_IndexedSetAddContainsRemove(benchmark::State& state)
{
    using Set = OrvexEngine::UI::IndexedSet<System::Object*>;
    std::vector<System::Object*> items;
    // The vector's memory is not scanned by the collector, so this managed list is what keeps the
    // items alive.
    auto* keep = System::Collections::Generic::List<System::Object*>::New();
    for (int i = 0; i < kSetItems; ++i)
    {
        items.push_back(reinterpret_cast<System::Object*>(xelcor::NewObject(System::Object::Class())));
        keep->Add(items.back());
    }
    Set* set = Set::New();
    int64_t found = 0;
    for (auto _ : state)
    {
        for (System::Object* item : items)
            set->Add(item);
        for (System::Object* item : items)
            found += set->Contains(item) ? 1 : 0;
        // Removes in insertion order and leaves the set empty, so the next iteration's Add calls
        // insert again.
        for (System::Object* item : items)
            set->Remove(item);
    }
    // Keeps the list pointer in use up to this point, so the items stay reachable through the
    // whole loop.
    benchmark::DoNotOptimize(keep);
    if (found != int64_t(state.iterations()) * kSetItems || set->get_Count() != 0)
        state.SkipWithError("the set lost items");
}
BENCHMARK(BM_IndexedSetAddContainsRemove);

void BM_MapAndVectorAddContainsRemove(benchmark::State& state)
{
    std::vector<System::Object*> items;
    auto* keep = System::Collections::Generic::List<System::Object*>::New();
    for (int i = 0; i < kSetItems; ++i)
    {
        items.push_back(reinterpret_cast<System::Object*>(xelcor::NewObject(System::Object::Class())));
        keep->Add(items.back());
    }
    std::unordered_map<System::Object*, int32_t> index;
    std::vector<System::Object*> list;
    int64_t found = 0;
    for (auto _ : state)
    {
        for (System::Object* item : items)
        {
            // Pushed first, so size() - 1 is the item's own position.
            list.push_back(item);
            index.emplace(item, int32_t(list.size() - 1));
        }
        for (System::Object* item : items)
            found += index.count(item);
        for (System::Object* item : items)
        {
            auto at = index.find(item);
            // Copied out before the erase, which invalidates the iterator.
            const int32_t position = at->second;
            index.erase(at);
            // Skipped for the last element: writing index[...] for it would insert the key just
            // erased. With items a, b, c, d, removing a moves d to the front (d, b, c), removing b
            // moves c (d, c), and removing c only pops.
            if (size_t(position) != list.size() - 1)
            {
                list[size_t(position)] = list.back();
                index[list[size_t(position)]] = position;
            }
            list.pop_back();
        }
    }
    benchmark::DoNotOptimize(keep);
    if (found != int64_t(state.iterations()) * kSetItems || !list.empty())
        state.SkipWithError("the map lost items");
}
BENCHMARK(BM_MapAndVectorAddContainsRemove);
}  // namespace

// Starts the runtime first, because the frame managers are produced from classes registered by its
// callback, and both must stand before a benchmark updates a frame.
int main(int argc, char** argv)
{
    StartStandaloneScripting("UIEventSystemBenchmark", OrvexEngine::UI::kUIImageName, {}, &RegisterFrameManagerClasses,
                             &RegisterBenchClasses);
    StartUIBenchmarkFrameManagers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
