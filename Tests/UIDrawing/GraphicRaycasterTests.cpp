// The graphic raycaster over an overlay canvas the native canvas has batched: hits front to
// back by depth, the viewport edges, raycast targets, filters, the overlay's priorities, and the
// same hits as the exact rectangle test while graphics move between pointers.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/Allocation.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using GraphicsLayoutFixtures::AnsweringFilter;
using GraphicsLayoutFixtures::PlainGraphic;
using OrvexEngine::Vector2;
using OrvexEngine::EventSystems::PointerEventData;
using OrvexEngine::EventSystems::RaycastResult;
using OrvexEngine::UI::GraphicRaycaster;
using ResultList = System::Collections::Generic::List<RaycastResult>;

// Each test places graphics on a 320 x 240 overlay canvas, calls DrawFrame() so that they get
// depths, then asks HitsAt() for the names hit. A graphic made after the last DrawFrame() is not
// hit.
class GraphicRaycasterTest : public UIDrawingTest
{
protected:
    // The screen size is set before the canvas exists, because MakeGraphicAt() and the expected
    // hits count in pixels of that screen.
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(320, 240, 3);
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeUIObject("canvas");
        // The object stays inactive while the canvas is added and given its mode, so the canvas is
        // already an overlay when it first becomes active.
        m_Canvas->SetActive(false);
        auto* canvas = static_cast<::UI::Canvas*>(AddComponent(*m_Canvas, ::UI::Canvas::kClassID, nullptr));
        canvas->SetStoredRenderMode(::UI::kCanvasRenderOverlay);
        m_Canvas->SetActive(true);
        m_Raycaster = Add<GraphicRaycaster>(*m_Canvas);
    }

    // A graphic centred on the screen point (x, y) of the 320 x 240 screen.
    PlainGraphic* MakeGraphicAt(const char* name, float x, float y, float width, float height)
    {
        GameObject& object = MakeUIObject(name, m_Canvas);
        auto* graphic = Add<PlainGraphic>(object);
        SetCentredSize(object, width, height);
        // The anchored position counts from the screen's centre: the point (100, 100) becomes
        // (-60, -20).
        RectOf(object)->set_anchoredPosition(Vector2{x - 160.0f, y - 120.0f});
        return graphic;
    }

    // The frame as the engine runs it: the UI rebuild, then the canvas batch, which gives the
    // renderers their depths.
    static void DrawFrame()
    {
        ::UI::CanvasManager* manager = ::UI::GetCanvasManagerPtr();
        manager->FitAllToScreen();
        manager->WillRenderCanvases();
        // Waiting for every canvas's geometry means the batch has finished before a test raycasts
        // against its depths.
        for (::UI::Canvas* canvas : manager->GetCanvases())
            canvas->GetBatchData().WaitForGeometry();
    }

    // Returns the names in the raycaster's own order, so a test can check front to back. The event
    // data and the list are new on each call, so no hit carries over from an earlier one; a caller
    // that needs depth, index or distance passes `results` to get the list itself.
    std::vector<std::string> HitsAt(float x, float y, ResultList** results = nullptr)
    {
        auto* data = xelcor::New<PointerEventData>(static_cast<OrvexEngine::EventSystems::EventSystem*>(nullptr));
        data->set_position(Vector2{x, y});
        auto* list = xelcor::New<ResultList>();
        m_Raycaster->Raycast(data, list);
        std::vector<std::string> names;
        for (int32_t i = 0; i < list->get_Count(); ++i)
            names.push_back(System::String::ToUtf8(list->get_Item(i).m_GameObject->get_name()));
        if (results != nullptr)
            *results = list;
        return names;
    }

    GameObject* m_Canvas = nullptr;
    GraphicRaycaster* m_Raycaster = nullptr;
};

TEST_F(GraphicRaycasterTest, OverlappingGraphicsAreHitFrontToBackWithTheOverlaysValues)
{
    // On x "back" covers 60 to 140 and "front" 80 to 160. So 110 lies in both, while 70 lies in
    // "back" alone.
    MakeGraphicAt("back", 100, 100, 80, 80);
    MakeGraphicAt("front", 120, 100, 80, 80);
    // Blocking is switched on, and an overlay is still expected to report both graphics at
    // distance 0 and to have no event camera.
    m_Raycaster->set_blockingObjects(GraphicRaycaster::BlockingObjects::All);
    DrawFrame();

    ResultList* results = nullptr;
    EXPECT_EQ(HitsAt(110, 100, &results), (std::vector<std::string>{"front", "back"}));
    ASSERT_EQ(results->get_Count(), 2);
    EXPECT_GT(results->get_Item(0).depth, results->get_Item(1).depth);
    // The index is the result's place in the list, counted from 0.
    EXPECT_EQ(results->get_Item(0).index, 0.0f);
    EXPECT_EQ(results->get_Item(1).index, 1.0f);
    EXPECT_EQ(results->get_Item(0).distance, 0.0f);
    EXPECT_EQ(m_Raycaster->get_eventCamera(), nullptr);
    auto* canvas = m_Raycaster->get_canvas();
    EXPECT_EQ(m_Raycaster->get_sortOrderPriority(), canvas->get_sortingOrder());
    EXPECT_EQ(m_Raycaster->get_renderOrderPriority(), canvas->get_renderOrder());
    EXPECT_EQ(HitsAt(70, 100), std::vector<std::string>{"back"});
}

