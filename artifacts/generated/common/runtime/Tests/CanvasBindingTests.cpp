// The canvas classes at the internal calls themselves, below the managed canvas API: sorting,
// null receivers, the vertex-stream conversions and the engine's pre-render notice.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasInternalCalls.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/TextCanvasScriptFixtures.h"

namespace ManagedCanvasCalls
{
// Expanding the three lists with the wrapper macro gives this namespace the types whose Invoke the
// tests call. They take the receiver as a plain first argument, which is what lets a test pass
// null for it.
ORVEX_CANVAS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_CANVAS_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_CANVAS_GROUP_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
using UIVertexValue = OrvexEngine::UIVertex;
template <typename T>
using List = System::Collections::Generic::List<T>;

// Shared by the tests below. It has no TearDown of its own, so a test that changes the static
// handler list or the exception forwarding has to put them back itself.
class CanvasBindingTest : public BindingTest
{
protected:
    // gtest builds a new fixture object for each test, so this registration runs once per test,
    // before SetUp.
    CanvasBindingTest() { TextCanvasFixture::RegisterTextCanvasFixtureScripts(); }

    // The parent is set before the canvas component is added, so a nested canvas is already below
    // its ancestor when it comes into being. Passing no parent gives a root canvas.
    UI::Canvas& NewCanvas(const char* name, GameObject* parent = nullptr)
    {
        GameObject& gameObject = MakeGameObject(name, {});
        if (parent != nullptr)
            static_cast<Transform*>(gameObject.GetTransform())
                ->SetParent(static_cast<Transform*>(parent->GetTransform()), kTransformKeepLocalValues);
        auto* canvas = static_cast<UI::Canvas*>(AddComponent(gameObject, UI::Canvas::kClassID, nullptr));
        return *canvas;
    }
};
}  // namespace

TEST_F(CanvasBindingTest, SortingOrderIsTruncatedAndNestedCanvasesAnswerTheirSortingRoot)
{
    UI::Canvas& root = NewCanvas("Root");
    XelcorObject* rootWrapper = WrapperOf(&root);
    // The order is kept in 16 signed bits: 40000 - 65536 = -25536.
    ManagedCanvasCalls::Canvas_set_sortingOrder::Invoke(rootWrapper, 40000);
    EXPECT_EQ(ManagedCanvasCalls::Canvas_get_sortingOrder::Invoke(rootWrapper), -25536);
    UI::Canvas& nested = NewCanvas("Nested", root.GetGameObject());
    ASSERT_EQ(nested.GetParentCanvas(), &root);
    XelcorObject* nestedWrapper = WrapperOf(&nested);
    // The nested canvas accepts the 7 without an error, but reading it back yields the root's
    // order, because it does not override sorting.
    ManagedCanvasCalls::Canvas_set_sortingOrder::Invoke(nestedWrapper, 7);
    EXPECT_EQ(ManagedCanvasCalls::Canvas_get_sortingOrder::Invoke(nestedWrapper), -25536);
    EXPECT_FALSE(ManagedCanvasCalls::Canvas_get_isRootCanvas::Invoke(nestedWrapper));
}

TEST_F(CanvasBindingTest, ANullReceiverRaisesAnEmptyNullReference)
{
    OrvexEngine::Color color{};
    // Getters, setters and a plain method from all three classes, each with a null receiver. The
    // colour pointer is valid, so the receiver is the one thing wrong in that call. The message
    // has to be empty, not merely the class right.
    for (const auto& call : std::vector<std::function<void()>>{
             [] { ManagedCanvasCalls::Canvas_get_renderMode::Invoke(nullptr); },
             [] { ManagedCanvasCalls::Canvas_set_sortingOrder::Invoke(nullptr, 3); },
             [] { ManagedCanvasCalls::CanvasGroup_get_alpha::Invoke(nullptr); },
             [] { ManagedCanvasCalls::CanvasGroup_get_blocksRaycasts::Invoke(nullptr); },
             [] { ManagedCanvasCalls::CanvasRenderer_Clear::Invoke(nullptr); },
             [&] { ManagedCanvasCalls::CanvasRenderer_INTERNAL_CALL_SetColor::Invoke(nullptr, &color); },
         })
    {
        const RaisedException raised = RaisedBy(call);
        EXPECT_EQ(raised.className, "NullReferenceException");
        EXPECT_EQ(raised.message, "");
    }
}

