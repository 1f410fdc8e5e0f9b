// The small level behaviours and development aids: the blinker's six flips, the pulse bar's
// hiding at 0, the random sprite's refusal of an empty list, the sound trigger that goes without
// a sound off screen, the list filler's counts, the axis tilt's easing, the key turn's shorter
// arc, the view presets' single approach and the touch height's last value.

#include <cmath>

#include "Game/Gameplay/Diagnostics/AxisTilt.h"
#include "Game/Gameplay/Diagnostics/ListFiller.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/PulseBar.h"
#include "Game/Gameplay/Level/RandomSprite.h"
#include "Game/Gameplay/Level/ShortBlinker.h"
#include "Game/Gameplay/Level/VisibleSoundTrigger.h"
#include "Game/Gameplay/Movers/KeyTurn.h"
#include "Game/Gameplay/Movers/TouchHeight.h"
#include "Game/Gameplay/Movers/ViewPresetMover.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

// Each test adds one behaviour to a small scene, runs frames by hand and reads its fields or its
// object back. The helpers supply sprites and key input.
class SmallBehaviourTest : public PlayPhysicsWorldTest
{
protected:
    // The sprite renderer is created natively, and the behaviours see it through the managed
    // wrapper returned here.
    OrvexEngine::Renderer* SpriteOn(GameObject& gameObject)
    {
        return ManagedOf<OrvexEngine::Renderer>(AddNative<SpriteRenderer>(gameObject));
    }
    static InputManager& Keys() { return *static_cast<InputManager*>(GetManagerFromContext(kInputManager)); }
    // Presses or releases a key and brings the named axes up to date, as the player's input
    // step does before the scripts run.
    static void SetKey(int32_t key, bool down)
    {
        Keys().SetKeyState(key, down);
        Keys().Update();
    }
    // A frame whose axes the input step brought up to date first.
    void InputFrame()
    {
        // The axes are updated before the scripts run so that they read this frame's values, and
        // the input moves on only after the scripts are done.
        Keys().Update();
        Frame();
        Keys().NextFrame();
    }
};

TEST_F(SmallBehaviourTest, AShortBlinkerStartedHiddenFlipsSixTimesATenthApartAndEndsVisible)
{
    GameObject& light = MakeGameObject("Light");
    OrvexEngine::Renderer* renderer = SpriteOn(light);
    auto* blinker = Add<Game::ShortBlinker>(light);
    blinker->startHidden = true;
    // The hidden start is applied during this frame, so the renderer is checked only after it.
    Frame();
    ASSERT_FALSE(renderer->get_enabled());

    blinker->StartBlinking();
    int flips = 0;
    bool shown = renderer->get_enabled();
    // Ninety frames are about 1.5 seconds, well beyond six flips a tenth of a second apart, so any
    // extra flip would be counted too.
    for (int frame = 0; frame < 90; ++frame)
    {
        Frame();
        if (renderer->get_enabled() != shown)
            ++flips;
        shown = renderer->get_enabled();
    }
    // Six flips from hidden end hidden; the last call shows it again, so five changes are seen.
    EXPECT_EQ(blinker->toggles, 6);
    // From hidden, flips one to five are each seen as a change. The sixth hides the sprite and it
    // is shown again before the frame ends, so comparing frame by frame misses both.
    EXPECT_EQ(flips, 5);
    EXPECT_TRUE(renderer->get_enabled());
    EXPECT_FALSE(blinker->IsInvoking());
}

TEST_F(SmallBehaviourTest, APulseBarPulsesWhileItsSourceIsAboveZeroAndHidesAtExactlyZero)
{
    GameObject& bar = MakeGameObject("Bar");
    OrvexEngine::Renderer* renderer = SpriteOn(bar);
    auto* source = Add<Game::HealthRecord>(MakeGameObject("Recharge"));
    auto* pulse = Add<Game::PulseBar>(bar);
    pulse->barObject = ManagedObject(bar);
    pulse->source = source;
    pulse->pulseLength = 1.0f;
    pulse->pulseRate = 3.0f;
    source->health = 0.1f;
    Frame();
    EXPECT_TRUE(renderer->get_enabled());
    EXPECT_FLOAT_EQ(pulse->magnitude, 0.1f);
    // At 60 frames a second the first step is 0.05, and the 0.1 of the source lifts the bar to
    // 0.15.
    const float expected = OrvexEngine::Mathf::Repeat(OrvexEngine::Time::get_deltaTime() * 3.0f, 1.0f) + 0.1f;
    EXPECT_FLOAT_EQ(ManagedObject(bar)->get_transform()->get_localScale().y, expected);

    source->health = -3.0f;  // a value at or below 0 hides, whatever its size
    Frame();
    EXPECT_FALSE(renderer->get_enabled());
    source->health = 7.0f;
    Frame();
    // The source's 7 is cut to 0.25, while the 0.1 before it passed through unchanged.
    EXPECT_FLOAT_EQ(pulse->magnitude, 0.25f) << "held to a quarter";
    source->health = 0.0f;
    Frame();
    EXPECT_FALSE(renderer->get_enabled());
    EXPECT_EQ(pulse->magnitude, 0.0f);
}

