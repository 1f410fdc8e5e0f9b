/*
 * Checks what canvases send to the graphics device and to cameras, by means of a test device that
 * records calls and draws. The overlay tests draw the canvases of one display and inspect
 * viewport, projection, draw order and depths. The camera tests submit world canvases and inspect
 * the batch renderers that arrive in a camera's intermediate list, or let a camera render by
 * itself. Canvases have to be built and updated before drawing or submitting, since the batches
 * come from that update.
 */
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Modules/CallbackArray.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/RendererScene/CanvasBatchIntermediateRenderer.h"
#include "Runtime/RendererScene/IntermediateRenderer.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Tests/CanvasTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace UI;

namespace
{
float GlobalZTestMode()
{
    // Reads the value that drawing or submitting left in the pass globals. A property that was not
    // set gives -1, which can't be mistaken for the 8 and 4 the tests expect.
    const ShaderPropertySheet& sheet = GetPassGlobals()->properties;
    const int offset = sheet.FindFloat(FastPropertyName("orvex_GUIZTestMode"));
    return offset >= 0 ? sheet.GetFloatAt(offset) : -1.0f;
}

std::vector<CanvasBatchIntermediateRenderer*> BatchRenderersOf(const IntermediateRenderers& list)
{
    // Keeps the order of the list, so the tests can compare renderers by position. Renderers of
    // other kinds are skipped.
    std::vector<CanvasBatchIntermediateRenderer*> found;
    for (size_t i = 0; i < list.GetCount(); ++i)
        if (auto* renderer = dynamic_cast<CanvasBatchIntermediateRenderer*>(list.GetNodes()[i].renderer))
            found.push_back(renderer);
    return found;
}

// Gives a camera an intermediate list of its own for the test and takes it back.
struct CameraRendererList
{
    // The camera is given the address of this object's own member, so the object must stay where
    // it was made and be destroyed before the camera.
    explicit CameraRendererList(Camera& camera) : camera(camera) { camera.SetIntermediateRenderers(&list); }
    ~CameraRendererList()
    {
        // The list is emptied and then detached, so the camera isn't left pointing at a list about
        // to be destroyed.
        list.Clear(0);
        camera.SetIntermediateRenderers(nullptr);
    }
    Camera& camera;
    IntermediateRenderers list;
};
}  // namespace

using CanvasOverlayDrawTest = CanvasTest;

