// The hold-to-complete button: the tone's swell and fall, its completion after about 5.4 s held
// from silence, and the presses it ignores afterwards.
#include "Game/FrontEnd/Menu/HoldGlowButton.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"

namespace
{
using OrvexEngine::Color;

// Drives a hold button frame by frame through Press, Release and RunFrame and reads its fields
// directly. SetUp wires the image, two audio sources and two recorder components to it, then runs
// one frame before calling Begin. Two of the tests hold it to the end with HoldUntilComplete; the
// other presses and releases by itself, so it stops part way.
class HoldGlowButtonTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        GameObject& object = MakeUiObject("Hold");
        hint = &MakeGameObject("Hint");
        completion = &MakeGameObject("Completion");
        // Starts inactive, so finding it active after the hold proves that the button switched it
        // on.
        completion->SetActive(false);
        button = AddAsleep<Game::HoldGlowButton>(object, [&](Game::HoldGlowButton* b) {
            b->glow = Add<OrvexEngine::UI::Image>(object);
            b->tone = AddAudioSource(object, ToneClip("holdTone", 2.0));
            b->completionSound = AddAudioSource(MakeGameObject("Done"), ToneClip("done", 0.2));
            b->hintObject = Add<GameTest::CallRecorder>(*hint);
            b->completionObject = Add<GameTest::CallRecorder>(*completion);
            // Two entries with the last one never picked leave red as the one possible target
            // colour, which makes the choice predictable.
            b->palette->Add(Color{1.0f, 0.0f, 0.0f, 1.0f});
            b->palette->Add(Color{0.0f, 0.0f, 1.0f, 1.0f});
            b->colourRate = 4.0f;
            // Differs from completedInterval, so the change made at completion shows in
            // colourInterval itself.
            b->colourInterval = 0.5f;
            b->completedInterval = 0.1f;
            // The released range ends at 0.2 and the pressed one begins at 0.8, so comparing
            // alphaMin with 0.5 tells which range it has moved towards.
            b->releasedAlphaMin = 0.1f;
            b->releasedAlphaMax = 0.2f;
            b->pressedAlphaMin = 0.8f;
            b->pressedAlphaMax = 1.0f;
        });
        RunFrame();
        button->Begin();
    }

    // Presses once, never releases, and returns simulated time as frames times kFrameSeconds. The
    // cap of 1200 frames ends the loop if completion never comes; the result is then the cap's
    // time, so a caller has to check it.
    double HoldUntilComplete()
    {
        button->Press();
        int frames = 0;
        while (!button->completed && frames < 1200)
        {
            RunFrame();
            ++frames;
        }
        return frames * kFrameSeconds;
    }

    Game::HoldGlowButton* button = nullptr;
    GameObject* hint = nullptr;
    GameObject* completion = nullptr;
};

TEST_F(HoldGlowButtonTest, HeldFromSilenceItCompletesNearFivePointFourSecondsAndShowsItsCompletion)
{
    EXPECT_FALSE(hint->IsActive()) << "the hint waits 3 s";
    const double seconds = HoldUntilComplete();
    EXPECT_NEAR(seconds, 5.4, 0.1);
    EXPECT_TRUE(completion->IsActive());
    EXPECT_EQ(button->colourInterval, 0.1f);
    EXPECT_GT(button->alphaMin, 0.5f) << "the glow's range rose while held";
    RunFrame();
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(button->hintObject)) << "the hint is gone";
    EXPECT_EQ(button->targetColour.r, 1.0f) << "the palette's last colour is never picked";
}

TEST_F(HoldGlowButtonTest, AReleaseBeforeTheEndFallsBackAndAPressContinuesFromThere)
{
    button->Press();
    for (int i = 0; i < 120; ++i)
        RunFrame();
    const float held = button->volume;
    EXPECT_GT(held, 0.4f);
    EXPECT_LT(held, 0.7f);
    button->Release();
    for (int i = 0; i < 30; ++i)
        RunFrame();
    const float fallen = button->volume;
    EXPECT_LT(fallen, held);
    EXPECT_EQ(button->tone->get_volume(), fallen);
    EXPECT_EQ(button->alphaMin, 0.1f);
    button->Press();
    RunFrame();
    EXPECT_GT(button->volume, fallen) << "the swell continues from the current volume";
    // One frame may add less than 0.05, so a jump straight to full volume would fail here.
    EXPECT_LT(button->volume, fallen + 0.05f);
    EXPECT_FALSE(button->completed);
}

TEST_F(HoldGlowButtonTest, AfterCompletionPressAndReleaseChangeNothing)
{
    HoldUntilComplete();
    const float volume = button->tone->get_volume();
    button->Release();
    // Release leaves the button's state alone once it has completed: still pressed, still aiming
    // for full volume.
    EXPECT_TRUE(button->pressed);
    EXPECT_EQ(button->volumeTarget, 1.0f);
    for (int i = 0; i < 30; ++i)
        RunFrame();
    EXPECT_EQ(button->tone->get_volume(), volume) << "the tone no longer eases";
    button->Press();
    EXPECT_TRUE(button->glowing);
}
}
