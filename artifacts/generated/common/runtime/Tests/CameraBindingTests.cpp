// The camera as scripts see it: the main camera, the list of all cameras, the pointer ray
// tests through the physics modules, the events around culling and rendering, and the
// conversions between world, screen and viewport against glm.
#include <cmath>
#include <string>
#include <vector>

#define GLM_FORCE_CTOR_INIT
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingFixtureScripts.h"
#include "artifacts/generated/common/runtime/Tests/CameraBindingTestSupport.h"

namespace
{
using ManagedCamera = OrvexEngine::Camera;
using Handler = ManagedCamera::CameraEventHandler;
using OrvexEngine::Vector3;

// Compared by equality and not by substring, so one changed character or space fails the test. The
// two literals join into a single string, with the separating space at the end of the first.
constexpr const char* kShortArrayMessage =
    "Passed in array to fill with cameras is to small to hold the number of cameras. Use Camera.allCamerasCount to get "
    "the needed size.";

// Sets the fields directly, so the direction keeps the length it is given. The ray tests rely on
// this to hand over zero, very short and length 5 directions.
OrvexEngine::Ray ManagedRay(Vector3 origin, Vector3 direction)
{
    OrvexEngine::Ray ray;
    ray.m_Origin = origin;
    ray.m_Direction = direction;
    return ray;
}
}  // namespace

TEST_F(CameraBindingTest, MainIsTheFirstEnabledCameraOfAnActiveMainCameraTaggedObject)
{
    // With no camera at all the answer is null, and it stays null once an enabled but untagged
    // camera exists, so a camera does not become the main one merely by being the only one.
    EXPECT_EQ(ManagedCamera::get_main(), nullptr);
    MakeCamera("Untagged");
    EXPECT_EQ(ManagedCamera::get_main(), nullptr);

    Camera& tagged = MakeCamera("Tagged", 0.0f, true);
    // From here one condition changes at a time: first the component is disabled on an active
    // object, then it is enabled again, and last the object is switched off while the component
    // stays enabled.
    tagged.SetEnabled(false);
    EXPECT_EQ(ManagedCamera::get_main(), nullptr) << "a disabled camera is no main camera";
    tagged.SetEnabled(true);
    EXPECT_EQ(ManagedCamera::get_main(), Managed(tagged));
    tagged.GetGameObject()->SetActive(false);
    EXPECT_EQ(ManagedCamera::get_main(), nullptr) << "an inactive object is not among the tagged ones";
}

TEST_F(CameraBindingTest, GetAllCamerasChecksTheArrayAndClearsItsSpareElements)
{
    // The camera of depth 1 is made before the one of depth 0, so an array filled in creation
    // order would fail the order checks below.
    Camera& later = MakeCamera("Later", 1.0f);
    Camera& earlier = MakeCamera("Earlier", 0.0f);
    ASSERT_EQ(ManagedCamera::get_allCamerasCount(), 2);

    // A null array and a short one are refused differently: this one as a NullReferenceException
    // whose message reads "(null)", the short one as an ArgumentException with the full text.
    RaisedException raised = RaisedBy([] { ManagedCamera::GetAllCameras(nullptr); });
    EXPECT_EQ(raised.className, "NullReferenceException");
    EXPECT_EQ(raised.message, "(null)");

    // One element for two cameras. The first camera would fit, so a null in element 0 shows that
    // the length is compared before any copying starts.
    auto* shortArray = System::SZArray<ManagedCamera*>::New(1);
    raised = RaisedBy([&] { ManagedCamera::GetAllCameras(shortArray); });
    EXPECT_EQ(raised.className, "ArgumentException");
    EXPECT_EQ(raised.message, kShortArrayMessage);
    EXPECT_EQ(shortArray->Get(0), nullptr) << "nothing is written before the refusal";

    auto* exact = System::SZArray<ManagedCamera*>::New(2);
    EXPECT_EQ(ManagedCamera::GetAllCameras(exact), 2);
    EXPECT_EQ(exact->Get(0), Managed(earlier)) << "cameras come in drawing order";
    EXPECT_EQ(exact->Get(1), Managed(later));

    // Filled with a real camera beforehand, so that spare elements that were cleared can be told
    // from spare elements that were never touched. With four elements and two cameras the call
    // returns 2, the number written, and elements 2 and 3 become null.
    auto* longArray = System::SZArray<ManagedCamera*>::New(4);
    for (int32_t i = 0; i < 4; ++i)
        longArray->Set(i, Managed(later));
    EXPECT_EQ(ManagedCamera::GetAllCameras(longArray), 2);
    EXPECT_EQ(longArray->Get(0), Managed(earlier));
    EXPECT_EQ(longArray->Get(2), nullptr);
    EXPECT_EQ(longArray->Get(3), nullptr);
}

