// The sound effects player: every play method against the muted flag and the level-ending flag,
// its pitches, its start-up, and an effect heard through the real mixer.
#include <sndfile.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/GameTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/FMOD/FMODTesting.h"
#include "Platform/FMOD/Tests/KitTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::GameDataManager;
using Game::SoundEffectsPlayer;
using OrvexEngine::AudioSource;

// The player's methods are listed in a table giving the source, the flags and the pitch range of
// each, and one test runs that table against the four combinations of the muted and level-ending
// flags. The fixture builds the objects the player looks for at start-up and fills in its sources,
// and ResetSources puts them back to a known state between calls. Other tests cover start-up, the
// spread of one random pitch and a missing game data object. The last one renders an effect
// through the mixer and measures its length and frequency.
constexpr int kSources = 22;
// Sources are reset to this pitch before each call in the table test. A method that is silenced,
// or that has no range of its own, must leave it unchanged.
constexpr float kUntouchedPitch = 0.8f;
constexpr float kLaunchPitch = 1.3f;

// One play method as the game's callers see it: the source it plays (1 to 22), whether the
// muted flag and the level-ending flag silence it, and its pitch range (none: the source's own).
struct PlayMethod
{
    const char* name;
    std::function<void(SoundEffectsPlayer*)> play;
    int source;
    bool checksMuted;
    bool checksLevel;
    float lowestPitch;
    float highestPitch;
};

// Zero can stand for "no range" because no range in the table starts there. The check looks at
// lowestPitch alone.
const float kNone = 0.0f;

// Only PlayEffect01 depends on the base pitch. With 0.5 its range becomes 1.1 to 1.4, while the
// other ranges are fixed.
std::vector<PlayMethod> PlayMethods(float basePitch)
{
    using P = SoundEffectsPlayer;
    // There are 24 rows for 22 sources, because 9 and 12 each have two methods. Most rows store
    // the member function directly and are called with the player as argument. PlayEffect07 needs
    // a lambda to supply its pitch, which must then arrive on the source unchanged, so both its
    // bounds are the same value.
    return {
        {"PlayEffect01", &P::PlayEffect01, 1, true, true, basePitch + 0.6f, basePitch + 0.9f},
        {"PlayEffect02", &P::PlayEffect02, 2, true, true, 0.75f, 1.0f},
        {"PlayEffect03", &P::PlayEffect03, 3, true, true, kNone, kNone},
        {"PlayEffect04", &P::PlayEffect04, 4, true, false, kNone, kNone},
        {"PlayEffect05", &P::PlayEffect05, 5, true, false, kNone, kNone},
        {"PlayEffect06", &P::PlayEffect06, 6, true, false, kNone, kNone},
        {"PlayEffect07", [](P* p) { p->PlayEffect07(kLaunchPitch); }, 7, true, false, kLaunchPitch, kLaunchPitch},
        {"PlayEffect08", &P::PlayEffect08, 8, true, true, kNone, kNone},
        {"PlayEffect09", &P::PlayEffect09, 9, true, true, 0.75f, 1.25f},
        {"TryPlayEffect09", &P::TryPlayEffect09, 9, true, true, 0.75f, 1.25f},
        {"PlayEffect10", &P::PlayEffect10, 10, true, true, kNone, kNone},
        {"PlayEffect11", &P::PlayEffect11, 11, true, true, 0.5f, 1.25f},
        {"PlayEffect12", &P::PlayEffect12, 12, true, true, 0.5f, 0.75f},
        {"PlayEffect12Alt", &P::PlayEffect12Alt, 12, true, true, 0.5f, 0.75f},
        {"PlayEffect13", &P::PlayEffect13, 13, true, false, kNone, kNone},
        {"PlayEffect14", &P::PlayEffect14, 14, true, false, kNone, kNone},
        {"PlayEffect15", &P::PlayEffect15, 15, true, true, kNone, kNone},
        {"PlayEffect16", &P::PlayEffect16, 16, true, false, kNone, kNone},
        {"PlayEffect17", &P::PlayEffect17, 17, true, false, kNone, kNone},
        {"PlayEffect18", &P::PlayEffect18, 18, false, false, kNone, kNone},
        {"PlayEffect19", &P::PlayEffect19, 19, false, false, kNone, kNone},
        {"PlayEffect20", &P::PlayEffect20, 20, false, false, 0.5f, 1.0f},
        {"PlayEffect21", &P::PlayEffect21, 21, false, false, kNone, kNone},
        {"PlayEffect22", &P::PlayEffect22, 22, true, true, kNone, kNone},
    };
}

class SoundEffectsPlayerTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        m_Clip = ToneClip("blip", 0.5);
        GameObject& data = MakeGameObject(Game::Names::kGameDataObject);
        m_Data = Add<GameDataManager>(data);
        // Source 18 sits under the game data object, not under the sound object like the others,
        // because start-up has to fetch it from there.
        m_Sources[18] = AddAudioSource(MakeGameObject("UiSource", &data), m_Clip);
        // A second audio source under the same object gives start-up a wrong one to pick, which
        // the check of the name UiSource would reveal.
        AddAudioSource(MakeGameObject("MusicSource", &data), m_Clip);
        GameObject& sound = MakeGameObject(Game::Names::kSoundObject);
        // The sound object stays inactive until its fields are filled, so the player does not
        // start up with its sources missing.
        sound.SetActive(false);
        m_Player = Add<SoundEffectsPlayer>(sound);
        // The sources are filled by stepping through memory from source01. This relies on the
        // player declaring its 22 source fields next to each other, in number order and with the
        // same pointer type. A field inserted between them would shift the later sources.
        AudioSource** fields = &m_Player->source01;
        for (int i = 1; i <= kSources; ++i)
        {
            // This field is left empty on purpose, so that finding it filled later proves start-up
            // did it.
            if (i == 18)
                continue;
            m_Sources[i] = AddAudioSource(MakeGameObject(("Effect" + std::to_string(i)).c_str(), &sound), m_Clip);
            fields[i - 1] = m_Sources[i];
        }
        m_Player->basePitch = 0.5f;
        sound.SetActive(true);
        RunFrame();
    }

    // Every source stopped, at the untouched pitch, unmuted, its game object inactive.
    void ResetSources()
    {
        for (int i = 1; i <= kSources; ++i)
        {
            // The object is activated first, and Stop comes after that, so a sound set off by the
            // activation is ended too. It is switched off again last, which lets the tests see a
            // play method activate it.
            m_Sources[i]->get_gameObject()->SetActive(true);
            m_Sources[i]->Stop();
            m_Sources[i]->set_pitch(kUntouchedPitch);
            m_Sources[i]->set_mute(false);
            m_Sources[i]->get_gameObject()->SetActive(false);
        }
    }

    AudioClip* m_Clip = nullptr;
    GameDataManager* m_Data = nullptr;
    SoundEffectsPlayer* m_Player = nullptr;
    // Slot 0 stays unused, so that the index equals the source's number.
    AudioSource* m_Sources[kSources + 1] = {};
};

TEST_F(SoundEffectsPlayerTest, StartUpTakesSource18FromTheGameDataObjectAndHalvesSource09)
{
    EXPECT_EQ(m_Player->gameData, m_Data);
    EXPECT_EQ(m_Player->source18, m_Sources[18]);
    EXPECT_EQ(System::String::ToUtf8(m_Player->source18->get_gameObject()->get_name()), "UiSource");
    EXPECT_EQ(m_Sources[9]->get_volume(), 0.5f);
    // The neighbouring source keeps its full volume, so the halving applies to source 9 and not to
    // the whole set.
    EXPECT_EQ(m_Sources[8]->get_volume(), 1.0f);
}