TEST_F(CanvasBindingTest, VertexStreamsSplitAndJoin)
{
    auto* positions = xelcor::New<List<OrvexEngine::Vector3>>(0);
    auto* colors = xelcor::New<List<OrvexEngine::Color32>>(0);
    auto* uv0 = xelcor::New<List<OrvexEngine::Vector2>>(0);
    auto* uv1 = xelcor::New<List<OrvexEngine::Vector2>>(0);
    auto* normals = xelcor::New<List<OrvexEngine::Vector3>>(0);
    auto* tangents = xelcor::New<List<OrvexEngine::Vector4>>(0);
    // Position x, colour red and the y of uv0 all carry the vertex number, so an output element
    // can be traced back to the index that chose it.
    for (int i = 0; i < 4; ++i)
    {
        positions->Add(OrvexEngine::Vector3{float(i), 0.0f, 0.0f});
        colors->Add(OrvexEngine::Color32{uint8_t(i), 0, 0, 255});
        uv0->Add(OrvexEngine::Vector2{0.0f, float(i)});
        uv1->Add(OrvexEngine::Vector2{0.0f, 0.0f});
        normals->Add(OrvexEngine::Vector3{0.0f, 0.0f, -1.0f});
        tangents->Add(OrvexEngine::Vector4{1.0f, 0.0f, 0.0f, -1.0f});
    }
    auto* indices = xelcor::New<List<int32_t>>(0);
    // Two triangles of one quad that share corners 0 and 2, so four source vertices become six
    // output vertices.
    for (int32_t index : {0, 1, 2, 2, 3, 0})
        indices->Add(index);
    // Room for 16, so the six results fit and the list must keep the same storage array. The
    // version has to rise by one for the whole write and not once per element.
    auto* vertices = xelcor::New<List<UIVertexValue>>(16);
    System::SZArray<UIVertexValue>* roomy = vertices->_items;
    const int32_t version = vertices->_version;
    ManagedCanvasCalls::CanvasRenderer_CreateUIVertexStreamInternal::Invoke(vertices, positions, colors, uv0, uv1,
                                                                             normals, tangents, indices);
    ASSERT_EQ(vertices->_size, 6);
    EXPECT_EQ(vertices->_items, roomy);
    EXPECT_EQ(vertices->_version, version + 1);
    // Output 4 comes from index 3, so its x and its red are 3 and not 4.
    EXPECT_EQ(roomy->Data()[4].position.x, 3.0f);
    EXPECT_EQ(roomy->Data()[4].color.r, 3);

    auto* split = xelcor::New<List<int32_t>>(0);
    // The split yields a running number for each vertex, 0 to 5, and not the indices 0, 1, 2, 2,
    // 3, 0 the vertices were made from.
    ManagedCanvasCalls::CanvasRenderer_SplitIndiciesStreamsInternal::Invoke(vertices, split);
    ASSERT_EQ(split->_size, 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(split->_items->Data()[i], i);

    // An index outside a stream raises and leaves the output as it was.
    indices->Add(4);
    // The streams have four elements, so 4 is the first index out of range. Six good indices stand
    // before it, so an unchanged size and version show that all indices are checked before the
    // output is touched.
    const RaisedException raised = RaisedBy([&] {
        ManagedCanvasCalls::CanvasRenderer_CreateUIVertexStreamInternal::Invoke(vertices, positions, colors, uv0, uv1,
                                                                                 normals, tangents, indices);
    });
    EXPECT_EQ(raised.className, "ArgumentException");
    EXPECT_EQ(vertices->_size, 6);
    EXPECT_EQ(vertices->_version, version + 1);
}

TEST_F(CanvasBindingTest, WillRenderHandlersRunBeforeTheBatchUpdateWhichSurvivesAThrowingOne)
{
    using OrvexEngine::Canvas;
    using TextCanvasFixture::Handlers;
    UI::Canvas& canvas = NewCanvas("Canvas");
    GameObject& child = MakeGameObject("Child", {});
    static_cast<Transform*>(child.GetTransform())->SetParent(static_cast<Transform*>(canvas.GetGameObject()->GetTransform()));
    // The sole renderer below the canvas, which is why its expected depth is 0.
    auto* renderer = static_cast<UI::CanvasRenderer*>(AddComponent(child, UI::CanvasRenderer::kClassID, nullptr));
    SetForwardScriptExceptions(false);  // as a player that keeps running after a script error
    for (bool throws : {false, true})
    {
        // The list is static and is rebuilt on each pass, so the second pass does not also carry
        // the first pass's handler.
        Canvas::s_WillRenderCanvases = nullptr;
        // Added ahead of the ordinary handler, so its exception keeps that one from running and
        // Seen() holds a single entry in both passes.
        if (throws)
            Canvas::add_willRenderCanvases(Canvas::WillRenderCanvases::Create<&Handlers::RaisingWillRender>());
        Canvas::add_willRenderCanvases(Canvas::WillRenderCanvases::Create<&Handlers::WillRender>());
        TextCanvasFixture::Seen().clear();
        // Marks the canvas as changed on every pass, so the update after the handlers has work to
        // do.
        canvas.MarkElementsDirty();
        LogCapture log;
        UI::GetCanvasManagerPtr()->WillRenderCanvases();
        // The raising handler ends the dispatch; the batch update still gives the renderer its depth.
        EXPECT_EQ(TextCanvasFixture::Seen(),
                  throws ? std::vector<std::string>{"raising will render"} : std::vector<std::string>{"will render"});
        EXPECT_EQ(renderer->GetAbsoluteDepth(), 0);
        // Checks both ways: the raising pass must log something and the ordinary pass must log
        // nothing.
        EXPECT_EQ(log.Count() > 0, throws);
    }
    // Both settings are global and would reach the tests that run after this one.
    SetForwardScriptExceptions(true);
    Canvas::s_WillRenderCanvases = nullptr;
}
