// The fly-through: FlyIn after a return from the boss scene, a traveller already there, and
// FlyOut's end once its shrinking rate runs out.

#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/FlyThroughSequence.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Game/Tests/LevelStandIns.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::FlyThroughSequence;

class FlyThroughTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // The recorded calls are shared by all tests, so a "Play" from an earlier one would end
        // the waiting loops at once.
        GameTest::RecordedCalls().clear();
        m_Data = MakeGameData();
        // Iterates by reference to the pointers, so the array itself is filled.
        for (GameTest::StreamStandIn*& stream : m_Streams)
            stream = Add<GameTest::StreamStandIn>(MakeGameObject("Stream"));
        m_Traveller = &MakeGameObject("Traveller");
    }

    // The sequence, started next frame, with the traveller at x.
    FlyThroughSequence* MakeSequence(float travellerX)
    {
        ManagedObject(*m_Traveller)->get_transform()->set_position(OrvexEngine::Vector3{travellerX, 2.0f, 3.0f});
        GameObject& owner = MakeGameObject("Departure");
        // Kept inactive until each field is set, so the sequence does not start half wired.
        owner.SetActive(false);
        auto* sequence = Add<FlyThroughSequence>(owner);
        sequence->streamA = m_Streams[0];
        sequence->streamB = m_Streams[1];
        sequence->streamC = m_Streams[2];
        sequence->streamD = m_Streams[3];
        sequence->cueTarget = Add<GameTest::IntroCueStandIn>(MakeGameObject("Intro"));
        sequence->musicPlayer = Add<Game::MusicPlayer>(MakeGameObject("Music"));
        GameObject& cue = MakeGameObject("Cue");
        // The cue starts on an inactive object, so a test can tell that the sequence switched it
        // on as well as played it.
        cue.SetActive(false);
        m_Cue = AddAudioSource(cue, ToneClip("cue", 0.5));
        sequence->musicPlayer->extraSourceB = m_Cue;
        sequence->traveller = ManagedObject(*m_Traveller)->get_transform();
        // The four rates all differ, so a rate given to the wrong stream would show.
        sequence->rateA = 10.0f;
        sequence->rateB = 2.0f;
        sequence->rateC = 3.0f;
        sequence->rateD = 4.0f;
        sequence->arrivalX = 0.0f;
        sequence->exitX = 50.0f;
        owner.SetActive(true);
        // The sequence starts in this frame and takes its step delay and first move rate from the
        // game data.
        RunFrame();
        return sequence;
    }

    float TravellerX() { return ManagedObject(*m_Traveller)->get_transform()->get_position().x; }

    Game::GameDataManager* m_Data = nullptr;
    GameTest::StreamStandIn* m_Streams[4] = {};
    GameObject* m_Traveller = nullptr;
    OrvexEngine::AudioSource* m_Cue = nullptr;
};

TEST_F(FlyThroughTest, AfterTheBossSceneFlyInWaitsAQuarterSecondAndStartsFromRateZero)
{
    // Must come before MakeSequence, whose frame already reads it.
    m_Data->returnFromBossScene = true;
    FlyThroughSequence* sequence = MakeSequence(-30.0f);
    EXPECT_EQ(sequence->stepDelay, 0.25f);
    EXPECT_EQ(sequence->moveRate, 0.0f);
    LogCapture logs;
    Game::StartRoutineByName(sequence, Game::Names::kFlyInRoutine);
    // The rate of the second stream leaves zero when the wait is over, so the frames counted here
    // are the length of the wait: 0.25 s is 15 frames, give or take one.
    const int framesToCue = FramesUntil([this] { return m_Streams[1]->rate != 0.0f; });
    EXPECT_GE(framesToCue, 14) << "a quarter second at 60 frames a second";
    EXPECT_LE(framesToCue, 16);
    EXPECT_EQ(m_Streams[0]->rate, 10.0f);
    EXPECT_EQ(m_Streams[0]->reach, 10000.0f);
    EXPECT_EQ(m_Streams[3]->rate, 4.0f);
    EXPECT_TRUE(m_Cue->get_gameObject()->get_activeSelf() && m_Cue->get_isPlaying()) << "the music player's cue";
    FramesUntil([] { return !GameTest::RecordedCalls().empty(); });
    EXPECT_EQ(GameTest::RecordedCalls(), (std::vector<std::string>{"Play"}));
    // The first sample belongs to the frame that recorded "Play", the first step of the movement.
    std::vector<float> rates{sequence->moveRate};
    for (int i = 0; i < 2; ++i)
    {
        RunFrame();
        rates.push_back(sequence->moveRate);
    }
    // Each step takes the last rate times 1.1 plus 0.01: 0 gives 0.01, then 0.011 + 0.01 = 0.021,
    // then 0.0231 + 0.01 = 0.0331.
    EXPECT_FLOAT_EQ(rates[0], 0.01f);
    EXPECT_FLOAT_EQ(rates[1], 0.021f);
    EXPECT_FLOAT_EQ(rates[2], 0.0331f);
    EXPECT_GT(TravellerX(), -30.0f);
}

TEST_F(FlyThroughTest, ATravellerAlreadyThereEndsFlyInRightAfterTheCue)
{
    // Only 0.05 short of the arrival at x = 0, which already counts as being there.
    FlyThroughSequence* sequence = MakeSequence(-0.05f);
    Game::StartRoutineByName(sequence, Game::Names::kFlyInRoutine);
    FramesUntil([] { return !GameTest::RecordedCalls().empty(); });
    RunFrame();
    // 5 is the starting rate without a return from the boss scene; a single step would have
    // changed it.
    EXPECT_EQ(sequence->moveRate, 5.0f) << "the loop never ran";
    EXPECT_EQ(TravellerX(), -0.05f) << "and the traveller is not snapped";
}

TEST_F(FlyThroughTest, FlyOutEndsAtTheExitWithTheRatesRestoredOnceItsRateRunsOut)
{
    FlyThroughSequence* sequence = MakeSequence(0.0f);
    // Set by hand to values other than the settings 2, 3 and 4, so the end shows that the streams
    // get back what they had before and not what the sequence was configured with.
    m_Streams[1]->rate = 2.5f;
    m_Streams[2]->rate = 3.5f;
    m_Streams[3]->rate = 4.5f;
    // So small a rate shrinks to nothing long before the fifty units to the exit are covered.
    sequence->moveRate = 0.05f;
    Game::StartRoutineByName(sequence, Game::Names::kFlyOutRoutine);
    // Checked without running a frame: the routine's first part runs inside the start call. The
    // setting is 2, so 8 is expected.
    EXPECT_EQ(m_Streams[1]->rate, 8.0f) << "four times the setting";
    // The first stream's rate of 150 marks the end of the passage; the limit keeps a routine that
    // never ends from hanging the test.
    const int frames = FramesUntil([this] { return m_Streams[0]->rate == 150.0f; }, 2000);
    EXPECT_LT(frames, 2000) << "the passage ends instead of waiting forever";
    // Exactly the exit, although the movement itself could not get there: the end puts the
    // traveller in place.
    EXPECT_EQ(TravellerX(), 50.0f);
    EXPECT_EQ(m_Streams[0]->reach, 300.0f);
    EXPECT_EQ(m_Streams[1]->rate, 2.5f);
    EXPECT_EQ(m_Streams[2]->rate, 3.5f);
    EXPECT_EQ(m_Streams[3]->rate, 4.5f);
}
}
