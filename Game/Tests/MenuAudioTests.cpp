// The menus' sound banks and small sound scripts on the no-sound output: which source each
// method plays and at what pitch, the settings panel's music switch, the menu music's fades and
// the loops and one-shot sounds that play on their own.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Game/FrontEnd/Audio/AmbientLoopFader.h"
#include "Game/FrontEnd/Audio/MenuAudio.h"
#include "Game/FrontEnd/Audio/MenuSoundPlayer.h"
#include "Game/FrontEnd/Audio/PitchJitterSound.h"
#include "Game/FrontEnd/Audio/QuietRandomSound.h"
#include "Game/FrontEnd/Audio/RandomTrackPlayer.h"
#include "Game/FrontEnd/Audio/SettingsButtons.h"
#include "Game/FrontEnd/Audio/UiSoundPlayer.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::GameDataManager;
using OrvexEngine::AudioSource;
using System::String;

// Shares one tone clip among the sources and provides the game data that holds the music switch
// and volume. Sources are made hidden, so a test can tell whether the code under test showed them.
class MenuAudioTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        m_Data = MakeGameData();
        m_Clip = ToneClip("menu", 1.0);
    }

    // A source that does not play on its own, on a hidden object of its own.
    AudioSource* HiddenSource(const char* name)
    {
        GameObject& owner = MakeGameObject(name);
        AudioSource* source = AddAudioSource(owner, m_Clip);
        // Hidden only after the source is attached. A method that calls Play without first showing
        // this object would leave the source silent, so the tests check both.
        owner.SetActive(false);
        return source;
    }

    // Looks at the source object's own flag and not at its parents.
    static bool Shown(AudioSource* source) { return source->get_gameObject()->get_activeSelf(); }

    GameDataManager* m_Data = nullptr;
    AudioClip* m_Clip = nullptr;
};

TEST_F(MenuAudioTest, EachBankMethodShowsAndPlaysItsOwnSourceAndOnlyTheVariedOnesChangeThePitch)
{
    auto* bank = Add<Game::MenuSoundPlayer>(MakeGameObject("MenuSounds"));
    auto* clicks = Add<Game::UiSoundPlayer>(MakeGameObject("Clicks"));
    auto* cues = Add<Game::MenuAudio>(MakeGameObject("MenuAudio"));
    // Holds the addresses of the bank's fields, not the sources in them, because the fields are
    // still to be filled. The same slots later serve to fill them and to read them back.
    AudioSource** bankSources[] = {&bank->menuSound01, &bank->menuSound02, &bank->menuSound03, &bank->menuSound04, &bank->menuSound05,
                                   &bank->menuSound06, &bank->menuSound07, &bank->menuSound08, &bank->menuSound09};
    AudioSource** cueSources[] = {&cues->cue01, &cues->cue02, &cues->cue03, &cues->cue04, &cues->cue05, &cues->cue06};
    std::vector<AudioSource**> slots(std::begin(bankSources), std::end(bankSources));
    slots.insert(slots.end(), {&clicks->clickSource, &clicks->variedClickSource});
    slots.insert(slots.end(), std::begin(cueSources), std::end(cueSources));
    // Must come before the table of cases, which copies the source pointers out of the fields. The
    // 9 bank, 2 click and 6 cue slots give Source0 to Source16.
    for (size_t i = 0; i < slots.size(); ++i)
        *slots[i] = HiddenSource(("Source" + std::to_string(i)).c_str());

    struct Case
    {
        const char* method;
        std::function<void()> call;
        AudioSource* source;
        bool variedPitch;
    };
    const Case cases[] = {
        {"PlayMenuSound01", [&] { bank->PlayMenuSound01(); }, bank->menuSound01, false},
        {"PlayMenuSound02", [&] { bank->PlayMenuSound02(); }, bank->menuSound02, false},
        {"PlayMenuSound03", [&] { bank->PlayMenuSound03(); }, bank->menuSound03, false},
        {"PlayMenuSound04", [&] { bank->PlayMenuSound04(); }, bank->menuSound04, false},
        {"PlayMenuSound05", [&] { bank->PlayMenuSound05(); }, bank->menuSound05, true},
        {"PlayMenuSound06", [&] { bank->PlayMenuSound06(); }, bank->menuSound06, true},
        {"PlayMenuSound07", [&] { bank->PlayMenuSound07(); }, bank->menuSound07, true},
        {"PlayMenuSound08", [&] { bank->PlayMenuSound08(); }, bank->menuSound08, false},
        {"PlayMenuSound09", [&] { bank->PlayMenuSound09(); }, bank->menuSound09, false},
        {"PlayClick", [&] { clicks->PlayClick(); }, clicks->clickSource, false},
        {"PlayVariedClick", [&] { clicks->PlayVariedClick(); }, clicks->variedClickSource, true},
        {"PlayCue01", [&] { cues->PlayCue01(); }, cues->cue01, false},
        {"PlayCue02", [&] { cues->PlayCue02(); }, cues->cue02, false},
        {"PlayCue03", [&] { cues->PlayCue03(); }, cues->cue03, false},
        {"PlayCue04", [&] { cues->PlayCue04(); }, cues->cue04, false},
        {"PlayCue05", [&] { cues->PlayCue05(); }, cues->cue05, false},
        {"PlayCue06", [&] { cues->PlayCue06(); }, cues->cue06, false},
    };
    // Muting the music does not silence the menus.
    m_Data->musicOff = true;
    for (const Case& c : cases)
    {
        // Puts all pitches back to 1, so a changed pitch can only come from the call that follows.
        for (AudioSource** slot : slots)
            (*slot)->set_pitch(1.0f);
        c.call();
        for (AudioSource** slot : slots)
        {
            // All 17 sources are checked after each call, so a method that also starts a
            // neighbour's source fails as surely as one that starts none. Each source is then
            // stopped and hidden again, so the next case begins from silence.
            const bool played = *slot == c.source;
            EXPECT_EQ(Shown(*slot), played) << c.method;
            EXPECT_EQ((*slot)->get_isPlaying(), played) << c.method;
            (*slot)->Stop();
            (*slot)->get_gameObject()->SetActive(false);
        }
        const float pitch = c.source->get_pitch();
        if (c.variedPitch)
        {
            // The varied pitch may lie up to a quarter either side of 1, so from 0.75 to 1.25.
            EXPECT_GE(pitch, 0.75f) << c.method;
            EXPECT_LE(pitch, 1.25f) << c.method;
            EXPECT_NE(pitch, 1.0f) << c.method << ": a drawn pitch is never exactly the old one here";
        }
        else
        {
            EXPECT_EQ(pitch, 1.0f) << c.method;
        }
    }
}

