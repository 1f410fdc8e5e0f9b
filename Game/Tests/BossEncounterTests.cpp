// The boss encounter of a level (the boss's appearance with the input held, its message and the
// fight; the boss scene's quiet start; the load of the boss scene) and the boss scene's arena
// (its refusal without its companions and markers, the opening, the gauge's charge and fall, the
// companions' thresholds, the darkness, the boss's entry and the fight; the boss's destruction).

#include <algorithm>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/FrontEnd/Widgets/GroupVisibility.h"
#include "Game/Gameplay/Bosses/CompanionAction.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/Bosses/MainBossHealth.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/BossArenaController.h"
#include "Game/Gameplay/Level/BossEncounter.h"
#include "Game/Gameplay/Level/ChargeSensor.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/LeavingLevel.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/BossStandIns.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/MainBossTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptComponentTesting.h"

namespace
{
using OrvexEngine::Vector3;

// This fixture wires the boss, the encounter and its panel by hand around an inactive encounter
// object. StartLevel then runs the set-up and the wake; the boss scene's test skips it and only
// switches the object on.
class BossEncounterTest : public MainBossWorldTest
{
protected:
    void SetUp() override
    {
        MainBossWorldTest::SetUp();
        m_Boss = MakeBoss(Vector3{0.0f, 0.0f, 0.0f});
        m_First = AddBossAction<Game::MainBossAction>(m_Boss, 100);
        // The boss starts active with its collider off, so that the tests can see the set-up hide
        // it and the start of the fight turn the collider on.
        m_Boss.actor.object->SetActive(true);
        m_Boss.collider->set_enabled(false);
        GameObject& object = MakeGameObject("Encounter");
        // The object is switched off before the component is added, so that the encounter does not
        // wake until all the fields below are filled.
        object.SetActive(false);
        auto* encounter = m_Encounter = Add<Game::BossEncounter>(object);
        encounter->appearEffectPrefab = TransformOf(MakePrefab("Smoke"));
        encounter->bossObject = ManagedObject(*m_Boss.actor.object);
        GameObject& spawnPoint = MakeGameObject("SpawnPoint");
        PlaceAt(spawnPoint, Vector3{20.0f, 5.0f, 0.0f});
        encounter->bossSpawnPoint = ManagedObject(spawnPoint);
        encounter->soundEffects = m_Sounds;
        encounter->touchInput = m_Input;
        // The upper end is left out of the draw: 2 and 5 allow 2, 3 or 4.
        encounter->introIndexMin = 2;
        encounter->introIndexMax = 5;
        // With one id in the list, the panel's conversation is 3 whichever way it is picked.
        encounter->messageIds->Add(3);
        encounter->panel = m_Panel = MakePanel(4);
        encounter->musicPlayer = m_Music;
        m_HideOnFight = &MakeGameObject("HideOnFight");
        m_ShowOnFight = &MakeGameObject("ShowOnFight");
        m_ShowOnFight->SetActive(false);
        encounter->hideOnFight = TransformOf(*m_HideOnFight);
        encounter->showOnFight = TransformOf(*m_ShowOnFight);
    }
    // The level's start: the set-up, then the encounter's wake.
    void StartLevel()
    {
        // Setup has to come first: it runs while the object is inactive, and the switch below then
        // wakes the encounter with its results in place.
        m_Encounter->Setup();
        m_Encounter->get_gameObject()->SetActive(true);
        Frame();
    }
    int Smoke() { return Count(Game::Names::kSmokePool); }

