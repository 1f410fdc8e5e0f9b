// The pause button and the give-up: time, music, overlay and button, and the blow to the ship.

#include <algorithm>
#include <string>
#include <vector>

#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/PauseControl.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/LevelStandIns.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using Game::PauseControl;

class PauseControlTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        GameTest::RecordedCalls().clear();
        Game::SoundEffectsPlayer* sounds = MakeGameDataAndSound();
        sounds->source21 = AddAudioSource(MakeGameObject("Effect21"), ToneClip("tap", 0.1));
        // Added from managed code, so its script asset goes when the tests end.
        std::vector<XelcorClass*>& added = ScriptComponentTesting::ClassesAddedAtRunTime();
        if (std::find(added.begin(), added.end(), Game::MusicPlayer::Class()) == added.end())
            added.push_back(Game::MusicPlayer::Class());
        m_Music = sounds->get_gameObject()->AddComponent<Game::MusicPlayer>();
        GameObject& ship = MakeGameObject("Ship");
        ManagedObject(ship)->set_tag(System::String::FromUtf8(Game::Names::kShipTag));
        Add<GameTest::ShipHealthStandIn>(ship);
        GameObject& overlay = MakeGameObject("Overlay");
        GameObject& button = MakeGameObject("PauseButton");
        m_Button = Add<OrvexEngine::UI::Image>(button);
        GameObject& owner = MakeGameObject("Pause");
        owner.SetActive(false);
        m_Pause = Add<PauseControl>(owner);
        m_Pause->pauseOverlay = ManagedObject(overlay);
        m_Pause->buttonGraphic = m_Button;
        owner.SetActive(true);
        Frame();
        m_Music->SetUp();
        m_Source = m_Music->musicSource;
    }

    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        PlayWorldTest::TearDown();
    }

    Game::MusicPlayer* m_Music = nullptr;
    OrvexEngine::AudioSource* m_Source = nullptr;
    OrvexEngine::UI::Image* m_Button = nullptr;
    PauseControl* m_Pause = nullptr;
};

TEST_F(PauseControlTest, APauseFreezesTimeMutesTheMusicAndShowsTheOverlayAndAResumeUndoesIt)
{
    EXPECT_FALSE(m_Pause->pauseOverlay->get_activeSelf()) << "hidden at start";
    ASSERT_NE(m_Pause->defendedTarget, nullptr) << "the ship's health is found by the ship's tag";
    m_Pause->TogglePause();
    EXPECT_TRUE(m_Pause->paused);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 0.0f);
    EXPECT_TRUE(m_Source->get_mute());
    EXPECT_TRUE(m_Pause->pauseOverlay->get_activeSelf());
    EXPECT_EQ(m_Button->get_color().r, 0.0f);

    m_Pause->TogglePause();
    EXPECT_FALSE(m_Pause->paused);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
    EXPECT_FALSE(m_Source->get_mute());
    EXPECT_FALSE(m_Pause->pauseOverlay->get_activeSelf());
    EXPECT_EQ(m_Button->get_color().r, 1.0f);
}

// The controls find the ship's health by its class name. The tests' stand-in and the game's own
// class share that name, and whichever script asset a name lookup meets first, each object's own
// component answers for it.
TEST_F(PauseControlTest, TheShipsHealthIsFoundByNameBesideAnotherClassOfThatName)
{
    GameObject& standIn = MakeGameObject("StandInHealth");
    Add<GameTest::ShipHealthStandIn>(standIn);
    GameObject& real = MakeGameObject("GameHealth");
    real.SetActive(false);
    Add<Game::ShipHealth>(real);
    System::String* name = System::String::FromUtf8(Game::Names::kShipHealthClass);
    OrvexEngine::Component* foundOnStandIn = ManagedObject(standIn)->get_transform()->GetComponent(name);
    OrvexEngine::Component* foundOnReal = ManagedObject(real)->get_transform()->GetComponent(name);
    EXPECT_NE(xelcor::IsInstance<GameTest::ShipHealthStandIn>(reinterpret_cast<XelcorObject*>(foundOnStandIn)), nullptr);
    EXPECT_NE(xelcor::IsInstance<Game::ShipHealth>(reinterpret_cast<XelcorObject*>(foundOnReal)), nullptr);
}

TEST_F(PauseControlTest, MusicThePlayerMutedStaysMutedAfterTheResume)
{
    m_Source->set_mute(true);
    m_Pause->TogglePause();
    m_Pause->TogglePause();
    EXPECT_TRUE(m_Source->get_mute());
}

TEST_F(PauseControlTest, GivingUpWhileRunningPausesFirstThenDealsTheShipAHundred)
{
    m_Pause->GiveUp();
    EXPECT_TRUE(m_Pause->paused);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 0.0f);
    EXPECT_TRUE(m_Source->get_mute());
    EXPECT_TRUE(m_Pause->pauseOverlay->get_activeSelf());
    EXPECT_EQ(GameTest::RecordedCalls(), (std::vector<std::string>{"TakeDamage 100"}));
}

// The give-up's blow ends the play, and the buttons hide with the HUD while the pause is on: the
// pause is undone, or the level's end would wait in frozen time with nothing left to resume it.
TEST_F(PauseControlTest, HidingTheControlsUndoesAPauseAndLeavesAResumedPlayAlone)
{
    m_Pause->TogglePause();
    m_Pause->get_gameObject()->SetActive(false);
    EXPECT_FALSE(m_Pause->paused);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
    EXPECT_FALSE(m_Source->get_mute());
    EXPECT_FALSE(m_Pause->pauseOverlay->get_activeSelf());

    m_Pause->get_gameObject()->SetActive(true);
    m_Source->set_mute(true);
    m_Pause->get_gameObject()->SetActive(false);
    EXPECT_EQ(OrvexEngine::Time::get_timeScale(), 1.0f);
    EXPECT_TRUE(m_Source->get_mute()) << "an unpaused hide changes nothing";
}
}
