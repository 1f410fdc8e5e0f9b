// The rectangle and panel motion scripts over stepped frames: the resizer's shrink, grow and
// equal-area requests, the pawn's two-leg walk and its arrival reports, the page slider, and
// the curtain doors' accelerating routines and their hand-over.
#include <cmath>
#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Panels/CurtainDoors.h"
#include "Game/FrontEnd/Panels/MarkerMover.h"
#include "Game/FrontEnd/Panels/MarkerTargetSetter.h"
#include "Game/FrontEnd/Panels/PageSlider.h"
#include "Game/FrontEnd/Panels/RectResizer.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using Strings = std::vector<std::string>;

// Base fixture for the panel tests. The recorded calls sit in a list outside the fixture, so they
// are cleared here; otherwise a test could find the calls of the one before it.
class PanelMotionTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        GameTest::RecordedCalls().clear();
    }
};

TEST_F(PanelMotionTest, AResizeToEqualAreaStartsNothingAndToZeroEndsHidden)
{
    auto* resizer = Add<Game::RectResizer>(MakeGameObject("Resizer"));
    resizer->speed = 10.0f;
    GameObject& box = MakeUiObject("Box");
    OrvexEngine::RectTransform* rect = RectOf(box);
    // 10 x 40 and the requested 20 x 20 both have an area of 400. The resizer picks shrink or grow
    // by comparing areas, so this change of shape is neither, though the starting size is still
    // recorded.
    rect->set_sizeDelta(Vector2{10.0f, 40.0f});

    resizer->ResizeTo(rect, 20.0f, 20.0f);
    EXPECT_EQ(resizer->startWidth, 10.0f);
    EXPECT_EQ(resizer->startHeight, 40.0f);
    for (int i = 0; i < 30; ++i)
        RunFrame();
    EXPECT_EQ(rect->get_sizeDelta().x, 10.0f) << "an equal area starts no routine";
    EXPECT_EQ(rect->get_sizeDelta().y, 40.0f);

    resizer->ResizeTo(rect, 0.0f, 0.0f);
    FramesUntil([&] { return !box.IsActive(); });
    EXPECT_FALSE(box.IsActive());
    EXPECT_EQ(rect->get_sizeDelta().x, 0.0f);
    EXPECT_EQ(rect->get_sizeDelta().y, 0.0f);

    // The rectangle is hidden and has no size at this point, so any positive area is a grow. Width
    // and height must arrive together: the wait watches only the width, and the height is checked
    // in the same frame.
    resizer->ResizeTo(rect, 30.0f, 12.0f);
    EXPECT_TRUE(box.IsActive()) << "a grow shows the rectangle at once";
    FramesUntil([&] { return rect->get_sizeDelta().x == 30.0f; });
    EXPECT_EQ(rect->get_sizeDelta().y, 12.0f);
}

TEST_F(PanelMotionTest, ASecondRequestDuringAShrinkLeavesBothRoutinesEasingTowardTheLatestTarget)
{
    auto* resizer = Add<Game::RectResizer>(MakeGameObject("Resizer"));
    resizer->speed = 5.0f;
    GameObject& box = MakeUiObject("Box");
    OrvexEngine::RectTransform* rect = RectOf(box);
    rect->set_sizeDelta(Vector2{100.0f, 100.0f});
    resizer->ResizeTo(rect, 10.0f, 10.0f);
    RunFrame();
    // This arrives one frame into the first shrink. Both routines read the same target, so the
    // size settles at 5 and not at the earlier 10. The rectangle ends hidden although its size is
    // not zero: finishing a shrink hides it, not reaching zero.
    resizer->ResizeTo(rect, 5.0f, 5.0f);
    FramesUntil([&] { return !box.IsActive(); });
    EXPECT_EQ(rect->get_sizeDelta().x, 5.0f);
    EXPECT_EQ(rect->get_sizeDelta().y, 5.0f);
}