TEST_F(MenuAudioTest, TheMusicButtonTwiceRestoresFlagLabelAndMuteAndSavesEachTime)
{
    GameObject& panel = MakeUiObject("Settings");
    auto* label = Add<OrvexEngine::UI::Text>(MakeUiObject("MusicLabel", &panel));
    auto* music = Add<Game::MusicPlayer>(MakeGameObject(Game::Names::kSoundObject));
    music->musicSource = HiddenSource("MusicSource");
    auto* buttons = Add<Game::SettingsButtons>(panel);
    buttons->clickSound = HiddenSource("Click");
    buttons->musicLabel = label;
    buttons->music = music;
    // The label is written during start-up, so it needs a frame before it can be read.
    RunFrame();
    EXPECT_EQ(String::ToUtf8(label->get_text()), Game::SettingsButtons::kMusicOnLabel) << "start-up shows the switch";

    const std::string save = SavePath(Game::Names::kMainSaveFile);
    struct Step
    {
        bool musicOff;
        const char* label;
    };
    // The order of the steps matters: the music starts switched on, so the first press must turn
    // it off and the second turn it back on.
    for (const Step& step : {Step{true, Game::SettingsButtons::kMusicOffLabel}, Step{false, Game::SettingsButtons::kMusicOnLabel}})
    {
        // Removes the file of the previous press, since otherwise the check for its existence
        // would pass on the second round without a new save.
        std::remove(save.c_str());
        // Hides the click's object again, so that each round proves its own press showed it.
        buttons->clickSound->get_gameObject()->SetActive(false);
        buttons->OnButton(String::FromUtf8(Game::SettingsButtons::kMusicButton));
        EXPECT_EQ(m_Data->musicOff, step.musicOff);
        EXPECT_EQ(music->musicSource->get_mute(), step.musicOff);
        EXPECT_EQ(String::ToUtf8(label->get_text()), step.label);
        EXPECT_TRUE(std::filesystem::exists(save)) << "each press saves";
        EXPECT_TRUE(buttons->clickSound->get_isPlaying());
        EXPECT_TRUE(Shown(buttons->clickSound));
    }
}

