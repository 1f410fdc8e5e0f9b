// The menus' small UI effects: the shake's return home, the scale pop's collapse and expand, the
// banner's wrap, the colour followers and the list flagger.
#include <cmath>

#include "Game/FrontEnd/Effects/GraphicColourFollower.h"
#include "Game/FrontEnd/Effects/ListFlagger.h"
#include "Game/FrontEnd/Effects/ScalePop.h"
#include "Game/FrontEnd/Effects/ScrollingBanner.h"
#include "Game/FrontEnd/Effects/ToneRamp.h"
#include "Game/FrontEnd/Effects/UiShake.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// Each effect is set up on its own objects, run over stepped frames or called directly, and judged
// by the positions, scales, colours, flags and active states it leaves behind. Effects that depend
// on their fields at start-up get them through the AddAsleep callback. The others are added first
// and configured before the first frame or call. Waits that depend on progress poll with
// FramesUntil, and the condition or its effects are asserted afterwards, because a wait can also
// end without the condition being met.
class SmallEffectTest : public FrontEndTest
{
};

TEST_F(SmallEffectTest, StopShakeAlwaysReturnsHomeHoweverFarTheShakeWandered)
{
    for (bool homeIsZero : {false, true})
    {
        GameObject& object = MakeUiObject("Shaken");
        // The start lies away from the origin on both axes, so the two kinds of home, the starting
        // position and zero, cannot be confused.
        RectOf(object)->set_anchoredPosition(Vector2{30.0f, -20.0f});
        auto* shake = AddAsleep<Game::UiShake>(object, [&](Game::UiShake* s) {
            s->rect = RectOf(object);
            s->amplitude = 15.0f;
            s->homeIsZero = homeIsZero;
        });
        RunFrame();
        shake->StartShake();
        for (int i = 0; i < 30; ++i)
            RunFrame();
        EXPECT_NE(RectOf(object)->get_anchoredPosition().x, 30.0f) << "the steps moved it";
        shake->StopSoon();
        for (int i = 0; i < 30; ++i)
            RunFrame();
        // The return is compared exactly: the position must be put back to home, not merely
        // brought close to it by the shake steps.
        const Vector2 home = homeIsZero ? Vector2{0.0f, 0.0f} : Vector2{30.0f, -20.0f};
        EXPECT_EQ(RectOf(object)->get_anchoredPosition().x, home.x) << homeIsZero;
        EXPECT_EQ(RectOf(object)->get_anchoredPosition().y, home.y) << homeIsZero;
        // One more frame shows that no shake step is still running and moving the object off home
        // again.
        RunFrame();
        EXPECT_EQ(RectOf(object)->get_anchoredPosition().x, home.x) << "the steps stopped";
    }
}

TEST_F(SmallEffectTest, AScalePopCollapsesOnceThenExpandsWhenStartedCollapsed)
{
    GameObject& companion = MakeGameObject("Companion");
    // The companion starts hidden and the link starts linked, the opposite of what the collapse
    // leaves, so both changes can be seen.
    companion.SetActive(false);
    GameObject& popObject = MakeGameObject("Pop");
    auto* link = Add<GameTest::CallRecorder>(MakeGameObject("Link"));
    link->linked = true;
    auto* pop = AddAsleep<Game::ScalePop>(popObject, [&](Game::ScalePop* p) {
        p->link = link;
        p->companion = ManagedObject(companion);
    });
    // The collapse ends with the pop switching off its own object, so that is the signal to wait
    // for.
    FramesUntil([&] { return !popObject.IsActive(); });
    EXPECT_TRUE(pop->collapsed);
    EXPECT_TRUE(companion.IsActive());
    EXPECT_FALSE(link->linked);
    EXPECT_LT(pop->get_transform()->get_localScale().x, 0.1f);

    GameObject& second = MakeGameObject("SecondPop");
    // Starting with collapsed set selects the other direction: this pop grows to a scale of about
    // 50, hides the companion and stays active. The companion is the one the first pop has just
    // shown, so hiding it is a visible change.
    auto* expanding = AddAsleep<Game::ScalePop>(second, [&](Game::ScalePop* p) {
        p->companion = ManagedObject(companion);
        p->collapsed = true;
    });
    FramesUntil([&] { return expanding->get_transform()->get_localScale().x > 49.99f; });
    EXPECT_GT(expanding->get_transform()->get_localScale().x, 49.99f);
    EXPECT_FALSE(companion.IsActive());
    EXPECT_TRUE(second.IsActive());
}

