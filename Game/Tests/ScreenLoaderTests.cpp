// The title, level and settings screens: the scene a chosen level loads and the theme it plays, the requests a screen
// ignores, what the title's transition resets, the title's start and menu switch, and the
// settings written to the game data; the rising tone that opens the title's menu.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Game/FrontEnd/Effects/ToneRamp.h"
#include "Game/FrontEnd/Effects/ToneRampLite.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Menu/SequentialReveal.h"
#include "Game/FrontEnd/Screens/LevelLoader.h"
#include "Game/FrontEnd/Screens/LevelSelect.h"
#include "Game/FrontEnd/Screens/SettingsLoader.h"
#include "Game/FrontEnd/Screens/TitleExit.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/FrontEnd/Screens/TitleScreenController.h"
#include "Game/FrontEnd/Widgets/GroupVisibility.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelTheme.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using Game::GameDataManager;
using Game::LevelLoader;
using Game::TitleScreenController;
using GameTest::CallRecorder;
using OrvexEngine::Color;

// Drives the front-end screens by calling their methods directly or by running frames, then reads
// back the fields they change. The fixtures build on each other: the base one makes the game data
// with its scene indices, and those derived from it add a wired title screen, a tone ramp on top
// of that, or a settings screen. The game data is the state shared by test and screen, so a test
// sets its flags first, triggers the screen, and checks both sides. CallRecorder components take
// the place of faders and animators, leaving the method names in a common list and the fade values
// in their own fields.
class ScreenLoaderTest : public FrontEndTest
{
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        // The list is reached through a free function and not through the fixture, so names
        // recorded by an earlier test would still be in it and could satisfy WasCalled.
        GameTest::RecordedCalls().clear();
        data = MakeGameData();
        // The indices differ between groups so that a result points to its group, except that
        // groups 2 and 5 share 5. An expected 5 in the table below can therefore come from either.
        data->sceneIndexGroup1 = 3;
        data->sceneIndexGroup2 = 5;
        data->sceneIndexGroup3 = 4;
        data->sceneIndexGroup4 = 6;
        data->sceneIndexGroup5 = 5;
    }

    // Looks for an exact name in the shared list. It tells neither how often the method was called
    // nor on which recorder.
    static bool WasCalled(const char* name)
    {
        const std::vector<std::string>& calls = GameTest::RecordedCalls();
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }

    GameDataManager* data = nullptr;
};

TEST_F(ScreenLoaderTest, TheLevelsSceneFollowsTheThemeThenTheLevelsGroup)
{
    struct Case
    {
        int theme;
        int level;
        int expectedIndex;
    };
    // Themes 1, 3 and 4 decide alone, even for a level out of range: theme 4 with level -3 still
    // gives 4. Under themes 0 and 2 the level decides in blocks of five: 0 to 4 give 3, 5 to 9
    // give 5, 10 to 14 give 4, 15 to 19 give 6. Level 20 gives 5 and level 21 gives 7, which is
    // none of the group indices set above. Levels -1 and 22 lie just outside and give kNoScene.
    const Case cases[] = {
        {1, 0, 6},   {1, 13, 6},  {1, 21, 6},  {1, 40, 6}, {3, 2, 4},  {4, 21, 4},   {4, -3, 4},
        {0, 0, 3},   {0, 4, 3},   {0, 5, 5},   {0, 9, 5},  {0, 10, 4}, {2, 14, 4},   {0, 15, 6},
        {0, 19, 6},  {0, 20, 5},  {0, 21, 7},  {0, 22, LevelLoader::kNoScene},      {2, -1, LevelLoader::kNoScene},
    };
    for (const Case& c : cases)
    {
        // The theme reaches SceneIndexOf through the game data, while the level is passed as an
        // argument.
        data->lastNodeState = c.theme;
        EXPECT_EQ(LevelLoader::SceneIndexOf(data, c.level), c.expectedIndex) << "theme " << c.theme << " level " << c.level;
    }
}

