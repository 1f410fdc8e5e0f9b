// The constraints that read cameras: the billboard, and the world-to-2D constraint between a perspective camera that renders the target and an
// orthographic camera that renders the marker.
#include "Game/Kit/Constraints/BillboardConstraint.h"
#include "Game/Kit/Constraints/WorldTo2DCameraConstraint.h"
#include "Game/Kit/Tests/TargetingFixture.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"

namespace
{
using Quillomar::WorldTo2DCameraConstraint;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// The two cameras split the scene by layer: the perspective one sees kTargetLayer, where the
// creature sits, and the orthographic one sees kHudLayer, where the marker sits. Results are
// checked in the orthographic camera's world space, so viewport (0.5, 0.5) means x 100, y 0.
class WorldTo2DTest : public TargetingTest
{
protected:
    // Has to differ from kTargetLayer: each mask holds a single layer bit, and the wake tells the
    // cameras apart by it.
    static constexpr int32_t kHudLayer = 5;

    void SetUp() override
    {
        TargetingTest::SetUp();
        GetScreenManagerIPhone().Reset();
        // The 2 to 1 screen sets the aspect. With a half height of 5 the orthographic view is 10
        // tall and 20 wide.
        GetScreenManagerIPhone().UpdateScreenSize(400, 200, 3);
        gameCamera = MakeCamera("GameCamera", Vector3{}, 1 << kTargetLayer, false);
        // Its view spans x 90 to 110 and y -5 to 5.
        hudCamera = MakeCamera("HudCamera", Vector3{100.0f, 0.0f, -10.0f}, 1 << kHudLayer, true);
        GameObject& creature = MakeGameObject("Creature");
        KitTest::ManagedGameObject(creature)->set_layer(kTargetLayer);
        target = KitTest::ManagedTransform(creature);
    }
    OrvexEngine::Camera* MakeCamera(const char* name, Vector3 position, uint32_t mask, bool orthographic)
    {
        GameObject& object = MakeGameObject(name);
        KitTest::ManagedTransform(object)->set_position(position);
        auto* camera = KitTest::ManagedGameObject(object)->AddComponent<OrvexEngine::Camera>();
        // The cached pointer is read as the native base Object first and then cast down to the
        // native Camera, on which the mask and projection are set directly.
        auto* native = static_cast<::Camera*>(reinterpret_cast<::Object*>(camera->GetCachedPtr()));
        native->SetCullingMask(mask);
        native->SetOrthographic(orthographic);
        // Half the view's height. It shapes only the orthographic camera; the perspective one gets
        // it too but projects by its field of view.
        native->SetOrthographicSize(5.0f);
        return camera;
    }
    WorldTo2DCameraConstraint* MakeMarker(const std::function<void(WorldTo2DCameraConstraint*)>& configure)
    {
        GameObject& object = MakeGameObject("Marker");
        // Inactive while it is filled in, so the wake runs at SetActive(true) and finds the target
        // and the test's settings. On an active object the wake would come before them.
        object.SetActive(false);
        KitTest::ManagedGameObject(object)->set_layer(kHudLayer);
        KitTest::ManagedTransform(object)->set_position(Vector3{100.0f, 0.0f, 0.0f});
        auto* marker = Add<WorldTo2DCameraConstraint>(object);
        marker->target = target;
        marker->outputDepth = 1.0f;
        // Runs after the defaults, so a test can replace the target or the depth as well.
        configure(marker);
        object.SetActive(true);
        return marker;
    }

