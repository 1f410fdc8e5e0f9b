// The arrival and departure runs: an arrival below standstill, the ship centred at its height,
// and the departure held until the depth marker passes and followed by the fade and the load.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/FlyThroughSequence.h"
#include "Game/Gameplay/Level/SceneryStream.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/LevelLoopTestWorld.h"
#include "Game/Tests/LevelStandIns.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class ArrivalDriverTest : public LevelLoopWorldTest
{
protected:
    void SetUp() override
    {
        LevelLoopWorldTest::SetUp();
        m_Arrival->StopAllCoroutines();
    }
};

TEST_F(ArrivalDriverTest, AnArrivalSlowerThanStandstillReportsTheArrivalInItsFirstStep)
{
    // In the boss scene the arrival only hands the controls over.
    m_GameData->bossScene = true;
    m_GameData->levelOver = true;
    m_ArrivalHud->SetActive(false);
    m_Input->inputEnabled = true;
    m_Arrival->arrivalSpeed = 0.04f;
    m_Arrival->StartArrival();
    EXPECT_FALSE(m_GameData->levelOver);
    EXPECT_TRUE(m_Input->inputEnabled);
    EXPECT_TRUE(m_ArrivalHud->IsActive());
    EXPECT_FALSE(m_Input->touching);
    EXPECT_EQ(m_Input->holdRamp, 0.0f);
    EXPECT_FALSE(m_Arrival->braking);
}

TEST_F(ArrivalDriverTest, CentringAShipAtHeightFivePlaysTheSoundAndShowsTheDepartureAnEighthOfASecondLater)
{
    m_Input->touchPoint.y = 5.0f;
    m_Arrival->StartCoroutine(m_Arrival->CentreShip());
    EXPECT_TRUE(EffectPlayed(18));
    Frames(6);
    EXPECT_FALSE(m_DepartureObject->IsActive());
    EXPECT_TRUE(FramesUntil([&] { return m_DepartureObject->IsActive(); }, 0.05));
    EXPECT_TRUE(m_Arrival->departureShown);
}

TEST_F(ArrivalDriverTest, TheDepartureHoldsTheShipRightUntilTheMarkerPassesItsDepthAndThenFadesOut)
{
    LogCapture logs;
    m_GameData->bonusSceneShown = true;
    m_Arrival->StartDeparture();
    EXPECT_FALSE(m_Input->inputEnabled);
    Frames(90);
    EXPECT_TRUE(m_Input->touching);
    EXPECT_GT(m_Input->holdRamp, 1.0f);
    EXPECT_FALSE(m_FaderPanel->IsActive()) << "still departing";
    PlaceAt(*m_DepthMarker, OrvexEngine::Vector3{0.0f, 0.0f, -0.2f});
    Frame();
    EXPECT_TRUE(m_FaderPanel->IsActive()) << "the fade out began";
    EXPECT_TRUE(m_ExitScreen->IsActive());
    EXPECT_FALSE(m_Input->touching);
    EXPECT_TRUE(FramesUntil([&] { return m_Level->fadeComplete; }, 2.0)) << "the fader reports the white screen";
    Frame();
    EXPECT_TRUE(m_Sounds->muted);
    // The test world has no scenes: the engine names the scene it was asked to load.
    EXPECT_TRUE(logs.ContainsSubstring(std::string("Scene '") + Game::Names::kMenuScene + "'"));
}