    Boss m_Boss;
    Game::MainBossAction* m_First = nullptr;
    Game::BossEncounter* m_Encounter = nullptr;
    Game::ConversationPanel* m_Panel = nullptr;
    GameObject* m_HideOnFight = nullptr;
    GameObject* m_ShowOnFight = nullptr;
};

TEST_F(BossEncounterTest, TheBossAppearsWithTheInputHeldAndTheFightBeginsOnceItsMessageHasPlayed)
{
    StartLevel();
    EXPECT_FALSE(m_Boss.actor.object->IsActive()) << "hidden by the set-up";
    EXPECT_EQ(m_Encounter->brain, m_Boss.brain);
    EXPECT_EQ(m_Encounter->bossCollider, m_Boss.collider);
    EXPECT_GE(m_Encounter->introIndex, 2);
    EXPECT_LT(m_Encounter->introIndex, 5);
    EXPECT_EQ(m_Panel->conversationId, 3);
    EXPECT_TRUE(m_Panel->get_gameObject()->get_activeSelf());

    m_Encounter->BeginEncounter();
    // The wait is 3 s, or 180 frames. The check after 178 frames finds nothing changed, and three
    // frames more bring the boss.
    Frames(3 * 60 - 2);
    EXPECT_TRUE(m_Input->inputEnabled);
    EXPECT_FALSE(m_Boss.actor.object->IsActive());
    // A touch is faked near the end of the wait, so that the hold is seen to drop a finger already
    // down as well as close the input.
    m_Input->touching = true;
    Frames(3);
    EXPECT_FALSE(m_Input->inputEnabled);
    EXPECT_FALSE(m_Input->touching);
    EXPECT_TRUE(m_Boss.actor.object->IsActive());
    EXPECT_EQ(PositionOf(*m_Boss.actor.object).x, 20.0f);
    EXPECT_EQ(PositionOf(*m_Boss.actor.object).y, 5.0f);
    EXPECT_TRUE(Playing(11)) << "the spawn sound";
    EXPECT_EQ(Smoke(), 1);
    EXPECT_FALSE(m_Panel->isActive) << "the message waits a second";
    Frames(61);
    EXPECT_TRUE(m_Panel->isActive) << "the message plays";
    // Two more seconds without a tap show that time alone does not end the message; the collider,
    // the input and the first action wait for the tap.
    Frames(120);
    EXPECT_FALSE(m_Input->inputEnabled) << "held until the message has finished";
    EXPECT_FALSE(m_Boss.collider->get_enabled());
    EXPECT_FALSE(m_First->running);

    TapMessage();
    Frame();
    EXPECT_TRUE(m_Input->inputEnabled);
    EXPECT_TRUE(m_Boss.collider->get_enabled());
    EXPECT_TRUE(m_First->running) << "the first action";
    EXPECT_EQ(Smoke(), 2);
    EXPECT_FALSE(m_HideOnFight->IsActive());
    EXPECT_TRUE(m_ShowOnFight->IsActive());
    EXPECT_EQ(m_Music->musicSource->get_clip(), m_Music->worldTracks->get_Item(2)) << "the boss music";
    EXPECT_FALSE(m_Music->musicSource->get_mute());
    Frames(10);
    EXPECT_GT(m_Music->musicSource->get_volume(), 0.0f) << "fading in";
}

TEST_F(BossEncounterTest, InTheBossSceneTheEncounterDrawsItsIndexTakesTheColliderAndOpensNothing)
{
    // StartLevel is not used here: the flag is set first and the object is only switched on, so
    // the wake sees a boss scene.
    m_GameData->bossScene = true;
    m_Encounter->get_gameObject()->SetActive(true);
    Frame();
    EXPECT_GE(m_Encounter->introIndex, 2);
    EXPECT_LT(m_Encounter->introIndex, 5);
    EXPECT_EQ(m_Encounter->bossCollider, m_Boss.collider);
    EXPECT_FALSE(m_Panel->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Panel->conversationId, 0);
    m_Encounter->BeginEncounter();
    // Five seconds is longer than the wait and the message's delay together, 3 s and 1 s, so a
    // call that had started the encounter would have shown by now.
    Frames(5 * 60);
    EXPECT_TRUE(m_Input->inputEnabled);
    EXPECT_EQ(Smoke(), 0);
    EXPECT_EQ(PositionOf(*m_Boss.actor.object).x, 0.0f);
}

TEST_F(BossEncounterTest, LoadingTheBossSceneMarksItBeforeTheSceneHasLoaded)
{
    StartLevel();
    // Both flags are read straight after the call, with no frame between, so they must be set by
    // the call itself and not by a later step.
    m_GameData->bossPending = true;
    m_Encounter->LoadBossScene();
    EXPECT_FALSE(m_GameData->bossPending);
    EXPECT_TRUE(m_GameData->bossScene);
}

TEST_F(BossEncounterTest, StoppingTheBossStopsItsActionsAndColliderAndFadesTheMusic)
{
    StartLevel();
    // The fixture leaves the collider off; it is turned on here because otherwise its being off at
    // the end would prove nothing.
    m_Boss.collider->set_enabled(true);
    m_Music->musicSource->set_volume(1.0f);
    m_Music->musicSource->Play();
    m_First->Execute();
    LogCapture logs;
    m_Encounter->StopBoss();
    EXPECT_TRUE(logs.ContainsSubstring(Game::Names::kBossStoppedLog));
    EXPECT_EQ(CoroutinesOf(m_First), 0);
    EXPECT_FALSE(m_Boss.collider->get_enabled());
    // 30 frames are half a second, in which the volume must fall from 1 to below a half.
    Frames(30);
    EXPECT_LT(m_Music->musicSource->get_volume(), 0.5f);
}

// The fixture prepares all but the companions and the markers, which the tests add in the numbers
// they need before they switch the arena's object on. WakeArena does this with four of each by
// default, and OpenToTheCharge goes on to the point where the gauge starts to fill.
class BossArenaTest : public MainBossWorldTest
{
protected:
    void SetUp() override
    {
        MainBossWorldTest::SetUp();
        TagManager& tags = GetTagManager();
        // SetUp runs before each test, and a tag registered by an earlier one can still be there,
        // so the name is looked up first.
        if (tags.TagFromName(Game::Names::kArenaMarkerTag) < 0)
            tags.RegisterTag(kFirstUserTag + 40, Game::Names::kArenaMarkerTag);
        m_GameData->bossScene = true;
        m_GameData->musicVolume = 0.8f;
        // Added to the touch input's object from managed code: its script asset goes when the
        // tests end.
        std::vector<XelcorClass*>& added = ScriptComponentTesting::ClassesAddedAtRunTime();
        if (std::find(added.begin(), added.end(), Game::ArrivalDriver::Class()) == added.end())
            added.push_back(Game::ArrivalDriver::Class());
        m_Arrival = m_Input->get_gameObject()->AddComponent<Game::ArrivalDriver>();
        // The boss is left inactive, high up at y = 60 and far from the sensor at (10, 3); finding
        // it at the sensor later shows that the arena moved it.
        m_Boss = MakeBoss(Vector3{0.0f, 60.0f, 0.0f});
        m_BossFirst = AddBossAction<Game::MainBossAction>(m_Boss, 100);

        GameObject& object = MakeGameObject("Arena");
        object.SetActive(false);
        auto* arena = m_Arena = Add<Game::BossArenaController>(object);
        arena->musicPlayer = m_Music;
        arena->touchInput = m_Input;
        m_Gauge = Add<GameTest::GaugeAnimatorStandIn>(MakeGameObject("IntroAnimator"));
        arena->introAnimator = m_Gauge;
        GameObject& sensorObject = MakeGameObject("ChargeSensor");
        PlaceAt(sensorObject, Vector3{10.0f, 3.0f, 0.0f});
        m_Sensor = Add<GameTest::ChargeSensorStandIn>(sensorObject);
        m_Sensor->holdLevel = -1.0f;
        arena->chargeSensor = m_Sensor;
        arena->arenaCamera = ManagedObject(*m_Camera)->GetComponent<OrvexEngine::Camera>();
        arena->cameraShake = m_Shake;
        arena->cameraFollow = m_Follow = Add<Game::CameraFollow>(MakeGameObject("Follow"));
        m_Follow->target = ManagedObject(*m_Ship.object);
        arena->soundEffects = m_Sounds;
        arena->arrivalEffectPrefab = TransformOf(MakePrefab("Arrival"));
        arena->explosionPrefab = TransformOf(MakePrefab("Explosion"));
        arena->chargeRate = 2.0f;
        arena->mainBoss = m_Boss.brain;
        arena->panel = m_Panel = MakePanel(40);
        m_Revealed = &MakeGameObject("Revealed");
        m_Revealed->SetActive(false);
        arena->revealGroup = Add<Game::GroupVisibility>(MakeGameObject("RevealGroup"));
        arena->revealGroup->members->Add(TransformOf(*m_Revealed));
        m_Finale = &MakeGameObject("Finale");
        arena->finaleObject = ManagedObject(*m_Finale);
        arena->levelController = m_Level = MakeLevel();
        // With the arena linked and the encounter empty, the boss's destruction can only be passed
        // on to the arena.
        m_Boss.brain->bossArena = arena;
        m_Boss.brain->bossEncounter = nullptr;
    }

