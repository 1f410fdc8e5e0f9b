/*
 * Builds canvases through the shared fixture and checks how they are fitted to the screen or a
 * camera, ordered, nested and used for pixel snapping. Setters are expected to take effect at
 * once, so tests read transforms, links and lists straight after them, and run a whole pass by
 * hand where they want one. The nesting tests watch a canvas cross between its parent's child list
 * and the manager's list of root canvases. Expected sizes rest on a screen of 1136 x 640 unless a
 * test sets its own.
 */
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasPixelSnap.h"
#include "Runtime/TextCanvasGUI/Tests/CanvasTestSupport.h"

using namespace UI;

namespace
{
std::vector<Canvas*> ListedCanvases()
{
    const CanvasPointerList& list = GetCanvasManagerPtr()->GetCanvases();
    return std::vector<Canvas*>(list.begin(), list.end());
}
}  // namespace

using CanvasFitTest = CanvasTest;

TEST_F(CanvasFitTest, OverlayRootFillsTheScreenAtItsScaleFactor)
{
    Canvas* canvas = NewCanvas("Overlay", kCanvasRenderOverlay);
    canvas->SetScaleFactor(2.0f);
    RectTransform& rect = RectTransformOf(*canvas);
    // The size is in canvas units: 1136 / 2 = 568 and 640 / 2 = 320, so size times scale covers
    // the screen again.
    EXPECT_EQ(rect.GetSizeDelta().x, 568.0f);
    EXPECT_EQ(rect.GetSizeDelta().y, 320.0f);
    EXPECT_EQ(rect.GetLocalScale().x, 2.0f);
    EXPECT_EQ(rect.GetLocalScale().y, 2.0f);
    EXPECT_EQ(rect.GetLocalScale().z, 1.0f);
    // The position is the middle of the screen in pixels and does not depend on the scale factor;
    // it equals the size here only because the factor is 2.
    EXPECT_EQ(rect.GetAnchoredPosition().x, 568.0f);
    EXPECT_EQ(rect.GetAnchoredPosition().y, 320.0f);
    EXPECT_EQ(rect.GetPivot().x, 0.5f);
    EXPECT_EQ(rect.GetPivot().y, 0.5f);
}

TEST_F(CanvasFitTest, ScaleFactorIgnoresNaNAndRepeatsAndClampsZero)
{
    Canvas* canvas = NewCanvas("Overlay", kCanvasRenderOverlay);
    canvas->SetScaleFactor(3.0f);
    // NaN compares false with everything, so a plain range clamp need not catch it; the earlier 3
    // has to survive.
    canvas->SetScaleFactor(std::nanf(""));
    EXPECT_EQ(canvas->GetScaleFactor(), 3.0f);
    // The screen size is divided by this factor, so zero is raised to a small positive floor.
    canvas->SetScaleFactor(0.0f);
    EXPECT_EQ(canvas->GetScaleFactor(), 1e-4f);
}

TEST_F(CanvasFitTest, CameraCanvasStandsInFrontOfItsCameraAtViewHeight)
{
    SetScreenSize(960, 640);
    Camera* camera = NewCamera("Camera");
    camera->SetFieldOfView(60.0f);
    Transform& cameraTransform = TransformOf(*camera);
    cameraTransform.SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    // The tilted axis gives the rotation more than one nonzero imaginary part, so swapped
    // components would show. glm's constructor takes w first, Quaternionf takes it last.
    const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(0.0f, 1.0f, 0.2f)));
    cameraTransform.SetRotation(Quaternionf(turn.x, turn.y, turn.z, turn.w));
    Canvas* canvas = NewCanvas("Camera canvas", kCanvasRenderCamera);
    canvas->SetCamera(camera);
    canvas->SetPlaneDistance(100.0f);
    canvas->SetScaleFactor(1.5f);
    // A camera canvas without a camera counts as an overlay, which would make the checks below
    // test the wrong path.
    ASSERT_EQ(canvas->GetRenderMode(), kCanvasRenderCamera);

    Transform& transform = TransformOf(*canvas);
    // View height at distance 100 for a 60 degree field: 2 x 100 x tan(30) = 115.47. Over 640
    // pixels and times 1.5 that gives a scale of about 0.2706, on z as well, unlike an overlay.
    const float h = 2.0f * 100.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(transform.GetLocalScale().x, h / 640.0f * 1.5f, 1e-5f);
    EXPECT_NEAR(transform.GetLocalScale().z, h / 640.0f * 1.5f, 1e-5f);
    const glm::vec3 expected = glm::vec3(1.0f, 2.0f, 3.0f) + turn * glm::vec3(0.0f, 0.0f, 100.0f);
    const Vector3f position = transform.GetPosition();
    EXPECT_NEAR(position.x, expected.x, 1e-3f);
    EXPECT_NEAR(position.y, expected.y, 1e-3f);
    EXPECT_NEAR(position.z, expected.z, 1e-3f);
    const Quaternionf rotation = transform.GetRotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(rotation.x * turn.x + rotation.y * turn.y + rotation.z * turn.z + rotation.w * turn.w), 1.0f, 1e-5f);
}