// The departure's fly-through leg starts with the departure animation: the streams run four times
// faster at once and the traveller reaches the exit with the rates back where they were; the
// streams themselves slide back and wrap at their reach.
TEST_F(ArrivalDriverTest, ShowingTheDepartureStartsTheFlyThroughsLegOut)
{
    LogCapture logs;
    auto* sequence = Add<Game::FlyThroughSequence>(*m_DepartureObject);
    Game::SceneryStream* streams[4] = {};
    for (Game::SceneryStream*& stream : streams)
    {
        stream = Add<Game::SceneryStream>(MakeGameObject("Stream"));
        stream->rate = 2.0f;
        stream->reach = 1.0f;
    }
    sequence->streamA = streams[0];
    sequence->streamB = streams[1];
    sequence->streamC = streams[2];
    sequence->streamD = streams[3];
    GameObject& traveller = MakeGameObject("Traveller");
    sequence->traveller = ManagedObject(traveller)->get_transform();
    sequence->rateA = sequence->rateB = sequence->rateC = sequence->rateD = 2.0f;
    sequence->exitX = 20.0f;
    m_Input->touchPoint.y = 5.0f;
    m_Arrival->StartCoroutine(m_Arrival->CentreShip());
    ASSERT_TRUE(FramesUntil([&] { return m_DepartureObject->IsActive(); }, 0.2));
    EXPECT_EQ(streams[1]->rate, 8.0f);
    ASSERT_TRUE(FramesUntil([&] { return ManagedObject(traveller)->get_transform()->get_position().x == 20.0f; }, 5.0));
    EXPECT_EQ(streams[1]->rate, 2.0f);
    EXPECT_EQ(streams[0]->rate, 150.0f);
    EXPECT_EQ(streams[0]->reach, 300.0f);
    streams[1]->reach = 1.0f;
    Frames(30);
    const float slid = -streams[1]->get_transform()->get_localPosition().x;
    EXPECT_GE(slid, 0.0f);
    EXPECT_LT(slid, 1.0f) << "the stream wraps at its reach";
    EXPECT_TRUE(logs.ErrorMessages().empty()) << logs.ErrorMessages().front();
}
// A departure that carries a fly-through, in the scene from the start, plays its leg in beside the
// arrival: the streams take their rates, the cue target's routine starts and the traveller glides
// to its arrival x, while the arrival itself still brakes to a standstill and hands over.
TEST_F(ArrivalDriverTest, TheArrivalStartsTheFlyThroughsLegInBesideItsOwnRun)
{
    LogCapture logs;
    GameTest::RecordedCalls().clear();
    m_DepartureObject->SetActive(true);
    auto* sequence = Add<Game::FlyThroughSequence>(*m_DepartureObject);
    Game::SceneryStream* streams[4] = {};
    for (Game::SceneryStream*& stream : streams)
        stream = Add<Game::SceneryStream>(MakeGameObject("Stream"));
    sequence->streamA = streams[0];
    sequence->streamB = streams[1];
    sequence->streamC = streams[2];
    sequence->streamD = streams[3];
    sequence->cueTarget = Add<GameTest::IntroCueStandIn>(MakeGameObject("Intro"));
    sequence->musicPlayer = Add<Game::MusicPlayer>(MakeGameObject("Music"));
    GameObject& cue = MakeGameObject("Cue");
    sequence->musicPlayer->extraSourceB = AddAudioSource(cue, ToneClip("cue", 0.5));
    GameObject& traveller = MakeGameObject("Traveller");
    PlaceAt(traveller, OrvexEngine::Vector3{-20.0f, 0.0f, 0.0f});
    sequence->traveller = ManagedObject(traveller)->get_transform();
    sequence->rateA = 6.0f;
    sequence->rateB = 1.0f;
    sequence->rateC = 2.0f;
    sequence->rateD = 3.0f;
    sequence->arrivalX = 0.0f;
    m_Arrival->arrivalBrakeRate = 3.0f;
    Frame();
    ASSERT_EQ(sequence->stepDelay, 0.125f) << "the sequence started before the arrival";

    m_Arrival->StartArrival();
    EXPECT_TRUE(m_Arrival->braking) << "the arrival's own first step";
    EXPECT_EQ(streams[1]->rate, 0.0f) << "the leg in waits its first step";
    ASSERT_TRUE(FramesUntil([&] { return streams[1]->rate != 0.0f; }, 0.2));
    EXPECT_EQ(streams[0]->rate, 6.0f);
    EXPECT_EQ(streams[0]->reach, 10000.0f);
    EXPECT_EQ(streams[3]->rate, 3.0f);
    ASSERT_TRUE(FramesUntil([] { return !GameTest::RecordedCalls().empty(); }, 0.1));
    EXPECT_EQ(GameTest::RecordedCalls(), (std::vector<std::string>{Game::Names::kIntroCueRoutine}));
    ASSERT_TRUE(FramesUntil([&] { return ManagedObject(traveller)->get_transform()->get_position().x > -0.1f; }, 3.0))
        << "the traveller reached its arrival x";
    EXPECT_TRUE(FramesUntil([&] { return !m_Arrival->braking; }, 10.0)) << "the arrival still ends";
    EXPECT_TRUE(logs.ErrorMessages().empty()) << logs.ErrorMessages().front();
}
}  // namespace
