// The music player's track choice and fades over stepped frames, the music-off switch, and the
// playlist's first track and its switch to the next.
#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/MusicPlaylist.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/GameTestWorld.h"
#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using Game::GameDataManager;
using Game::MusicPlayer;
using Game::MusicPlaylist;
using OrvexEngine::AudioSource;

// Holds a data object with a UI source and a music source beneath it, and a player with three
// world tracks. SetUp leaves the player's own SetUp uncalled, so each test can first choose the
// volume and switches that it reads.
class MusicPlayerTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        GameObject& data = MakeGameObject(Game::Names::kGameDataObject);
        m_Data = Add<GameDataManager>(data);
        AddAudioSource(MakeGameObject("UiSource", &data), ToneClip("click", 0.1));
        m_Music = AddAudioSource(MakeGameObject("MusicSource", &data), ToneClip("menu", 2.0));
        // Runs the data manager's start-up before the volume is written, so the 0.8 the tests
        // count on comes after whatever start-up does.
        RunFrame();
        m_Data->musicVolume = 0.8f;
        // The music source is not handed to the player here. The tests read m_Music to see what
        // the player does to the source under the data object.
        m_Player = Add<MusicPlayer>(MakeGameObject(Game::Names::kSoundObject));
        for (const char* name : {"world0", "world1", "world2"})
            m_Player->worldTracks->Add(GameTest::Managed<OrvexEngine::AudioClip>(reinterpret_cast<Object*>(ToneClip(name, 2.0))));
    }

    std::string ClipName() const
    {
        // A source without a clip reads as "(none)", so a failed comparison shows that text and no
        // null is dereferenced.
        OrvexEngine::AudioClip* clip = m_Music->get_clip();
        return clip != nullptr ? System::String::ToUtf8(clip->get_name()) : "(none)";
    }

    // Frames until the running fade has ended (or the limit), with the volume after each.
    std::vector<float> VolumesUntil(const std::function<bool()>& ended, int limit = 600)
    {
        std::vector<float> volumes;
        // The condition is tested before each frame, so a fade that is already over gives an empty
        // list, and otherwise the last entry is the volume after the frame that ended it. A list
        // as long as the limit means that the end was not seen.
        while (!ended() && int(volumes.size()) < limit)
        {
            RunFrame();
            volumes.push_back(m_Music->get_volume());
        }
        return volumes;
    }

    GameDataManager* m_Data = nullptr;
    AudioSource* m_Music = nullptr;
    MusicPlayer* m_Player = nullptr;
};

TEST_F(MusicPlayerTest, TheWorldPicksTheTrackAndALargerWorldKeepsTheClip)
{
    m_Player->SetUp();
    struct Case
    {
        int32_t world;
        const char* clip;
    };
    // Two worlds share a track, so world 3 gives 3 / 2 = 1. World 6 would need a fourth track and
    // -1 has none, so both keep the clip of the row before them; the order of the rows matters,
    // and the last row shows that a valid world still switches afterwards.
    const Case cases[] = {{0, "world0"}, {1, "world0"}, {2, "world1"}, {3, "world1"}, {4, "world2"},
                          {5, "world2"}, {6, "world2"}, {-1, "world2"}, {1, "world0"}};
    for (const Case& c : cases)
    {
        m_Data->worldNumber = c.world;
        // Runs from 0.25 for world -1 to 0.6 for world 6, so neighbouring rows differ and a volume
        // left over from the row before would be noticed.
        m_Data->musicVolume = 0.25f + 0.05f * float(c.world + 1);
        m_Player->SelectWorldTrack();
        EXPECT_EQ(ClipName(), c.clip) << c.world;
        EXPECT_EQ(m_Player->worldIndex, c.world);
        EXPECT_EQ(m_Player->targetVolume, m_Data->musicVolume);
        EXPECT_EQ(m_Music->get_volume(), m_Data->musicVolume);
    }
    // Takes an index into the tracks and not a world number: 2 gives world2 here, while world 2
    // gave world1 above. Setting a track does not start it.
    m_Player->SetTrack(2);
    EXPECT_EQ(ClipName(), "world2");
    EXPECT_FALSE(m_Music->get_isPlaying());
}