TEST_F(CanvasFitTest, CameraCanvasWhoseCameraIsItsChildStaysWhereItIs)
{
    Canvas* canvas = NewCanvas("Camera canvas", kCanvasRenderCamera);
    Camera* camera = NewCamera("Camera");
    TransformOf(*camera).SetParent(&TransformOf(*canvas), kTransformKeepLocalValues);
    TransformOf(*camera).SetLocalPosition(Vector3f(0.0f, 0.0f, -5.0f));
    // Moving the canvas carries its child camera along, so placing the canvas in front of that
    // camera would chase a target that moves with it.
    TransformOf(*canvas).SetPosition(Vector3f(7.0f, 0.0f, 0.0f));
    canvas->SetCamera(camera);
    uint32_t mask = 0;
    Canvas::PlaceInFrontOfCamera(*canvas, mask);
    EXPECT_EQ(mask, 0u);
    EXPECT_EQ(TransformOf(*canvas).GetPosition().x, 7.0f);
}

TEST_F(CanvasFitTest, CameraCanvasWithoutItsCameraFitsAndDrawsAsOverlay)
{
    Camera* camera = NewCamera("Camera");
    Canvas* canvas = NewCanvas("Camera canvas", kCanvasRenderCamera);
    canvas->SetCamera(camera);
    ASSERT_EQ(canvas->GetRenderMode(), kCanvasRenderCamera);
    // The render mode falls back as soon as the camera is gone, while the layout is checked after
    // an explicit fit.
    DestroyObjectImmediate(camera->GetGameObject(), true);
    EXPECT_EQ(canvas->GetRenderMode(), kCanvasRenderOverlay);
    GetCanvasManagerPtr()->FitAllToScreen();
    EXPECT_EQ(RectTransformOf(*canvas).GetAnchoredPosition().x, 568.0f);
    EXPECT_EQ(RectTransformOf(*canvas).GetLocalScale().z, 1.0f);
}

using CanvasOrderTest = CanvasTest;

TEST_F(CanvasOrderTest, OverlayCanvasesOfEqualOrderKeepTheirOrderAndNewOnesGoBeforeLarger)
{
    Canvas* a = NewCanvas("A", kCanvasRenderOverlay);
    Canvas* b = NewCanvas("B", kCanvasRenderOverlay);
    b->SetSortingOrder(5);
    Canvas* c = NewCanvas("C", kCanvasRenderOverlay);
    Canvas* d = NewCanvas("D", kCanvasRenderOverlay);
    // C and D, still at order 0, go behind A and ahead of B with its 5. The sort that follows must
    // be stable to leave A, C, D as they are.
    EXPECT_EQ(ListedCanvases(), (std::vector<Canvas*>{a, c, d, b}));
    GetCanvasManagerPtr()->SortCanvases();
    EXPECT_EQ(ListedCanvases(), (std::vector<Canvas*>{a, c, d, b}));
}

TEST_F(CanvasOrderTest, SortingAMixOfModesKeepsEveryCanvasAndGroupsModes)
{
    Camera* camera = NewCamera("Camera");
    std::vector<Canvas*> made;
    // Three modes and four orders make 12 combinations, so 24 canvases give each one twice and the
    // sort meets ties.
    for (int i = 0; i < 24; ++i)
    {
        Canvas* canvas = NewCanvas("Mixed", i % 3);
        if (i % 3 == kCanvasRenderCamera)
        {
            canvas->SetCamera(camera);
            canvas->SetPlaneDistance(float(i % 5));
        }
        canvas->SetSortingOrder(7 - i % 4);
        made.push_back(canvas);
    }
    GetCanvasManagerPtr()->SortCanvases();
    std::vector<Canvas*> listed = ListedCanvases();
    // The three-iterator is_permutation reads as many elements of the second range as the first
    // has, so the sizes must match first.
    ASSERT_EQ(listed.size(), made.size());
    EXPECT_TRUE(std::is_permutation(listed.begin(), listed.end(), made.begin()));
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_LE(listed[i - 1]->GetRenderMode(), listed[i]->GetRenderMode());
}

TEST_F(CanvasOrderTest, SortingLayerOfAnOverlayAndOrderOfAPlainNestedCanvasChangeNothing)
{
    Canvas* root = NewCanvas("Root", kCanvasRenderOverlay);
    root->SetSortingLayerID(12345);
    EXPECT_EQ(root->GetSortingLayerID(), 0);
    Canvas* nested = NewCanvas("Nested", kCanvasRenderOverlay, root->GetGameObject());
    ASSERT_EQ(nested->GetParentCanvas(), root);
    // The nested canvas reports its root's 3 rather than its own 9, because it does not override
    // sorting.
    root->SetSortingOrder(3);
    nested->SetSortingOrder(9);
    EXPECT_EQ(nested->GetSortingOrder(), 3);
}