TEST_F(SmallEffectTest, TheBannerJumpsBackAQuarterWidthAtItsEndOrSlowsToAStop)
{
    GameObject& object = MakeUiObject("Banner");
    // The width sets both distances: at 400 wide and starting from 0, the end lies at -300, three
    // quarters of the width to the left, and the jump back goes to -100, a quarter of it.
    RectOf(object)->set_sizeDelta(Vector2{400.0f, 50.0f});
    auto* banner = Add<Game::ScrollingBanner>(object);
    banner->startX = 0.0f;
    banner->speedScale = 600.0f;
    banner->speedFactor = 1.0f;
    banner->running = true;
    RunFrame();
    EXPECT_EQ(banner->endX, -300.0f);
    FramesUntil([&] { return RectOf(object)->get_localPosition().x == -100.0f; }, 60);
    EXPECT_EQ(RectOf(object)->get_localPosition().x, -100.0f) << "back to minus a quarter width";

    // While slowing down the banner no longer jumps at its end. It slides on past -300 as its
    // speed factor falls below 1.
    banner->slowDown = true;
    for (int i = 0; i < 60; ++i)
        RunFrame();
    EXPECT_LT(banner->speedFactor, 1.0f);
    EXPECT_LT(RectOf(object)->get_localPosition().x, -300.0f);
}

TEST_F(SmallEffectTest, TheGraphicFollowerTakesTheSourceAFixedColourOrTheSourceOpaque)
{
    auto* source = Add<OrvexEngine::UI::Image>(MakeUiObject("Source"));
    source->set_color(Color{0.2f, 0.4f, 0.6f, 0.5f});
    struct Case
    {
        bool useFixed;
        bool rgbOnly;
        Color expected;
    };
    const Color fixed{0.9f, 0.8f, 0.7f, 0.3f};
    // The three expected alphas, 0.5, 0.3 and 1, all differ, so the alpha alone tells which rule
    // was applied. Red then separates the source's 0.2 from the fixed colour's 0.9.
    const Case cases[] = {{false, false, {0.2f, 0.4f, 0.6f, 0.5f}}, {true, false, fixed}, {false, true, {0.2f, 0.4f, 0.6f, 1.0f}}};
    for (const Case& c : cases)
    {
        // Each case gets its own follower and target, so no colour is carried over from the case
        // before, while the source is shared.
        GameObject& object = MakeUiObject("Follower");
        auto* follower = Add<Game::GraphicColourFollower>(object);
        follower->source = source;
        follower->target = Add<OrvexEngine::UI::Image>(object);
        follower->useFixed = c.useFixed;
        follower->rgbOnly = c.rgbOnly;
        follower->fixedColour = fixed;
        // One frame is enough, since the follower copies the colour outright instead of fading to
        // it.
        RunFrame();
        const Color shown = follower->target->get_color();
        EXPECT_EQ(shown.r, c.expected.r) << c.useFixed << c.rgbOnly;
        EXPECT_EQ(shown.a, c.expected.a) << c.useFixed << c.rgbOnly;
    }
}

TEST_F(SmallEffectTest, TheListFlaggerShowsItsItemsAndSetsTheirFirstThenSecondFlag)
{
    auto* flagger = Add<Game::ListFlagger>(MakeGameObject("Flagger"));
    GameObject& itemObject = MakeGameObject("Item");
    // The item starts inactive so that ShowAll's activation is visible.
    itemObject.SetActive(false);
    auto* item = Add<Game::ToneRamp>(itemObject);
    flagger->items->Add(item);
    flagger->ShowAll();
    EXPECT_TRUE(itemObject.IsActive());
    EXPECT_TRUE(item->slowMode) << "its class's first bool field";
    // The second flag has to be read before MarkAll runs. This shows that ShowAll sets only the
    // first of the two.
    EXPECT_FALSE(item->pressed);
    // The messages tie the flags to the order of the bool fields in ToneRamp, so moving slowMode
    // or pressed there affects what this test expects.
    flagger->MarkAll();
    EXPECT_TRUE(item->pressed) << "the second";
}
}
