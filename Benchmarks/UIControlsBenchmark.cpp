// The UI controls' heavy steps, one run each against a plain baseline doing the same work:
// - opening a dropdown of 100 options (the template's clone, its 100 items, their layout and the
//   fade's start) against 100 `Object.Instantiate` calls of the same item template in a loop.
//   Target: within 1.5x.
// - an `Outline` over 1,000 quads (the helper's stream, four shadow passes, the stream written
//   back) against a plain loop writing the same five offset copies of their vertices into a
//   preallocated buffer. Target: within 2x.
// Every timed iteration checks that it did its work; the list and its clones are torn down
// outside the timing.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIEventsControls/Controls/Dropdown.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Managed/UIGraphicsLayout/Effects/Outline.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
using OrvexEngine::UIVertex;
using OrvexEngine::Vector2;
using OrvexEngine::UI::Dropdown;
using OrvexEngine::UI::DropdownItem;

// Builds one shared UI scene on first use and times four workloads against it, two engine paths
// and two plain baselines. Scene() starts the scripting runtime, creates the canvas, the dropdown
// and the outlined quads, and leaves the managed objects in static pointers that the benchmarks
// read. Since that state is shared, the benchmarks that change it put it back while the timer is
// paused: CloseAtOnce removes an open list, and RefillHelper restores the quads an outline has
// overwritten. Each benchmark must therefore call Scene() before it touches a static pointer.
constexpr int kOptionCount = 100;
constexpr int kQuadCount = 1000;
constexpr int kOutlineCopies = 5;

// Passed as a callback to StartStandaloneScripting, next to RegisterUIAssembly, so the native
// classes are known before the constructor produces its first object.
void RegisterControlsBenchmarkClasses()
{
    RegisterFrameManagerClasses();
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterCameraRenderingClasses();
    RegisterTextClasses();
    RegisterCanvasClasses();
    RegisterEngineBindings();
}

// The component is looked up through T's reflection type and the result is cast without a check,
// so T has to be the managed class itself and not a native component type.
template <typename T>
T* AddManaged(GameObject& gameObject)
{
    return reinterpret_cast<T*>(AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(T::Class())));
}

// The cast is unchecked: T must match the wrapper's real class. RectTransform holds here because
// the objects passed to Place are created with one.
template <typename T>
T* ManagedOf(Object* native)
{
    return reinterpret_cast<T*>(GetOrCreateManagedWrapper(native));
}

// Only for managed GameObjects. A component's cached pointer is a different native type, so
// callers holding a component go through get_gameObject() first.
GameObject* NativeOf(OrvexEngine::Object* managed) { return static_cast<GameObject*>(managed->GetCachedPtr()); }

void Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size)
{
    auto* rect = ManagedOf<OrvexEngine::RectTransform>(object.GetTransform());
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
    rect->set_pivot(pivot);
    rect->set_anchoredPosition(position);
    rect->set_sizeDelta(size);
}

// A dropdown as a scene holds one: a control with a caption, and an inactive template whose
// content holds one item (a toggle with a background, a checkmark and a label).
struct ControlsScene
{
    // Order matters: the runtime and its class registrations come first, then the time and
    // delayed-call managers, and only then the objects whose components may rely on them.
    ControlsScene()
    {
        StartStandaloneScripting("UIControlsBenchmark", OrvexEngine::UI::kUIImageName, {}, &RegisterControlsBenchmarkClasses,
                                 &RegisterUIAssembly);
        auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->Reset();
        SetManagerInContext(kTimeManager, time);
        auto* calls = static_cast<DelayedCallManager*>(Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kDelayedCallManager, calls);
        canvas = CreateGameObject("Canvas", {"RectTransform"});
        // The canvas is inactive while its component is added, so the overlay mode is already
        // stored when SetActive(true) switches it on.
        canvas->SetActive(false);
        static_cast<UI::Canvas*>(AddComponent(*canvas, UI::Canvas::kClassID, nullptr))->SetStoredRenderMode(UI::kCanvasRenderOverlay);
        canvas->SetActive(true);
        MakeDropdown();
        MakeOutlinedImage();
    }

