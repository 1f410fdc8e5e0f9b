// The small UI components over stepped frames: the colour cycler's draws, the anchored mover's
// refusal and slow-down, the sliding and slide-in panels, the hint panel's kinds, groups shown
// and hidden together, and the behaviour toggle.
#include <cmath>
#include <string>
#include <vector>

#include "Game/FrontEnd/Widgets/AnchoredMover.h"
#include "Game/FrontEnd/Widgets/BehaviourToggle.h"
#include "Game/FrontEnd/Widgets/ColourCycler.h"
#include "Game/FrontEnd/Widgets/GroupVisibility.h"
#include "Game/FrontEnd/Widgets/HintPanel.h"
#include "Game/FrontEnd/Widgets/SlideInPanel.h"
#include "Game/FrontEnd/Widgets/SlidingPanel.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// Each widget is configured, asked to move, show, fade or toggle, and then stepped frame by frame
// while its public state and its objects are compared with expected values. Start-up matters to
// several of them: it records a base speed, places a panel or switches a behaviour off, so those
// tests run one frame before their first request. Slides and fades are waited for with
// FramesUntil. The hint texts and the group's visibility change during the call itself and need no
// frame.
class SmallWidgetTest : public FrontEndTest
{
};

TEST_F(SmallWidgetTest, AColourCyclerOfTwoColoursAlwaysDrawsTheFirstAndDriftsTowardIt)
{
    auto* cycler = Add<Game::ColourCycler>(MakeGameObject("Cycler"));
    cycler->colours->Add(Color{1.0f, 0.0f, 0.0f, 1.0f});
    cycler->colours->Add(Color{0.0f, 0.0f, 1.0f, 1.0f});
    // The short interval makes the cycler draw again and again within the 120 frames. The target
    // is checked on each of them, so a single draw of the blue second colour would fail the test.
    cycler->interval = 0.05f;
    cycler->speed = 6.0f;
    cycler->StartCycling();
    for (int i = 0; i < 120; ++i)
    {
        RunFrame();
        EXPECT_EQ(cycler->targetColour.r, 1.0f) << i;
        EXPECT_EQ(cycler->targetColour.b, 0.0f) << i;
    }
    // The current colour only has to come close to red, but the weight must have reached exactly 1
    // by then.
    EXPECT_GT(cycler->currentColour.r, 0.99f);
    EXPECT_EQ(cycler->weight, 1.0f);
}

TEST_F(SmallWidgetTest, TheAnchoredMoverRefusesANewTargetWhileMovingAndSlowsOnePercentAFrame)
{
    GameObject& screen = MakeUiObject("Screen");
    // The speed is given before start-up because start-up copies it into baseSpeed, the value that
    // later slides begin from.
    auto* mover = AddAsleep<Game::AnchoredMover>(screen, [](Game::AnchoredMover* m) { m->speed = 30.0f; });
    RunFrame();
    EXPECT_EQ(RectOf(screen)->get_anchoredPosition().x, 1136.0f) << "the screen starts off to the right";
    EXPECT_EQ(mover->baseSpeed, 30.0f);

    mover->MoveTo(0.0f, 0.0f);
    // The first slide is still under way here, although no frame has run since it was asked for.
    // MoveTo therefore marks the mover as moving at once.
    mover->MoveTo(500.0f, 500.0f);
    EXPECT_EQ(mover->target.x, 0.0f) << "the second target is refused";
    float expectedSpeed = 30.0f;
    Vector2 expected{1136.0f, 0.0f};
    for (int frame = 1; frame <= 5; ++frame)
    {
        RunFrame();
        // The speed drops before the step is taken, so even the first frame moves at 30 / 1.01,
        // about 29.7. The step then covers the fraction speed times frame time of the distance
        // left, not a fixed length. Since the speeds 30 / 1.01^n add up to no more than 3000, the
        // slide has a limited reach, which is why a slow one can stall.
        expectedSpeed /= 1.01f;
        const float t = expectedSpeed * float(kFrameSeconds);
        expected = Vector2{expected.x + (0.0f - expected.x) * t, 0.0f};
        EXPECT_FLOAT_EQ(mover->speed, expectedSpeed) << frame;
        EXPECT_NEAR(RectOf(screen)->get_anchoredPosition().x, expected.x, 1e-2) << frame;
    }
    // Fast enough that the slowing slide still arrives (a slow one would stall short of it).
    FramesUntil([&] { return !mover->moving; });
    EXPECT_FALSE(mover->moving);
    // Arrival means within one unit of the target, not exactly on it.
    EXPECT_LE(std::fabs(RectOf(screen)->get_anchoredPosition().x), 1.0f);
    // With the slide over, a new target is accepted, and the speed is back at 30 before any frame
    // has run.
    mover->MoveTo(200.0f, 0.0f);
    EXPECT_EQ(mover->speed, 30.0f) << "a new slide starts again at the base speed";
}