    Game::LevelController* MakeLevel()
    {
        GameObject& holder = MakeGameObject("Level");
        holder.SetActive(false);
        auto* level = Add<Game::LevelController>(holder);
        level->hudRoot = ManagedObject(MakeGameObject("Hud"));
        level->encounterPanelObject = ManagedObject(MakeGameObject("EncounterPanel"));
        level->cameraFollow = m_Follow;
        level->gameData = m_GameData;
        level->musicPlayer = m_Music;
        return level;
    }

    // Inactive companions at x = 10, 20, 30 and 40, each with a plain first and idle action.
    void MakeCompanions(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Actor companion = MakeActor("Companion", Vector3{10.0f * float(i + 1), 10.0f, 0.0f});
            auto* brain = Add<Game::CompanionBrain>(*companion.object);
            brain->visual = ManagedObject(*companion.visual);
            brain->sensorObject = ManagedObject(MakeGameObject("Sensor", companion.object));
            brain->hoverMode = true;
            for (int action = 0; action < 2; ++action)
                brain->actions->Add(AddAction<Game::CompanionAction>(companion));
            // The place in this list decides when a companion comes: index 0 in the opening, then
            // 1, 2 and 3 as the gauge reaches 0.85, 0.9 and 0.95. m_Companions is filled in the
            // same order, so after WakeArena one index serves both.
            m_Arena->companions->Add(brain);
            m_Companions.push_back(companion);
        }
    }
    // Tagged marker objects with sprites: `count` of the marker name and one of another.
    void MakeMarkers(int count)
    {
        // The loop runs once more than count: with 4 it makes markers 0 to 3 of the right name and
        // a fifth called Signpost. All carry the tag, so only a check of the name can tell the
        // fifth apart.
        for (int i = 0; i <= count; ++i)
        {
            GameObject& marker = MakeGameObject(i < count ? Game::Names::kArenaMarkerName : "Signpost");
            AddNative<SpriteRenderer>(marker);
            ManagedObject(marker)->set_tag(System::String::FromUtf8(Game::Names::kArenaMarkerTag));
            m_Markers.push_back(&marker);
        }
    }
    void WakeArena(int companions = 4, int markers = 4)
    {
        // Companions and markers come before the switch, so that the arena wakes with both in the
        // scene; the frame after it lets its start run.
        MakeCompanions(companions);
        MakeMarkers(markers);
        m_Arena->get_gameObject()->SetActive(true);
        Frame();
    }
    OrvexEngine::SpriteRenderer* SpriteOf(GameObject& marker) { return ManagedObject(marker)->GetComponent<OrvexEngine::SpriteRenderer>(); }
    bool Shown(int companion) { return m_Companions[size_t(companion)].object->IsActive(); }
    Game::CompanionBrain* CompanionAt(int index) { return m_Arena->companions->get_Item(index); }
    template <typename Condition>
    bool FramesUntil(Condition condition, int limit)
    {
        // The condition is tried before each frame and once more after the last, so one that holds
        // already costs no frame and a limit of 120 runs at most 120.
        for (int frames = 0; frames < limit; ++frames)
        {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }
    // The opening run to the charge: the arrival ends, the first companion comes with its
    // message, which is tapped away.
    void OpenToTheCharge()
    {
        m_Arena->StartArena();
        // While the arrival brakes the sequence waits, so braking is cleared here. The input
        // closes about 3 s later, when the first companion and its message come; the limit of 4 s
        // leaves a margin.
        m_Arrival->braking = false;
        // A failed ASSERT leaves only this helper, not the test that called it, so the checks
        // after it in the test still run.
        ASSERT_TRUE(FramesUntil([&] { return !m_Input->inputEnabled; }, 4 * 60));
        TapMessage();
        Frame();
    }

    Boss m_Boss;
    Game::MainBossAction* m_BossFirst = nullptr;
    Game::BossArenaController* m_Arena = nullptr;
    Game::ArrivalDriver* m_Arrival = nullptr;
    GameTest::GaugeAnimatorStandIn* m_Gauge = nullptr;
    GameTest::ChargeSensorStandIn* m_Sensor = nullptr;
    Game::CameraFollow* m_Follow = nullptr;
    Game::ConversationPanel* m_Panel = nullptr;
    Game::LevelController* m_Level = nullptr;
    GameObject* m_Revealed = nullptr;
    GameObject* m_Finale = nullptr;
    std::vector<Actor> m_Companions;
    std::vector<GameObject*> m_Markers;
};

TEST_F(BossArenaTest, WithoutFourCompanionsOrFourMarkersTheArenaRefusesToStartAndSaysWhatIsMissing)
{
    struct Case
    {
        int companions;
        int markers;
        const char* said;
    };
    const Case cases[] = {{3, 4, "3 of 4 companions, 4 of 4 markers"}, {4, 3, "4 of 4 companions, 3 of 4 markers"}};
    for (const Case& scene : cases)
    {
        SCOPED_TRACE(scene.said);
        // The second round reuses the arena, so the lists are emptied and the old markers switched
        // off; otherwise the companions and markers of the first round would be counted with the
        // new ones.
        m_Arena->companions->Clear();
        m_Arena->markerSprites->Clear();
        for (GameObject* marker : m_Markers)
            marker->SetActive(false);
        m_Markers.clear();
        MakeCompanions(scene.companions);
        MakeMarkers(scene.markers);
        m_Arena->get_gameObject()->SetActive(true);
        Frame();
        m_Input->powerBlocked = false;
        // The record of calls is shared, so it is emptied just before StartArena; then an empty
        // list means that the intro was not played either.
        GameTest::RecordedCalls().clear();
        LogCapture logs;
        m_Arena->StartArena();
        EXPECT_TRUE(logs.ContainsSubstring(std::string(Game::Names::kArenaNotReadyLog) + scene.said));
        EXPECT_EQ(CoroutinesOf(m_Arena), 0);
        EXPECT_FALSE(m_Input->powerBlocked) << "the play goes on as it was";
        EXPECT_TRUE(GameTest::RecordedCalls().empty());
        EXPECT_FALSE(m_Panel->get_gameObject()->get_activeSelf());
        Frames(5 * 60);
        EXPECT_TRUE(m_Input->inputEnabled);
    }
}

TEST_F(BossArenaTest, TheArenaStartsSilentWithTheShipUnarmedAndKeepsOnlyTheNamedMarkersSprites)
{
    WakeArena();
    EXPECT_FALSE(m_Finale->IsActive());
    EXPECT_EQ(m_Arena->arrivalDriver, m_Arrival);
    EXPECT_EQ(m_Arena->shipTransform, TransformOf(*m_Ship.object));
    GameTest::RecordedCalls().clear();
    // Braking is held on, which keeps the sequence at its first wait, so the checks see what
    // StartArena itself does.
    m_Arrival->braking = true;
    m_Arena->StartArena();
    EXPECT_TRUE(m_Input->inputEnabled);
    EXPECT_TRUE(m_Input->secondaryDisabled);
    EXPECT_TRUE(m_Input->powerBlocked);
    EXPECT_EQ(GameTest::RecordedCalls(), std::vector<std::string>{Game::Names::kIntroPlayMethod});
    OrvexEngine::AudioSource* music = m_Music->musicSource;
    EXPECT_EQ(music->get_clip(), m_Music->worldTracks->get_Item(2));
    EXPECT_TRUE(music->get_isPlaying());
    EXPECT_EQ(music->get_volume(), 0.0f);
    EXPECT_EQ(music->get_pitch(), 0.0f);
    EXPECT_EQ(m_Panel->conversationId, 39);
    EXPECT_TRUE(m_Panel->get_gameObject()->get_activeSelf());
    ASSERT_EQ(m_Arena->markerSprites->get_Count(), 4);
    // Marker 4 is the Signpost, tagged but with another name, so its sprite must be missing from
    // the list.
    for (size_t i = 0; i < m_Markers.size(); ++i)
        EXPECT_EQ(m_Arena->markerSprites->IndexOf(SpriteOf(*m_Markers[i])) >= 0, i < 4) << "marker " << i;
    Frames(5 * 60);
    EXPECT_TRUE(m_Input->inputEnabled) << "the sequence waits while the arrival brakes";
    EXPECT_FALSE(Shown(0));
}

TEST_F(BossArenaTest, TheFirstCompanionBurstsOutBelowTheShipWithItsMessageAndIsSentOffOnceItEnds)
{
    WakeArena();
    PlaceAt(*m_Ship.object, Vector3{4.0f, 8.0f, 0.0f});
    // The mover is stopped so that the ship stays at y = 8; the companion is then expected 5 units
    // lower, at y = 3.
    m_Ship.mover->set_enabled(false);
    m_Arena->StartArena();
    m_Arrival->braking = false;
    Frames(3 * 60 - 3);
    EXPECT_FALSE(Shown(0));
    Frames(4);
    EXPECT_FALSE(m_Input->inputEnabled);
    ASSERT_TRUE(Shown(0));
    EXPECT_EQ(PositionOf(*m_Companions[0].object).y, 3.0f);
    EXPECT_EQ(Count(Game::Names::kSmokePool), 1);
    EXPECT_TRUE(m_Panel->isActive);
    // Half a second without a tap leaves the charge waiting; the end of the message starts it,
    // opens the input and sends the companion off at 2000.
    Frames(30);
    EXPECT_FALSE(m_Arena->chargeStarted);
    TapMessage();
    Frame();
    EXPECT_TRUE(m_Arena->chargeStarted);
    EXPECT_TRUE(m_Input->inputEnabled);
    EXPECT_EQ(m_Companions[0].mover->speed, 2000.0f);
}

TEST_F(BossArenaTest, TheGaugeFallsBackTwiceAsFastAsItRoseAndTheMusicWithIt)
{
    WakeArena();
    OpenToTheCharge();
    OrvexEngine::AudioSource* music = m_Music->musicSource;
    // Each step puts the gauge, volume and pitch back to the same start and runs one frame, so the
    // rise and the fall it returns can be compared directly.
    auto stepFrom = [&](float gauge, bool charging) {
        m_Gauge->level = gauge;
        m_Sensor->touching = !charging;
        music->set_volume(0.4f);
        music->set_pitch(0.5f);
        Frame();
        return m_Gauge->level - gauge;
    };
    const float rise = stepFrom(0.5f, true);
    EXPECT_GT(rise, 0.0f);
    EXPECT_GT(music->get_volume(), 0.4f) << "toward the music volume";
    EXPECT_GT(music->get_pitch(), 0.5f);
    const float fall = stepFrom(0.5f, false);
    EXPECT_NEAR(fall, -2.0f * rise, 1e-4f);
    EXPECT_LT(music->get_volume(), 0.4f) << "toward silence";
    EXPECT_LT(music->get_pitch(), 0.5f);
    m_Sensor->touching = false;
    m_Sensor->holdLevel = -0.5f;
    const float held = stepFrom(0.5f, true);
    EXPECT_LT(held, 0.0f) << "a value of -0.5 is not below -0.5";
}

TEST_F(BossArenaTest, TheChargeSensorChargesTheGaugeWhileAFingerIsHeldPastHalfTheHoldLevel)
{
    auto* sensor = Add<Game::ChargeSensor>(MakeGameObject("HeldChargeSensor"));
    sensor->touchInput = m_Input;
    m_Arena->chargeSensor = sensor;
    WakeArena();
    OpenToTheCharge();
    m_Gauge->level = 0.0f;
    Frames(30);
    EXPECT_EQ(m_Gauge->level, 0.0f) << "no finger, no charge";

    HostTouchRef finger = Press(100.0f, 100.0f);
    Frame();
    EXPECT_FALSE(sensor->touching) << "the flag is clear while the finger is down";
    EXPECT_GT(sensor->holdLevel, -0.5f);
    Frames(10);
    EXPECT_EQ(m_Gauge->level, 0.0f) << "the hold level has not reached half yet";
    ASSERT_TRUE(FramesUntil([&] { return sensor->holdLevel < -0.5f; }, 120));
    // The sensor gives the input's hold level with its sign turned, so half a hold, 0.5, reads as
    // -0.5, and charging needs more than that.
    EXPECT_FLOAT_EQ(sensor->holdLevel, -m_Input->holdLevel);
    Frames(10);
    const float charged = m_Gauge->level;
    EXPECT_GT(charged, 0.0f);

    Lift(finger);
    Frames(2);
    EXPECT_TRUE(sensor->touching);
    Frames(10);
    EXPECT_LT(m_Gauge->level, charged) << "released, the gauge falls back";
}

TEST_F(BossArenaTest, EachThresholdCallsItsCompanionOnceEvenAfterTheGaugeFallsBack)
{
    WakeArena();
    OpenToTheCharge();
    // The gauge is caught at 0.85 or just over, between the thresholds of companions 1 and 2.
    ASSERT_TRUE(FramesUntil([&] { return m_Gauge->level >= 0.85f; }, 600));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    const int smoke = Count(Game::Names::kSmokePool);
    // Companion 1 is hidden by hand; if the second climb past 0.85 called it again, it would be
    // shown and another puff counted.
    m_Companions[1].object->SetActive(false);
    m_Sensor->touching = true;
    ASSERT_TRUE(FramesUntil([&] { return m_Gauge->level < 0.5f; }, 600));
    m_Sensor->touching = false;
    ASSERT_TRUE(FramesUntil([&] { return m_Gauge->level >= 0.9f; }, 600));
    EXPECT_FALSE(Shown(1)) << "0.85 has fired already";
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(Count(Game::Names::kSmokePool), smoke + 1);
    ASSERT_TRUE(FramesUntil([&] { return m_Gauge->level >= 0.95f; }, 600));
    EXPECT_TRUE(Shown(3));
    ASSERT_TRUE(FramesUntil([&] { return !m_Arena->sequenceRunning; }, 600));
    Frame();
    EXPECT_FLOAT_EQ(m_Gauge->level, 0.99f) << "a full gauge stops at 0.99";
    EXPECT_TRUE(m_Arena->companion2Shown && m_Arena->companion3Shown && m_Arena->companion4Shown);
}

TEST_F(BossArenaTest, AFullGaugeDarkensTheArenaBringsTheBossAndItsMessageThenFreesEveryoneForTheFight)
{
    WakeArena();
    OpenToTheCharge();
    ASSERT_TRUE(FramesUntil([&] { return !m_Arena->sequenceRunning; }, 900));
    Frames(3 * 60 - 1);
    EXPECT_TRUE(m_Input->inputEnabled) << "a pause of 3 s";
    Frames(3);
    EXPECT_FALSE(m_Input->inputEnabled);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(CompanionAt(i)->disabled) << "held, companion " << i;
        EXPECT_EQ(m_Companions[size_t(i)].mover->speed, 0.0f);
    }
    const ColorRGBA& background = static_cast<Camera*>(m_Camera->FindComponentDerivedFrom(Camera::kClassID))->GetBackgroundColor();
    EXPECT_EQ(background.r + background.g + background.b, 0.0f);
    // The order is checked by waiting in turn: the gauge drains to nearly 0 first, with the boss
    // still inactive, and the boss comes within about 3 s after.
    ASSERT_TRUE(FramesUntil([&] { return m_Gauge->level <= 0.01f; }, 120));
    EXPECT_FALSE(m_Boss.actor.object->IsActive());
    ASSERT_TRUE(FramesUntil([&] { return m_Boss.actor.object->IsActive(); }, 3 * 60 + 2));
    EXPECT_EQ(PositionOf(*m_Boss.actor.object).x, 10.0f) << "at the charge sensor";
    EXPECT_EQ(PositionOf(*m_Boss.actor.object).y, 3.0f);
    EXPECT_TRUE(Playing(4)) << "the sticker pop";
    EXPECT_EQ(m_Panel->conversationId, 37);
    Frames(3 * 60 + 1);
    EXPECT_TRUE(m_Panel->isActive);
    EXPECT_FALSE(m_Finale->IsActive());
    // The finale is still hidden while the message plays; the tap then releases it together with
    // the controls and the companions.
    TapMessage();
    Frame();
    EXPECT_TRUE(m_Finale->IsActive());
    EXPECT_TRUE(m_Input->inputEnabled);
    EXPECT_FALSE(m_Input->secondaryDisabled);
    EXPECT_FALSE(m_Input->powerBlocked);
    EXPECT_EQ(m_Follow->leftLateral, -15.0f);
    EXPECT_EQ(m_Follow->rightLateral, 15.0f);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FALSE(CompanionAt(i)->disabled);
        EXPECT_TRUE(CompanionAt(i)->actions->get_Item(1)->running) << "idle action, companion " << i;
    }
    EXPECT_TRUE(m_Revealed->IsActive());
    EXPECT_EQ(m_Gauge->level, 1.0f);
    // The fade has begun one frame after the tap, while the first action still waits; by the time
    // that action runs, the markers are down to an alpha of 0.01 or less.
    EXPECT_LT(SpriteOf(*m_Markers[0])->get_color().a, 1.0f);
    EXPECT_EQ(SpriteOf(*m_Markers[4])->get_color().a, 1.0f) << "not a marker of the name";
    EXPECT_FALSE(m_BossFirst->running);
    ASSERT_TRUE(FramesUntil([&] { return m_BossFirst->running; }, 120)) << "the fight begins once the markers have faded";
    EXPECT_LE(SpriteOf(*m_Markers[3])->get_color().a, 0.01f);
}