TEST_F(CameraBindingTest, RayTestsWithoutDistanceDirectionOrModuleAskNothing)
{
    Camera& camera = MakeCamera("Pointer");
    GameObject& target = MakeGameObject("Target", {});
    // Both fakes would report a hit if asked, so a null answer below cannot come from a ray that
    // merely missed.
    m_Raycast.hit = &target;
    m_Physics2D.hit = &target;
    struct Case
    {
        const char* name;
        float distance;
        Vector3 direction;
        bool withModules;
    };
    // Each row breaks one condition and keeps the others good. For example 1e-7 lies just under
    // the float epsilon of about 1.19e-7 while its direction is a unit vector, and the direction
    // of length 1e-5 comes with a distance of 10. The last row has a usable ray but null module
    // pointers.
    const Case cases[] = {
        {"zero distance", 0.0f, {0, 0, 1}, true},
        {"distance below the float epsilon", 1e-7f, {0, 0, 1}, true},
        {"direction of length 1e-5", 10.0f, {0, 0, 1e-5f}, true},
        {"zero direction", 10.0f, {0, 0, 0}, true},
        {"no module", 10.0f, {0, 0, 1}, false},
    };
    for (const Case& c : cases)
    {
        // The module pointers are global, so they are set again for each row. The fixture's
        // TearDown nulls them, because the fakes are members that go away with the fixture.
        SetRaycastInterface(c.withModules ? &m_Raycast : nullptr);
        SetPhysics2DInterface(c.withModules ? &m_Physics2D : nullptr);
        const OrvexEngine::Ray ray = ManagedRay({0, 0, 0}, c.direction);
        EXPECT_EQ(Managed(camera)->RaycastTry(ray, c.distance, -1), nullptr) << c.name;
        EXPECT_EQ(Managed(camera)->RaycastTry2D(ray, c.distance, -1), nullptr) << c.name;
    }
    // Checked once after the loop, so a single query from any row fails the test, even if its
    // answer had been dropped.
    EXPECT_TRUE(m_Raycast.queries.empty());
    EXPECT_TRUE(m_Physics2D.queries.empty());
}

TEST_F(CameraBindingTest, RayTestsUseTheCamerasMasksWithoutLayerTwoAndAUnitDirection)
{
    Camera& camera = MakeCamera("Pointer");
    // 0x0000F00F AND 0x000FF006 is 0x0000F006. Bit 2, value 4, is set in both masks, so its
    // absence from the expected 0x0000F002 shows that it is taken out on purpose and not lost in
    // the AND.
    camera.SetCullingMask(0x0000F00Fu);
    camera.SetEventMask(0x000FF006u);
    GameObject& target = MakeGameObject("Target", {});
    m_Raycast.hit = &target;
    m_Physics2D.hit = &target;
    SetRaycastInterface(&m_Raycast);
    SetPhysics2DInterface(&m_Physics2D);

    // The direction has length 5, so the modules must receive (0, 0.6, 0.8). The distance of 50
    // has to arrive unchanged and not scaled by that length.
    const OrvexEngine::Ray ray = ManagedRay({1, 2, 3}, {0, 3, 4});
    // The mask argument has no influence on the query: -1, 0 and 4 must all lead to the same
    // recorded mask. Were it applied, 0 would leave no layer and 4 would leave just the layer that
    // is removed.
    for (int32_t passedMask : {-1, 0, 4})
    {
        EXPECT_EQ(Managed(camera)->RaycastTry(ray, 50.0f, passedMask), ManagedOf<OrvexEngine::GameObject>(&target));
        EXPECT_EQ(Managed(camera)->RaycastTry2D(ray, 50.0f, passedMask), ManagedOf<OrvexEngine::GameObject>(&target));
    }
    // ASSERT and not EXPECT, because element 0 is read further down and loops over empty lists
    // would pass without checking anything.
    ASSERT_EQ(m_Raycast.queries.size(), 3u);
    ASSERT_EQ(m_Physics2D.queries.size(), 3u);
    for (const std::vector<RecordedRayQuery>* queries : {&m_Raycast.queries, &m_Physics2D.queries})
        for (const RecordedRayQuery& query : *queries)
        {
            EXPECT_EQ(query.layerMask, 0x0000F002u) << "culling AND event mask, layer 2 removed";
            EXPECT_FLOAT_EQ(query.distance, 50.0f);
            EXPECT_FLOAT_EQ(query.ray.m_Origin.y, 2.0f);
            EXPECT_FLOAT_EQ(query.ray.m_Direction.x, 0.0f);
            EXPECT_FLOAT_EQ(query.ray.m_Direction.y, 0.6f);
            EXPECT_FLOAT_EQ(query.ray.m_Direction.z, 0.8f);
        }
    // Looked at for the 3D module alone. The 2D query takes no such argument, and its fake stores
    // a fixed -1 in the field.
    EXPECT_EQ(m_Raycast.queries[0].queryTriggerInteraction, int32_t(OrvexEngine::QueryTriggerInteraction::UseGlobal));

    // Here the module is asked and finds nothing, and the missing native object must reach the
    // script as null.
    m_Raycast.hit = nullptr;
    EXPECT_EQ(Managed(camera)->RaycastTry(ray, 50.0f, -1), nullptr);
}