TEST_F(CanvasOverlayDrawTest, SetsViewportScreenParametersDepthTestAndTheOverlayProjection)
{
    SetScreenSize(320, 240);
    Canvas* canvas = NewCanvas("Overlay", kCanvasRenderOverlay);
    CanvasRenderer* image = NewImage("Image", GameObjectOf(*canvas), Rectf(-20, -10, 40, 20), NewMaterial());
    TransformOf(*image).SetLocalPosition(Vector3f(0.0f, 0.0f, -300.0f));
    // The root canvas is fitted to 320 x 240 before the update, as the expected projection below
    // is built from its matrix.
    GetCanvasManagerPtr()->FitAllToScreen();
    UpdateCanvases();
    // Forgets what setup recorded, so that the first SetViewport found below belongs to the
    // overlay drawing.
    device.ClearCalls();
    device.draws.clear();
    GetCanvasManagerPtr()->DrawOverlayCanvases(0);

    EXPECT_EQ(device.CallsStartingWith("SetViewport").front(), "SetViewport(0,0,320,240)");
    int row = -1;
    // Fills in the row at which the device stores _ScreenParams. The test stops here if the name
    // is unknown, as the row would be unusable.
    ASSERT_TRUE(IsBuiltinVectorParam("_ScreenParams", &row));
    const Vector4f params = device.GetBuiltinParamValues().GetVector(row);
    EXPECT_FLOAT_EQ(params.x, 320.0f);
    EXPECT_FLOAT_EQ(params.y, 240.0f);
    // z and w hold one plus the size of a pixel: 1 + 1/320 = 1.003125 and 1 + 1/240, about
    // 1.004167.
    EXPECT_FLOAT_EQ(params.z, 1.0f + 1.0f / 320.0f);
    EXPECT_FLOAT_EQ(params.w, 1.0f + 1.0f / 240.0f);
    // Overlay drawing leaves 8 in this global, where the world canvas tests below expect 4.
    EXPECT_EQ(GlobalZTestMode(), 8.0f);
    ASSERT_EQ(device.draws.size(), 1u);
    // One image is one quad: two triangles of three indices each.
    EXPECT_EQ(device.draws[0].ranges[0].indexCount, 6u);

    const Matrix4x4f rootMatrix = TransformOf(*canvas).GetLocalToWorldMatrix();
    // The device's projection is expected to contain the root canvas's own matrix as well,
    // multiplied on the right of the screen-sized orthographic one. Both sides are compared as 16
    // floats in memory order.
    const glm::mat4 expected = glm::ortho(0.0f, 320.0f, 0.0f, 240.0f, -1000.0f, 1000.0f) * glm::make_mat4(rootMatrix.GetPtr());
    const Matrix4x4f projection = device.GetProjectionMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(projection[i], glm::value_ptr(expected)[i], 1e-6f) << i;
    // A vertex 300 units towards the viewer still lands inside the depth range.
    const glm::vec4 clip = expected * glm::vec4(0.0f, 0.0f, -300.0f, 1.0f);
    // If the root leaves z unchanged, a range of -1000 to 1000 takes z = -300 to -2 / 2000 * -300
    // = 0.3.
    EXPECT_LT(std::fabs(clip.z / clip.w), 1.0f);
    // The root's origin must fall on the middle of the screen: x = 160 gives 2 * 160 / 320 - 1 =
    // 0.
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-6f);
}

TEST_F(CanvasOverlayDrawTest, ACanvasOfAnotherDisplayIsNeitherDrawnNorWaitedFor)
{
    Canvas* canvas = NewCanvas("Second display", kCanvasRenderOverlay);
    // Display indices start at 0, so this canvas must stay out of the first drawing and appear in
    // the second.
    canvas->SetTargetDisplay(1);
    NewImage("Image", GameObjectOf(*canvas), Rectf(0, 0, 40, 20), NewMaterial());
    UpdateCanvases();
    device.draws.clear();
    GetCanvasManagerPtr()->DrawOverlayCanvases(0);
    EXPECT_TRUE(device.draws.empty());
    GetCanvasManagerPtr()->DrawOverlayCanvases(1);
    EXPECT_EQ(device.draws.size(), 1u);
}

