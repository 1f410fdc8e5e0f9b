// Canvases, canvas groups and canvas renderers as scripts use them through the managed canvas
// API: the pre-render notice, materials, the vertex-stream conversions and what they refuse,
// the raycast filter, sorting read through the root, pixel snapping, and dead receivers.

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/CanvasGroup.h"
#include "Managed/EngineAPI/Components/CanvasInternalCalls.h"
#include "Managed/EngineAPI/Components/ICanvasRaycastFilter.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/TextCanvasScriptFixtures.h"

namespace ScriptStreamCalls
{
// These wrappers take untyped object pointers. The refusal test needs them to pass lists that the
// typed script API would not compile with.
ORVEX_CANVAS_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using ScriptCanvas = OrvexEngine::Canvas;
using ScriptGroup = OrvexEngine::CanvasGroup;
using ScriptRenderer = OrvexEngine::CanvasRenderer;
using OrvexEngine::Color32;
using OrvexEngine::UIVertex;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;
using TextCanvasFixture::Handlers;
using TextCanvasFixture::Seen;
template <typename T>
using ManagedList = System::Collections::Generic::List<T>;
using Names = std::vector<std::string>;

// The six stream lists and the index list a conversion works on.
struct Streams
{
    // Every list starts with no capacity, size 0 and version 0. The tests count versions from
    // there, and the first write has to allocate storage.
    ManagedList<Vector3>* positions = xelcor::New<ManagedList<Vector3>>(0);
    ManagedList<Color32>* colors = xelcor::New<ManagedList<Color32>>(0);
    ManagedList<Vector2>* uv0 = xelcor::New<ManagedList<Vector2>>(0);
    ManagedList<Vector2>* uv1 = xelcor::New<ManagedList<Vector2>>(0);
    ManagedList<Vector3>* normals = xelcor::New<ManagedList<Vector3>>(0);
    ManagedList<Vector4>* tangents = xelcor::New<ManagedList<Vector4>>(0);
    ManagedList<int32_t>* indices = xelcor::New<ManagedList<int32_t>>(0);

    // The index list comes last here and in Sizes(). A stream added to the struct has to be added
    // to both, and the count of 7 in the expectations changed with it.
    std::vector<int32_t> Versions() const
    {
        return {positions->_version, colors->_version, uv0->_version, uv1->_version,
                normals->_version,   tangents->_version, indices->_version};
    }
    std::vector<int32_t> Sizes() const
    {
        return {positions->_size, colors->_size, uv0->_size, uv1->_size, normals->_size, tangents->_size, indices->_size};
    }
};

// Spreads the number over the fields so that each varying stream can be recognised. Vertex(3) has
// position (3, 6, 0), red 3, uv0 (3, 0), uv1 (0, 3) and tangent w -3.
UIVertex Vertex(int32_t i)
{
    const float f = float(i);
    return UIVertex{Vector3{f, 2 * f, 0}, Vector3{0, 0, -1}, Color32{uint8_t(i), 10, 20, 255},
                    Vector2{f, 0},        Vector2{0, f},     Vector4{1, 0, 0, -f}};
}

// The four Add calls leave the list at size 4 and version 4, which the refusal test counts on.
ManagedList<UIVertex>* FourVertices()
{
    auto* vertices = xelcor::New<ManagedList<UIVertex>>(0);
    for (int32_t i = 0; i < 4; ++i)
        vertices->Add(Vertex(i));
    return vertices;
}

// Compares bytes and not values, so -0.0 and 0.0 differ. Vertex(0) has a tangent w of -0.0, which
// a conversion has to copy bit for bit. Padding bytes would count as well, should the struct ever
// gain them.
bool SameVertex(const UIVertex& a, const UIVertex& b) { return std::memcmp(&a, &b, sizeof(UIVertex)) == 0; }

// Fixture for the script-side tests. The handler list, the record of calls and the renderer
// pointer used by the handlers are all static, so they are reset around each test.
class CanvasScriptTest : public BindingTest
{
protected:
    CanvasScriptTest() { TextCanvasFixture::RegisterTextCanvasFixtureScripts(); }
    void SetUp() override
    {
        ScriptCanvas::s_WillRenderCanvases = nullptr;
        Seen().clear();
    }
    void TearDown() override
    {
        ScriptCanvas::s_WillRenderCanvases = nullptr;
        // Points to a renderer wrapper of the finished test, so it is dropped before the base
        // class clears up that test's objects.
        Handlers::s_Renderer = nullptr;
        BindingTest::TearDown();
    }

