// Pointer messages to scripts, frame by frame: the input state is set by hand, the cameras are
// real and the ray results come from a recording stand-in for the physics module.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/SendMouseEvents.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "artifacts/generated/common/runtime/Tests/BindingFixtureScripts.h"
#include "artifacts/generated/common/runtime/Tests/CameraBindingTestSupport.h"

namespace
{
using Log = std::vector<std::string>;
using OrvexEngine::SendMouseEvents;
// The button goes through the input manager's key state, so Frame sets it with SetKeyState.
constexpr int32_t kMouseButton0 = 323;

// The dispatch remembers the hovered and the pressed object between calls, and that memory
// outlives a test. SetUp and TearDown therefore each run an empty frame, and tests read messages
// one Frame at a time.
class MouseEventTest : public CameraBindingTest
{
protected:
    // The run-time script asset made for the recorder on its first use.
    static void TearDownTestSuite()
    {
        // The lookup finds nothing when no test in the suite attached the recorder, and then there
        // is nothing to delete.
        if (MonoScript* script = FindScriptByClass(BindingFixture::MouseRecorderClass()))
            DeleteObject(script);
    }
    void SetUp() override
    {
        m_Input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Input->Reset();
        m_Input->SetMousePosition(Vector2f(100.0f, 50.0f));
        // DoSendMouseEvents receives no input object, so the manager must be in the context before
        // the first Frame below.
        SetManagerInContext(kInputManager, m_Input);
        SetRaycastInterface(&m_Raycast);
        m_Camera = &PointerCamera("Eye", 0.0f);
        m_A = &Target("A");
        m_B = &Target("B");
        // Whatever earlier tests left under the pointer or pressed goes now.
        m_Raycast.hit = nullptr;
        // No hit and a released button flush exits or releases still owed to older objects. The
        // log and the ray list are emptied afterwards, so query counts start at zero in each test.
        Frame(nullptr, false);
        BindingFixture::Recorded().clear();
        m_Raycast.queries.clear();
    }
    void TearDown() override
    {
        // While hitFor is set it decides the hit whatever Frame was given, so it must go first or
        // the closing frame could still hit A.
        m_Raycast.hitFor = nullptr;
        m_Raycast.hit = nullptr;
        // Runs while A, B and the input manager still exist, so the dispatch lets go of them
        // before they are destroyed.
        Frame(nullptr, false);
        // The context lets go of the manager before the delete, so it never holds a dangling
        // pointer.
        SetManagerInContext(kInputManager, nullptr);
        DeleteObject(m_Input);
        BindingFixture::Recorded().clear();
        CameraBindingTest::TearDown();
    }
    // All mask bits are set, so no layer is filtered out, and the camera clears its background.
    // Tests change one of these settings to see its effect.
    Camera& PointerCamera(const char* name, float depth)
    {
        Camera& camera = MakeCamera(name, depth);
        camera.SetCullingMask(~0u);
        camera.SetEventMask(~0u);
        camera.SetClearFlags(1);
        return camera;
    }
    // The recorder component logs each message as object name, dot, message, for example
    // "A.OnMouseEnter".
    GameObject& Target(const char* name)
    {
        GameObject& gameObject = MakeGameObject(name, {});
        AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(BindingFixture::MouseRecorderClass()));
        return gameObject;
    }
    // One player frame: the button's state, the 3D hit under the pointer, the dispatch.
    Log Frame(GameObject* hit, bool buttonHeld, int32_t skipRTCameras = 1)
    {
        BindingFixture::Recorded().clear();
        m_Input->SetKeyState(kMouseButton0, buttonHeld);
        m_Raycast.hit = hit;
        SendMouseEvents::DoSendMouseEvents(skipRTCameras);
        // The input frame ends only after the dispatch has read it. A button held over two calls
        // is thus a press in the first and a drag in the second.
        m_Input->NextFrame();
        return BindingFixture::Recorded();
    }

    InputManager* m_Input = nullptr;
    Camera* m_Camera = nullptr;
    GameObject* m_A = nullptr;
    GameObject* m_B = nullptr;
};
}  // namespace

TEST_F(MouseEventTest, PressDragAndReleaseOverTheSameObjectClicks)
{
    EXPECT_EQ(Frame(m_A, true), (Log{"A.OnMousePress", "A.OnMouseEnter", "A.OnMouseStay"}));
    EXPECT_EQ(Frame(m_A, true), (Log{"A.OnMouseDrag", "A.OnMouseStay"}));
    EXPECT_EQ(Frame(m_A, true), (Log{"A.OnMouseDrag", "A.OnMouseStay"}));
    // The release happens over the object that took the press, so the click is sent, and it comes
    // before the release message.
    EXPECT_EQ(Frame(m_A, false), (Log{"A.OnMouseClick", "A.OnMouseRelease", "A.OnMouseStay"}));
    EXPECT_EQ(Frame(m_A, false), (Log{"A.OnMouseStay"}));
}

TEST_F(MouseEventTest, ReleasingAwayFromThePressedObjectReleasesWithoutAClick)
{
    EXPECT_EQ(Frame(m_A, true), (Log{"A.OnMousePress", "A.OnMouseEnter", "A.OnMouseStay"}));
    // The pressed object keeps receiving drags after the pointer has left it, in the same frame as
    // its exit.
    EXPECT_EQ(Frame(nullptr, true), (Log{"A.OnMouseDrag", "A.OnMouseExit"}));
    // The release goes to A, which took the press, although B is now under the pointer; B only
    // gets its enter and stay.
    EXPECT_EQ(Frame(m_B, false), (Log{"A.OnMouseRelease", "B.OnMouseEnter", "B.OnMouseStay"}));
}