    OrvexEngine::Camera* gameCamera = nullptr;
    OrvexEngine::Camera* hudCamera = nullptr;
    OrvexEngine::Transform* target = nullptr;
};

TEST_F(WorldTo2DTest, TheWakeFindsTheCamerasByTheirLayers)
{
    // The empty configure step names no camera, so both pointers must come from the wake's own
    // search.
    auto* marker = MakeMarker([](WorldTo2DCameraConstraint*) {});
    EXPECT_EQ(marker->targetCamera, gameCamera);
    EXPECT_EQ(marker->outputCamera, hudCamera);
}

TEST_F(WorldTo2DTest, ClampingPinsAFarRightTargetToTheRightEdgeAtItsClampedHeight)
{
    target->set_position(Vector3{1000.0f, 2.0f, 10.0f});
    auto* marker = MakeMarker([](WorldTo2DCameraConstraint* m) { m->offscreenMode = 1; });
    RunFrame();
    // The expected height is asked of the camera, so the test does not depend on its field of
    // view. A height of 0.6, for example, maps to -5 + 10 * 0.6 = 1.
    const float height = OrvexEngine::Mathf::Clamp01(gameCamera->WorldToViewportPoint(target->get_position()).y);
    const Vector3 placed = marker->get_transform()->get_position();
    EXPECT_NEAR(placed.x, 110.0f, 1e-3f);
    EXPECT_NEAR(placed.y, -5.0f + 10.0f * height, 1e-3f);
    // The target is above the camera's axis, so its viewport height exceeds 0.5. A marker left at
    // mid-height would have y 0 and fail here.
    EXPECT_GT(placed.y, 0.0f);
    EXPECT_FLOAT_EQ(placed.z, 1.0f);
}

TEST_F(WorldTo2DTest, HoldingStillKeepsTheMarkerWhileTheTargetIsBehindTheCamera)
{
    target->set_position(Vector3{0.0f, 0.0f, -10.0f});
    auto* marker = MakeMarker([](WorldTo2DCameraConstraint* m) { m->offscreenMode = 2; });
    // Set after the wake and away from the view's centre, so a marker that was still being placed
    // would visibly leave this spot.
    marker->get_transform()->set_position(Vector3{101.0f, 2.0f, 0.0f});
    RunFrames(2);
    const Vector3 placed = marker->get_transform()->get_position();
    EXPECT_FLOAT_EQ(placed.x, 101.0f);
    EXPECT_FLOAT_EQ(placed.y, 2.0f);
    // In view it follows again.
    target->set_position(Vector3{0.0f, 0.0f, 10.0f});
    RunFrame();
    EXPECT_NEAR(marker->get_transform()->get_position().x, 100.0f, 1e-3f);
}

TEST_F(WorldTo2DTest, AViewportOffsetRaisesTheMarkerByThatShareOfTheView)
{
    target->set_position(Vector3{0.0f, 0.0f, 10.0f});
    auto* marker = MakeMarker([](WorldTo2DCameraConstraint* m) {
        // With this value the offset counts as a share of the view: 0.1 of a height of 10 lifts
        // the marker by 1 from the centre, where a target on the camera's axis lands.
        m->offsetSpace = 1;
        m->screenOffset = Vector2{0.0f, 0.1f};
    });
    RunFrame();
    const Vector3 placed = marker->get_transform()->get_position();
    EXPECT_NEAR(placed.x, 100.0f, 1e-3f);
    EXPECT_NEAR(placed.y, 1.0f, 1e-3f);
}

TEST_F(WorldTo2DTest, AComponentNotOutputTakesTheScriptedTargetsValue)
{
    target->set_position(Vector3{0.0f, 0.0f, 10.0f});
    auto* marker = MakeMarker([](WorldTo2DCameraConstraint* m) { m->outputPositionY = false; });
    // The scripted x of 0 must be ignored, because x is still output from the cameras; only y
    // comes from here.
    marker->set_scriptedPosition(Vector3{0.0f, 3.0f, 0.0f});
    RunFrame();
    EXPECT_NEAR(marker->get_transform()->get_position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(marker->get_transform()->get_position().y, 3.0f, 1e-3f);
}
// The billboard takes the first camera that sees its layer and turns its face to it.
TEST_F(WorldTo2DTest, ABillboardFacesTheCameraThatSeesItsLayer)
{
    GameObject& object = MakeGameObject("Sign");
    object.SetActive(false);
    KitTest::ManagedGameObject(object)->set_layer(kTargetLayer);
    KitTest::ManagedTransform(object)->set_position(Vector3{3.0f, 1.0f, 10.0f});
    auto* sign = Add<Quillomar::BillboardConstraint>(object);
    sign->matchCameraTilt = false;
    object.SetActive(true);
    EXPECT_EQ(sign->target, gameCamera->get_transform());
    // The pitch must not reach the sign, since matchCameraTilt is off: its forward stays level.
    gameCamera->get_transform()->set_rotation(OrvexEngine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
    RunFrame();
    const Vector3 facing = sign->get_transform()->get_forward();
    // The sign stands 3 to the side, so aiming at the camera's position would give an x of about
    // -0.29. Zero shows that it faces against the camera's heading instead.
    EXPECT_NEAR(facing.x, 0.0f, 1e-4f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f);
}
}