TEST_F(GraphicRaycasterTest, TheViewportEdgesAreTestedAndBeyondThemNothing)
{
    // Forty wide around x = 10, the graphic covers -10 to 30 and so sticks out past the screen's
    // left edge.
    MakeGraphicAt("edge", 10, 120, 40, 40);
    DrawFrame();
    EXPECT_EQ(HitsAt(0, 120), std::vector<std::string>{"edge"});
    // This point is inside the graphic's rect but left of the screen, so it is the viewport test
    // that refuses it. The edge itself, x = 0, still counts as inside.
    EXPECT_TRUE(HitsAt(-0.5f, 120).empty());
    EXPECT_TRUE(HitsAt(330, 120).empty());
}

TEST_F(GraphicRaycasterTest, NonTargetsUndrawnGraphicsAndRefusingFiltersAreNotHit)
{
    PlainGraphic* target = MakeGraphicAt("target", 160, 120, 50, 50);
    DrawFrame();
    EXPECT_EQ(HitsAt(160, 120), std::vector<std::string>{"target"});

    // No frame is drawn after this change or the filter's below: both must show in the very next
    // raycast.
    target->set_raycastTarget(false);
    EXPECT_TRUE(HitsAt(160, 120).empty());
    target->set_raycastTarget(true);

    // The filter sits on the graphic's own object, which the walk asks as well as the parents.
    auto* filter = Add<AnsweringFilter>(*static_cast<GameObject*>(target->get_gameObject()->GetCachedPtr()));
    filter->accepts = false;
    EXPECT_TRUE(HitsAt(160, 120).empty());

    // Not yet batched: no depth, never hit.
    MakeGraphicAt("new", 60, 60, 20, 20);
    EXPECT_TRUE(HitsAt(60, 60).empty());
}

TEST_F(GraphicRaycasterTest, AWorldCanvasSkipsReversedGraphicsAndThoseBehindTheCamera)
{
    GameObject* cameraObject = CreateGameObject("Camera", {"Transform", "Camera"});
    auto* camera = static_cast<::Camera*>(cameraObject->FindComponentByExactClassID(::Camera::kClassID));
    auto* canvas = static_cast<::UI::Canvas*>(m_Canvas->FindComponentDerivedFrom(::UI::Canvas::kClassID));
    // The fixture's canvas is an overlay, so this test turns it into a world canvas seen by its
    // own camera, 20 units ahead along z.
    canvas->SetStoredRenderMode(::UI::kCanvasRenderWorld);
    canvas->SetCamera(camera);
    GetTransformOf(*m_Canvas)->SetPosition(Vector3f(0.0f, 0.0f, 20.0f));
    PlainGraphic* graphic = MakeGraphicAt("panel", 160, 120, 40, 40);
    RectOf(*static_cast<GameObject*>(graphic->get_gameObject()->GetCachedPtr()))->set_anchoredPosition(Vector2{0, 0});
    DrawFrame();

    ResultList* results = nullptr;
    ASSERT_EQ(HitsAt(160, 120, &results), std::vector<std::string>{"panel"});
    // Measured from the ray's origin on the near plane.
    EXPECT_NEAR(results->get_Item(0).distance, 20.0f - camera->GetNear(), 1e-3f);
    // The sort order counts for overlays only; a world canvas reports the lowest possible priority
    // instead.
    EXPECT_EQ(m_Raycaster->get_sortOrderPriority(), INT32_MIN);

    // Turned away from the camera: skipped unless reversed graphics are allowed.
    Transform* panel = GetTransformOf(*static_cast<GameObject*>(graphic->get_gameObject()->GetCachedPtr()));
    // This quaternion is a half turn about the y axis, so the panel shows the camera its back.
    panel->SetLocalRotation(Quaternionf(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(HitsAt(160, 120).empty());
    m_Raycaster->set_ignoreReversedGraphics(false);
    EXPECT_EQ(HitsAt(160, 120), std::vector<std::string>{"panel"});
    // The identity rotation faces the panel forwards again. With reversed graphics still allowed,
    // only its place behind the camera can make the last raycast come back empty.
    panel->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));

    // Behind the camera: the plane lies at a negative distance.
    GetTransformOf(*m_Canvas)->SetPosition(Vector3f(0.0f, 0.0f, -20.0f));
    DrawFrame();
    EXPECT_TRUE(HitsAt(160, 120).empty());
    // The camera was created by this test directly, so the test destroys it too.
    DestroyObjectImmediate(cameraObject, true);
}

