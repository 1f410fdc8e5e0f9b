// The workshop's movers tried as by hand: Q slides and turns the key movers, a tap on the second
// view button moves the camera toward its second pose, a touch sets the height probe's height,
// the spinning block turns a fixed step a frame, and the list filler and the placeholders load
// without a fault.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Gameplay/Diagnostics/ListFiller.h"
#include "Game/Gameplay/Movers/KeySlide.h"
#include "Game/Gameplay/Movers/KeyTurn.h"
#include "Game/Gameplay/Movers/ViewPresetMover.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

// The second view's button: 96 x 48 units, its right edge 220 units in from the canvas's right
// and its bottom 16 up (the canvas is laid out for 1136 x 640), tapped at its centre.
constexpr double kSecondViewX = (1136.0 - 220.0 - 48.0) / 1136.0;
constexpr double kSecondViewY = (640.0 - 16.0 - 24.0) / 640.0;
constexpr int32_t kKeyQ = 113;

OrvexEngine::Transform* Placed(const char* name)
{
    OrvexEngine::GameObject* object = GameSession::FindGameObject(name);
    EXPECT_NE(object, nullptr) << name;
    return object != nullptr ? object->get_transform() : nullptr;
}

float Distance(Vector3 a, Vector3 b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

TEST(WorkshopMovers, TheKeysTheViewButtonsAndATouchMoveTheWorkshopsToolsAsTheyAreMeantTo)
{
    LogCapture log;
    GameSession& session = GameSession::Start({.firstScene = "Workshop"});
    ASSERT_TRUE(session.Step(3));
    OrvexEngine::Transform* camera = Placed("ViewCamera");
    OrvexEngine::Transform* slider = Placed("KeySlider");
    OrvexEngine::Transform* spinning = Placed("SpinningBlock");
    OrvexEngine::Transform* probe = Placed("HeightProbe");
    ASSERT_TRUE(camera && slider && spinning && probe);
    auto* views = camera->get_gameObject()->GetComponent<Game::ViewPresetMover>();
    auto* turner = Placed("KeyTurner")->get_gameObject()->GetComponent<Game::KeyTurn>();
    auto* filler = Placed("Placeholders")->get_gameObject()->GetComponent<Game::ListFiller>();
    ASSERT_TRUE(views && turner && filler);
    EXPECT_LT(Distance(camera->get_position(), views->firstPosition), 1e-4f) << "the first view at start-up";
    EXPECT_GE(filler->items->get_Count(), 2);
    EXPECT_LE(filler->items->get_Count(), 10);

    // Q, a tap on the second view, and a touch held at 30 % of the height from the top.
    const float spunBefore = spinning->get_eulerAngles().z;
    const std::string x = std::to_string(kSecondViewX), y = std::to_string(kSecondViewY);
    ASSERT_TRUE(session.Play("1 key down " + std::to_string(kKeyQ) + "\n3 key up " + std::to_string(kKeyQ) + "\n" +
                                 "5 down 0 " + x + " " + y + "\n7 up 0 " + x + " " + y + "\n" +
                                 "10 down 1 0.20 0.30\n14 up 1 0.20 0.30\n",
                             120));
    EXPECT_NEAR(slider->get_position().x, -5.0f, 0.05f) << "Q slid the block to x = -5";
    // The turn eases by the frame time a frame: two seconds in, it is most of the way to -90
    // degrees, having come from 45 through 0 rather than round through 180.
    const float turned = std::fmod(turner->currentEuler.y + 540.0f, 360.0f) - 180.0f;
    EXPECT_GE(turned, -90.0f);
    EXPECT_LE(turned, -45.0f) << "Q turned the block toward -90 degrees through 0";
    EXPECT_TRUE(views->moving);
    EXPECT_LT(Distance(camera->get_position(), views->secondPosition), 0.05f) << "the camera at its second view";
    EXPECT_TRUE(log.ContainsSubstring("ViewPresetMover: second view"));
    EXPECT_NEAR(probe->get_position().y, 7.0f, 0.01f) << "the touch's viewport height times ten";
    const float spun = std::fmod(spinning->get_eulerAngles().z - spunBefore + 720.0f, 360.0f);
    EXPECT_NEAR(spun, std::fmod(2.0f * 120.0f, 360.0f), 0.5f) << "two degrees a frame";
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}