TEST_F(SmallBehaviourTest, ARandomSpriteWithNothingToChooseFromLogsTheSceneFaultAndLeavesTheSprite)
{
    GameObject& decoration = MakeGameObject("Decoration");
    auto* random = Add<Game::RandomSprite>(decoration);
    random->spriteRenderer = ManagedOf<OrvexEngine::SpriteRenderer>(AddNative<SpriteRenderer>(decoration));
    LogCapture log;
    Frame();
    // The second frame shows that the message is logged once and not on every frame.
    Frame();
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.ContainsSubstring("RandomSprite: no sprites to choose from on Decoration"));
}

TEST_F(SmallBehaviourTest, AVisibleSoundTriggerWhoseSubjectIsOffScreenRemovesItselfWithoutASound)
{
    GameObject& nest = MakeGameObject("Nest");
    SpriteOn(nest);  // never drawn, so not visible
    GameObject& hum = MakeGameObject("Hum");
    OrvexEngine::AudioSource* source = AddAudioSource(hum, ToneClip("hum", 1.0));
    auto* trigger = Add<Game::VisibleSoundTrigger>(hum);
    trigger->subject = ManagedObject(nest);
    // The managed object is kept because the native one is destroyed during the frame. Converting
    // it to bool then gives false, which is how its removal is seen.
    OrvexEngine::GameObject* managedHum = ManagedObject(hum);
    LogCapture log;
    EXPECT_FALSE(source->get_isPlaying());
    Frame();
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(managedHum));
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(SmallBehaviourTest, AListFillerAppendsItsEntryTwoToTenTimesAndTheSpaceKeySharesTheList)
{
    GameObject& entry = MakeGameObject("Entry");
    // The starting values lie outside the possible range, so the first count replaces both.
    int fewest = 100;
    int most = 0;
    Game::ListFiller* last = nullptr;
    // The counts are random, so many fillers are needed to see both ends. With nine equally likely
    // counts, 200 draws miss a given end with a chance of (8/9)^200, less than one in a billion.
    for (int i = 0; i < 200; ++i)
    {
        last = Add<Game::ListFiller>(MakeGameObject("Filler"));
        last->entry = ManagedObject(entry);
    }
    Frame();
    auto* all = OrvexEngine::Object::FindObjectsOfType<Game::ListFiller>();
    for (int32_t i = 0; i < all->Length(); ++i)
    {
        const int count = all->Data()[i]->items->get_Count();
        fewest = std::min(fewest, count);
        most = std::max(most, count);
    }
    EXPECT_EQ(fewest, 2);
    EXPECT_EQ(most, 10);

    // These compare the list objects and not their contents: after the key both fields refer to
    // the same list, so a later change to one shows in the other.
    EXPECT_NE(last->snapshot, last->items);
    SetKey(32, true);
    Frame();
    EXPECT_EQ(last->snapshot, last->items);
}

TEST_F(SmallBehaviourTest, AnAxisTiltEasesTowardTheNegatedInputSoReleasingTheAxisSlowsTheTurn)
{
    GameObject& tilted = MakeGameObject("Tilted");
    auto* tilt = Add<Game::AxisTilt>(tilted);
    tilt->tiltRate = 6.0f;  // a tenth of the way each 60th of a second
    tilt->tiltScale = 2.0f;
    SetKey(119, true);  // w: the vertical axis up
    // After 60 steps of a tenth only 0.9^60, about 0.002, of the starting gap is left, well inside
    // the tolerance of 0.05.
    for (int frame = 0; frame < 60; ++frame)
        InputFrame();
    const float input = tilt->tiltInput;
    ASSERT_GT(input, 0.0f);
    EXPECT_NEAR(tilt->tilt, -input, 0.05f) << "eased to the negated input";
    SetKey(119, false);
    float before = tilt->tilt;
    for (int frame = 0; frame < 10; ++frame)
    {
        InputFrame();
        // The tilt is negative here, so easing back to 0 means that it rises in each frame.
        EXPECT_GT(tilt->tilt, before);
        before = tilt->tilt;
    }
    for (int frame = 0; frame < 240; ++frame)
        InputFrame();
    EXPECT_NEAR(tilt->tilt, 0.0f, 1e-3f);
}