namespace
{
// Adds to the camera fixture what a whole render needs: a recording graphics device, and script
// exceptions that are logged instead of ending the run. The handlers append to the list from
// BindingFixture::Recorded(), which the tests compare as a whole to check both order and count.
class CameraEventTest : public CameraBindingTest
{
protected:
    void SetUp() override
    {
        // The list is reached without a fixture object and outlives a single test, so entries left
        // by an earlier one would otherwise show up in the comparisons.
        BindingFixture::Recorded().clear();
        SetGfxDevice(&m_Device);
        // The shipping player ends on an escaped exception; here the frame is watched going on.
        SetForwardScriptExceptions(false);
    }
    void TearDown() override
    {
        // The three handler fields are static and would carry this test's handlers into the next
        // render of any later test.
        ManagedCamera::s_OnPreCull = nullptr;
        ManagedCamera::s_OnPreRender = nullptr;
        ManagedCamera::s_OnPostRender = nullptr;
        // m_Device is a member of the fixture, so the global device pointer has to let go of it
        // before the fixture is destroyed.
        SetGfxDevice(nullptr);
        SetForwardScriptExceptions(true);
        CameraBindingTest::TearDown();
    }
    // Culls and then renders from the same results, which is the order that lets all three events
    // fire. A failed ASSERT_TRUE leaves only this helper; the calling test goes on to its own
    // expectations.
    void Render(Camera& camera)
    {
        CullResults results;
        camera.CullWithReplacement(nullptr, std::string(), results);
        ASSERT_TRUE(results.isValid);
        camera.Render(results, *GetPassGlobals(), nullptr, 0);
    }

    RecordingGfxDevice m_Device;
};

// The handler function is a template argument, so it has to be known at compile time. Each call
// makes a new delegate.
template <auto F>
Handler* HandlerOf()
{
    return Handler::Create<F>();
}

// Combine returns the base delegate type. The cast back holds because both inputs are Handler
// delegates; a runs before b.
Handler* Combined(Handler* a, Handler* b)
{
    return static_cast<Handler*>(System::Delegate::Combine(a, b));
}
}  // namespace

TEST_F(CameraEventTest, ARenderFiresCullThenPreRenderThenPostRender)
{
    Camera& camera = MakeCamera("Eye");
    // Rendered once with all three fields null, which must work and leave the list empty. The
    // exact comparison after the second render depends on that.
    Render(camera);
    EXPECT_TRUE(BindingFixture::Recorded().empty()) << "no handler, nothing runs";

    // Assigned in the reverse of the expected firing order, so the recorded order can come only
    // from the render itself.
    ManagedCamera::s_OnPostRender = HandlerOf<&BindingFixture::Handlers::PostRender>();
    ManagedCamera::s_OnPreRender = HandlerOf<&BindingFixture::Handlers::PreRender>();
    ManagedCamera::s_OnPreCull = HandlerOf<&BindingFixture::Handlers::PreCull>();
    Render(camera);
    EXPECT_EQ(BindingFixture::Recorded(), (std::vector<std::string>{"PreCull Eye", "PreRender Eye", "PostRender Eye"}));
}