TEST_F(MenuAudioTest, TheCloseButtonHidesThePanelAndAnyOtherNameOnlyClicks)
{
    GameObject& panel = MakeUiObject("Settings");
    auto* buttons = Add<Game::SettingsButtons>(panel);
    // The click's source is not a child of the panel. Hiding the panel would otherwise silence the
    // click that goes with closing it.
    buttons->clickSound = HiddenSource("Click");
    buttons->musicLabel = Add<OrvexEngine::UI::Text>(MakeUiObject("MusicLabel", &panel));
    RunFrame();

    // An unknown name still clicks, but leaves the panel open and the music switch alone.
    buttons->OnButton(String::FromUtf8("SomethingElse"));
    EXPECT_TRUE(panel.IsActive());
    EXPECT_FALSE(m_Data->musicOff);
    EXPECT_TRUE(buttons->clickSound->get_isPlaying());

    // Silences the first click, so the sound found after closing belongs to the close button.
    buttons->clickSound->Stop();
    buttons->OnButton(String::FromUtf8(Game::SettingsButtons::kCloseButton));
    EXPECT_FALSE(panel.IsActive());
    EXPECT_TRUE(buttons->clickSound->get_isPlaying()) << "the click is on an object of its own";
}

TEST_F(MenuAudioTest, ThePitchJitterOfASourceAtPitchOneStaysWithinAQuarterAndTheQuietSoundWithinItsRanges)
{
    std::vector<float> pitches;
    // One draw could fall on either side of 1, so the test takes 24. If both sides are equally
    // likely, all 24 land on the same side about once in 8 million runs, which keeps the two
    // checks after the loop dependable.
    for (int i = 0; i < 24; ++i)
    {
        GameObject& jitter = MakeGameObject("Jitter");
        // Kept inactive while the pitch is set and the jitter script is added, so the script wakes
        // to a source that is complete and at pitch 1.
        jitter.SetActive(false);
        AudioSource* source = AddAudioSource(jitter, m_Clip);
        source->set_pitch(1.0f);
        Add<Game::PitchJitterSound>(jitter);
        GameObject& quiet = MakeGameObject("Quiet");
        quiet.SetActive(false);
        AudioSource* quietSource = AddAudioSource(quiet, m_Clip);
        Add<Game::QuietRandomSound>(quiet);
        jitter.SetActive(true);
        quiet.SetActive(true);
        RunFrame();
        EXPECT_TRUE(source->get_isPlaying());
        EXPECT_GE(source->get_pitch(), 0.75f);
        EXPECT_LE(source->get_pitch(), 1.25f);
        pitches.push_back(source->get_pitch());
        EXPECT_TRUE(quietSource->get_isPlaying());
        // The quiet sound has ranges of its own, far below the jitter's: volume 0.001 to 0.025 and
        // pitch 0.005 to 0.5.
        EXPECT_GE(quietSource->get_volume(), 0.001f);
        EXPECT_LE(quietSource->get_volume(), 0.025f);
        EXPECT_GE(quietSource->get_pitch(), 0.005f);
        EXPECT_LE(quietSource->get_pitch(), 0.5f);
    }
    // Shows that the jitter goes both ways. Range checks alone would also pass for a pitch that
    // never moved.
    EXPECT_TRUE(std::any_of(pitches.begin(), pitches.end(), [](float p) { return p < 1.0f; }));
    EXPECT_TRUE(std::any_of(pitches.begin(), pitches.end(), [](float p) { return p > 1.0f; }));
}