TEST_F(BossArenaTest, TheBossDestroyedInTheArenaStartsANewGameKeepingTheScoresEndsThePlayAndDeparts)
{
    WakeArena();
    m_Boss.actor.object->SetActive(true);
    Frame();
    // The reset has to clear the world number, from 3 to 0, and keep the best score of 70, so both
    // start from values other than zero.
    m_GameData->worldNumber = 3;
    m_GameData->bestScore = 70;
    const int32_t resets = m_GameData->resetCount;
    m_Boss.vitals->health = 1.0f;
    // The arrival driver gets the input here because the departure closes the controls, and
    // arriving starts as true so that the change to false can be seen.
    m_Arrival->touchInput = m_Input;
    m_Arrival->arriving = true;
    m_Input->inputEnabled = true;
    m_Boss.health->TakeDamage(true, 1.0f);
    EXPECT_FALSE(m_Arrival->arriving) << "the ship's departure, whose end loads the menu";
    EXPECT_FALSE(m_Input->inputEnabled) << "the departure takes the controls";
    EXPECT_EQ(m_GameData->mainBossDefeats, 1);
    EXPECT_EQ(m_GameData->resetCount, resets + 1) << "the progress reset";
    EXPECT_EQ(m_GameData->worldNumber, 0);
    EXPECT_EQ(m_GameData->bestScore, 70);
    EXPECT_TRUE(m_Level->playEnded);
    EXPECT_TRUE(m_GameData->returningToMenu);
    EXPECT_TRUE(Playing(16)) << "the destruction sound";
    EXPECT_GT(m_Shake->amount, 0.0f);
    EXPECT_EQ(Count(Game::Names::kEffectsPool), 2) << "the hit effect and the explosion";
    EXPECT_FALSE(m_Boss.actor.object->IsActive());
    EXPECT_FALSE(m_Boss.brain->defeatAudio->get_isPlaying()) << "no defeat sequence in the arena";
    // The departure does not run to its end here, so the marking of the left level is called by
    // hand and its flags checked after it.
    Game::MarkLevelLeft(m_GameData, true);
    EXPECT_TRUE(m_GameData->returnFromBossScene);
    EXPECT_TRUE(m_GameData->bossCleared);
    EXPECT_FALSE(m_GameData->bossScene);
}