    // Only an object without a parent is registered for cleanup; a child is destroyed together
    // with its parent. Keeping the local values means the child's own position is not recomputed
    // when it is attached.
    GameObject& NewUIObject(const char* name, GameObject* parent)
    {
        GameObject* gameObject = CreateGameObjectWithHideFlags(name, true, 0, {"RectTransform"});
        if (parent != nullptr)
            static_cast<Transform*>(gameObject->GetTransform())
                ->SetParent(static_cast<Transform*>(parent->GetTransform()), kTransformKeepLocalValues);
        else
            TrackID(gameObject->GetInstanceID());
        return *gameObject;
    }

    // The object is switched off while the component is added and its render mode stored, so the
    // canvas first becomes active with the mode already in place.
    UI::Canvas& NewCanvas(const char* name, int32_t renderMode, GameObject* parent = nullptr)
    {
        GameObject& gameObject = NewUIObject(name, parent);
        gameObject.SetActive(false);
        auto* canvas = static_cast<UI::Canvas*>(AddComponent(gameObject, UI::Canvas::kClassID, nullptr));
        canvas->SetStoredRenderMode(renderMode);
        gameObject.SetActive(true);
        return *canvas;
    }

    // Works for component classes that have a kClassID. The cast is unchecked and relies on
    // AddComponent returning an object of exactly that class.
    template <class T>
    T& Add(GameObject& gameObject)
    {
        return *static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr));
    }

    ::Material& NewMaterial()
    {
        // Track hands the material to the fixture for cleanup, as no game object owns it. Reset
        // has to run before the material is used.
        auto* material = Track(static_cast<::Material*>(Object::Produce(::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        material->Reset();
        return *material;
    }
};
}  // namespace

TEST_F(CanvasScriptTest, ThePreRenderNoticeRunsEveryHandlerOnDemandAndNothingWithoutOne)
{
    // With no handler registered, both ways of sending the notice must return quietly, without an
    // exception for the null list.
    ScriptCanvas::UpdateCanvasesNow();
    ScriptCanvas::SendWillRenderCanvases();
    EXPECT_TRUE(Seen().empty());

    ScriptCanvas::add_willRenderCanvases(ScriptCanvas::WillRenderCanvases::Create<&Handlers::WillRender>());
    // Placed between two others, so a dispatch disturbed by the handler removing itself would lose
    // the one behind it. The five expected names are three from the first update and two from the
    // second.
    ScriptCanvas::add_willRenderCanvases(ScriptCanvas::WillRenderCanvases::Create<&Handlers::WillRenderOnce>());
    ScriptCanvas::add_willRenderCanvases(ScriptCanvas::WillRenderCanvases::Create<&Handlers::SecondWillRender>());
    ScriptCanvas::UpdateCanvasesNow();
    // The handler that unsubscribed itself left that dispatch whole and is gone from the next.
    ScriptCanvas::UpdateCanvasesNow();
    EXPECT_EQ(Seen(), (Names{"will render", "will render once", "second will render", "will render",
                             "second will render"}));

    // Removes with a newly created delegate, so entries are matched by the function they call and
    // not by being the same object.
    ScriptCanvas::remove_willRenderCanvases(ScriptCanvas::WillRenderCanvases::Create<&Handlers::WillRender>());
    Seen().clear();
    ScriptCanvas::UpdateCanvasesNow();
    EXPECT_EQ(Seen(), Names{"second will render"});

    // A raising handler stops the later ones of that call; the exception reaches the caller.
    ScriptCanvas::s_WillRenderCanvases = nullptr;
    ScriptCanvas::add_willRenderCanvases(ScriptCanvas::WillRenderCanvases::Create<&Handlers::RaisingWillRender>());
    ScriptCanvas::add_willRenderCanvases(ScriptCanvas::WillRenderCanvases::Create<&Handlers::SecondWillRender>());
    Seen().clear();
    // Called from a script, the notice lets the exception through to the caller, whereas the
    // notice sent by the canvas manager logs it and carries on.
    EXPECT_EQ(RaisedBy([] { ScriptCanvas::UpdateCanvasesNow(); }).className, "InvalidOperationException");
    EXPECT_EQ(Seen(), Names{"raising will render"});
}

TEST_F(CanvasScriptTest, TheCanvasModuleFindsTheNoticeAndTheEngineRunsItBeforeTheBatchUpdate)
{
    // Opened before the callbacks run, so a complaint while the notice is being looked up would be
    // counted. The same capture stays open over the whole test and must still be empty at the end.
    LogCapture log;
    RunScriptingClassCacheFillCallbacks();
    EXPECT_EQ(log.Count(), 0u);

    UI::Canvas& canvas = NewCanvas("Canvas", UI::kCanvasRenderOverlay);
    auto& renderer = Add<UI::CanvasRenderer>(NewUIObject("Image", canvas.GetGameObject()));
    // The handler takes its renderer and its colour from these statics, so both must be set before
    // the dispatch.
    Handlers::s_Renderer = ManagedOf<ScriptRenderer>(&renderer);
    Handlers::s_NextColor = OrvexEngine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    ScriptCanvas::add_willRenderCanvases(ScriptCanvas::WillRenderCanvases::Create<&Handlers::ColouringWillRender>());
    // Goes through the engine's own entry point and not UpdateCanvasesNow, so it depends on the
    // notice found by the callbacks above.
    UI::GetCanvasManagerPtr()->WillRenderCanvases();
    EXPECT_EQ(Seen(), Names{"colouring"});
    // Red and green are both checked because white would also have a red of 1.
    EXPECT_EQ(renderer.GetColor().r, 1.0f);
    EXPECT_EQ(renderer.GetColor().g, 0.0f);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(CanvasScriptTest, SetMaterialWithATextureKeepsFurtherMaterialsAndReplacesOnlyTheFirst)
{
    UI::Canvas& canvas = NewCanvas("Canvas", UI::kCanvasRenderOverlay);
    auto& renderer = Add<UI::CanvasRenderer>(NewUIObject("Image", canvas.GetGameObject()));
    ScriptRenderer* script = ManagedOf<ScriptRenderer>(&renderer);
    ::Material& first = NewMaterial();
    ::Material& second = NewMaterial();
    auto* texture = OrvexEngine::Texture2D::get_whiteTexture();

    ASSERT_EQ(script->get_materialCount(), 0);
    // On a renderer without materials the texture form makes the first slot itself, raising the
    // count from 0 to 1.
    script->SetMaterial(ManagedOf<OrvexEngine::Material>(&first), texture);
    EXPECT_EQ(script->get_materialCount(), 1);
    EXPECT_EQ(renderer.GetMaterialID(0), first.GetInstanceID());

    script->set_materialCount(3);
    // The type of the second argument picks the overload: an integer names the slot, a texture
    // means the first slot.
    script->SetMaterial(ManagedOf<OrvexEngine::Material>(&second), 2);
    // Must write slot 0 and leave the count at 3. Slot 1 was never assigned and so reports 0, and
    // slot 2 keeps what the indexed form stored.
    script->SetMaterial(ManagedOf<OrvexEngine::Material>(&second), texture);
    EXPECT_EQ(script->get_materialCount(), 3);
    EXPECT_EQ(renderer.GetMaterialID(0), second.GetInstanceID());
    EXPECT_EQ(renderer.GetMaterialID(1), 0);
    EXPECT_EQ(renderer.GetMaterialID(2), second.GetInstanceID());
}

TEST_F(CanvasScriptTest, SplittingFourRecordsGivesFourOfEachStreamAndTheirIndices)
{
    ManagedList<UIVertex>* vertices = FourVertices();
    Streams streams;
    // One roomy list keeps its storage; the others are too short and get new storage.
    streams.positions = xelcor::New<ManagedList<Vector3>>(16);
    System::SZArray<Vector3>* roomy = streams.positions->_items;
    ScriptRenderer::SplitUIVertexStreams(vertices, streams.positions, streams.colors, streams.uv0, streams.uv1,
                                         streams.normals, streams.tangents, streams.indices);
    // The round brackets make seven elements of value 4, one for each list; braces would make a
    // list holding 7 and 4.
    EXPECT_EQ(streams.Sizes(), std::vector<int32_t>(7, 4));
    // A version of 1 means each list was written in one go; adding element by element would have
    // given 4.
    EXPECT_EQ(streams.Versions(), std::vector<int32_t>(7, 1));
    EXPECT_EQ(streams.positions->_items, roomy);
    // The new storage is exactly as long as the data, without the spare room a growing list would
    // have.
    EXPECT_EQ(streams.colors->_items->get_Length(), 4);
    for (int32_t i = 0; i < 4; ++i)
    {
        const UIVertex expected = Vertex(i);
        EXPECT_EQ(streams.indices->_items->Data()[i], i);
        EXPECT_EQ(streams.positions->_items->Data()[i].y, expected.position.y);
        EXPECT_EQ(streams.colors->_items->Data()[i].r, expected.color.r);
        EXPECT_EQ(streams.uv1->_items->Data()[i].y, expected.uv1.y);
        EXPECT_EQ(streams.tangents->_items->Data()[i].w, expected.tangent.w);
    }

    // Without indices the index list is not touched.
    ScriptRenderer::SplitUIVertexStreams(vertices, streams.positions, streams.colors, streams.uv0, streams.uv1,
                                         streams.normals, streams.tangents);
    EXPECT_EQ(streams.positions->_version, 2);
    EXPECT_EQ(streams.indices->_version, 1);
}

TEST_F(CanvasScriptTest, CreatingAStreamFollowsTheIndices)
{
    Streams streams;
    ScriptRenderer::SplitUIVertexStreams(FourVertices(), streams.positions, streams.colors, streams.uv0, streams.uv1,
                                         streams.normals, streams.tangents, streams.indices);
    // The split left 0, 1, 2, 3 here. They are replaced by the six indices of a quad, so the
    // result shows whether the indices are followed or the streams just copied in order.
    streams.indices->Clear();
    for (int32_t index : {0, 1, 2, 2, 3, 0})
        streams.indices->Add(index);
    auto* created = xelcor::New<ManagedList<UIVertex>>(0);
    ScriptRenderer::CreateUIVertexStream(created, streams.positions, streams.colors, streams.uv0, streams.uv1,
                                         streams.normals, streams.tangents, streams.indices);
    ASSERT_EQ(created->_size, 6);
    const UIVertex* out = created->_items->Data();
    // Outputs 2 and 3 both come from index 2, so they must be identical. Output 4 comes from index
    // 3, and output 5 returns to index 0.
    EXPECT_TRUE(SameVertex(out[2], out[3]));
    EXPECT_TRUE(SameVertex(out[2], Vertex(2)));
    EXPECT_TRUE(SameVertex(out[4], Vertex(3)));
    EXPECT_TRUE(SameVertex(out[5], Vertex(0)));
}

// Lists of another element type get past the typed forms only through reflection; the engine
// refuses them before it writes anything, as it does a null list.
TEST_F(CanvasScriptTest, AMissingOrMistypedStreamListIsRefusedBeforeAnythingIsWritten)
{
    ManagedList<UIVertex>* vertices = FourVertices();
    auto* wrongVertices = xelcor::New<ManagedList<Vector3>>(0);
    auto* wrongColors = xelcor::New<ManagedList<Vector4>>(0);
    auto* wrongIndices = xelcor::New<ManagedList<float>>(0);
    // Drops the static type of the list, so that the compiler accepts any list for any parameter
    // and the check is left to the engine.
    auto raw = [](System::Object* list) { return reinterpret_cast<XelcorObject*>(list); };
    Streams streams;
    struct Row
    {
        const char* name;
        std::function<void()> call;
    };
    // Each row has one bad argument among good ones, so the exception can be put down to that
    // argument. The bad one stands first in some rows and last in others, so checking only the
    // leading arguments would not do. The last row passes a real vertex list in the position slot,
    // which is wrong by element type alone.
    const Row rows[] = {
        {"null vertices", [&] { ScriptStreamCalls::CanvasRenderer_SplitUIVertexStreamsInternal::Invoke(nullptr, raw(streams.positions), raw(streams.colors), raw(streams.uv0), raw(streams.uv1), raw(streams.normals), raw(streams.tangents)); }},
        {"null tangents", [&] { ScriptStreamCalls::CanvasRenderer_SplitUIVertexStreamsInternal::Invoke(raw(vertices), raw(streams.positions), raw(streams.colors), raw(streams.uv0), raw(streams.uv1), raw(streams.normals), nullptr); }},
        {"colours of Vector4", [&] { ScriptStreamCalls::CanvasRenderer_SplitUIVertexStreamsInternal::Invoke(raw(vertices), raw(streams.positions), raw(wrongColors), raw(streams.uv0), raw(streams.uv1), raw(streams.normals), raw(streams.tangents)); }},
        {"vertices of Vector3", [&] { ScriptStreamCalls::CanvasRenderer_SplitIndiciesStreamsInternal::Invoke(raw(wrongVertices), raw(streams.indices)); }},
        {"indices of float", [&] { ScriptStreamCalls::CanvasRenderer_SplitIndiciesStreamsInternal::Invoke(raw(vertices), raw(wrongIndices)); }},
        {"null index list", [&] { ScriptStreamCalls::CanvasRenderer_SplitIndiciesStreamsInternal::Invoke(raw(vertices), nullptr); }},
        {"created into Vector3", [&] { ScriptStreamCalls::CanvasRenderer_CreateUIVertexStreamInternal::Invoke(raw(wrongVertices), raw(streams.positions), raw(streams.colors), raw(streams.uv0), raw(streams.uv1), raw(streams.normals), raw(streams.tangents), raw(streams.indices)); }},
        {"created from float indices", [&] { ScriptStreamCalls::CanvasRenderer_CreateUIVertexStreamInternal::Invoke(raw(vertices), raw(streams.positions), raw(streams.colors), raw(streams.uv0), raw(streams.uv1), raw(streams.normals), raw(streams.tangents), raw(wrongIndices)); }},
        {"a vertex list for a position list", [&] { ScriptStreamCalls::CanvasRenderer_SplitUIVertexStreamsInternal::Invoke(raw(vertices), raw(vertices), raw(streams.colors), raw(streams.uv0), raw(streams.uv1), raw(streams.normals), raw(streams.tangents)); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A null list raises the same exception class as a mistyped one, and not a
        // NullReferenceException.
        EXPECT_EQ(RaisedBy(row.call).className, "ArgumentException");
        // The lists are shared by all rows, so a write made in one row would also fail the rows
        // after it.
        EXPECT_EQ(streams.Versions(), std::vector<int32_t>(7, 0));
        EXPECT_EQ(vertices->_size, 4);
        EXPECT_EQ(vertices->_version, 4);  // its four Adds
        EXPECT_EQ(wrongVertices->_version, 0);
    }
}

TEST_F(CanvasScriptTest, AGroupAnswersItsBlocksRaycastsForAnyPointAndCamera)
{
    UI::Canvas& canvas = NewCanvas("Canvas", UI::kCanvasRenderOverlay);
    auto& group = Add<UI::CanvasGroup>(NewUIObject("Group", canvas.GetGameObject()));
    GameObject& cameraObject = MakeGameObject("Camera", {"Camera"});
    auto* camera = ManagedOf<OrvexEngine::Camera>(FindComponentOf(cameraObject, ::Camera::kClassID));
    // Seen through the interface, so the call below is dispatched on the object the way a caller
    // that knows nothing of canvas groups would do it.
    auto* filter = reinterpret_cast<OrvexEngine::ICanvasRaycastFilter*>(ManagedOf<ScriptGroup>(&group));
    for (bool blocks : {true, false})
    {
        group.SetBlocksRaycasts(blocks);
        // The points include ones far outside any screen, and the camera may be null. None of it
        // may matter: the answer is the flag set on the native group just before.
        for (const Vector2 point : {Vector2{0, 0}, Vector2{-1e9f, 3}, Vector2{1e30f, 1e30f}})
            for (OrvexEngine::Camera* eventCamera : {camera, static_cast<OrvexEngine::Camera*>(nullptr)})
                EXPECT_EQ(xelcor::CallVirtual<&OrvexEngine::ICanvasRaycastFilter::IsRaycastLocationValid>(filter, point,
                                                                                                         eventCamera),
                          blocks);
    }
}

TEST_F(CanvasScriptTest, SortingIsSixteenBitsAndANestedCanvasReadsItsRoot)
{
    UI::Canvas& root = NewCanvas("Root", UI::kCanvasRenderOverlay);
    ScriptCanvas* scriptRoot = ManagedOf<ScriptCanvas>(&root);
    // Kept in 16 signed bits, so 40000 reads back as 40000 - 65536 = -25536.
    scriptRoot->set_sortingOrder(40000);
    EXPECT_EQ(scriptRoot->get_sortingOrder(), -25536);
    // Set on the root only; the nested canvas must report the same factor of 2 without having been
    // given one.
    scriptRoot->set_scaleFactor(2.0f);

    UI::Canvas& nested = NewCanvas("Nested", UI::kCanvasRenderOverlay, root.GetGameObject());
    ScriptCanvas* scriptNested = ManagedOf<ScriptCanvas>(&nested);
    // Has no visible effect while the nested canvas does not override sorting: it goes on reading
    // the root's order.
    scriptNested->set_sortingOrder(7);
    EXPECT_FALSE(scriptNested->get_isRootCanvas());
    EXPECT_EQ(scriptNested->get_sortingOrder(), -25536);
    EXPECT_EQ(scriptNested->get_scaleFactor(), 2.0f);
    EXPECT_EQ(scriptNested->get_renderMode(), OrvexEngine::RenderMode::ScreenSpaceOverlay);
    // Once the override is on, the order is set again and read back as the nested canvas's own 7,
    // while the root keeps its value.
    scriptNested->set_overrideSorting(true);
    scriptNested->set_sortingOrder(7);
    EXPECT_EQ(scriptNested->get_sortingOrder(), 7);
    EXPECT_EQ(scriptRoot->get_sortingOrder(), -25536);
}

TEST_F(CanvasScriptTest, PixelAdjustPointSnapsToHalfUnitsAtScaleTwoAndLeavesAWorldCanvasAlone)
{
    UI::Canvas& overlay = NewCanvas("Overlay", UI::kCanvasRenderOverlay);
    ScriptCanvas* scriptOverlay = ManagedOf<ScriptCanvas>(&overlay);
    // At two pixels per unit the pixel grid has a spacing of 0.5 units, so a coordinate lies on it
    // when twice its value is a whole number.
    scriptOverlay->set_scaleFactor(2.0f);
    GameObject& element = NewUIObject("Element", overlay.GetGameObject());
    auto* transform = ManagedOf<OrvexEngine::Transform>(static_cast<Transform*>(element.GetTransform()));
    const Vector2 point{1.3f, 2.6f};
    const Vector2 snapped = OrvexEngine::RectTransformUtility::PixelAdjustPoint(point, transform, scriptOverlay);
    // The point is relative to the element, so the element's position is added before the grid
    // check. It is the place on the canvas that has to fall on a pixel, not the local offset.
    const Vector3f elementPosition = static_cast<Transform*>(element.GetTransform())->GetLocalPosition();
    for (float value : {snapped.x + elementPosition.x, snapped.y + elementPosition.y})
        EXPECT_NEAR(value * 2.0f, std::round(value * 2.0f), 1e-3f) << value;
    // Rules out a result that just hands the input back.
    EXPECT_NE(snapped.x, point.x);

    // Compared for exact equality, as a world canvas must return the point untouched and not
    // merely close to it.
    UI::Canvas& world = NewCanvas("World", UI::kCanvasRenderWorld);
    GameObject& inWorld = NewUIObject("Element", world.GetGameObject());
    const Vector2 unchanged = OrvexEngine::RectTransformUtility::PixelAdjustPoint(
        point, ManagedOf<OrvexEngine::Transform>(static_cast<Transform*>(inWorld.GetTransform())),
        ManagedOf<ScriptCanvas>(&world));
    EXPECT_EQ(unchanged.x, point.x);
    EXPECT_EQ(unchanged.y, point.y);

    auto* rect = ManagedOf<OrvexEngine::RectTransform>(static_cast<Transform*>(element.GetTransform()));
    // Twice these sizes is 20.6 and 10.2, neither a whole number of pixels, so the adjustment has
    // to change them.
    rect->set_sizeDelta(Vector2{10.3f, 5.1f});
    const OrvexEngine::Rect adjusted = OrvexEngine::RectTransformUtility::PixelAdjustRect(rect, scriptOverlay);
    // The corner and the size must both lie on the grid, and with them the opposite corner, which
    // is their sum.
    for (float value : {adjusted.m_XMin, adjusted.m_YMin, adjusted.m_Width, adjusted.m_Height})
        EXPECT_NEAR(value * 2.0f, std::round(value * 2.0f), 1e-3f) << value;
    EXPECT_NE(adjusted.m_Width, 10.3f);
}

TEST_F(CanvasScriptTest, DestroyedComponentsRaiseAnEmptyNullReference)
{
    UI::Canvas& canvas = NewCanvas("Canvas", UI::kCanvasRenderOverlay);
    GameObject& child = NewUIObject("Child", canvas.GetGameObject());
    // The wrappers are fetched while the components are alive, since the native references cannot
    // be used after the destruction.
    ScriptCanvas* scriptCanvas = ManagedOf<ScriptCanvas>(&canvas);
    ScriptGroup* group = ManagedOf<ScriptGroup>(&Add<UI::CanvasGroup>(child));
    ScriptRenderer* renderer = ManagedOf<ScriptRenderer>(&Add<UI::CanvasRenderer>(child));
    // Destroying the root object takes the child with it, so all three components are gone after
    // one call.
    DestroyObjectImmediate(canvas.GetGameObject(), true);
    // Covers getters, setters and methods of all three classes. Null has to be cast to a texture
    // in the SetMaterial call, because that is what selects the texture form over the one taking a
    // slot number. Each call must raise before it looks at its arguments.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { scriptCanvas->get_renderMode(); },
             [&] { scriptCanvas->set_sortingOrder(1); },
             [&] { scriptCanvas->get_worldCamera(); },
             [&] { group->get_alpha(); },
             [&] { group->get_blocksRaycasts(); },
             [&] { renderer->SetColor(OrvexEngine::Color{1, 0, 0, 1}); },
             [&] { renderer->GetColor(); },
             [&] { renderer->SetMaterial(nullptr, static_cast<OrvexEngine::Texture*>(nullptr)); },
             [&] { renderer->get_cull(); },
         })
    {
        const RaisedException raised = RaisedBy(call);
        EXPECT_EQ(raised.className, "NullReferenceException");
        EXPECT_EQ(raised.message, "");
    }
}