// A later scene's copy of the game data object, found by the name while the first manager lives on
// (that one renamed here, so that the name finds only the copy): the copy goes at the end of the
// frame, and the sounds keep playing through the manager that stays.
TEST_F(SoundEffectsPlayerTest, StartUpInALaterSceneTakesTheLastingManagerNotTheSceneCopy)
{
    // The rest of the test relies on the first manager being the registered one, so it stops here
    // if that is not so.
    ASSERT_EQ(GameDataManager::instance, m_Data);
    m_Data->get_gameObject()->set_name(System::String::FromUtf8("LastingData"));
    GameObject& copy = MakeGameObject(Game::Names::kGameDataObject);
    // The copy is kept inactive until its audio child exists, so that it wakes up complete, as an
    // object loaded with a scene would.
    copy.SetActive(false);
    Add<GameDataManager>(copy);
    AddAudioSource(MakeGameObject("CopyUiSource", &copy), m_Clip);
    copy.SetActive(true);
    GameObject& laterSound = MakeGameObject("LaterSound");
    auto* later = Add<SoundEffectsPlayer>(laterSound);
    // Source 9 is assigned before the first frame because start-up changes its volume.
    later->source09 = m_Sources[9];
    // The copy is removed at the end of the first frame. The second frame leaves the player
    // running in a world where only the lasting manager remains.
    RunFrame();
    RunFrame();
    EXPECT_EQ(later->gameData, m_Data);
    EXPECT_EQ(later->source18, m_Sources[18]);
    EXPECT_NO_THROW(later->PlayEffect18()) << "the copy's source is gone";
    EXPECT_TRUE(m_Sources[18]->get_isPlaying());
}

TEST_F(SoundEffectsPlayerTest, EachMethodPlaysItsSourceUnlessTheFlagsItChecksSilenceIt)
{
    for (bool muted : {false, true})
        for (bool levelEnding : {false, true})
            for (const PlayMethod& method : PlayMethods(m_Player->basePitch))
            {
                // The same sources serve all 96 combinations, so the state left by the previous
                // method has to be wiped each time.
                ResetSources();
                m_Player->muted = muted;
                m_Data->levelEnding = levelEnding;
                method.play(m_Player);
                // A flag silences a method only if that method checks it. With the level ending
                // and nothing muted, PlayEffect04 still plays while PlayEffect03 does not, and
                // PlayEffect18 plays under any combination.
                const bool plays = !(method.checksMuted && muted) && !(method.checksLevel && levelEnding);
                const std::string what = std::string(method.name) + (muted ? " muted" : "") + (levelEnding ? " level ending" : "");
                // All 22 sources are examined, not just the expected one, so a method that plays a
                // second source or activates the wrong object is caught.
                for (int i = 1; i <= kSources; ++i)
                {
                    const bool thisOne = i == method.source && plays;
                    EXPECT_EQ(m_Sources[i]->get_isPlaying(), thisOne) << what << ": source " << i;
                    EXPECT_EQ(m_Sources[i]->get_gameObject()->get_activeSelf(), thisOne) << what << ": source " << i;
                    // Only PlayEffect16 mutes another source, source15, whether it played or not.
                    EXPECT_EQ(m_Sources[i]->get_mute(), method.source == 16 && i == 15) << what << ": source " << i;
                }
                const float pitch = m_Sources[method.source]->get_pitch();
                // A silenced method must not touch the pitch either, so a method has to check its
                // flags before it draws or sets one.
                if (!plays || method.lowestPitch == kNone)
                    EXPECT_EQ(pitch, kUntouchedPitch) << what;
                else
                    EXPECT_TRUE(pitch >= method.lowestPitch && pitch <= method.highestPitch) << what << ": " << pitch;
            }
}