// Puts a pawn with its mover on a UI object and a recorder in the place of the map screen, so an
// arrival shows up as the name of the method called. The frame at the end of SetUp lets the mover
// start before a test calls MoveTo.
class PawnTest : public PanelMotionTest
{
protected:
    void SetUp() override
    {
        PanelMotionTest::SetUp();
        GameObject& screen = MakeGameObject("MapScreen");
        m_Screen = Add<GameTest::CallRecorder>(screen);
        m_Pawn = &MakeUiObject("Pawn");
        m_Mover = Add<Game::MarkerMover>(*m_Pawn);
        m_Mover->mapScreen = m_Screen;
        m_Mover->speed = 12.0f;
        RunFrame();
    }

    Vector2 Position() { return RectOf(*m_Pawn)->get_anchoredPosition(); }

    GameTest::CallRecorder* m_Screen = nullptr;
    GameObject* m_Pawn = nullptr;
    Game::MarkerMover* m_Mover = nullptr;
};

TEST_F(PawnTest, AMoveToWhereThePawnStandsFinishesALegAFrameAndReportsOnTheThirdFrame)
{
    struct Case
    {
        Vector2 at;
        bool horizontalFirst;
    };
    // A target on the axis (y = 0) is approached up or down first, while -20 and 30 are approached
    // across first. That decides which of the two done flags is set in the first frame.
    const Case cases[] = {{{40.0f, 0.0f}, false}, {{40.0f, -20.0f}, true}, {{-10.0f, 30.0f}, true}};
    for (const Case& c : cases)
    {
        GameTest::RecordedCalls().clear();
        RectOf(*m_Pawn)->set_anchoredPosition(c.at);
        m_Mover->MoveTo(c.at.x, c.at.y);
        EXPECT_EQ(m_Mover->movingX, c.horizontalFirst) << c.at.y;
        EXPECT_EQ(m_Mover->movingY, !c.horizontalFirst) << c.at.y;
        RunFrame();
        EXPECT_EQ(m_Mover->xDone, c.horizontalFirst) << "the first leg ends in the first frame";
        EXPECT_EQ(m_Mover->yDone, !c.horizontalFirst);
        RunFrame();
        EXPECT_TRUE(m_Mover->xDone && m_Mover->yDone) << "the second in the second";
        EXPECT_TRUE(GameTest::RecordedCalls().empty());
        RunFrame();
        EXPECT_EQ(GameTest::RecordedCalls(), Strings{Game::Names::kPawnArrivedMethod}) << "and the arrival in the third";
        // The arrival clears all four flags, which leaves the mover ready for the next MoveTo.
        EXPECT_FALSE(m_Mover->xDone || m_Mover->yDone || m_Mover->movingX || m_Mover->movingY);
    }
}

TEST_F(PawnTest, TheFirstLegFollowsTheTargetsAndThePawnsSideOfTheAxis)
{
    struct Case
    {
        float fromY;
        float toY;
        bool horizontalFirst;
    };
    // The cases follow one rule. A target below the axis is reached across first from either
    // start, and so is one above it unless the pawn is below: 20 to 50 goes across, -20 to 50 goes
    // up first. A target on the axis takes the vertical leg first.
    const Case cases[] = {{0.0f, -50.0f, true}, {20.0f, -50.0f, true}, {20.0f, 50.0f, true},
                          {0.0f, 50.0f, true},  {-20.0f, 50.0f, false}, {20.0f, 0.0f, false}};
    for (const Case& c : cases)
    {
        // Each case after the first interrupts a walk that has had only one frame, so MoveTo has
        // to choose its first leg afresh and not carry on with the old one.
        RectOf(*m_Pawn)->set_anchoredPosition(Vector2{0.0f, c.fromY});
        m_Mover->MoveTo(100.0f, c.toY);
        EXPECT_EQ(m_Mover->movingX, c.horizontalFirst) << c.fromY << " to " << c.toY;
        RunFrame();
        const Vector2 at = Position();
        if (c.horizontalFirst)
            EXPECT_EQ(at.y, c.fromY) << "across first keeps y";
        else
            EXPECT_EQ(at.x, 0.0f) << "up or down first keeps x";
    }
}