TEST_F(SmallWidgetTest, ASlidingPanelShownAt745HidesAtMinus745AndReturnsToItsStart)
{
    GameObject& panel = MakeGameObject("Panel");
    auto* sliding = Add<Game::SlidingPanel>(panel);
    sliding->speed = 8.0f;
    sliding->startX = 20.0f;
    RunFrame();
    EXPECT_EQ(sliding->hiddenX, -745.0f);

    struct Step
    {
        std::function<void()> request;
        float expectedX;
    };
    // The steps run in order on one panel, each starting from where the last one ended. Show(true)
    // therefore begins at the panel's initial position and Show(false) crosses the whole way from
    // 745 to -745.
    const Step steps[] = {
        {[&] { sliding->Show(true); }, 745.0f},
        {[&] { sliding->Show(false); }, -745.0f},
        {[&] { sliding->MoveToStart(); }, 20.0f},
    };
    for (const Step& step : steps)
    {
        step.request();
        // The wait ends only on exact equality, so the panel has to land on its target and not
        // just approach it. A count below 600 shows that it arrived and the wait did not simply
        // run out.
        const int frames = FramesUntil([&] { return sliding->get_transform()->get_localPosition().x == step.expectedX; });
        EXPECT_LT(frames, 600) << step.expectedX;
        EXPECT_EQ(sliding->targetX, step.expectedX);
    }
}

TEST_F(SmallWidgetTest, ASlideInPanelSlidesToItsSecondPositionStraighteningItsTiltAndBack)
{
    GameObject& frame = MakeUiObject("Frame");
    auto* slide = AddAsleep<Game::SlideInPanel>(frame, [](Game::SlideInPanel* s) {
        s->firstPosition = Vector2{-400.0f, 0.0f};
        s->secondPosition = Vector2{0.0f, 50.0f};
        s->speed = 10.0f;
    });
    // The tilt is set before the first frame, so the panel goes into its slide already turned by
    // 30 degrees.
    RectOf(frame)->set_localEulerAngles(Vector3{0.0f, 0.0f, 30.0f});
    RunFrame();
    EXPECT_EQ(RectOf(frame)->get_anchoredPosition().x, -400.0f) << "start-up places it out";
    EXPECT_EQ(slide->startSecondPosition.y, 50.0f);

    slide->SlideIn();
    // The shown flag is set by the call itself. On the way out it is read only after the movement
    // has ended.
    EXPECT_TRUE(slide->shown);
    RunFrame();
    // A single frame already reduces the tilt, so the straightening runs along with the slide and
    // does not wait for its end.
    EXPECT_LT(RectOf(frame)->get_localEulerAngles().z, 30.0f);
    FramesUntil([&] { return !slide->moving; });
    // The position must match the second position exactly, while the angle is allowed a small
    // rounding error.
    EXPECT_EQ(RectOf(frame)->get_anchoredPosition().x, 0.0f);
    EXPECT_EQ(RectOf(frame)->get_anchoredPosition().y, 50.0f);
    EXPECT_NEAR(RectOf(frame)->get_localEulerAngles().z, 0.0f, 1e-4);

    slide->SlideOut();
    FramesUntil([&] { return !slide->moving; });
    EXPECT_FALSE(slide->shown);
    EXPECT_EQ(RectOf(frame)->get_anchoredPosition().x, -400.0f);
}

TEST_F(SmallWidgetTest, ASlideInPanelWithoutARectangleLogsAndStaysStill)
{
    // The capture has to exist before the component starts up, because the message is written
    // during the frame below.
    LogCapture log;
    // The object comes from MakeGameObject, not MakeUiObject, so it has no rectangle for the panel
    // to find.
    Add<Game::SlideInPanel>(MakeGameObject("NoRect"));
    RunFrame();
    EXPECT_TRUE(log.ContainsSubstring(Game::SlideInPanel::kMissingRectLog));
}