TEST_F(MouseEventTest, MovingFromOneObjectToAnotherExitsBeforeItEnters)
{
    EXPECT_EQ(Frame(m_A, false), (Log{"A.OnMouseEnter", "A.OnMouseStay"}));
    EXPECT_EQ(Frame(m_B, false), (Log{"A.OnMouseExit", "B.OnMouseEnter", "B.OnMouseStay"}));
    EXPECT_EQ(Frame(nullptr, false), (Log{"B.OnMouseExit"}));
}

// The later camera (greater depth) hits nothing: clearing its background (flags 1) hides the
// earlier camera's hit; drawing depth only (flags 3) lets it through.
TEST_F(MouseEventTest, ALaterCameraClearsAnEarlierHitOnlyWhenItClearsItsBackground)
{
    Camera& later = PointerCamera("Later", 1.0f);
    // At x = 1000 the later camera's rays start beyond the 500 limit used below, so only the
    // earlier camera can hit A. The cast relies on the Transform being component 0.
    static_cast<Transform*>(later.GetGameObject()->GetComponentAtIndex(0))->SetPosition(Vector3f(1000.0f, 0.0f, 0.0f));
    GameObject* a = m_A;
    // Chooses the hit by ray origin, which a single hit pointer could not do for two cameras. It
    // overrides the nullptr that the Frame calls pass.
    m_Raycast.hitFor = [a](const Ray& ray) { return ray.m_Origin.x < 500.0f ? a : nullptr; };

    later.SetClearFlags(3);
    EXPECT_EQ(Frame(nullptr, false), (Log{"A.OnMouseEnter", "A.OnMouseStay"}));
    later.SetClearFlags(1);
    // The first camera still hits A, but the later one discards that hit, so A is left although
    // nothing moved.
    EXPECT_EQ(Frame(nullptr, false), (Log{"A.OnMouseExit"}));
    EXPECT_EQ(m_Raycast.queries.size(), 4u) << "one ray per camera per frame";
}

TEST_F(MouseEventTest, ACameraWithoutEventLayersCastsNoRay)
{
    m_Camera->SetEventMask(0);
    // A is offered as the hit with the button down, yet no message follows, because without a ray
    // the hit is never asked for.
    EXPECT_EQ(Frame(m_A, true), Log{});
    EXPECT_TRUE(m_Raycast.queries.empty());
}

TEST_F(MouseEventTest, AfterTheGUIUsedThePointerTheNextFrameExitsAndTheOneAfterHitTestsAgain)
{
    EXPECT_EQ(Frame(m_A, false), (Log{"A.OnMouseEnter", "A.OnMouseStay"}));
    SendMouseEvents::SetMouseMoved();
    // The mark lasts for one dispatch: this frame counts as hitting nothing, so A exits, and the
    // next frame enters it again. The query count stays at the one ray of the first frame.
    EXPECT_EQ(Frame(m_A, false), (Log{"A.OnMouseExit"}));
    EXPECT_TRUE(m_Raycast.queries.size() == 1u) << "the used frame casts nothing";
    EXPECT_EQ(Frame(m_A, false), (Log{"A.OnMouseEnter", "A.OnMouseStay"}));
}

TEST_F(MouseEventTest, ACameraRenderingIntoATextureIsSkippedByThePlayersCall)
{
    auto* texture = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Track(texture);
    texture->Reset();
    m_Camera->SetTargetTexture(texture);
    EXPECT_EQ(Frame(m_A, false, 1), Log{});
    EXPECT_TRUE(m_Raycast.queries.empty());
    // The same camera and hit now produce messages; only the argument changed from 1 to 0.
    EXPECT_EQ(Frame(m_A, false, 0), (Log{"A.OnMouseEnter", "A.OnMouseStay"})) << "a call that keeps them sees through it";
    m_Camera->SetTargetTexture(nullptr);
}

TEST_F(MouseEventTest, TheCameraBufferIsReplacedOnlyWhenTheCameraCountChanges)
{
    Frame(nullptr, false);
    System::SZArray<OrvexEngine::Camera*>* first = SendMouseEvents::s_Cameras;
    ASSERT_NE(first, nullptr);
    Frame(nullptr, false);
    // Pointer equality shows that the array itself was reused, not just refilled with the same
    // camera.
    EXPECT_EQ(SendMouseEvents::s_Cameras, first);
    PointerCamera("Second", 2.0f);
    Frame(nullptr, false);
    EXPECT_NE(SendMouseEvents::s_Cameras, first);
    // The fixture's own camera plus "Second".
    EXPECT_EQ(SendMouseEvents::s_Cameras->Length(), 2);
}

TEST_F(MouseEventTest, ThePlayerLoopsCallReachesTheDispatch)
{
    bool (*send)(int32_t) = GetPlayerFrameServices().sendMouseEvents;
    ASSERT_NE(send, nullptr);
    BindingFixture::Recorded().clear();
    m_Raycast.hit = m_A;
    // Frame is bypassed to go through the service table's pointer, so its steps are repeated by
    // hand here. The button keeps the released state left by SetUp.
    EXPECT_FALSE(send(1)) << "nothing escaped";
    m_Input->NextFrame();
    EXPECT_EQ(BindingFixture::Recorded(), (Log{"A.OnMouseEnter", "A.OnMouseStay"}));
}