TEST_F(CanvasOverlayDrawTest, NestedCanvasesDrawAtTheirPlaceholderAndNumberDepthsThroughIt)
{
    // The creation order matters here, as siblings are numbered and drawn in it: Before, Nested,
    // Empty, After, Separate. Before and After share a material and overlap, with the nested
    // canvas between them.
    Canvas* root = NewCanvas("Root", kCanvasRenderOverlay);
    Material* first = NewMaterial();
    Material* second = NewMaterial();
    CanvasRenderer* before = NewImage("Before", GameObjectOf(*root), Rectf(0, 0, 10, 10), first);
    Canvas* nested = NewCanvas("Nested", kCanvasRenderOverlay, root->GetGameObject());
    CanvasRenderer* inside = NewImage("Inside", GameObjectOf(*nested), Rectf(0, 0, 10, 10), second);
    Canvas* empty = NewCanvas("Empty", kCanvasRenderOverlay, root->GetGameObject());
    CanvasRenderer* after = NewImage("After", GameObjectOf(*root), Rectf(5, 5, 10, 10), first);
    Canvas* separate = NewCanvas("Separate", kCanvasRenderOverlay, root->GetGameObject());
    // Overriding the sorting takes this canvas out of the root's children, depth numbering and
    // draw sequence.
    separate->SetOverrideSorting(true);
    CanvasRenderer* own = NewImage("Own", GameObjectOf(*separate), Rectf(0, 0, 10, 10), first);
    UpdateCanvases();

    // Numbering runs from the root into the nested canvas and back: 0, 1, 2. The separate canvas
    // starts again at 0.
    EXPECT_EQ(before->GetAbsoluteDepth(), 0);
    EXPECT_EQ(inside->GetAbsoluteDepth(), 1);
    EXPECT_EQ(after->GetAbsoluteDepth(), 2);
    EXPECT_EQ(own->GetAbsoluteDepth(), 0);
    // The first nested canvas with something to draw has order 0, while the empty one has -1.
    EXPECT_EQ(nested->GetNestedOrder(), 0.0f);
    EXPECT_EQ(empty->GetNestedOrder(), -1.0f);
    // The empty canvas still counts as a child, although it gets no placeholder below. The
    // separate one is not in the list.
    ASSERT_EQ(root->GetChildren().size(), 2u);
    EXPECT_EQ(root->GetChildren()[1], empty);
    int placeholders = 0;
    for (const CanvasElement& element : root->GetElementList().GetElements())
        placeholders += element.nestedPlaceholder ? 1 : 0;
    EXPECT_EQ(placeholders, 1);

    device.draws.clear();
    GetCanvasManagerPtr()->DrawOverlayCanvases(0);
    // Before, the nested canvas at its place, then After overlapping it; the separate canvas last.
    ASSERT_EQ(device.draws.size(), 4u);
    // Draw 0 is the root's Before. The root's buffer returns at draw 2 because After can't join
    // Before's batch across the nested canvas.
    EXPECT_EQ(device.draws[1].indexBuffer, nested->GetBatchData().GetIndexBuffer());
    EXPECT_EQ(device.draws[2].indexBuffer, root->GetBatchData().GetIndexBuffer());
    EXPECT_EQ(device.draws[3].indexBuffer, separate->GetBatchData().GetIndexBuffer());
}

using CanvasCameraSubmitTest = CanvasTest;

TEST_F(CanvasCameraSubmitTest, AWorldCanvasGetsOneRendererPerCameraPerBatchAndTheSortingKey)
{
    Camera* cameraA = NewCamera("A");
    Camera* cameraB = NewCamera("B");
    CameraRendererList listA(*cameraA), listB(*cameraB);
    GetRenderManager().AddCamera(*cameraA);
    GetRenderManager().AddCamera(*cameraB);
    Canvas* canvas = NewCanvas("World", kCanvasRenderWorld);
    // A negative order checks that the sorting key keeps its sign.
    canvas->SetSortingOrder(-3);
    NewImage("A", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), NewMaterial());
    // The images overlap and use different materials, which makes two batches.
    NewImage("B", GameObjectOf(*canvas), Rectf(5, 5, 10, 10), NewMaterial());
    UpdateCanvases();
    GetCanvasManagerPtr()->SubmitWorldCanvases();
    EXPECT_EQ(GlobalZTestMode(), 4.0f);

    const std::vector<CanvasBatchIntermediateRenderer*> a = BatchRenderersOf(listA.list);
    const std::vector<CanvasBatchIntermediateRenderer*> b = BatchRenderersOf(listB.list);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    // The sort value counts on from camera to camera: A receives 1 and 2, B receives 3 and 4.
    EXPECT_EQ(a[0]->GetSortValue(), 1);
    EXPECT_EQ(a[1]->GetSortValue(), 2);
    EXPECT_EQ(b[0]->GetSortValue(), 3);
    EXPECT_EQ(b[1]->GetSortValue(), 4);
    // 0x7FFF8000 is 2147450880, so the order -3 gives -2147450883, which still fits a signed
    // 32-bit integer.
    EXPECT_EQ(int32_t(a[0]->GetSortingKey()), 0 * 65536 + -3 - 0x7FFF8000);
    EXPECT_EQ(a[0]->GetDrawCallCount(), 1u);

    // The render manager is shared with other tests, and these cameras and lists end with this
    // one.
    GetRenderManager().RemoveCamera(*cameraA);
    GetRenderManager().RemoveCamera(*cameraB);
}