// A level scene plays its own theme, unless the game data's theme loads that very scene by itself
// (the storm plays in the calm skies' scene).
TEST_F(ScreenLoaderTest, ALevelScenePlaysItsThemeUnlessTheGameDatasThemeChoseThatScene)
{
    struct Case
    {
        int sceneTheme;
        int current;
        int played;
    };
    // Only {3, 4, 4} lets the game data's theme win over a different scene theme: themes 3 and 4
    // both load index 4 in the table above. With {3, 1, 3} theme 1 loads another scene, so the
    // scene keeps its own. The values -5 and 99 are no themes and fall back to the scene's theme
    // too.
    const Case cases[] = {
        {0, 0, 0}, {0, 2, 0}, {2, 0, 2}, {3, 0, 3}, {1, 2, 1}, {3, 4, 4}, {3, 3, 3},
        {1, 1, 1}, {3, 1, 3}, {0, 4, 0}, {1, 3, 1}, {2, -5, 2}, {0, 99, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Game::LevelTheme::PlayedTheme(c.sceneTheme, c.current), c.played) << "scene " << c.sceneTheme << " under " << c.current;
}

TEST_F(ScreenLoaderTest, TheReturnPathSetsTheBossFlagAndASecondOrAnUnknownRequestStartsNothing)
{
    // The refused request gets a loader of its own, so the accepted one below starts from a loader
    // that has seen no request.
    auto* unknown = Add<LevelLoader>(MakeGameObject("Unknown"));
    unknown->LoadLevel(22);
    EXPECT_FALSE(unknown->loadStarted) << "a level outside 0 to 21 loads nothing";

    auto* loader = Add<LevelLoader>(MakeGameObject("Loader"));
    loader->LoadLevel(21);
    EXPECT_TRUE(loader->loadStarted);
    EXPECT_TRUE(data->bossPending);

    // Clearing the flag by hand makes a repeated load visible: loadStarted stays true from the
    // first call, so only a flag set again could show that the second call did something.
    data->bossPending = false;
    loader->LoadLevel(21);
    EXPECT_FALSE(data->bossPending) << "the second request is ignored";
}

TEST_F(ScreenLoaderTest, TheTitlesTransitionResetsTheRunOnlyOnANewGame)
{
    auto* title = Add<TitleScreenController>(MakeGameObject("Title"));
    // World 0 is a new game and world 2 a game under way. Both passes use the same title and write
    // the same starting values, so the world number alone makes the difference.
    for (int world : {0, 2})
    {
        data->worldNumber = world;
        data->levelCounter = 7;
        data->mainBossDefeats = 2;
        data->returnFromBossScene = true;
        // Reset for each pass, otherwise the second pass would find the true left by the first and
        // prove nothing.
        title->transitionDone = false;
        title->OnTransitionDone();
        EXPECT_TRUE(title->transitionDone);
        EXPECT_FALSE(data->returnFromBossScene);
        EXPECT_EQ(data->levelCounter, world == 0 ? 0 : 7) << world;
        EXPECT_EQ(data->mainBossDefeats, world == 0 ? 0 : 2) << world;
    }
    // World 1 leads to index 2, while world 0 leads to 3, the value the fixture gave to
    // sceneIndexGroup1.
    data->worldNumber = 1;
    title->ChooseScene();
    EXPECT_EQ(title->sceneIndex, 2);
    data->worldNumber = 0;
    title->ChooseScene();
    EXPECT_EQ(title->sceneIndex, 3) << "a new game starts in the first group's scene";
}

// Wires a complete title screen without starting it; each test calls Begin, OpenMenu or the exit
// itself.
class TitleScreenTest : public ScreenLoaderTest
{
protected:
    void SetUp() override
    {
        ScreenLoaderTest::SetUp();
        GameObject& screen = MakeGameObject("Title");
        recorder = Add<CallRecorder>(screen);
        // These two values are the opposite of what Begin should leave, 0 and false, so the test
        // can tell a reset from a field nobody touched.
        recorder->currentAlpha = 0.5f;
        recorder->quickStart = true;
        title = Add<TitleScreenController>(screen);
        // One recorder serves as both fader and intro animator, so fade values and the intro's
        // play call end up in the same component.
        title->fader = title->introAnimator = recorder;
        title->introGroup = Add<Game::SequentialReveal>(MakeGameObject("Intro"));
        title->menuGroup = Add<Game::GroupVisibility>(MakeGameObject("MenuGroup"));
        // The loop goes over pointers to members of one type. Each field gets a recorder on an
        // object of its own, because Shown reads the active flag of the whole object and a shared
        // one would make the fields indistinguishable.
        for (auto [field, name] : {std::pair{&TitleScreenController::musicOffObject, "MusicOff"}, {&TitleScreenController::bossReturnObject, "BossReturn"},
                                   {&TitleScreenController::menuObject, "MenuObject"}, {&TitleScreenController::titleObject, "TitleObject"},
                                   {&TitleScreenController::returnMenuObject, "ReturnMenu"}})
            title->*field = Add<CallRecorder>(MakeGameObject(name));
        title->startObject = ManagedObject(MakeGameObject("Start"));
        // Hidden at first, so that finding it active after OpenMenu shows that the menu switched
        // it on.
        title->startObject->SetActive(false);
        // All channels differ and none is 1 except alpha, so a blue of 0.6 means the title's
        // colour and a blue of 1 means white.
        title->titleColor = Color{0.2f, 0.4f, 0.6f, 1.0f};
    }

    static bool Shown(OrvexEngine::Component* component) { return component->get_gameObject()->get_activeSelf(); }

    CallRecorder* recorder = nullptr;
    TitleScreenController* title = nullptr;
};

TEST_F(TitleScreenTest, AnOrdinaryStartFadesFromTheTitleColourAndAReturnFromTheBossFromWhite)
{
    title->Begin();
    EXPECT_EQ(recorder->currentAlpha, 0.0f) << "the fader starts from no progress";
    EXPECT_FALSE(recorder->quickStart);
    EXPECT_TRUE(WasCalled(Game::Names::kIntroPlayMethod));
    EXPECT_EQ(recorder->fadeB, 0.6f);
    EXPECT_FALSE(Shown(title->bossReturnObject));
    EXPECT_FALSE(Shown(title->returnMenuObject));

    // The second Begin runs on the same title and recorder. The earlier checks left blue at 0.6
    // and the boss object hidden, so the values after this call must come from it.
    data->returnFromBossScene = true;
    data->bossCleared = true;
    data->returnIntroFlag = true;
    title->Begin();
    EXPECT_EQ(recorder->fadeR, 1.0f);
    EXPECT_EQ(recorder->fadeB, 1.0f);
    EXPECT_TRUE(Shown(title->bossReturnObject));
    // Begin uses the flag up, so a later Begin does not see it again.
    EXPECT_FALSE(data->returnIntroFlag);
}

TEST_F(TitleScreenTest, OpeningTheMenuShowsTheReturnMenuAfterTheBossAndKeepsTheMusicOffSignWhileMuted)
{
    data->musicOff = true;
    data->returnFromBossScene = true;
    title->OpenMenu();
    EXPECT_TRUE(title->menuOpen);
    EXPECT_FALSE(Shown(title->titleObject));
    EXPECT_TRUE(Shown(title->returnMenuObject));
    EXPECT_TRUE(title->startObject->get_activeSelf());
    EXPECT_TRUE(Shown(title->musicOffObject));

    // The switch depends on the menuOpen set by OpenMenu above. It exchanges the return menu for
    // the ordinary one.
    title->SwitchMenuIfOpen();
    EXPECT_FALSE(Shown(title->returnMenuObject));
    EXPECT_TRUE(Shown(title->menuObject));

    // OpenMenu is not limited to one run: a second call reads the flag again and hides the sign
    // that the first call had shown.
    data->musicOff = false;
    title->OpenMenu();
    EXPECT_FALSE(Shown(title->musicOffObject));
}

// The opening title's exit: only the title as the application opens on it leaves, once; the
// menu's request waits for the title's transition.
TEST_F(TitleScreenTest, TheOpeningTitlesExitLeavesOnceOnlyOnASceneChangeAndHandsTheMenuItsRequestAfterTheTransition)
{
    // A real ScreenFader is used for the exit, because the checks read its targetAlpha and
    // fadeColor. The title's own fader remains the recorder.
    GameObject& faderObject = MakeUiObject("ExitFader");
    auto* fader = Add<Game::ScreenFader>(faderObject);
    fader->overlay = Add<OrvexEngine::UI::Image>(faderObject);
    auto* exit = Add<Game::TitleExit>(MakeGameObject("Exit"));
    exit->titleScreen = title;
    exit->fader = fader;
    exit->menuSceneIndex = 1;

    data->sceneChangeFlag = false;
    data->menuReturnFlag = true;
    exit->Leave();
    EXPECT_FALSE(exit->leaving) << "the title as the game returns to it stays";

    data->sceneChangeFlag = true;
    data->menuReturnFlag = false;
    // Any value other than menuSceneIndex works here; with 3 the change to 1 can be seen.
    title->sceneIndex = 3;
    exit->Leave();
    EXPECT_TRUE(exit->leaving);
    EXPECT_EQ(title->sceneIndex, 1) << "the menu's scene";
    EXPECT_EQ(fader->targetAlpha, 1.0f) << "fading to the title's colour";
    EXPECT_EQ(fader->fadeColor.b, title->titleColor.b);
    // Put back to 3 so that a second Leave that did its work again would be caught writing 1.
    title->sceneIndex = 3;
    exit->Leave();
    EXPECT_EQ(title->sceneIndex, 3) << "a second tap changes nothing";

    // LateUpdate is called by hand, once before and once after transitionDone is set. The first
    // call must leave both flags alone; the second turns sceneChangeFlag off and menuReturnFlag on
    // together.
    exit->LateUpdate();
    EXPECT_TRUE(data->sceneChangeFlag) << "the fader still needs the scene change to end the transition";
    EXPECT_FALSE(data->menuReturnFlag);
    title->transitionDone = true;
    exit->LateUpdate();
    EXPECT_FALSE(data->sceneChangeFlag);
    EXPECT_TRUE(data->menuReturnFlag) << "the menu as the game returns to it";
}

class ToneRampTest : public TitleScreenTest
{
protected:
    // A template, since ToneRamp and ToneRampLite have the same fields to fill but are separate
    // types. Begin is left to the test, which may set further fields first.
    template <typename Ramp>
    Ramp* MakeRamp()
    {
        GameObject& object = MakeUiObject("Ramp");
        auto* ramp = Add<Ramp>(object);
        ramp->sceneLoader = title;
        ramp->glow = Add<OrvexEngine::UI::Image>(object);
        // The glow starts invisible and the tone silent, so any rise seen later is the ramp's
        // doing.
        ramp->glow->set_color(Color{1.0f, 1.0f, 1.0f, 0.0f});
        ramp->tone = AddAudioSource(object, ToneClip("tone", 1.0));
        ramp->tone->set_volume(0.0f);
        ramp->tone->set_pitch(0.8f);
        ramp->fastSpeed = 2.0f;
        ramp->pressedAlpha = 1.0f;
        // Red comes first and blue last. Their red channels are 1 and 0, which lets a test tell
        // from that channel alone which entry was picked.
        ramp->palette->Add(Color{1.0f, 0.0f, 0.0f, 1.0f});
        ramp->palette->Add(Color{0.0f, 0.0f, 1.0f, 1.0f});
        ramp->colorInterval = 0.5f;
        return ramp;
    }
};

TEST_F(ToneRampTest, TheFastRampPressesItselfOnAMenuReturnAndOpensTheMenuOnceAtTheThreshold)
{
    // No test code calls Press here: with this flag set the ramp has to press itself.
    data->menuReturnFlag = true;
    auto* ramp = MakeRamp<Game::ToneRamp>();
    ramp->Begin();
    float volumeBefore = ramp->tone->get_volume();
    int frames = 0;
    // The bound keeps a ramp that never completes from hanging the test; it would stop at 600 and
    // fail the check below.
    for (; frames < 600 && !ramp->completed; ++frames)
    {
        // Sampled before the frame runs, so after the loop it holds the volume from just before
        // the completing frame. That value must be under 0.48, while the volume afterwards is
        // exactly 0.5.
        volumeBefore = ramp->tone->get_volume();
        RunFrame();
    }
    EXPECT_LT(frames, 600);
    EXPECT_GT(frames, 10) << "the volume rose over many frames";
    EXPECT_LT(volumeBefore, 0.48f) << "the frame before completion was still below the threshold";
    EXPECT_TRUE(title->menuOpen);
    EXPECT_EQ(ramp->tone->get_volume(), 0.5f) << "it stays at its pressed level";

    // Opening the menu hid the title object. Showing it again by hand turns it into a detector: a
    // second opening during the next 30 frames would hide it once more.
    title->titleObject->get_gameObject()->SetActive(true);
    ramp->Release();
    for (int i = 0; i < 30; ++i)
        RunFrame();
    EXPECT_TRUE(Shown(title->titleObject)) << "the menu opened once";
    EXPECT_TRUE(ramp->pressed) << "a completed ramp ignores the release";
    EXPECT_EQ(ramp->tone->get_volume(), 0.5f);
    EXPECT_EQ(ramp->glowColor.r, 1.0f) << "the palette's last colour is never picked";
}

TEST_F(ToneRampTest, WithoutAMenuReturnOnlyTheGlowMovesAndTheLiteRampStillTakesPresses)
{
    auto* ramp = MakeRamp<Game::ToneRamp>();
    // Gives the glow something to rise to, so the frames below can show it moving while volume and
    // pitch stand still.
    ramp->alphaTarget = 1.0f;
    ramp->Begin();
    EXPECT_EQ(ramp->tone->get_pitch(), 0.8f) << "Begin sets only the pitch's target";
    EXPECT_EQ(ramp->pitchTarget, 0.0f);
    for (int i = 0; i < 30; ++i)
        RunFrame();
    EXPECT_EQ(ramp->tone->get_volume(), 0.0f);
    EXPECT_EQ(ramp->tone->get_pitch(), 0.8f);
    EXPECT_GT(ramp->glow->get_color().a, 0.5f);
    EXPECT_FALSE(ramp->completed);

    // Both ramps have completed set by hand, so the pair shows the one difference: the lite ramp
    // still accepts Press and Release, the full one refuses the press.
    auto* lite = MakeRamp<Game::ToneRampLite>();
    lite->completed = true;
    lite->Press();
    EXPECT_TRUE(lite->pressed);
    lite->Release();
    EXPECT_FALSE(lite->pressed);
    ramp->completed = true;
    ramp->Press();
    EXPECT_FALSE(ramp->pressed);
}

class SettingsScreenTest : public ScreenLoaderTest
{
protected:
    void SetUp() override
    {
        ScreenLoaderTest::SetUp();
        // The data is filled before the screen exists, because the screen copies it into its
        // controls when it starts. Only the contact flag is set, so the two toggles begin in
        // different colours.
        data->musicVolume = 0.25f;
        data->secondOptionValue = 3;
        data->noContactDamage = true;
        GameObject& screen = MakeUiObject("Settings");
        // The references are assigned in the callback, before the frame below, so the screen has
        // all its controls when it first fills them.
        settings = AddAsleep<Game::SettingsLoader>(screen, [this](Game::SettingsLoader* s) {
            s->loadingCover = Add<CallRecorder>(MakeGameObject("Cover"));
            s->musicToggleImage = Toggle("MusicToggle");
            s->contactToggleImage = Toggle("ContactToggle");
            s->valueLabelA = Label("LabelA");
            s->volumeLabel = Label("VolumeLabel");
            s->valueLabelB = Label("LabelB");
            s->valueSliderA = SliderOf("SliderA");
            s->volumeSlider = SliderOf("Volume");
            s->valueSliderB = SliderOf("SliderB");
        });
        RunFrame();
    }

    OrvexEngine::UI::Button* Toggle(const char* name)
    {
        GameObject& object = MakeUiObject(name);
        auto* image = Add<OrvexEngine::UI::Image>(object);
        auto* button = Add<OrvexEngine::UI::Button>(object);
        // ColourOf reads the colour through the button's get_image, so the image must be the
        // button's target graphic.
        button->set_targetGraphic(image);
        return button;
    }
    OrvexEngine::UI::Text* Label(const char* name) { return Add<OrvexEngine::UI::Text>(MakeUiObject(name)); }
    OrvexEngine::UI::Slider* SliderOf(const char* name)
    {
        auto* slider = Add<OrvexEngine::UI::Slider>(MakeUiObject(name));
        // A range up to 10 leaves room for the 3 and the 4.6 that the tests expect the sliders to
        // hold.
        slider->set_maxValue(10.0f);
        return slider;
    }
    static Color ColourOf(OrvexEngine::UI::Selectable* toggle) { return toggle->get_image()->get_color(); }
    static std::string TextOf(OrvexEngine::UI::Text* label) { return label->get_text()->ToUtf8(); }

    Game::SettingsLoader* settings = nullptr;
};

TEST_F(SettingsScreenTest, StartShowsTheGameDataAndTheVolumeSliderWritesTheMusicVolumeAndSaves)
{
    EXPECT_EQ(settings->volumeSlider->get_value(), 0.25f);
    EXPECT_EQ(settings->valueSliderB->get_value(), 3.0f);
    EXPECT_EQ(TextOf(settings->valueLabelB), std::string(Game::SettingsLoader::kSliderBPrefix) + "3");
    // Red and white share a red channel of 1, so the green or blue channel has to tell them apart:
    // 0 for red, 1 for white.
    EXPECT_EQ(ColourOf(settings->contactToggleImage).g, 0.0f) << "set shows red";
    EXPECT_EQ(ColourOf(settings->musicToggleImage).g, 1.0f) << "clear shows white";

    settings->volumeSlider->set_value(0.75f);
    // The handler is called directly. It copies the slider into the game data, rewrites the label
    // and saves, and the save is checked only by the file's existence.
    settings->OnVolumeChanged();
    EXPECT_EQ(data->musicVolume, 0.75f);
    EXPECT_TRUE(std::filesystem::exists(SavePath(Game::Names::kMainSaveFile)));
    EXPECT_EQ(TextOf(settings->volumeLabel), std::string(Game::SettingsLoader::kVolumePrefix) + "0.75");

    // With 4.6, rounding would give 5, so the expected 4 can only come from cutting off the
    // fraction.
    settings->valueSliderA->set_value(4.6f);
    settings->OnSliderAChanged();
    EXPECT_EQ(data->optionValue, 4) << "truncated";
}

TEST_F(SettingsScreenTest, TheTogglesFlipTheirFlagsAndRecolour)
{
    settings->ToggleContactDamage();
    EXPECT_FALSE(data->noContactDamage);
    EXPECT_EQ(ColourOf(settings->contactToggleImage).g, 1.0f);
    // Music goes there and back, as its flag starts clear: the first toggle sets it and shows red,
    // the second clears it and shows white.
    settings->ToggleMusic();
    EXPECT_TRUE(data->musicOff);
    EXPECT_EQ(ColourOf(settings->musicToggleImage).g, 0.0f);
    settings->ToggleMusic();
    EXPECT_FALSE(data->musicOff);
    EXPECT_EQ(ColourOf(settings->musicToggleImage).b, 1.0f);

    settings->OnTransitionDone();
    EXPECT_TRUE(settings->transitionDone);
    EXPECT_TRUE(data->returningToMenu);
    EXPECT_TRUE(data->returnFromBossScene);
}

TEST_F(ScreenLoaderTest, ALevelSelectEntrySetsOnlyItsModeFadesToWhiteAndLoadsItsLevel)
{
    using Game::PlayMode;
    GameObject& select = MakeGameObject("LevelSelect");
    auto* recorder = Add<CallRecorder>(select);
    auto* levels = Add<Game::LevelSelect>(select);
    levels->fader = recorder;
    levels->levelLoader = Add<LevelLoader>(select);
    levels->overlay = Add<OrvexEngine::UI::Image>(MakeUiObject("Overlay"));
    levels->overlay->set_color(Color{1.0f, 1.0f, 1.0f, 0.0f});
    // The two lists run in parallel: entry 0 takes its level from one and its mode from the other,
    // here level 21 as a boss play.
    levels->entryLevels->Add(21);
    levels->entryModes->Add(int32_t(PlayMode::Boss));

    // The other modes are switched on beforehand, so the check shows that Choose clears them and
    // does not merely leave them unset.
    data->specialWaveMode = data->beamBossPending = data->extraPrefabMode = data->difficultyFlag = true;
    levels->Choose(0);
    EXPECT_TRUE(data->bossPending);
    EXPECT_FALSE(data->specialWaveMode || data->beamBossPending || data->extraPrefabMode || data->difficultyFlag);
    EXPECT_TRUE(WasCalled(Game::Names::kFadeToColorFastMethod));
    EXPECT_EQ(recorder->fadeG, 1.0f);
    EXPECT_TRUE(levels->levelLoader->loadStarted);
    // The recorder only notes the fade and never changes the overlay, so its alpha is still 0 in
    // this frame. The test covers the screen itself further down, and the loader finishes its
    // transition on the next frame.
    RunFrame();
    EXPECT_FALSE(levels->levelLoader->transitionDone) << "the overlay does not cover the screen yet";
    levels->overlay->set_color(Color{1.0f, 1.0f, 1.0f, 1.0f});
    RunFrame();
    EXPECT_TRUE(levels->levelLoader->transitionDone);

    // Kinds 1 and 2 have modes of their own; 0, 3 and 4 are all played as normal.
    const std::pair<int, PlayMode> stageKinds[] = {{0, PlayMode::Normal}, {1, PlayMode::Cargo}, {2, PlayMode::BeamBoss},
                                                   {3, PlayMode::Normal}, {4, PlayMode::Normal}};
    for (auto [kind, mode] : stageKinds)
        EXPECT_EQ(Game::LevelSelect::ModeOfStageKind(kind), mode) << kind;
}

// Once a level is won a normal play opens the world map; the boss and tutorial entries, and any
// play of a new game, go straight to their levels.
TEST_F(ScreenLoaderTest, ANormalPlayOpensTheWorldMapOnceAWorldIsReached)
{
    using Game::PlayMode;
    struct Case
    {
        int world;
        PlayMode mode;
        bool byTheMap;
    };
    // The map needs both a normal play and a world above 0. World 1 passes as normal but not as
    // boss, tutorial or cargo, and world -1 shows that a number other than 0 is not enough.
    const Case cases[] = {
        {0, PlayMode::Normal, false}, {1, PlayMode::Normal, true},    {3, PlayMode::Normal, true},
        {1, PlayMode::Boss, false},   {1, PlayMode::Tutorial, false}, {1, PlayMode::Cargo, false},
        {-1, PlayMode::Normal, false},
    };
    for (const Case& c : cases)
    {
        data->worldNumber = c.world;
        EXPECT_EQ(Game::LevelSelect::GoesByTheMap(data, int32_t(c.mode)), c.byTheMap) << "world " << c.world << " mode " << int(c.mode);
    }
}
}