TEST_F(SmallWidgetTest, TheHintPanelShowsKinds0134AndLeavesTheLabelForEveryOtherKind)
{
    GameObject& panel = MakeUiObject("Hints");
    auto* hints = Add<Game::HintPanel>(panel);
    hints->hintLabel = Add<OrvexEngine::UI::Text>(MakeUiObject("Label", &panel));
    GameObject& extra = MakeGameObject("Extra");
    extra.SetActive(false);
    hints->extraObject = ManagedObject(extra);
    hints->hintLabel->set_text(System::String::FromUtf8("before"));

    std::vector<std::string> shown;
    // The kinds without a hint go first, while the label still holds its known text. After a real
    // hint there would be no "before" left to compare with.
    for (int32_t kind : {2, 5, -1})
    {
        hints->ShowHint(kind);
        EXPECT_EQ(System::String::ToUtf8(hints->hintLabel->get_text()), "before") << kind;
    }
    EXPECT_FALSE(extra.IsActive());
    // The order matters for the extra object. Kind 0 leaves it hidden, kind 1 shows it, and kinds
    // 3 and 4 leave it as it is, so it is still active for them.
    for (int32_t kind : {0, 1, 3, 4})
    {
        hints->ShowHint(kind);
        shown.push_back(System::String::ToUtf8(hints->hintLabel->get_text()));
        EXPECT_EQ(extra.IsActive(), kind >= 1) << kind << ": only the second hint shows the extra object";
    }
    // The wording itself is not fixed here. The four texts only have to differ from each other,
    // which makes six pairs.
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_NE(shown[i], shown[j]);
}

TEST_F(SmallWidgetTest, TheHintPanelFadesTheChosenPairTogetherAfterAnEighthOfASecond)
{
    GameObject& panel = MakeUiObject("Hints");
    auto* hints = Add<Game::HintPanel>(panel);
    OrvexEngine::UI::Graphic* graphics[4];
    for (int i = 0; i < 4; ++i)
    {
        auto* image = Add<OrvexEngine::UI::Image>(MakeUiObject(("Graphic" + std::to_string(i)).c_str(), &panel));
        // All four images start fully transparent with the same colour, so any alpha above 0 comes
        // from the fade.
        image->set_color(Color{0.2f, 0.4f, 0.6f, 0.0f});
        graphics[i] = image;
    }
    hints->graphicA1 = graphics[0];
    hints->graphicA2 = graphics[1];
    hints->graphicB1 = graphics[2];
    hints->graphicB2 = graphics[3];
    hints->targetAlpha = 0.8f;
    hints->fadeSpeed = 4.0f;
    // The fade is started by name with a boxed bool, and true picks the B pair. The choice is made
    // before StartCoroutine returns, so currentFirst can be read without running a frame.
    hints->StartCoroutine(System::String::FromUtf8("FadeIn"), System::Boxed(true));
    EXPECT_EQ(hints->currentFirst, graphics[2]);
    // These six frames must stay within the eighth of a second of delay. A longer test frame would
    // let the fade begin before the check.
    for (int i = 0; i < 6; ++i)
        RunFrame();
    EXPECT_EQ(graphics[2]->get_color().a, 0.0f) << "nothing fades before the delay";
    FramesUntil([&] { return graphics[2]->get_color().a >= 0.79f; });
    EXPECT_GE(graphics[2]->get_color().a, 0.79f);
    EXPECT_EQ(graphics[3]->get_color().a, graphics[2]->get_color().a);
    // Green keeps its 0.4, so the fade changes the alpha without replacing the colour.
    EXPECT_EQ(graphics[3]->get_color().g, 0.4f);
    EXPECT_EQ(graphics[0]->get_color().a, 0.0f) << "the other pair stays";
}

TEST_F(SmallWidgetTest, AGroupShowsAndHidesItsMembersAndTheToggleFlipsItsBehaviourEachTime)
{
    auto* group = Add<Game::GroupVisibility>(MakeGameObject("Group"));
    std::vector<GameObject*> members;
    for (const char* name : {"A", "B", "C"})
    {
        GameObject& member = MakeGameObject(name);
        members.push_back(&member);
        // The group holds the members' transforms, yet showing and hiding acts on their game
        // objects.
        group->members->Add(ManagedObject(member)->get_transform());
    }
    group->HideAll();
    for (GameObject* member : members)
        EXPECT_FALSE(member->IsActive());
    group->ShowAll();
    for (GameObject* member : members)
        EXPECT_TRUE(member->IsActive());

    GameObject& host = MakeGameObject("Toggled");
    auto* toggled = Add<Game::ColourCycler>(host);
    auto* toggle = Add<Game::BehaviourToggle>(MakeGameObject("Toggle"));
    // The behaviour is assigned before the first frame, since start-up is what switches it off.
    toggle->behaviour = toggled;
    RunFrame();
    EXPECT_FALSE(toggled->get_enabled()) << "start-up switches it off";
    // Start-up left the behaviour off, so the first toggle turns it on. The disabled flag must
    // mirror the enabled state after each call.
    for (bool expected : {true, false, true, false})
    {
        toggle->Toggle();
        EXPECT_EQ(toggled->get_enabled(), expected);
        EXPECT_EQ(toggle->disabled, !expected);
    }
}
}