    // Parenting keeps the local values, so what Place sets afterwards is relative to the parent's
    // rectangle.
    GameObject& Child(const char* name, GameObject& parent)
    {
        GameObject* object = CreateGameObject(name, {"RectTransform"});
        static_cast<Transform*>(object->GetTransform())->SetParent(static_cast<Transform*>(parent.GetTransform()), kTransformKeepLocalValues);
        return *object;
    }

    // Builds the hierarchy first and wires the references the dropdown needs (item text, template,
    // caption) once their targets exist. No DropdownItem is added here; the first Show() brings it
    // in.
    void MakeDropdown()
    {
        GameObject& root = Child("Dropdown", *canvas);
        Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {160, 30});
        AddManaged<OrvexEngine::UI::Image>(root);
        s_Dropdown = AddManaged<Dropdown>(root);
        GameObject& label = Child("Label", root);
        auto* caption = AddManaged<OrvexEngine::UI::Text>(label);
        GameObject& templateObject = Child("Template", root);
        // The x anchors run from 0 to 1 with a width delta of 0, so the template is as wide as the
        // 160-unit dropdown. Both y anchors are 0, so its height is the plain 150.
        Place(templateObject, {0, 0}, {1, 0}, {0.5f, 1}, {0, 2}, {0, 150});
        AddManaged<OrvexEngine::UI::Image>(templateObject);
        GameObject& content = Child("Content", templateObject);
        Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 28});
        GameObject& item = Child("Item", content);
        Place(item, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 20});
        auto* background = AddManaged<OrvexEngine::UI::Image>(item);
        auto* toggle = AddManaged<OrvexEngine::UI::Toggle>(item);
        toggle->set_targetGraphic(background);
        toggle->checkGraphic = AddManaged<OrvexEngine::UI::Image>(Child("Item Checkmark", item));
        s_Dropdown->set_itemText(AddManaged<OrvexEngine::UI::Text>(Child("Item Label", item)));
        s_Dropdown->set_template(ManagedOf<OrvexEngine::RectTransform>(templateObject.GetTransform()));
        s_Dropdown->set_captionText(caption);
        // Switched off only after the whole subtree is built and wired; the dropdown shows a clone
        // of it, not this object.
        templateObject.SetActive(false);
        auto* options = System::Collections::Generic::List<System::String*>::New();
        // Gives "Option 0" to "Option 99", the count the timed open compares m_Items with.
        for (int i = 0; i < kOptionCount; ++i)
            options->Add(System::String::FromUtf8(("Option " + std::to_string(i)).c_str()));
        s_Dropdown->AddOptions(options);
    }

    void MakeOutlinedImage()
    {
        GameObject& object = Child("Outlined", *canvas);
        AddManaged<OrvexEngine::UI::Image>(object);
        s_Outline = AddManaged<OrvexEngine::UI::Outline>(object);
        s_Helper = OrvexEngine::UI::VertexHelper::New();
        for (int quad = 0; quad < kQuadCount; ++quad)
        {
            // Rows of 40 quads, 12 units apart and 10 wide, leaving a gap of 2. Quad 41 has 41 %
            // 40 = 1 and 41 / 40 = 1, so it starts at (12, 12); the last, quad 999, starts at
            // (468, 288).
            const float x = float(quad % 40) * 12.0f, y = float(quad / 40) * 12.0f;
            UIVertex corners[4] = {};
            const Vector2 offsets[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
            for (int i = 0; i < 4; ++i)
            {
                corners[i].position = OrvexEngine::Vector3{x + offsets[i].x, y + offsets[i].y, 0.0f};
                corners[i].color = OrvexEngine::Color32{255, 255, 255, 255};
                corners[i].uv0 = Vector2{offsets[i].x / 10.0f, offsets[i].y / 10.0f};
                // Stored flat, four corners per quad, 4,000 in all. Both readers step through it
                // by four, so the corner order must stay as it is.
                sourceQuads.push_back(corners[i]);
            }
        }
        RefillHelper();
    }

    // Puts the helper back to 4,000 shared vertices and 2,000 triangles, whatever an outline left
    // in it.
    void RefillHelper()
    {
        s_Helper->Clear();
        for (size_t i = 0; i < sourceQuads.size(); i += 4)
        {
            // Read before the corners are added, so it is the index of this quad's first one. The
            // second quad gets start = 4 and the triangles 4, 5, 6 and 6, 7, 4.
            const int32_t start = s_Helper->get_currentVertCount();
            for (size_t k = 0; k < 4; ++k)
                s_Helper->AddVert(sourceQuads[i + k]);
            s_Helper->AddTriangle(start, start + 1, start + 2);
            s_Helper->AddTriangle(start + 2, start + 3, start);
        }
    }

    // The shown list and its blocker go at once, as if the list had faded out and been destroyed.
    static void CloseAtOnce()
    {
        // Each object is tested on its own, so a list without a blocker, or a second call in a
        // row, destroys only what is still there.
        if (OrvexEngine::Object::op_Implicit(s_Dropdown->m_Dropdown))
            DestroyObjectImmediate(NativeOf(s_Dropdown->m_Dropdown), true);
        if (OrvexEngine::Object::op_Implicit(s_Dropdown->m_Blocker))
            DestroyObjectImmediate(NativeOf(s_Dropdown->m_Blocker), true);
        // Destroying the objects directly bypasses the dropdown's own closing, so its references
        // and item list are reset by hand; otherwise they would still name destroyed objects.
        s_Dropdown->m_Dropdown = nullptr;
        s_Dropdown->m_Blocker = nullptr;
        s_Dropdown->m_Items->Clear();
    }

    GameObject* canvas = nullptr;
    // Never changed after construction: it is the source for every refill and the input of the
    // plain copy loop.
    std::vector<UIVertex> sourceQuads;
    // Null until the ControlsScene constructor has run.
    static inline Dropdown* s_Dropdown = nullptr;
    static inline OrvexEngine::UI::Outline* s_Outline = nullptr;
    static inline OrvexEngine::UI::VertexHelper* s_Helper = nullptr;
};