// The shorter way from 350 to 10 is 20 degrees up through 0, and the longer is 340 degrees down
// through 180.
TEST_F(SmallBehaviourTest, AKeyTurnFrom350TowardTenTurnsThroughZero)
{
    GameObject& turned = MakeGameObject("Turned");
    ManagedObject(turned)->get_transform()->set_eulerAngles(Vector3{0.0f, 350.0f, 0.0f});
    auto* turn = Add<Game::KeyTurn>(turned);
    turn->targetEuler = Vector3{0.0f, 10.0f, 0.0f};
    Frame();
    float previous = 350.0f;
    for (int frame = 0; frame < 600; ++frame)
    {
        Frame();
        const float y = turn->currentEuler.y;
        // The angle must keep growing past 360 toward 370. Wrapping back to 0 would look like a
        // turn the wrong way and fail here.
        EXPECT_GE(y, previous - 1e-3f) << "never back through 180";
        previous = y;
    }
    // The remainder brings 370 back to 10.
    EXPECT_NEAR(std::fmod(turn->currentEuler.y, 360.0f), 10.0f, 0.01f);
}

TEST_F(SmallBehaviourTest, TwoViewRequestsInARowLeaveOneApproachToTheSecondPose)
{
    GameObject& rig = MakeGameObject("Rig");
    auto* mover = Add<Game::ViewPresetMover>(rig);
    mover->firstPosition = Vector3{1.0f, 2.0f, 3.0f};
    mover->secondPosition = Vector3{-4.0f, 0.0f, 0.0f};
    mover->thirdPosition = Vector3{9.0f, 9.0f, 0.0f};
    mover->thirdEuler = Vector3{0.0f, 30.0f, 0.0f};
    Frame();
    EXPECT_FLOAT_EQ(PositionOf(rig).y, 2.0f);
    // No frame runs between the two requests. If the first approach went on beside the second, it
    // would keep pulling the rig toward (9, 9, 0) and a turn of 30 degrees.
    mover->GoToThirdView();
    mover->GoToSecondView();
    Frames(120);
    const Vector3 at = PositionOf(rig);
    EXPECT_NEAR(at.x, -4.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    EXPECT_NEAR(ManagedObject(rig)->get_transform()->get_eulerAngles().y, 0.0f, 1e-2f);
    // The flag is still set after the rig has arrived, so it cannot be used as a sign that the
    // move is over.
    EXPECT_TRUE(mover->moving);
}

// The height is ten times the touched share of the screen, held within 1 to 8. Half the screen
// gives 5, the top gives 10 and is cut to 8, and 0.3 gives 3.
TEST_F(SmallBehaviourTest, ATouchHeightFollowsTheTouchWithinOneToEightAndKeepsTheLastHeightWithoutOne)
{
    MakeMainCamera();
    GameObject& marker = MakeGameObject("Marker");
    Add<Game::TouchHeight>(marker);
    LogCapture quiet;
    HostTouchRef touch = Press(100.0f, 0.5f * kScreenHeight);
    Frame();
    EXPECT_NEAR(PositionOf(marker).y, 5.0f, 1e-3f) << "half the screen's height is 5";
    Drag(touch, 100.0f, kScreenHeight);
    Frame();
    EXPECT_NEAR(PositionOf(marker).y, 8.0f, 1e-3f);
    Drag(touch, 100.0f, 0.3f * kScreenHeight);
    // This frame has to run before the finger lifts, so that the height of 3 is read while the
    // touch still exists.
    Frame();
    Lift(touch);
    Frame();
    // Several frames without a touch show that the height neither drifts nor falls back to the
    // lower limit.
    Frames(3);
    EXPECT_NEAR(PositionOf(marker).y, 3.0f, 1e-3f);
}
}  // namespace