TEST_F(MusicPlayerTest, AFadeInRisesFromSilenceFrameByFrameToTheTargetVolumeAndPitchOne)
{
    // Each step moves volume and pitch the frame's share (speed x frame time) of the way, and
    // the first step runs at once, in the frame that starts the fade.
    std::vector<float> expected = {0.8f * 2.0f * OrvexEngine::Time::get_deltaTime()};
    // Ends with the first value less than 0.01 below the target. The fade still shows that value
    // and snaps to the target one frame later, which is what the checks after the loop rely on.
    while (expected.back() <= 0.8f - 0.01f)
        expected.push_back(expected.back() + (0.8f - expected.back()) * 2.0f * float(kFrameSeconds));

    m_Player->SetUp();
    EXPECT_TRUE(m_Music->get_isPlaying()) << "set-up starts the fade";
    EXPECT_EQ(m_Player->fadeSpeed, 2.0f);
    EXPECT_EQ(m_Player->targetVolume, 0.8f);
    // Sampled before any frame is run, to match the first expected value; the loop below therefore
    // starts at 1.
    std::vector<float> volumes = {m_Music->get_volume()};
    std::vector<float> pitches = {m_Music->get_pitch()};
    for (size_t frame = 1; frame < expected.size(); ++frame)
    {
        RunFrame();
        volumes.push_back(m_Music->get_volume());
        pitches.push_back(m_Music->get_pitch());
    }
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(volumes[i], expected[i], 1e-4) << i;
        // Volume and pitch cover the same share of their way, so dividing the volume by its target
        // of 0.8 gives the pitch on its way to 1.
        EXPECT_NEAR(pitches[i], expected[i] / 0.8f, 1e-4) << i << ": the pitch rises from 0 with the volume";
    }
    EXPECT_GT(m_Music->get_volume(), 0.8f - 0.01f);
    EXPECT_LT(m_Music->get_volume(), 0.8f);
    RunFrame();
    EXPECT_EQ(m_Music->get_volume(), 0.8f) << "then the fade snaps to its end";
    EXPECT_EQ(m_Music->get_pitch(), 1.0f);
    EXPECT_TRUE(m_Music->get_isPlaying());
}

TEST_F(MusicPlayerTest, AFadeInToATargetBelowOneHundredthEndsOnItsFirstStep)
{
    // The fade ends once the volume is above the target less 0.01. Here that limit is -0.005,
    // which even silence exceeds, so the end values are in place without a frame being run.
    m_Data->musicVolume = 0.005f;
    m_Player->SetUp();
    EXPECT_EQ(m_Music->get_volume(), 0.005f);
    EXPECT_EQ(m_Music->get_pitch(), 1.0f);
    EXPECT_TRUE(m_Music->get_isPlaying());
}