// The function-local static is constructed on the first call only, so the runtime starts once even
// though the library may enter a benchmark function several times to settle its iteration count.
ControlsScene& Scene()
{
    static ControlsScene scene;
    return scene;
}

void BM_DropdownShow100Options(benchmark::State& state)
{
    Scene();
    Dropdown* dropdown = ControlsScene::s_Dropdown;
    dropdown->Show();  // the template check and its components, once
    ControlsScene::CloseAtOnce();
    for (auto _ : state)
    {
        dropdown->Show();
        // Two cheap reads inside the timed part. SkipWithError does not leave the loop by itself,
        // hence the break.
        if (dropdown->m_Items->get_Count() != kOptionCount || !OrvexEngine::Object::op_Implicit(dropdown->m_Blocker))
        {
            state.SkipWithError("a timed open did not show every option");
            break;
        }
        // Each timed open has to start from a closed dropdown, and destroying 100 items must not
        // count towards opening them.
        state.PauseTiming();
        ControlsScene::CloseAtOnce();
        state.ResumeTiming();
    }
    state.counters["items"] = double(kOptionCount);
}
BENCHMARK(BM_DropdownShow100Options)->Unit(benchmark::kMillisecond);

// The same item template, cloned 100 times and nothing more.
void BM_InstantiateItemTemplate100Times(benchmark::State& state)
{
    Scene();
    Dropdown* dropdown = ControlsScene::s_Dropdown;
    // Opens the list once, untimed, so that the item to clone comes from a shown list and already
    // carries its DropdownItem.
    dropdown->Show();
    // Active, as the list's item template is while the list clones it.
    DropdownItem* itemTemplate = dropdown->m_Dropdown->GetComponentInChildren<DropdownItem>(true);
    itemTemplate->get_gameObject()->SetActive(true);
    std::vector<OrvexEngine::Object*> clones;
    // Room for all 100 up front, and clear() keeps the capacity, so no timed push_back
    // reallocates.
    clones.reserve(kOptionCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kOptionCount; ++i)
            clones.push_back(OrvexEngine::Object::Instantiate(itemTemplate));
        // The size is tested first, so back() is reached only with 100 entries present.
        if (clones.size() != size_t(kOptionCount) || !OrvexEngine::Object::op_Implicit(clones.back()))
        {
            state.SkipWithError("a timed loop made too few clones");
            break;
        }
        state.PauseTiming();
        // The clones are components; destroying their GameObjects removes the whole item with its
        // children.
        for (OrvexEngine::Object* clone : clones)
            DestroyObjectImmediate(NativeOf(reinterpret_cast<DropdownItem*>(clone)->get_gameObject()), true);
        clones.clear();
        state.ResumeTiming();
    }
    // Also destroys the item template, which lives in the open list, and leaves the dropdown
    // closed for whichever benchmark runs next.
    ControlsScene::CloseAtOnce();
    state.counters["items"] = double(kOptionCount);
}
BENCHMARK(BM_InstantiateItemTemplate100Times)->Unit(benchmark::kMillisecond);