// The boss scene after the boss level wakes with its own copy of the game data object (its entry
// says it is the boss scene), which its level reads; the menu after it reads the manager that
// lives on. Leaving marks both, and only a boss scene's copy marks the boss beaten.
TEST_F(BossArenaTest, LeavingALaterSceneMarksTheLastingGameDataBesideTheScenesCopy)
{
    // MarkLevelLeft is given only the copy, so the lasting manager is reached through instance,
    // which therefore has to be m_GameData.
    ASSERT_EQ(Game::GameDataManager::instance, m_GameData);
    for (bool bossScene : {true, false})
    {
        GameObject& copyObject = MakeGameObject(Game::Names::kGameDataObject);
        copyObject.SetActive(false);
        auto* copy = Add<Game::GameDataManager>(copyObject);
        copy->bossScene = bossScene;
        copy->inGameFlag = true;
        m_GameData->bossScene = bossScene;
        // The first round leaves both flags true, so they are cleared; otherwise the round with
        // bossScene false would read the old values.
        m_GameData->returnFromBossScene = m_GameData->bossCleared = false;
        m_GameData->inGameFlag = true;
        m_GameData->returningToMenu = false;
        Game::MarkLevelLeft(copy, true);
        for (Game::GameDataManager* data : {copy, m_GameData})
        {
            const char* which = data == copy ? "the scene's copy" : "the lasting manager";
            EXPECT_EQ(data->returnFromBossScene, bossScene) << which << ", boss scene " << bossScene;
            EXPECT_EQ(data->bossCleared, bossScene) << which << ", boss scene " << bossScene;
            EXPECT_FALSE(data->bossScene) << which;
            EXPECT_TRUE(data->returningToMenu) << which;
            EXPECT_FALSE(data->inGameFlag) << which;
        }
    }
}
}