using NestedCanvasTest = CanvasTest;

TEST_F(NestedCanvasTest, ACanvasUnderADisabledCanvasTakesTheNextEnabledOneAbove)
{
    Canvas* root = NewCanvas("Root", kCanvasRenderOverlay);
    Canvas* middle = NewCanvas("Middle", kCanvasRenderOverlay, root->GetGameObject());
    Canvas* inner = NewCanvas("Inner", kCanvasRenderOverlay, middle->GetGameObject());
    ASSERT_EQ(inner->GetParentCanvas(), middle);
    middle->SetEnabled(false);
    EXPECT_EQ(inner->GetParentCanvas(), root);
    // A count of one shows that the disabled canvas has left the list as well as that the inner
    // one has joined it.
    EXPECT_EQ(root->GetChildren().size(), 1u);
    EXPECT_EQ(root->GetChildren()[0], inner);
    root->SetEnabled(false);
    EXPECT_TRUE(inner->IsRootCanvas());
    EXPECT_TRUE(GetCanvasManagerPtr()->Contains(*inner));
}

TEST_F(NestedCanvasTest, OverrideSortingMovesANestedCanvasAndLeavesARootAlone)
{
    Canvas* root = NewCanvas("Root", kCanvasRenderOverlay);
    Canvas* nested = NewCanvas("Nested", kCanvasRenderOverlay, root->GetGameObject());
    ASSERT_EQ(root->GetChildren().size(), 1u);
    // Overriding makes the nested canvas sort by itself: it leaves the parent's children for the
    // manager's list, and clearing the flag reverses both steps.
    nested->SetOverrideSorting(true);
    EXPECT_TRUE(root->GetChildren().empty());
    EXPECT_TRUE(GetCanvasManagerPtr()->Contains(*nested));
    nested->SetOverrideSorting(false);
    EXPECT_EQ(root->GetChildren().size(), 1u);
    EXPECT_FALSE(GetCanvasManagerPtr()->Contains(*nested));

    // A root has no parent order to override, so the flag reads false and its place in the
    // manager's list stays.
    root->SetOverrideSorting(true);
    EXPECT_FALSE(root->GetOverrideSorting());
    EXPECT_TRUE(GetCanvasManagerPtr()->Contains(*root));
}

using CanvasPixelSnapTest = CanvasTest;

TEST_F(CanvasPixelSnapTest, WorldSpaceScaleZeroAndSingularMatricesLeaveThePointAlone)
{
    Canvas* world = NewCanvas("World", kCanvasRenderWorld);
    GameObject* inWorld = NewUIObject("Element", world->GetGameObject());
    const Vector2f point(1.3f, 2.7f);
    EXPECT_EQ(PixelAdjustPoint(point, &TransformOf(*inWorld->GetTransform()), world).x, 1.3f);

    Canvas* overlay = NewCanvas("Overlay", kCanvasRenderOverlay);
    GameObject* element = NewUIObject("Element", overlay->GetGameObject());
    Transform& transform = TransformOf(*element->GetTransform());
    // This control shows that the same point on the same element does snap, so the unchanged
    // results below come from the zero scale and the null transform.
    EXPECT_NE(PixelAdjustPoint(point, &transform, overlay).x, 1.3f);
    // A zero scale on x makes the matrix singular; the snapped point could not be taken back to
    // local space.
    transform.SetLocalScale(Vector3f(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(PixelAdjustPoint(point, &transform, overlay).x, 1.3f);
    EXPECT_EQ(PixelAdjustPoint(point, nullptr, overlay).y, 2.7f);
}

TEST_F(CanvasPixelSnapTest, RectAtScaleTwoSnapsToHalfUnits)
{
    Canvas* canvas = NewCanvas("Overlay", kCanvasRenderOverlay);
    canvas->SetScaleFactor(2.0f);
    GameObject* element = NewUIObject("Element", canvas->GetGameObject());
    RectTransform& rect = RectTransformOf(*element->GetTransform());
    rect.SetSizeDelta(Vector2f(10.3f, 5.1f));
    rect.SetAnchoredPosition(Vector2f(0.13f, 0.0f));
    const Rectf snapped = PixelAdjustRect(&rect, canvas);
    // The rectangle is relative to the element, so its local position is added before testing the
    // left edge. At scale 2, a whole pixel is a multiple of 0.5 units.
    for (float value : {snapped.x + rect.GetLocalPosition().x, snapped.width, snapped.height})
        EXPECT_NEAR(value * 2.0f, std::round(value * 2.0f), 1e-3f) << value;
    // 10.3 units are 20.6 pixels, which round to 21, or 10.5 units; 5.1 units are 10.2 pixels,
    // which round to 10, or 5.
    EXPECT_NEAR(snapped.width, 10.5f, 1e-4f);
    EXPECT_NEAR(snapped.height, 5.0f, 1e-4f);
}
