// The physics raycasters over the real 3D and 2D physics: colliders under the pointer of a
// camera's ray, hit through the managed physics queries, with their points, normals, order and
// sorting; and what a raycaster reports without any camera.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Raycasters/GraphicRaycaster.h"
#include "Managed/UIEventsControls/Raycasters/Physics2DRaycaster.h"
#include "Managed/UIEventsControls/Raycasters/PhysicsRaycaster.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/PhysicsIntegration/BoxCollider.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsModule.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::EventSystems::Physics2DRaycaster;
using OrvexEngine::EventSystems::PhysicsRaycaster;
using OrvexEngine::EventSystems::PointerEventData;
using OrvexEngine::EventSystems::RaycastResult;
using ResultList = System::Collections::Generic::List<RaycastResult>;

// The centre is pixel (160, 120), which the tests use for a ray straight ahead of the camera.
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 240;

class PhysicsRaycasterTest : public UIDrawingTest
{
protected:
    // Puts real 3D and 2D physics behind the managed queries. Both managers are produced by hand
    // and put in the context, so TearDown has to take them out and delete them.
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        GetScreenManagerIPhone().Reset();
        GetScreenManagerIPhone().UpdateScreenSize(kScreenWidth, kScreenHeight, 3);
        m_Physics = static_cast<PhysicsManager*>(Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kPhysicsManager, m_Physics);
        m_Physics->Reset();
        m_Physics->AfterLoad(0);
        // The module is a member of the fixture, so the interface must be cleared before the
        // fixture is destroyed.
        SetPhysicsInterface(&m_Module);
        m_Settings2D =
            static_cast<Physics2DSettings*>(Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings2D->Reset();
        SetManagerInContext(kPhysics2DSettings, m_Settings2D);
    }

    void TearDown() override
    {
        // The base goes first, while the physics managers are still registered, so that whatever
        // it does with the test's objects still finds them. Each manager then leaves the context
        // before it is deleted, and the context never holds a dangling pointer.
        UIDrawingTest::TearDown();
        SetManagerInContext(kPhysics2DSettings, nullptr);
        DeleteObject(m_Settings2D);
        SetPhysicsInterface(nullptr);
        SetManagerInContext(kPhysicsManager, nullptr);
        DeleteObject(m_Physics);
    }

    // A camera at the position, looking along +z, with the raycaster of type T beside it.
    template <class T>
    T* MakeCameraWith(const Vector3f& position, ::Camera** camera = nullptr)
    {
        // The camera is added before the raycaster, on the same object. The out parameter is
        // optional and serves tests that change the native camera afterwards.
        GameObject& object = MakeGameObject("camera");
        GetTransformOf(object)->SetPosition(position);
        auto* native = static_cast<::Camera*>(AddComponent(object, ::Camera::kClassID, nullptr));
        if (camera != nullptr)
            *camera = native;
        return Add<T>(object);
    }

    BoxCollider& PlaceBox(const char* name, const Vector3f& position, const Vector3f& size)
    {
        GameObject& object = MakeGameObject(name);
        GetTransformOf(object)->SetPosition(position);
        auto& box = *static_cast<BoxCollider*>(AddComponent(object, BoxCollider::kClassID, nullptr));
        box.SetSize(size);
        // Comes after the position and the size are set, so that the shape is made from the final
        // values.
        box.Recreate();
        return box;
    }

    // Returns the object rather than the collider, so that a test can add a renderer beside it.
    GameObject& PlaceBox2D(const char* name, const Vector3f& position, const Vector2f& size)
    {
        GameObject& object = MakeGameObject(name);
        GetTransformOf(object)->SetPosition(position);
        static_cast<BoxCollider2D*>(AddComponent(object, BoxCollider2D::kClassID, nullptr))->SetSize(size);
        return object;
    }

    // Each call uses new event data and a new list, so counts from one query never add to the
    // next. The event data has no event system, so a raycaster under test must work without one.
    // RaycastOf takes the raycaster through its base type, which lets 3D, 2D and graphic
    // raycasters share this helper.
    static ResultList* HitsAt(OrvexEngine::EventSystems::BaseRaycaster* raycaster, float x, float y)
    {
        auto* data = xelcor::New<PointerEventData>(static_cast<OrvexEngine::EventSystems::EventSystem*>(nullptr));
        data->set_position(Vector2{x, y});
        auto* list = xelcor::New<ResultList>();
        OrvexEngine::EventSystems::BaseRaycaster::RaycastOf(raycaster, data, list);
        return list;
    }

