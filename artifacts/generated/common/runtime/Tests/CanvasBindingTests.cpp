// The canvas classes as scripts see them, through the internal-call list's own wrappers on managed
// classes declared here as the managed canvas API will declare them.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/CanvasInternalCalls.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Runtime/TextCanvasGUI/Text/UIVertex.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace ManagedCanvasCalls
{
ORVEX_CANVAS_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_CANVAS_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace CanvasBindingFixture
{
struct UIVertexValue
{
    OrvexEngine::Vector3 position;
    OrvexEngine::Vector3 normal;
    OrvexEngine::Color32 color;
    OrvexEngine::Vector2 uv0;
    OrvexEngine::Vector2 uv1;
    OrvexEngine::Vector4 tangent;
    XELCOR_MANAGED_CLASS();
};
static_assert(sizeof(UIVertexValue) == sizeof(UIVertex), "the managed vertex has the native layout");
// The managed canvas: its will-render event records what the native side had done by then.
struct CanvasObject : OrvexEngine::Object
{
    XELCOR_MANAGED_CLASS();
    static void SendWillRenderCanvases()
    {
        ++s_Calls;
        s_DepthSeen = s_Watched != nullptr ? s_Watched->GetAbsoluteDepth() : -2;
        if (s_Throw)
            RaiseArgumentException("%s", "handler failed");
    }
    static inline int s_Calls = 0;
    static inline int s_DepthSeen = -2;
    static inline bool s_Throw = false;
    static inline UI::CanvasRenderer* s_Watched = nullptr;
};
struct CanvasRendererObject : OrvexEngine::Object
{
    XELCOR_MANAGED_CLASS();
};
}  // namespace CanvasBindingFixture

XELCOR_DEFINE_CLASS(CanvasBindingFixture::UIVertexValue, "OrvexEngine.dll", "OrvexEngine", "UIVertex", System::ValueType)
{
    using CanvasBindingFixture::UIVertexValue;
    c.Field<&UIVertexValue::position>("position");
    c.Field<&UIVertexValue::normal>("normal");
    c.Field<&UIVertexValue::color>("color");
    c.Field<&UIVertexValue::uv0>("uv0");
    c.Field<&UIVertexValue::uv1>("uv1");
    c.Field<&UIVertexValue::tangent>("tangent");
}
XELCOR_DEFINE_CLASS(CanvasBindingFixture::CanvasObject, "OrvexEngine.dll", "OrvexEngine", "Canvas", OrvexEngine::Object)
{
    c.Method<&CanvasBindingFixture::CanvasObject::SendWillRenderCanvases>("SendWillRenderCanvases");
}
XELCOR_DEFINE_CLASS(CanvasBindingFixture::CanvasRendererObject, "OrvexEngine.dll", "OrvexEngine", "CanvasRenderer",
                    OrvexEngine::Object)
{
}

namespace
{
using namespace CanvasBindingFixture;
template <typename T>
using List = System::Collections::Generic::List<T>;

class CanvasBindingTest : public BindingTest
{
protected:
    CanvasBindingTest()
    {
        static const bool registered = [] {
            xelcor::RegisterAssembly("OrvexEngine.dll",
                                     {&UIVertexValue::Class, &CanvasObject::Class, &CanvasRendererObject::Class});
            GetMonoManager().RebuildClassIDTables();
            RunScriptingClassCacheFillCallbacks();
            return true;
        }();
        (void)registered;
    }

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
    ManagedCanvasCalls::Canvas_set_sortingOrder::Invoke(rootWrapper, 40000);
    EXPECT_EQ(ManagedCanvasCalls::Canvas_get_sortingOrder::Invoke(rootWrapper), -25536);
    UI::Canvas& nested = NewCanvas("Nested", root.GetGameObject());
    ASSERT_EQ(nested.GetParentCanvas(), &root);
    XelcorObject* nestedWrapper = WrapperOf(&nested);
    ManagedCanvasCalls::Canvas_set_sortingOrder::Invoke(nestedWrapper, 7);
    EXPECT_EQ(ManagedCanvasCalls::Canvas_get_sortingOrder::Invoke(nestedWrapper), -25536);
    EXPECT_FALSE(ManagedCanvasCalls::Canvas_get_isRootCanvas::Invoke(nestedWrapper));
}

TEST_F(CanvasBindingTest, ANullReceiverRaisesNullReference)
{
    EXPECT_EQ(RaisedBy([] { ManagedCanvasCalls::Canvas_get_renderMode::Invoke(nullptr); }).className,
              "NullReferenceException");
    EXPECT_EQ(RaisedBy([] { ManagedCanvasCalls::CanvasRenderer_Clear::Invoke(nullptr); }).className,
              "NullReferenceException");
}

TEST_F(CanvasBindingTest, VertexStreamsSplitAndJoin)
{
    auto* positions = xelcor::New<List<OrvexEngine::Vector3>>(0);
    auto* colors = xelcor::New<List<OrvexEngine::Color32>>(0);
    auto* uv0 = xelcor::New<List<OrvexEngine::Vector2>>(0);
    auto* uv1 = xelcor::New<List<OrvexEngine::Vector2>>(0);
    auto* normals = xelcor::New<List<OrvexEngine::Vector3>>(0);
    auto* tangents = xelcor::New<List<OrvexEngine::Vector4>>(0);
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
    for (int32_t index : {0, 1, 2, 2, 3, 0})
        indices->Add(index);
    auto* vertices = xelcor::New<List<UIVertexValue>>(16);
    System::SZArray<UIVertexValue>* roomy = vertices->_items;
    const int32_t version = vertices->_version;
    ManagedCanvasCalls::CanvasRenderer_CreateUIVertexStreamInternal::Invoke(vertices, positions, colors, uv0, uv1,
                                                                             normals, tangents, indices);
    ASSERT_EQ(vertices->_size, 6);
    EXPECT_EQ(vertices->_items, roomy);
    EXPECT_EQ(vertices->_version, version + 1);
    EXPECT_EQ(roomy->Data()[4].position.x, 3.0f);
    EXPECT_EQ(roomy->Data()[4].color.r, 3);

    auto* split = xelcor::New<List<int32_t>>(0);
    ManagedCanvasCalls::CanvasRenderer_SplitIndiciesStreamsInternal::Invoke(vertices, split);
    ASSERT_EQ(split->_size, 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(split->_items->Data()[i], i);

    // An index outside a stream raises and leaves the output as it was.
    indices->Add(4);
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
    UI::Canvas& canvas = NewCanvas("Canvas");
    GameObject& child = MakeGameObject("Child", {});
    static_cast<Transform*>(child.GetTransform())->SetParent(static_cast<Transform*>(canvas.GetGameObject()->GetTransform()));
    auto* renderer = static_cast<UI::CanvasRenderer*>(AddComponent(child, UI::CanvasRenderer::kClassID, nullptr));
    CanvasObject::s_Watched = renderer;
    SetForwardScriptExceptions(false);  // as a player that keeps running after a script error
    for (bool throws : {false, true})
    {
        CanvasObject::s_Throw = throws;
        CanvasObject::s_Calls = 0;
        canvas.MarkElementsDirty();
        LogCapture log;
        UI::GetCanvasManagerPtr()->WillRenderCanvases();
        EXPECT_EQ(CanvasObject::s_Calls, 1);
        if (!throws)
            EXPECT_EQ(CanvasObject::s_DepthSeen, -1);
        EXPECT_EQ(renderer->GetAbsoluteDepth(), 0);
        EXPECT_EQ(log.Count() > 0, throws);
    }
    SetForwardScriptExceptions(true);
    CanvasObject::s_Throw = false;
    CanvasObject::s_Watched = nullptr;
}