void BM_Outline1000Quads(benchmark::State& state)
{
    ControlsScene& scene = Scene();
    OrvexEngine::UI::VertexHelper* helper = ControlsScene::s_Helper;
    for (auto _ : state)
    {
        ControlsScene::s_Outline->ModifyMesh(helper);
        // The outline turns 4 shared corners into 6 stream vertices per quad and writes five
        // copies: 5 * 6 * 1000 = 30,000.
        if (helper->get_currentVertCount() != kOutlineCopies * 6 * kQuadCount)
        {
            state.SkipWithError("a timed outline wrote the wrong vertex count");
            break;
        }
        state.PauseTiming();
        // ModifyMesh leaves its result in the helper. Without the refill the next pass would
        // outline 30,000 vertices instead of the original quads and fail the count check.
        scene.RefillHelper();
        state.ResumeTiming();
    }
    state.counters["vertices"] = double(kOutlineCopies * 6 * kQuadCount);
}
BENCHMARK(BM_Outline1000Quads)->Unit(benchmark::kMillisecond);

// The quads' triangle streams, copied four times with the diagonal offsets and the shadow
// colour, then once as they are, into a preallocated buffer.
void BM_PlainFiveOffsetCopies(benchmark::State& state)
{
    ControlsScene& scene = Scene();
    std::vector<UIVertex> stream;
    // The same two triangles per quad as RefillHelper adds, written out as six vertices.
    const int order[6] = {0, 1, 2, 2, 3, 0};
    for (size_t i = 0; i < scene.sourceQuads.size(); i += 4)
        for (int k : order)
            stream.push_back(scene.sourceQuads[i + size_t(k)]);
    const size_t n = stream.size();
    // With n = 6,000 this holds 30,000 vertices: blocks 0 to 3 for the shifted copies, block 4
    // from index 24,000 for the unshifted one.
    std::vector<UIVertex> written(kOutlineCopies * n);
    const float offsets[4][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
    const OrvexEngine::Color32 shadow{0, 0, 0, 127};
    for (auto _ : state)
    {
        for (int copy = 0; copy < 4; ++copy)
            for (size_t i = 0; i < n; ++i)
            {
                // Works on a copy, so the stream stays unshifted and offsets do not add up across
                // passes or iterations.
                UIVertex vertex = stream[i];
                vertex.position.x += offsets[copy][0];
                vertex.position.y += offsets[copy][1];
                // The shadow's alpha is scaled by the vertex's own in integer arithmetic: 127 *
                // 255 / 255 = 127, the value checked below.
                vertex.color = OrvexEngine::Color32{shadow.r, shadow.g, shadow.b, uint8_t(shadow.a * vertex.color.a / 255)};
                written[size_t(copy) * n + i] = vertex;
            }
        for (size_t i = 0; i < n; ++i)
            written[4 * n + i] = stream[i];
        benchmark::DoNotOptimize(written.data());
        // Looks at both ends of the buffer: the last vertex must come from the unshifted block and
        // the first must carry the shadow's alpha. An untouched buffer would hold 0 for both,
        // against 468 and 127.
        if (written.back().position.x != stream.back().position.x || written[0].color.a != 127)
        {
            state.SkipWithError("the copies missed a block");
            break;
        }
    }
    state.counters["vertices"] = double(written.size());
}
BENCHMARK(BM_PlainFiveOffsetCopies)->Unit(benchmark::kMillisecond);
}  // namespace
// The generated main starts no runtime; the first Scene() call does.
BENCHMARK_MAIN();
