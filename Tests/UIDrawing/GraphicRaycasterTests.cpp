// The graphic raycaster over an overlay canvas the native canvas has batched: hits front to
// back by depth, the viewport edges, raycast targets, filters, and the overlay's priorities.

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

class GraphicRaycasterTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(320, 240, 3);
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeUIObject("canvas");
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
        for (::UI::Canvas* canvas : manager->GetCanvases())
            canvas->GetBatchData().WaitForGeometry();
    }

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
    MakeGraphicAt("back", 100, 100, 80, 80);
    MakeGraphicAt("front", 120, 100, 80, 80);
    m_Raycaster->set_blockingObjects(GraphicRaycaster::BlockingObjects::All);
    DrawFrame();

    ResultList* results = nullptr;
    EXPECT_EQ(HitsAt(110, 100, &results), (std::vector<std::string>{"front", "back"}));
    ASSERT_EQ(results->get_Count(), 2);
    EXPECT_GT(results->get_Item(0).depth, results->get_Item(1).depth);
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
    MakeGraphicAt("edge", 10, 120, 40, 40);
    DrawFrame();
    EXPECT_EQ(HitsAt(0, 120), std::vector<std::string>{"edge"});
    EXPECT_TRUE(HitsAt(-0.5f, 120).empty());
    EXPECT_TRUE(HitsAt(330, 120).empty());
}

TEST_F(GraphicRaycasterTest, NonTargetsUndrawnGraphicsAndRefusingFiltersAreNotHit)
{
    PlainGraphic* target = MakeGraphicAt("target", 160, 120, 50, 50);
    DrawFrame();
    EXPECT_EQ(HitsAt(160, 120), std::vector<std::string>{"target"});

    target->set_raycastTarget(false);
    EXPECT_TRUE(HitsAt(160, 120).empty());
    target->set_raycastTarget(true);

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
    EXPECT_EQ(m_Raycaster->get_sortOrderPriority(), INT32_MIN);

    // Turned away from the camera: skipped unless reversed graphics are allowed.
    Transform* panel = GetTransformOf(*static_cast<GameObject*>(graphic->get_gameObject()->GetCachedPtr()));
    panel->SetLocalRotation(Quaternionf(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(HitsAt(160, 120).empty());
    m_Raycaster->set_ignoreReversedGraphics(false);
    EXPECT_EQ(HitsAt(160, 120), std::vector<std::string>{"panel"});
    panel->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));

    // Behind the camera: the plane lies at a negative distance.
    GetTransformOf(*m_Canvas)->SetPosition(Vector3f(0.0f, 0.0f, -20.0f));
    DrawFrame();
    EXPECT_TRUE(HitsAt(160, 120).empty());
    DestroyObjectImmediate(cameraObject, true);
}
}