TEST_F(MusicPlayerTest, AFadeOutWhileKeptPlayingLeavesTheFadeInRunningAndLaterStopsTheSource)
{
    m_Player->SetUp();
    RunFrame();
    RunFrame();
    // Two frames into the fade-in, well below the target, so that a further rise can be told from
    // a volume that stands still.
    const float rising = m_Music->get_volume();
    m_Player->keepPlaying = true;
    m_Player->FadeOut(5.0f);
    RunFrame();
    EXPECT_GT(m_Music->get_volume(), rising) << "the fade-in goes on";
    // The refused call must not leave its speed of 5 behind, or the running fade-in would speed
    // up.
    EXPECT_EQ(m_Player->fadeSpeed, 2.0f);

    // A fade-out starts from the target at full pitch and takes its first step at once.
    m_Player->keepPlaying = false;
    // The share of the first step, taken from the current frame's delta time because FadeOut makes
    // that step before it returns.
    const float share = 5.0f * OrvexEngine::Time::get_deltaTime();
    m_Player->FadeOut(5.0f);
    // Counted from the target of 0.8, although the fade-in had not got that far, so the volume may
    // jump up as the fade-out begins.
    EXPECT_NEAR(m_Music->get_volume(), 0.8f * (1.0f - share), 1e-5);
    EXPECT_NEAR(m_Music->get_pitch(), 1.0f - share, 1e-5);
    // The end of the fade-out is seen by the source's object being switched off.
    const std::vector<float> volumes = VolumesUntil([&] { return !m_Music->get_gameObject()->get_activeSelf(); });
    ASSERT_LT(volumes.size(), 600u);
    // Leaves out the last entry, which belongs to the frame that ended the fade; the final volume
    // is checked as exactly zero below.
    for (size_t i = 1; i + 1 < volumes.size(); ++i)
        EXPECT_LT(volumes[i], volumes[i - 1]) << i;
    EXPECT_EQ(m_Music->get_volume(), 0.0f);
    EXPECT_EQ(m_Music->get_pitch(), 0.0f);
    EXPECT_FALSE(m_Music->get_isPlaying());
}

TEST_F(MusicPlayerTest, WithTheMusicOffNothingPlays)
{
    m_Data->musicOff = true;
    m_Player->SetUp();
    EXPECT_FALSE(m_Music->get_isPlaying());
    m_Player->FadeIn(5.0f);
    RunFrame();
    EXPECT_FALSE(m_Music->get_isPlaying());
    // Still at its starting value and not 5: with the music off, FadeIn returns before it stores
    // its speed.
    EXPECT_EQ(m_Player->fadeSpeed, 0.0f) << "the fade was refused";
    m_Player->PlayIfEnabled();
    EXPECT_FALSE(m_Music->get_isPlaying());
    EXPECT_FALSE(m_Music->get_gameObject()->get_activeSelf());
    // PlayIfEnabled has just switched the object off. It is switched on again so that the next
    // check shows SelectWorldTrack doing the same by itself.
    m_Music->get_gameObject()->SetActive(true);
    m_Player->SelectWorldTrack();
    EXPECT_FALSE(m_Music->get_gameObject()->get_activeSelf());
    m_Player->FadeOut(5.0f);
    EXPECT_EQ(m_Player->fadeSpeed, 0.0f);

    // The menu's return also keeps set-up from starting the music.
    m_Data->musicOff = false;
    m_Data->menuReturnFlag = true;
    // With the music on again and the source's object active, the menu flag is the one reason left
    // for the source to stay silent.
    m_Music->get_gameObject()->SetActive(true);
    m_Player->SetUp();
    EXPECT_FALSE(m_Music->get_isPlaying());
}

// Builds playlists on request, since the tests need different numbers and lengths of tracks. The
// playlist keeps a static instance, which outlives a single playlist and has to be considered when
// a test makes more than one.
class MusicPlaylistTest : public GameWorldTest
{
protected:
    // A playlist of tracks of the given lengths, each on a source of its own; its start-up runs
    // in the next frame.
    std::vector<AudioSource*> MakePlaylist(const std::vector<double>& lengths)
    {
        GameObject& owner = MakeGameObject("Playlist");
        // Inactive while the list is filled, so that start-up does not run on a playlist without
        // tracks.
        owner.SetActive(false);
        m_Playlist = Add<MusicPlaylist>(owner);
        m_Playlist->tracks = System::Collections::Generic::List<AudioSource*>::New();
        std::vector<AudioSource*> sources;
        for (size_t i = 0; i < lengths.size(); ++i)
        {
            const std::string name = "track" + std::to_string(i);
            sources.push_back(AddAudioSource(MakeGameObject(name.c_str(), &owner), ToneClip(name, lengths[i])));
            // The list and the returned vector are filled in the same order, so trackIndex can be
            // used to index either.
            m_Playlist->tracks->Add(sources.back());
        }
        owner.SetActive(true);
        return sources;
    }
    // A snapshot of all the sources, so that one comparison shows both that the right track plays
    // and that the others are silent.
    static std::vector<bool> Playing(const std::vector<AudioSource*>& sources)
    {
        std::vector<bool> playing;
        for (AudioSource* source : sources)
            playing.push_back(source->get_isPlaying());
        return playing;
    }