    static std::string NameOf(const RaycastResult& hit) { return System::String::ToUtf8(hit.m_GameObject->get_name()); }

    PhysicsModule m_Module;
    PhysicsManager* m_Physics = nullptr;
    Physics2DSettings* m_Settings2D = nullptr;
};

TEST_F(PhysicsRaycasterTest, WithoutAnyCameraThereAreNoHitsAndTheNeutralDepthAndMask)
{
    PlaceBox("box", Vector3f(0.0f, 0.0f, 10.0f), Vector3f(2.0f, 2.0f, 2.0f));
    PlaceBox2D("square", Vector3f(0.0f, 0.0f, 0.0f), Vector2f(4.0f, 4.0f));
    // The two cameras stand apart because the targets do: the box is 10 ahead of the origin, while
    // the square lies at z 0 and needs a camera behind it.
    auto* raycaster = MakeCameraWith<PhysicsRaycaster>(Vector3f(0.0f, 0.0f, 0.0f));
    auto* raycaster2D = MakeCameraWith<Physics2DRaycaster>(Vector3f(0.0f, 0.0f, -10.0f));
    // Both hits are checked while the cameras exist, so that the zero counts below can only come
    // from their loss.
    EXPECT_EQ(HitsAt(raycaster, 160, 120)->get_Count(), 1) << "the camera sees the box";
    EXPECT_EQ(HitsAt(raycaster2D, 160, 120)->get_Count(), 1) << "and the square";
    // The cached cameras are destroyed and no other camera is left to fall back on.
    for (PhysicsRaycaster* each : {raycaster, static_cast<PhysicsRaycaster*>(raycaster2D)})
        DestroyObjectImmediate(static_cast<::Object*>(each->get_eventCamera()->GetCachedPtr()), true);

    // The 2D raycaster derives from the 3D one, and the cast gives the list a single element type.
    // Both cameras are already gone here, since a remaining one could serve as the fallback for
    // the other raycaster.
    for (PhysicsRaycaster* each : {raycaster, static_cast<PhysicsRaycaster*>(raycaster2D)})
    {
        EXPECT_EQ(each->get_eventCamera(), nullptr);
        // 16777215 is 2^24 - 1. The mask of -1 below has all 32 bits set, so it excludes no layer.
        EXPECT_EQ(each->get_depth(), 16777215);
        EXPECT_EQ(each->get_finalEventMask(), -1);
        EXPECT_EQ(HitsAt(each, 160, 120)->get_Count(), 0);
        EXPECT_EQ(each->get_sortOrderPriority(), INT32_MIN);
        EXPECT_EQ(each->get_renderOrderPriority(), INT32_MIN);
    }
}

