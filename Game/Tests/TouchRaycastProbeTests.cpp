// The touch probe: a touch's beginning casts a ray from the main camera and logs what it meets.

#include "Game/Gameplay/Tools/TouchRaycastProbe.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Screen.h"
#include "Runtime/PhysicsIntegration/BoxCollider.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Places a box in front of the main camera, touches the screen and counts the log lines that name
// the box. The count must rise once for a touch on it and stay put for a held finger or a miss.
class TouchRaycastProbeTest : public PlayPhysicsWorldTest
{
};

TEST_F(TouchRaycastProbeTest, ATouchsBeginningLogsTheObjectUnderItOnce)
{
    m_SimulateBodies = true;
    MakeMainCamera();
    GameObject& box = MakeGameObject("Crate");
    PlaceAt(box, OrvexEngine::Vector3{0.0f, 0.0f, 10.0f});
    AddNative<BoxCollider>(box).SetSize(Vector3f(4.0f, 4.0f, 1.0f));
    Add<Game::TouchRaycastProbe>(MakeGameObject("Probe"));
    Frame3D();

    LogCapture log;
    // The middle of the screen is where the camera's ray runs straight ahead to the crate.
    const float middleX = float(OrvexEngine::Screen::get_width()) / 2.0f;
    const float middleY = float(OrvexEngine::Screen::get_height()) / 2.0f;
    HostTouchRef finger = Press(middleX, middleY);
    Frame3D();
    // The finger stays down for three more frames; a probe that cast while held would log the
    // crate again.
    Frames3D(3);
    EXPECT_EQ(log.CountOf(std::string(Game::TouchRaycastProbe::kHitLog) + "Crate"), 1u) << "only at the touch's beginning";
    Lift(finger);
    Frame3D();

    HostTouchRef aside = Press(1.0f, 1.0f);
    Frame3D();
    EXPECT_EQ(log.CountOf(std::string(Game::TouchRaycastProbe::kHitLog) + "Crate"), 1u) << "a touch beside the crate meets nothing";
    Lift(aside);
}
}