    MusicPlaylist* m_Playlist = nullptr;
};

TEST_F(MusicPlaylistTest, TheFirstTrackIsTheOneAfterIndexOne)
{
    struct Case
    {
        size_t tracks;
        int32_t first;
    };
    // One track would step past the list's end; it plays that track.
    const Case cases[] = {{1, 0}, {2, 0}, {3, 2}, {4, 2}};
    for (const Case& c : cases)
    {
        // The first track is index 1 + 1 = 2, or 0 when the list has no index 2. Two tracks
        // therefore start at 0, while three and four start at 2.
        const std::vector<AudioSource*> sources = MakePlaylist(std::vector<double>(c.tracks, 1.0));
        RunFrame();
        EXPECT_EQ(m_Playlist->trackIndex, c.first) << c.tracks;
        std::vector<bool> expected(c.tracks, false);
        expected[size_t(c.first)] = true;
        EXPECT_EQ(Playing(sources), expected) << c.tracks;
        // The playlist of this case is still the instance. Without the reset, the next one would
        // count as a second playlist and its object would be destroyed.
        MusicPlaylist::instance = nullptr;
    }
}

TEST_F(MusicPlaylistTest, TheNextTrackStartsAnEighthOfASecondBeforeTheCurrentOneEnds)
{
    // With two tracks the list wraps and starts at index 0, so the one-second track plays first.
    const std::vector<AudioSource*> sources = MakePlaylist({1.0, 0.5});
    RunFrame();
    ASSERT_EQ(MusicPlaylist::instance, m_Playlist);
    EXPECT_EQ(Playing(sources), (std::vector<bool>{true, false}));
    // Track 0 lasts 1 s: at 0.8 s nothing has switched, by 0.9 s track 1 plays.
    for (int frame = 0; frame < 8; ++frame)
        RunFrame(0.1);
    EXPECT_EQ(m_Playlist->trackIndex, 0);
    // The switch is due at 1 - 0.125 = 0.875 s. Eight frames of 0.1 s stop short of it, and this
    // ninth one, at 0.9 s, passes it.
    RunFrame(0.1);
    EXPECT_EQ(m_Playlist->trackIndex, 1);
    EXPECT_TRUE(sources[1]->get_isPlaying());

    // A second playlist in a later scene destroys its object and still starts its list.
    GameObject& later = MakeGameObject("LaterPlaylist");
    // Kept as a number, because the native object is expected to be gone by the time of the last
    // check and the reference must not be used then.
    const int laterID = later.GetInstanceID();
    later.SetActive(false);
    auto* copy = Add<MusicPlaylist>(later);
    copy->tracks = System::Collections::Generic::List<AudioSource*>::New();
    copy->tracks->Add(AddAudioSource(MakeGameObject("laterTrack", &later), ToneClip("later", 1.0)));
    later.SetActive(true);
    RunFrame();
    EXPECT_EQ(MusicPlaylist::instance, m_Playlist);
    // The index has settled on the single track, as in the one-track case above, which shows that
    // start-up ran although the object was being destroyed.
    EXPECT_EQ(copy->trackIndex, 0);
    // The lookup by ID finds nothing once the object has been destroyed, so the duplicate is
    // really gone and not merely inactive.
    EXPECT_EQ(Object::IDToPointer(laterID), nullptr);
}
}  // namespace