// The raycaster skips graphics far from what their rect showed at the last transform change;
// every point, on an edge, a hair outside or far off, and after every kind of move, finds the
// graphics the exact test finds.
TEST_F(GraphicRaycasterTest, HitsAreTheExactTestsWhereverThePointAndHoweverTheGraphicsMoved)
{
    // On screen "plain" covers 80 to 120 by 90 to 110. "scaled" becomes 30 x 5 once its scale of
    // (3, 0.5) is set, covering 45 to 75 by 177.5 to 182.5.
    std::vector<PlainGraphic*> graphics = {MakeGraphicAt("plain", 100, 100, 40, 20), MakeGraphicAt("turned", 200, 120, 60, 30),
                                           MakeGraphicAt("scaled", 60, 180, 10, 10), MakeGraphicAt("empty", 250, 60, 0, 0)};
    auto transformOf = [](PlainGraphic* graphic) {
        return GetTransformOf(*static_cast<GameObject*>(graphic->get_gameObject()->GetCachedPtr()));
    };
    // An eighth of a turn about z: the sine and cosine of 22.5 degrees, half of the 45 that the
    // graphic turns.
    transformOf(graphics[1])->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.3826834f, 0.9238795f));
    transformOf(graphics[2])->SetLocalScale(Vector3f(3.0f, 0.5f, 1.0f));
    DrawFrame();

    // Some points sit exactly on a corner, such as (80, 90) and (120, 110) for "plain" or (75,
    // 182.5) for "scaled"; others lie a fraction beyond, such as 120.0001. A skip that rounds too
    // tightly would lose the former.
    const std::vector<Vector2> points = {{100, 100}, {80, 90},        {120, 110},     {120.0001f, 110}, {79.999f, 100},
                                         {200, 120}, {225, 120},      {200, 150},     {60, 180},        {75, 182.5f},
                                         {75.01f, 180}, {250, 60},    {250.001f, 60}, {10, 10},         {319, 239}};
    // Runs the plain rectangle test over every graphic at every point and compares it with the
    // raycaster. Both lists are sorted by name, because the raycaster orders by depth and the loop
    // by creation. The message names the last move and the point.
    auto expectExact = [&](const char* when) {
        for (const Vector2& point : points)
        {
            std::vector<std::string> exact;
            for (PlainGraphic* graphic : graphics)
                if (OrvexEngine::RectTransformUtility::RectangleContainsScreenPoint(graphic->get_rectTransform(), point, nullptr))
                    exact.push_back(System::String::ToUtf8(graphic->get_gameObject()->get_name()));
            std::vector<std::string> hits = HitsAt(point.x, point.y);
            std::sort(hits.begin(), hits.end());
            std::sort(exact.begin(), exact.end());
            EXPECT_EQ(hits, exact) << when << " at " << point.x << ", " << point.y;
        }
    };
    // From here on no frame is drawn, so the depths stay those of the one batch while the rects
    // move. A hit must follow the current transform, not the place where the graphic was drawn.
    expectExact("as drawn");
    // This puts the centre at (110, 105), covering 90 to 130 by 95 to 115: (120.0001, 110) is now
    // inside and (80, 90) no longer.
    graphics[0]->get_rectTransform()->set_anchoredPosition(Vector2{-50.0f, -15.0f});
    expectExact("moved by its anchored position");
    // The point (225, 120) is 25 to the right of this graphic's centre. Turned by 45 degrees, that
    // is about 17.7 across its height, beyond the half height of 15; turned back, it is inside the
    // half width of 30.
    transformOf(graphics[1])->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    expectExact("turned back");
    transformOf(graphics[2])->SetPositionSilently(Vector3f(-40.0f, 40.0f, 0.0f));
    expectExact("moved silently");
    // Scaling the parent moves and shrinks what every graphic shows without any call on the
    // graphics' own transforms, so anything remembered per graphic has to notice changes above it.
    GetTransformOf(*m_Canvas)->SetLocalScale(Vector3f(0.5f, 0.5f, 1.0f));
    expectExact("the canvas scaled");
    graphics[3]->get_rectTransform()->set_sizeDelta(Vector2{30.0f, 30.0f});
    expectExact("the empty one given a size");
}
}