TEST_F(MenuAudioTest, TheMenuMusicFadesInFromSilenceAndItsFadeOutLeavesTheSourcePlayingSilently)
{
    auto* audio = Add<Game::MenuAudio>(MakeGameObject("MenuAudio"));
    audio->menuMusic = HiddenSource("MenuMusic");
    audio->menuMusicVolume = 0.8f;
    audio->menuMusicFadeSpeed = 2.0f;
    audio->StartMenuMusic();
    EXPECT_TRUE(Shown(audio->menuMusic));
    EXPECT_TRUE(audio->menuMusic->get_isPlaying());
    // Read before any frame has run. The pitch rises together with the volume, so a value near 0
    // shows that the fade began at silence and not at the source's former pitch.
    EXPECT_LT(audio->menuMusic->get_pitch(), 0.05f) << "from silence, its first step taken at once";
    // Each step covers a share of the distance still left, so the volume nears 0.8 without
    // arriving. The wait therefore ends within 0.01 of it, at 0.79.
    FramesUntil([&] { return audio->menuMusic->get_volume() >= 0.8f - 0.01f; });
    EXPECT_GE(audio->menuMusic->get_volume(), 0.79f);
    EXPECT_LT(audio->menuMusic->get_volume(), 0.8f) << "the fade-in leaves the volume where its last step put it";
    // If the pitch nears 1 by the same shares as the volume nears 0.8, it stands at 0.79 / 0.8 =
    // 0.9875 here, just above this bound.
    EXPECT_GT(audio->menuMusic->get_pitch(), 0.98f);
    // Its one frame more, so that the fade-out starts after it has ended.
    RunFrame();

    audio->StopMenuMusic();
    // Exact equality with 0 is meant. Shrinking by a share each frame would only come close, so
    // this waits for the final step that sets the volume to 0.
    const int frames = FramesUntil([&] { return audio->menuMusic->get_volume() == 0.0f; });
    EXPECT_LT(frames, 600) << audio->menuMusic->get_volume();
    // The fade-out silences the source but does not stop it.
    EXPECT_TRUE(audio->menuMusic->get_isPlaying());
    EXPECT_GT(audio->menuMusic->get_pitch(), 0.0f) << "the last step before the floor left the pitch above 0";
}

TEST_F(MenuAudioTest, StoppingTheMenuMusicDuringItsFadeInLeavesBothFadesSteppingTheSource)
{
    auto* audio = Add<Game::MenuAudio>(MakeGameObject("MenuAudio"));
    audio->menuMusic = HiddenSource("MenuMusic");
    audio->menuMusicVolume = 1.0f;
    audio->menuMusicFadeSpeed = 1.0f;
    audio->StartMenuMusic();
    // Stops well short of the end of the fade-in, so that the fade-out starts beside it.
    for (int i = 0; i < 30; ++i)
        RunFrame();
    audio->StopMenuMusic();
    // Long enough for the volume to settle. Each frame multiplies the distance to the fixed point
    // by (1 - in) * (1 - out), so the starting volume no longer counts after 600 frames.
    for (int i = 0; i < 600; ++i)
        RunFrame();
    // Alone the fade-in reaches 0.99 and the fade-out 0; together each frame is one step of
    // each, whose fixed point (in either order) lies between these two.
    const float in = float(kFrameSeconds) * 1.0f;
    // The fade-out takes five times the frame time as its share, where the fade-in above takes the
    // frame time times its speed of 1.
    const float out = float(kFrameSeconds) * 5.0f;
    // Solves v = (1 - out) * (v + in * (1 - v)), the volume that one step of each fade leaves
    // unchanged. With a frame of 1/60 second, in is 0.0167 and out 0.0833, which gives about 0.155
    // in this order and about 0.169 in the other.
    const float inThenOut = (1.0f - out) * in / (1.0f - (1.0f - out) * (1.0f - in));
    const float outThenIn = in / (1.0f - (1.0f - in) * (1.0f - out));
    // Accepts either order of the two fades within a frame, with 0.001 to spare for rounding.
    EXPECT_GE(audio->menuMusic->get_volume(), std::min(inThenOut, outThenIn) - 1e-3f);
    EXPECT_LE(audio->menuMusic->get_volume(), std::max(inThenOut, outThenIn) + 1e-3f);
    EXPECT_GT(audio->menuMusic->get_volume(), 0.1f) << "the fade-out never gets below its floor";
}