TEST_F(CanvasCameraSubmitTest, ADisabledCameraGetsBatchesOnlyThroughTheStandalonePath)
{
    Camera* camera = NewCamera("Disabled");
    CameraRendererList list(*camera);
    GetRenderManager().AddCamera(*camera);
    // The camera is disabled after joining the render manager. The general submission must then
    // pass it over, while the call that names it still serves it.
    camera->SetEnabled(false);
    Canvas* canvas = NewCanvas("World", kCanvasRenderWorld);
    NewImage("Image", GameObjectOf(*canvas), Rectf(0, 0, 10, 10), NewMaterial());
    UpdateCanvases();
    GetCanvasManagerPtr()->SubmitWorldCanvases();
    EXPECT_TRUE(BatchRenderersOf(list.list).empty());
    GetCanvasManagerPtr()->SubmitCanvasesForCamera(*camera);
    EXPECT_EQ(BatchRenderersOf(list.list).size(), 1u);
    GetRenderManager().RemoveCamera(*camera);
}

TEST_F(CanvasCameraSubmitTest, AFullCameraRenderListRefusesTheCanvasCallback)
{
    CallbackArray<void(Camera&)>& list = GetGlobalCallbacks().beforeCameraRender;
    // Copies of the whole list and of the hook table, because the steps below change both.
    const CallbackArray<void(Camera&)> saved = list;
    const PlayerLoopHooks savedHooks = GetPlayerLoopHooks();
    // Takes the canvas callback out first, so that InstallCanvasHooks has to register it again and
    // meets a full list.
    RemoveCanvasHooks();
    // The number of open slots, filled with callbacks that do nothing until count equals
    // kMaxCallback.
    const uint32_t free = kMaxCallback - list.count;
    for (uint32_t i = 0; i < free; ++i)
        list.Register([](Camera&) {});
    // Capturing starts after the filling, so the message found can only come from
    // InstallCanvasHooks.
    LogCapture log;
    InstallCanvasHooks();
    EXPECT_TRUE(log.Contains("Callback registration failed. Increase kMaxCallback.", kLogTypeError));
    // The refused callback must leave the count at its limit.
    EXPECT_EQ(list.count, kMaxCallback);
    list = saved;
    GetPlayerLoopHooks() = savedHooks;
}

TEST_F(CanvasCameraSubmitTest, AWorldCanvasInFrontOfACameraRenderedStandaloneIsRebuiltAndDrawnByItsRenderLoop)
{
    Camera* camera = NewCamera("Main");
    Canvas* canvas = NewCanvas("World", kCanvasRenderWorld);
    // Places the canvas 20 units along z, in front of the camera.
    TransformOf(*canvas).SetPosition(Vector3f(0.0f, 0.0f, 20.0f));
    CanvasRenderer* image = NewImage("Image", GameObjectOf(*canvas), Rectf(-2, -2, 4, 4), NewMaterial());
    UpdateCanvases();
    // The standalone path runs the will-render step itself before the camera takes the batches.
    image->SetColor(ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f));
    // The new colour was set after UpdateCanvases, so the vertices can show it only if
    // RenderStandalone rebuilds them. The blue of 1.0 then reads back as the byte 255.
    device.draws.clear();
    camera->RenderStandalone(0, nullptr, std::string());
    ASSERT_EQ(WrittenVertices(*canvas).size(), 4u);
    EXPECT_EQ(WrittenVertices(*canvas)[0].color.r, 0);
    EXPECT_EQ(WrittenVertices(*canvas)[0].color.b, 255);
    // Rendering a camera may record other draws too, so the canvas is recognised by its index
    // buffer and not by a draw count.
    bool drawn = false;
    for (const RecordedBufferDraw& draw : device.draws)
        drawn = drawn || draw.indexBuffer == canvas->GetBatchData().GetIndexBuffer();
    EXPECT_TRUE(drawn);
    EXPECT_EQ(GlobalZTestMode(), 4.0f);
}