TEST_F(PhysicsRaycasterTest, BoxesUnderThePointerAreHitNearestFirstWithPointAndNormal)
{
    ::Camera* camera = nullptr;
    auto* raycaster = MakeCameraWith<PhysicsRaycaster>(Vector3f(0.0f, 0.0f, 0.0f), &camera);
    // Made far first, so that the order is the sort's and not the scene's.
    PlaceBox("far", Vector3f(0.0f, 0.0f, 20.0f), Vector3f(2.0f, 2.0f, 2.0f));
    PlaceBox("near", Vector3f(0.0f, 0.0f, 10.0f), Vector3f(2.0f, 2.0f, 2.0f));
    // Lies at the same depth as the near box but 30 to the side, off the central ray, so it must
    // not be counted.
    PlaceBox("aside", Vector3f(30.0f, 0.0f, 10.0f), Vector3f(2.0f, 2.0f, 2.0f));

    // The ray through the central pixel keeps x and y at 0 and meets both boxes face on.
    ResultList* hits = HitsAt(raycaster, 160, 120);
    ASSERT_EQ(hits->get_Count(), 2);
    const RaycastResult nearest = hits->get_Item(0);
    EXPECT_EQ(NameOf(nearest), "near");
    EXPECT_EQ(NameOf(hits->get_Item(1)), "far");
    // The ray starts on the near plane; the near box's face is at z 9.
    EXPECT_NEAR(nearest.distance, 9.0f - camera->GetNear(), 1e-3f);
    // The box is 2 deep around z 10, so its front face is at 10 - 1 = 9. The normal of that face
    // points back at the camera, along -z.
    EXPECT_NEAR(nearest.worldPosition.z, 9.0f, 1e-3f);
    EXPECT_NEAR(nearest.worldPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(nearest.worldNormal.z, -1.0f, 1e-4f);
    // The index is the place in the sorted list, so it follows distance and not the order in which
    // the boxes were made.
    EXPECT_EQ(nearest.index, 0.0f);
    EXPECT_EQ(hits->get_Item(1).index, 1.0f);
    EXPECT_EQ(nearest.screenPosition.x, 160.0f);
    EXPECT_EQ(nearest.module, raycaster);
    EXPECT_EQ(nearest.depth, 0);
    EXPECT_EQ(nearest.sortingLayer, 0);
    EXPECT_EQ(nearest.sortingOrder, 0);

    // The camera's culling layers narrow the event layers.
    camera->SetDepth(3.0f);
    camera->SetCullingMask(0x0E);
    // The final mask is the intersection: 0x0E & 0x07 = 0x06, which leaves layers 1 and 2. Layer 0
    // is bit 0x01, allowed by the event mask but not by the camera, so the boxes drop out.
    raycaster->set_eventMask(0x07);
    EXPECT_EQ(raycaster->get_depth(), 3);
    EXPECT_EQ(raycaster->get_finalEventMask(), 0x06);
    EXPECT_EQ(HitsAt(raycaster, 160, 120)->get_Count(), 0) << "the boxes lie on layer 0";
}

TEST_F(PhysicsRaycasterTest, TwoDimensionalCollidersAreHitWithTheirObjectsDistanceAndSorting)
{
    auto* raycaster = MakeCameraWith<Physics2DRaycaster>(Vector3f(0.0f, 0.0f, -10.0f));
    PlaceBox2D("bare", Vector3f(0.0f, 0.0f, 0.0f), Vector2f(4.0f, 4.0f));
    ResultList* hits = HitsAt(raycaster, 160, 120);
    ASSERT_EQ(hits->get_Count(), 1);
    const RaycastResult hit = hits->get_Item(0);
    EXPECT_EQ(NameOf(hit), "bare");
    // Measured from the camera's own position, from z -10 to the object at z 0. The near plane is
    // not subtracted, unlike in the 3D test.
    EXPECT_FLOAT_EQ(hit.distance, 10.0f);
    EXPECT_NEAR(hit.worldPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.worldPosition.y, 0.0f, 1e-3f);
    // The point and the normal come from the 2D plane, so their z is 0.
    EXPECT_EQ(hit.worldPosition.z, 0.0f);
    EXPECT_EQ(hit.worldNormal.z, 0.0f);
    EXPECT_EQ(hit.sortingLayer, 0);
    EXPECT_EQ(hit.sortingOrder, 0);
    EXPECT_EQ(hit.depth, 0);

    // It overlaps the bare square in x and y and differs only in z. Depth plays no part in the 2D
    // query, so both are hit.
    GameObject& sprite = PlaceBox2D("sprite", Vector3f(0.0f, 0.0f, 5.0f), Vector2f(2.0f, 2.0f));
    auto* renderer = static_cast<SpriteRenderer*>(AddComponent(sprite, SpriteRenderer::kClassID, nullptr));
    renderer->SetSortingOrder(5);
    renderer->SetSortingLayerID(7);
    hits = HitsAt(raycaster, 160, 120);
    ASSERT_EQ(hits->get_Count(), 2);
    // The order of the two hits is left open: the expected values are chosen by name, and only the
    // index must match the place in the list.
    for (int32_t i = 0; i < 2; ++i)
    {
        const RaycastResult each = hits->get_Item(i);
        SCOPED_TRACE(NameOf(each));
        EXPECT_EQ(each.index, float(i));
        // The sorting values come from the renderer beside the collider. The bare object has none
        // and reports 0.
        EXPECT_EQ(each.sortingOrder, NameOf(each) == "sprite" ? 5 : 0);
        EXPECT_EQ(each.sortingLayer, NameOf(each) == "sprite" ? 7 : 0);
        // The sprite is at z 5, so its distance from the camera at z -10 is 15.
        EXPECT_FLOAT_EQ(each.distance, NameOf(each) == "sprite" ? 15.0f : 10.0f);
    }
    EXPECT_EQ(HitsAt(raycaster, 10, 10)->get_Count(), 0) << "nothing under the corner";
}

// A world canvas 20 in front of the camera with a graphic across the view; the pointer's ray
// runs to the right, through a 3D box at depth 10 and, in the 2D plane, towards a square 50 to
// the right, farther than the graphic.
TEST_F(PhysicsRaycasterTest, AGraphicBehindA3DBoxIsHitWhenAFarther2DHitReplacesItsDistance)
{
    using OrvexEngine::UI::GraphicRaycaster;
    OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
    GameObject& cameraObject = MakeGameObject("camera");
    auto* camera = static_cast<::Camera*>(AddComponent(cameraObject, ::Camera::kClassID, nullptr));
    GameObject& canvasObject = MakeUIObject("canvas");
    // The canvas is configured while inactive, so that it first becomes active with its world mode
    // and camera already set.
    canvasObject.SetActive(false);
    auto* canvas = static_cast<::UI::Canvas*>(AddComponent(canvasObject, ::UI::Canvas::kClassID, nullptr));
    canvas->SetStoredRenderMode(::UI::kCanvasRenderWorld);
    canvas->SetCamera(camera);
    canvasObject.SetActive(true);
    GetTransformOf(canvasObject)->SetPosition(Vector3f(0.0f, 0.0f, 20.0f));
    auto* raycaster = Add<GraphicRaycaster>(canvasObject);
    GameObject& panel = MakeUIObject("panel", &canvasObject);
    Add<GraphicsLayoutFixtures::PlainGraphic>(panel);
    SetCentredSize(panel, 40.0f, 40.0f);
    ::UI::CanvasManager* manager = ::UI::GetCanvasManagerPtr();
    // One full canvas pass: fit, rebuild, then wait for the geometry, so that the panel is ready
    // before the raycaster is asked about it.
    manager->FitAllToScreen();
    manager->WillRenderCanvases();
    canvas->GetBatchData().WaitForGeometry();

    auto* managedCamera = UITest::Managed<OrvexEngine::Camera>(camera);
    // Derived from the pixel that is tested later, so the box sits on that ray whatever the
    // camera's field of view. At depth 10 it is well in front of the panel at 20.
    const OrvexEngine::Vector3 onTheRay = managedCamera->ScreenToWorldPoint(OrvexEngine::Vector3{300.0f, 120.0f, 10.0f});
    PlaceBox("box", Vector3f(onTheRay.x, onTheRay.y, onTheRay.z), Vector3f(2.0f, 2.0f, 2.0f));
    // Pixel row 120 is the middle of the screen, so the ray stays at y 0 as it runs to the right.
    // It meets this square at its left edge, x 49.
    PlaceBox2D("square", Vector3f(50.0f, 0.0f, 0.0f), Vector2f(2.0f, 2.0f));

    struct Case
    {
        GraphicRaycaster::BlockingObjects blocking;
        int32_t hits;
    };
    // The box at about 10 is nearer than the panel at 20 and blocks it, while the square at about
    // 49 is farther and does not. With All, both are found and the 2D distance is the one kept, so
    // the graphic is still hit. Keeping the nearer of the two would give 0.
    const Case kCases[] = {
        {GraphicRaycaster::BlockingObjects::None, 1},
        {GraphicRaycaster::BlockingObjects::ThreeD, 0},
        {GraphicRaycaster::BlockingObjects::TwoD, 1},
        {GraphicRaycaster::BlockingObjects::All, 1},
    };
    for (const Case& c : kCases)
    {
        raycaster->set_blockingObjects(c.blocking);
        EXPECT_EQ(HitsAt(raycaster, 300, 120)->get_Count(), c.hits) << int(c.blocking);
    }
}
}
