/*
 * Builds and drives the scene the event tests run in. SetUpTestSuite starts the managed world once
 * for a suite, and SetUp brings the log, recorder switches, screen and touch table back to a known
 * state for each test. The touch helpers change a host touch, deliver it through the app's touch
 * entry points and then run a frame, so its effects can be read with TakeEvents right after the
 * call. The 400 pixel screen size appears in SetUp, the coordinate flip and m_View, and must stay
 * equal in all three.
 */
#include "Managed/UIEventsControls/Tests/UIEventTestSupport.h"

#include <memory>

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/UIAssembly.h"
#include "Runtime/AnimationClips/AnimationClasses.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/ScriptingShellServices.h"
#include "Runtime/ShellInterface/TouchInput.h"

namespace
{
void MoveHostTouch(const HostTouchRef& touch, int phase, float x, float y)
{
    // Pixels of a 400 x 400 screen on a view of as many points, origin at the top left.
    const double pointX = x;
    // Tests count y from the bottom and the host from the top, so y 100 becomes 300.
    const double pointY = 400.0 - y;
    // A touch that is just beginning has no earlier point, so its previous position is the new one
    // and its movement is zero. Later phases keep the old point, which is why this must run before
    // phase, x and y are overwritten.
    touch->previousX = touch->phase == 0 && phase == 0 ? pointX : touch->x;
    touch->previousY = touch->phase == 0 && phase == 0 ? pointY : touch->y;
    touch->phase = phase;
    touch->x = pointX;
    touch->y = pointY;
    touch->timestamp += 0.01;
}
}

void UIEventTest::SetUpTestSuite()
{
    using namespace UIEventFixtures;
    // The animated controls need a real animator component; its classes join the world's.
    static bool animationClassesRegistered = false;
    // The flag is static because several suites may share this fixture within one process, and the
    // animation classes must be registered once, before the world starts.
    if (!animationClassesRegistered)
        RegisterAnimationClasses();
    animationClassesRegistered = true;
    UITest::StartWorld(kImage,
                       {&HitArea::Class, &TestRaycaster::Class, &PressRecorder::Class, &HoverRecorder::Class, &DragRecorder::Class,
                        &SelectionRecorder::Class, &FailingClick::Class, &TestModule::Class, &TriggerListener::Class},
                       &RegisterUIAssembly);
    InstallScriptingShellServices();
    InstallCameraDepthStandIn();
}

void UIEventTest::SetUp()
{
    UIWorldTest::SetUp();
    // These values are process-wide statics, so without the resets one test's events and switches
    // would leak into the next.
    UIEventFixtures::EventLog().clear();
    UIEventFixtures::PressRecorder::ClickCounts().clear();
    UIEventFixtures::SelectionRecorder::UseUpdates() = false;
    UIEventFixtures::SelectionRecorder::SelectOnDeselect() = nullptr;
    UIEventFixtures::DragRecorder::WithoutThreshold() = false;
    GetScreenManagerIPhone().Reset();
    GetScreenManagerIPhone().UpdateScreenSize(400, 400, 3);
    ResetTouches();
    SetInputFrame(1);
    SetTouchGameView(&m_View);
    // Touches do not press the mouse's buttons here; its position still follows them.
    Input().SetMouseEmulation(false);
}

void UIEventTest::TearDown()
{
    // The registered view is a member of this fixture and dies with it, so the pointer is
    // withdrawn first.
    SetTouchGameView(nullptr);
    ResetTouches();
    GetScreenManagerIPhone().Reset();
    m_EventSystem = nullptr;
    m_Module = nullptr;
    UIWorldTest::TearDown();
}

void UIEventTest::MakeEventSystem(bool withStandaloneModule)
{
    m_EventSystemObject = &MakeGameObject("EventSystem");
    m_EventSystem = Add<OrvexEngine::EventSystems::EventSystem>(*m_EventSystemObject);
    if (!withStandaloneModule)
        return;
    m_Module = Add<OrvexEngine::EventSystems::StandaloneInputModule>(*m_EventSystemObject);
    // The frame may log events of its own; clearing them lets the test start with an empty log.
    // Without a module this method returns earlier, and m_Module stays as it was.
    Frame();
    UIEventFixtures::EventLog().clear();
}

UIEventFixtures::TestRaycaster* UIEventTest::MakeRaycaster(const char* name)
{
    return Add<UIEventFixtures::TestRaycaster>(MakeGameObject(name));
}

GameObject& UIEventTest::MakeTarget(const char* name, GameObject* parent) { return MakeGameObject(name, parent); }

OrvexEngine::GameObject* UIEventTest::ManagedObject(GameObject& native) { return UITest::Managed<OrvexEngine::GameObject>(&native); }

HostTouchRef UIEventTest::BeginTouch(float x, float y, double seconds)
{
    auto touch = std::make_shared<HostTouch>();
    touch->view = &m_View;
    MoveHostTouch(touch, 0, x, y);
    AppTouchesBegan({touch}, {touch});
    Frame(seconds);
    return touch;
}

void UIEventTest::MoveTouch(const HostTouchRef& touch, float x, float y, double seconds)
{
    MoveHostTouch(touch, 1, x, y);
    AppTouchesMoved({touch}, {touch});
    Frame(seconds);
}

void UIEventTest::EndTouch(const HostTouchRef& touch, double seconds)
{
    // The stored point is turned back into screen pixels because MoveHostTouch flips it again: 300
    // becomes 100 and then 300, so the touch ends where it last was.
    MoveHostTouch(touch, 3, static_cast<float>(touch->x), static_cast<float>(400.0 - touch->y));
    AppTouchesEnded({touch}, {touch});
    Frame(seconds);
}

void UIEventTest::Frame(double seconds)
{
    TouchFrameUpdate();
    RunFrame(seconds);
}

std::vector<std::string> UIEventTest::TakeEvents()
{
    std::vector<std::string> events = std::move(UIEventFixtures::EventLog());
    // A moved-from vector has unspecified contents, so it is cleared explicitly.
    UIEventFixtures::EventLog().clear();
    return events;
}