TEST_F(PawnTest, AWalkEndsExactlyOnTheTargetAndTheAlternateModeReportsOnceUnlessBlocked)
{
    RectOf(*m_Pawn)->set_anchoredPosition(Vector2{0.0f, 0.0f});
    m_Mover->MoveTo(120.0f, -80.0f);
    // The call is recorded only after both legs are done, so the position must already equal the
    // target exactly when it appears.
    FramesUntil([&] { return !GameTest::RecordedCalls().empty(); });
    EXPECT_EQ(Position().x, 120.0f);
    EXPECT_EQ(Position().y, -80.0f);

    m_Mover->alternateReport = true;
    for (bool blocked : {false, true})
    {
        GameTest::RecordedCalls().clear();
        // The flag stays set after an alternate report. Without this reset the blocked pass would
        // start with the true left by the first pass, and its check for false would fail.
        m_Mover->reported = false;
        m_Mover->reportBlocked = blocked;
        m_Mover->MoveTo(0.0f, 0.0f);
        // In the first pass 300 frames cover the walk back and then show that the report is not
        // repeated. In the second the pawn already stands at the target, where an unblocked move
        // would report on the third frame.
        for (int i = 0; i < 300; ++i)
            RunFrame();
        EXPECT_EQ(GameTest::RecordedCalls(), blocked ? Strings{} : Strings{Game::Names::kPawnArrivedAlternateMethod});
        EXPECT_EQ(m_Mover->reported, !blocked);
    }
}

TEST_F(PawnTest, TheTargetSetterWritesTheHorizontalTargetOfTheMoverBesideIt)
{
    auto* setter = Add<Game::MarkerTargetSetter>(*m_Pawn);
    // The setter finds the mover on its own object during this frame. SetTargetX writes through
    // that reference, so it has to come afterwards.
    RunFrame();
    EXPECT_EQ(setter->mover, m_Mover);
    setter->SetTargetX(379.0f);
    EXPECT_EQ(m_Mover->targetX, 379.0f);
}

TEST_F(PanelMotionTest, APageSlidesToPageTimesWidthInItsDirectionAndSnaps)
{
    auto* slider = Add<Game::PageSlider>(MakeGameObject("Pages"));
    // The width is negative, so higher pages lie further left: page 2 is at 2 x -640 = -1280. The
    // exact comparison in the wait can only succeed if the slide snaps to its target at the end.
    slider->pageWidth = -640;
    slider->ShowPage(2, true);
    EXPECT_EQ(slider->targetX, -1280);
    const int frames = FramesUntil([&] { return slider->get_transform()->get_position().x == -1280.0f; });
    EXPECT_LT(frames, 200);
    slider->ShowPage(0, false);
    FramesUntil([&] { return slider->get_transform()->get_position().x == 0.0f; });
    EXPECT_EQ(slider->get_transform()->get_position().x, 0.0f);
}

// Wires two doors that share one closedY, used as 160 for the upper and -160 for the lower, and
// puts recorders in the place of the scene loader and the menu flow. Tests start the door routines
// by name and follow the speed from frame to frame.
class CurtainTest : public PanelMotionTest
{
protected:
    void SetUp() override
    {
        PanelMotionTest::SetUp();
        // The game data is made before the doors' first frame, because their starting speed
        // depends on its flags.
        m_Data = MakeGameData();
        GameObject& host = MakeGameObject("Curtain");
        m_Doors = Add<Game::CurtainDoors>(host);
        m_Doors->upperDoor = ManagedObject(MakeGameObject("Upper", &host))->get_transform();
        m_Doors->lowerDoor = ManagedObject(MakeGameObject("Lower", &host))->get_transform();
        m_Doors->upperOpenY = 700.0f;
        m_Doors->lowerOpenY = -700.0f;
        m_Doors->closedY = 160.0f;
        m_Doors->startSpeed = 0.5f;
        m_Doors->sceneLoader = Add<GameTest::CallRecorder>(MakeGameObject("Loader"));
        m_Doors->menuFlow = Add<GameTest::CallRecorder>(MakeGameObject("MenuFlow"));
        RunFrame();
    }

    float UpperY() { return m_Doors->upperDoor->get_transform()->get_localPosition().y; }
    float LowerY() { return m_Doors->lowerDoor->get_transform()->get_localPosition().y; }