TEST_F(CameraEventTest, CombinedHandlersRunInCombinationOrderAndARaisingOneIsLogged)
{
    Camera& camera = MakeCamera("Eye");
    // The raising handler sits on the earliest event, so the entries of the two later events prove
    // that the frame carried on after the exception. This needs the forwarding that SetUp switched
    // off.
    ManagedCamera::s_OnPreCull = HandlerOf<&BindingFixture::Handlers::Raising>();
    // Second is put before First, so the expected order follows the combination and not the names.
    ManagedCamera::s_OnPreRender =
        Combined(HandlerOf<&BindingFixture::Handlers::Second>(), HandlerOf<&BindingFixture::Handlers::First>());
    ManagedCamera::s_OnPostRender = HandlerOf<&BindingFixture::Handlers::PostRender>();
    // Has to exist before the render for the logged exception to be captured.
    LogCapture log;
    Render(camera);
    EXPECT_EQ(BindingFixture::Recorded(),
              (std::vector<std::string>{"Raising Eye", "Second Eye", "First Eye", "PostRender Eye"}));
    EXPECT_TRUE(log.ContainsSubstring("handler failed"));
}

namespace
{
// Takes component 0 to be the transform and casts without a check, which relies on how the fixture
// builds its objects.
Transform* TransformOf(Camera& camera) { return static_cast<Transform*>(camera.GetGameObject()->GetComponentAtIndex(0)); }

// Degrees to radians, as glm's perspective takes its angle in radians: 60 degrees become about
// 1.0472.
constexpr float kDegrees = 3.14159265f / 180.0f;

// The world is left-handed and the camera looks along its transform's +z; the view flips z so
// that the camera looks down -z as glm's projections expect.
glm::mat4 ReferenceView(Camera& camera)
{
    const Vector3f position = camera.GetPosition();
    const Vector3f forward = TransformOf(camera)->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f));
    const glm::vec3 eye(position.x, position.y, position.z);
    // The rightmost factor applies first. For an unrotated camera at the origin, a point 5 units
    // ahead gets z = 5 from lookAtLH and z = -5 after the scale. The fixed up vector cannot
    // express roll and fails for a camera looking straight up or down, so a test should turn the
    // camera about y or tilt it moderately.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
           glm::lookAtLH(eye, eye + glm::vec3(forward.x, forward.y, forward.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The tolerance is absolute and applies to each component on its own, so it has to suit the size
// of the values compared.
void ExpectNear(Vector3 actual, glm::vec3 expected, float tolerance, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
}  // namespace

// The same world point through a perspective and an orthographic camera: viewport and screen
// positions from glm's projection, the way back from glm's unprojection, and the pointer ray
// through the pixel.
TEST_F(CameraBindingTest, ConversionsMatchGlmForPerspectiveAndOrthographicCameras)
{
    Camera& camera = MakeCamera("Eye");
    Transform& transform = *TransformOf(camera);
    // Moved off the origin and turned, so that a conversion leaving out the translation or the
    // rotation gives visibly different numbers.
    transform.SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    transform.SetRotation(AxisAngleDegreesToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 30.0f));
    ManagedCamera* managed = Managed(camera);
    const glm::vec4 viewport(0.0f, 0.0f, 200.0f, 100.0f);
    // Relative to the camera this is (1, 1, 9), about 8.3 units along its forward direction, which
    // lies between the clip planes and inside both view volumes.
    const glm::vec3 world(2.0f, 3.0f, 12.0f);

    struct Projection
    {
        const char* name;
        bool orthographic;
        glm::mat4 matrix;
    };
    // The matrices follow from the 200 x 100 screen: the aspect is 2, and an orthographic size of
    // 4 is the half height, which gives a half width of 8. The field of view and the clip planes
    // are not set on the camera, so 60 degrees, 0.3 and 1000 also pin the values it starts with.
    const Projection projections[] = {
        {"perspective", false, glm::perspective(60.0f * kDegrees, 2.0f, 0.3f, 1000.0f)},
        {"orthographic", true, glm::ortho(-8.0f, 8.0f, -4.0f, 4.0f, 0.3f, 1000.0f)},
    };
    camera.SetOrthographicSize(4.0f);
    for (const Projection& p : projections)
    {
        SCOPED_TRACE(p.name);
        camera.SetOrthographic(p.orthographic);
        EXPECT_EQ(managed->get_orthographic(), p.orthographic);
        const glm::mat4 view = ReferenceView(camera);
        const glm::vec3 screen = glm::project(world, view, p.matrix, viewport);
        // glm's project returns a window depth between 0 and 1, while the camera's points carry
        // the distance along the view direction in world units. It is therefore computed apart,
        // with the sign turned because the reference view looks down -z.
        const float depth = -(view * glm::vec4(world, 1.0f)).z;

        const Vector3 viewportPoint = managed->WorldToViewportPoint(Vector3{world.x, world.y, world.z});
        ExpectNear(viewportPoint, glm::vec3(screen.x / 200.0f, screen.y / 100.0f, depth), 1e-4f, "world to viewport");
        ExpectNear(managed->ViewportToWorldPoint(viewportPoint), world, 2e-3f, "viewport to world");
        ExpectNear(managed->ScreenToWorldPoint(Vector3{screen.x, screen.y, depth}), world, 2e-3f, "screen to world");
        // 50 / 200 and 25 / 100 both give 0.25, and the z of 7 passes through unscaled.
        ExpectNear(managed->ScreenToViewportPoint(Vector3{50.0f, 25.0f, 7.0f}), glm::vec3(0.25f, 0.25f, 7.0f), 1e-6f,
                   "screen to viewport");

        // The ray through the pixel passes through the world point.
        OrvexEngine::Ray ray = managed->ScreenPointToRay(Vector3{screen.x, screen.y, 0.0f});
        const glm::vec3 origin(ray.m_Origin.x, ray.m_Origin.y, ray.m_Origin.z);
        const glm::vec3 direction = glm::normalize(glm::vec3(ray.m_Direction.x, ray.m_Direction.y, ray.m_Direction.z));
        const glm::vec3 toWorld = world - origin;
        // Subtracting the part of toWorld that lies along the ray leaves the perpendicular part,
        // whose length is the distance from the world point to the ray's line.
        const glm::vec3 off = toWorld - direction * glm::dot(toWorld, direction);
        EXPECT_LT(glm::length(off), 2e-3f) << "ray misses the point it was cast through";
        // A window depth of 0 unprojects to the near plane, so this is the point where the ray has
        // to start.
        const glm::vec3 nearPoint = glm::unProject(glm::vec3(screen.x, screen.y, 0.0f), view, p.matrix, viewport);
        EXPECT_LT(glm::length(nearPoint - origin), 2e-3f) << "the ray starts on the near plane";
    }
}

TEST_F(CameraBindingTest, PropertiesReadAndWriteTheCamerasFields)
{
    Camera& camera = MakeCamera("Eye", 3.0f);
    // Written on the native camera and read through the managed one; the background colour below
    // goes the other way, so both directions are covered.
    camera.SetNear(0.5f);
    camera.SetFar(250.0f);
    camera.SetClearFlags(2);
    ManagedCamera* managed = Managed(camera);
    EXPECT_FLOAT_EQ(managed->get_nearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(managed->get_farClipPlane(), 250.0f);
    EXPECT_FLOAT_EQ(managed->get_depth(), 3.0f);
    EXPECT_EQ(managed->get_clearFlags(), 2);
    EXPECT_EQ(managed->get_targetTexture(), nullptr);
    // Without a target texture the pixel rectangle takes the size of the screen.
    const OrvexEngine::Rect rect = managed->get_pixelRect();
    EXPECT_FLOAT_EQ(rect.m_Width, 200.0f);
    EXPECT_FLOAT_EQ(rect.m_Height, 100.0f);
    // Every channel has its own value, so swapped channels would show in the two that are read
    // back.
    managed->set_backgroundColor(OrvexEngine::Color{0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_FLOAT_EQ(camera.GetBackgroundColor().g, 0.5f);
    EXPECT_FLOAT_EQ(camera.GetBackgroundColor().b, 0.75f);

    // After this call the reference named camera dangles and just the managed wrapper may be used.
    // Its getter has to raise instead of reading the destroyed object.
    Object* native = &camera;
    DestroyObjectImmediate(native, true);
    EXPECT_EQ(RaisedBy([&] { managed->get_depth(); }).className, "NullReferenceException");
}