TEST_F(SoundEffectsPlayerTest, ABasePitchOfHalfDrawsTheShotPitchAcrossOnePointOneToOnePointFour)
{
    // Both starting values lie outside the range, so the first draw replaces them.
    float lowest = 10.0f;
    float highest = 0.0f;
    for (int i = 0; i < 400; ++i)
    {
        m_Player->PlayEffect01();
        const float pitch = m_Sources[1]->get_pitch();
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
    }
    EXPECT_GE(lowest, 1.1f);
    EXPECT_LE(highest, 1.4f);
    // The margin of 0.02 is a fifteenth of the 0.3 wide range. With 400 evenly spread draws it is
    // all but certain that one falls in it, and the same holds at the top.
    EXPECT_LT(lowest, 1.12f) << "the draws reach the bottom of the range";
    EXPECT_GT(highest, 1.38f) << "and its top";
}

TEST_F(SoundEffectsPlayerTest, ALevelCheckWithoutGameDataRaisesTheNullReferenceErrorUnlessMuted)
{
    m_Player->gameData = nullptr;
    // PlayEffect03 reads the level-ending flag from the game data and so needs that object.
    // PlayEffect04 checks only the muted flag and runs without it.
    EXPECT_EQ(GameTest::RaisedClassOf([&] { m_Player->PlayEffect03(); }), "NullReferenceException");
    EXPECT_EQ(GameTest::RaisedClassOf([&] { m_Player->PlayEffect04(); }), "(nothing raised)");
    m_Player->muted = true;
    // Muted is checked first and ends the call before the game data is read, so the missing object
    // no longer matters. Swapping the two checks would raise the error here.
    EXPECT_EQ(GameTest::RaisedClassOf([&] { m_Player->PlayEffect03(); }), "(nothing raised)");
}

TEST_F(SoundEffectsPlayerTest, AnEffectIsHeardInTheCaptureForItsLengthOverItsPitch)
{
    ResetSources();
    // This tenth of a second is rendered and thrown away before the effect starts, so it does not
    // become part of the capture.
    RenderAudio(kOutputRate / 10);
    m_Player->PlayEffect07(2.0f);
    RunFrame();
    // A full second is captured, well beyond the expected quarter, so the end of the tone falls
    // inside it.
    const std::vector<float> capture = RenderAudio(kOutputRate);
    const std::string wav = SavePath("/capture.wav");
    ASSERT_TRUE(FMOD::Test_WriteCaptureWAV(capture, kOutputRate, wav));

    // Read back as a player of the file would.
    SF_INFO info{};
    SNDFILE* file = sf_open(wav.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    // The samples are interleaved, so the buffer needs frames times channels. sf_readf_float
    // counts in frames, which is why its result is compared with info.frames.
    std::vector<float> read(size_t(info.frames) * size_t(info.channels));
    EXPECT_EQ(sf_readf_float(file, read.data(), info.frames), info.frames);
    sf_close(file);
    // The loop below finds the left channel at frame * 2, which holds only for two channels.
    ASSERT_EQ(info.channels, 2);
    ASSERT_EQ(info.samplerate, kOutputRate);

    // The frames where the left channel is heard: the 0.5 s tone at pitch 2 lasts 0.25 s.
    int64_t first = -1;
    int64_t last = -1;
    // The length is taken from the first to the last audible frame, not by counting audible ones,
    // because a tone passes through zero many times and those frames fall below the threshold.
    for (int64_t frame = 0; frame < info.frames; ++frame)
        if (std::fabs(read[size_t(frame) * 2]) > 0.01f)
        {
            if (first < 0)
                first = frame;
            last = frame;
        }
    ASSERT_GE(first, 0) << "the effect is heard";
    EXPECT_NEAR(double(last - first + 1) / kOutputRate, 0.25, 0.01);
    const size_t heard = size_t(last - first + 1);
    // The measurement covers only the audible stretch, since the silence around it would distort
    // the result. Doubling 440 Hz gives the expected 880.
    EXPECT_NEAR(KitTest::MeasuredFrequency(read, 2, 0, kOutputRate, size_t(first), heard), 880.0, 10.0)
        << "a pitch of 2 plays the 440 Hz tone an octave up";
}
}  // namespace