    // The speed after each frame of the routine, until it has ended.
    std::vector<float> SpeedsOf(const char* routine)
    {
        m_Doors->StartCoroutine(System::String::FromUtf8(routine));
        // The first sample is taken straight after StartCoroutine, which runs a routine up to its
        // first yield. The loop depends on that as well: moving must already be true here, or no
        // frame would be sampled. The limit of 600 stops a routine that never finishes.
        std::vector<float> speeds = {m_Doors->speed};
        while (m_Doors->moving && speeds.size() < 600)
        {
            RunFrame();
            speeds.push_back(m_Doors->speed);
        }
        return speeds;
    }

    Game::GameDataManager* m_Data = nullptr;
    Game::CurtainDoors* m_Doors = nullptr;
};

TEST_F(CurtainTest, OpeningSpeedsGrowByOnePointThreePlusAPointZeroFiveAFrameAndEndExactlyOpen)
{
    m_Doors->PlaceClosed();
    EXPECT_EQ(m_Doors->speed, 0.5f);
    EXPECT_EQ(UpperY(), 160.0f);
    const std::vector<float> speeds = SpeedsOf("OpenDoors");
    ASSERT_GE(speeds.size(), 3u);
    EXPECT_LT(speeds.size(), 40u) << "the speed-up finishes a long way quickly";
    // Starting from 0.5 the speeds run 0.5 x 1.3 + 0.05 = 0.7, then 0.96, and so on. The last
    // sample is left out because it belongs to the frame that ends the routine.
    for (size_t i = 1; i + 1 < speeds.size(); ++i)
        EXPECT_FLOAT_EQ(speeds[i], speeds[i - 1] * 1.3f + 0.05f) << i;
    EXPECT_EQ(UpperY(), 700.0f);
    EXPECT_EQ(LowerY(), -700.0f);
    EXPECT_TRUE(GameTest::RecordedCalls().empty()) << "opening hands over to nobody";
}

TEST_F(CurtainTest, ClosingSpeedsGrowByOnePointOnePlusAPointZeroOneAndHandOverByTheLevelExit)
{
    struct Case
    {
        bool leavingLevel;
        const char* handOver;
    };
    for (const Case& c : {Case{false, Game::Names::kAllowActivationMethod}, Case{true, Game::Names::kStartLoadMethod}})
    {
        GameTest::RecordedCalls().clear();
        m_Data->returningToMenu = c.leavingLevel;
        // The speed has grown by the end of a pass, so it is put back for the next one. The second
        // pass also begins with the doors where the first left them, closed, and still expects at
        // least three samples.
        m_Doors->speed = 0.5f;
        const std::vector<float> speeds = SpeedsOf("CloseDoors");
        ASSERT_GE(speeds.size(), 3u);
        EXPECT_LT(speeds.size(), 80u);
        // Closing gathers speed more gently than opening: 0.5 becomes 0.56 and then 0.626, hence
        // the higher limit of 80 samples.
        for (size_t i = 1; i + 1 < speeds.size(); ++i)
            EXPECT_FLOAT_EQ(speeds[i], speeds[i - 1] * 1.1f + 0.01f) << i;
        EXPECT_EQ(UpperY(), 160.0f);
        EXPECT_EQ(LowerY(), -160.0f);
        // The comparison covers the whole list, so exactly one call is allowed: activation when no
        // level is being left, the start of the load when one is.
        EXPECT_EQ(GameTest::RecordedCalls(), Strings{c.handOver});
    }
}

TEST_F(CurtainTest, DoorsLeavingALevelForTheTitleStartAtSpeedFive)
{
    // The flags are set before the new doors run their first frame, which is when the starting
    // speed is chosen. While returning to the menu, 5 applies only as long as the title flag is
    // off; with it on the speed stays 0.
    m_Data->returningToMenu = true;
    m_Data->titleFlag = false;
    auto* doors = Add<Game::CurtainDoors>(MakeGameObject("Second"));
    RunFrame();
    EXPECT_EQ(doors->speed, 5.0f);
    m_Data->titleFlag = true;
    auto* atTitle = Add<Game::CurtainDoors>(MakeGameObject("Third"));
    RunFrame();
    EXPECT_EQ(atTitle->speed, 0.0f);
}
}