TEST_F(MenuAudioTest, AnAmbientLoopFadesFromItsLoopVolumeToSilenceThenStopsAndHides)
{
    auto* fader = Add<Game::AmbientLoopFader>(MakeGameObject("Ambient"));
    fader->loopSource = HiddenSource("Loop");
    fader->loopSource->get_gameObject()->SetActive(true);
    fader->loopSource->Play();
    fader->loopVolume = 0.6f;

    m_Data->musicOff = true;
    // With the music off the call must have no effect at all: the volume stays at the source's own
    // 1.0 and is not even set to the loop volume of 0.6.
    fader->FadeOut(3.0f);
    RunFrame();
    EXPECT_EQ(fader->loopSource->get_volume(), 1.0f) << "nothing fades while the music is off";
    m_Data->musicOff = false;

    fader->FadeOut(3.0f);
    EXPECT_EQ(fader->fadeSpeed, 3.0f);
    // Checked before the next frame: FadeOut itself sets the volume to 0.6 and takes a step down
    // from there.
    EXPECT_LT(fader->loopSource->get_volume(), 0.6f) << "the first step runs at once from the loop volume";
    float previous = fader->loopSource->get_volume();
    int frames = 0;
    // Follows the fade frame by frame and requires a lower volume each time. The limit of 600 ends
    // the loop if the source is never hidden.
    while (Shown(fader->loopSource) && frames < 600)
    {
        RunFrame();
        ++frames;
        // Tested again after the frame, because the frame that ends the fade also hides the
        // source. Its 0 must not replace the last audible volume in previous.
        if (Shown(fader->loopSource))
        {
            EXPECT_LT(fader->loopSource->get_volume(), previous);
            previous = fader->loopSource->get_volume();
        }
    }
    // A step multiplies the volume by 1 - 3 * frame time, and the fade ends once the result is
    // below 0.01. The volume before that last step was thus below 0.01 divided by this factor;
    // with a frame of 1/60 second that is 0.01 / 0.95, about 0.0105.
    EXPECT_LT(previous, 0.01f / (1.0f - 3.0f * float(kFrameSeconds)) + 1e-4f);
    EXPECT_EQ(fader->loopSource->get_volume(), 0.0f);
    EXPECT_FALSE(fader->loopSource->get_isPlaying());
    EXPECT_FALSE(Shown(fader->loopSource));
}

TEST_F(MenuAudioTest, ARandomTrackIsDrawnFromTheListAtTheMusicVolumeAndMutedWhileTheMusicIsOff)
{
    m_Data->musicVolume = 0.4f;
    m_Data->musicOff = true;
    GameObject& owner = MakeGameObject("Tracks");
    // The player wakes only when its object is activated below, and by then its source and track
    // list are filled.
    owner.SetActive(false);
    auto* player = Add<Game::RandomTrackPlayer>(owner);
    player->trackSource = HiddenSource("Track");
    // Clears the clip that HiddenSource gave the source, so the clip found later must come from
    // the draw. With a single entry in the list, the draw has one possible result.
    player->trackSource->set_clip(nullptr);
    auto* clip = GameTest::Managed<OrvexEngine::AudioClip>(reinterpret_cast<Object*>(m_Clip));
    player->trackClips->Add(clip);
    owner.SetActive(true);
    // Clip and volume are already set on activation, before any frame, whereas the mute is checked
    // after one.
    EXPECT_EQ(player->trackSource->get_clip(), clip);
    EXPECT_EQ(player->trackSource->get_volume(), 0.4f);
    RunFrame();
    EXPECT_TRUE(player->trackSource->get_mute());
    EXPECT_EQ(player->trackVolume, 0.4f);
    // Switching the music off mutes the track but does not keep it from playing.
    EXPECT_TRUE(player->trackSource->get_isPlaying());
    // The source sits on a separate object, so deactivating the player's object does not reach it
    // by itself. The player has to stop and hide it.
    owner.SetActive(false);
    EXPECT_FALSE(player->trackSource->get_isPlaying());
    EXPECT_FALSE(Shown(player->trackSource));
}

TEST_F(MenuAudioTest, AnEmptyTrackListRaisesTheOutOfRangeErrorWhenTheTrackIsDrawn)
{
    GameObject& owner = MakeGameObject("Tracks");
    owner.SetActive(false);
    auto* player = Add<Game::RandomTrackPlayer>(owner);
    player->trackSource = HiddenSource("Track");
    // Awake is called directly, on an owner that stays inactive, so the error is raised inside
    // RaisedClassOf and its class can be compared. The track list was never filled, so the draw
    // has no valid index.
    EXPECT_EQ(GameTest::RaisedClassOf([&] { player->Awake(); }), "ArgumentOutOfRangeException");
}
}
