// The beam boss encounter on a level controller's fields: the boss made hidden and brought in,
// the arena's stop for the message and the fight's start through the real trigger, the defeat
// sequence with its hum, coins and the wait for a running attack, and the boss's health.

#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Game/FrontEnd/Conversations/ConversationRecord.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/GlobalVariableDefinitions.h"
#include "Game/FrontEnd/Conversations/VariableDefinitionList.h"
#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Bosses/BeamBossArenaTrigger.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/Bosses/BeamBossHealth.h"
#include "Game/Gameplay/Bosses/BeamBossHitRelay.h"
#include "Game/Gameplay/Bosses/BeamBossSound.h"
#include "Game/Gameplay/Bosses/BeamPauseActions.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/Display/ProgressBar.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/ArrivalDriver.h"
#include "Game/Gameplay/Level/BeamBossEncounter.h"
#include "Game/Gameplay/Level/DepartureEffect.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/BossTestWorld.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Game/Tests/ConversationDatabaseSupport.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/Allocation.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
using OrvexEngine::Vector3;
namespace Names = Game::Names;

constexpr float kBarWidth = 200.0f;
// On a bar 200 wide each point of health is worth 20, so 8 health shows as 160.
constexpr float kBossHealth = 10.0f;

// Builds the encounter from real components, while the level controller only holds fields. A test
// calls SetUpEncounter or BringInBoss first: the boss instance and its brain, which the accessors
// below read, come from there.
class BeamBossEncounterTest : public BossWorldTest
{
protected:
    void SetUp() override
    {
        BossWorldTest::SetUp();
        GetGlobalRandom().SetSeed(132);
        MakePool(Names::kCoinPool);
        UseMessageDatabase();
        // The hum lasts long enough to be heard through the whole defeat.
        m_Sounds->source15 = AddAudioSource(MakeGameObject("Hum"), ToneClip("hum", 8.0));
        MakeMusic();
        MakeLevel();
        MakeBossPrefab();
        // Comes last because it copies pointers to the music, the level and the boss prefab, which
        // the calls above create.
        MakeEncounter();
    }

    void TearDown() override
    {
        // Flags set through ConversationSystem are static, so a flag 0 left true would end the
        // next test's message at once. They are cleared while the world still exists.
        GameTest::ClearConversationStatics();
        BossWorldTest::TearDown();
    }

    // One conversation that ends at once; flag 0, the message's end, is the test's to set.
    void UseMessageDatabase()
    {
        auto* project = xelcor::New<Game::ConversationProject>();
        // Flag 0 exists because this is the first definition added; its text is the starting
        // value.
        project->globalDefinitions->flagDefinitions->Add()->value = System::String::FromUtf8("False");
        project->AddConversations(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            Game::ConversationRecord* record = project->conversations->get_Item(i);
            // The End node is the record's first, so start node 0 leads straight to the end.
            record->AddNode(int32_t(Game::NodeType::End), OrvexEngine::Vector2{0.0f, 0.0f});
            record->startNode = 0;
        }
        GameTest::UseConversationDatabase(project);
    }

    void MakeMusic()
    {
        m_Music = Add<Game::MusicPlayer>(MakeGameObject("Music"));
        m_Music->musicSource = AddAudioSource(MakeGameObject("MusicSource"), ToneClip("music", 8.0));
        // Muted from the start, so that the unmuting at the start of the fight can be seen.
        m_Music->musicSource->set_mute(true);
    }

    // The level controller's fields the encounter reads, on an object that never wakes.
    void MakeLevel()
    {
        GameObject& controller = MakeGameObject("GameController");
        controller.SetActive(false);
        m_Level = Add<Game::LevelController>(controller);
        m_Results = &MakeGameObject("Results");
        // Hidden here, so that its appearance marks the end of the defeat.
        m_Results->SetActive(false);
        m_Level->resultsPanel = TransformOf(*m_Results);
        m_PlayHud = &MakeGameObject("PlayHud");
        m_Level->playHudObject = ManagedObject(*m_PlayHud);
        m_HudA = &MakeGameObject("HudA");
        m_HudB = &MakeGameObject("HudB");
        m_Level->hudPanelA = TransformOf(*m_HudA);
        m_Level->hudPanelB = TransformOf(*m_HudB);
        GameObject& shipRecord = MakeGameObject("ShipRecord");
        shipRecord.SetActive(false);
        // Differs from the 5 hearts that a test puts in the game data, which shows that the ship's
        // own count is carried over.
        Add<Game::ShipHealth>(shipRecord)->hitPoints = 3;
        m_Level->ship = ManagedObject(shipRecord);

        GameObject& driver = MakeGameObject("Driver");
        m_Driver = Add<Game::ArrivalDriver>(driver);
        m_Driver->touchInput = m_Input;
        m_Driver->levelController = m_Level;
        auto* effect = Add<Game::DepartureEffect>(MakeGameObject("DepartureEffect"));
        m_DepartureShown = &MakeGameObject("DepartureShown");
        // Hidden until the departure begins, which is how a test recognises it.
        m_DepartureShown->SetActive(false);
        effect->effect = ManagedObject(*m_DepartureShown);
        m_Driver->departureEffect = effect;
        m_Level->arrivalDriver = m_Driver;
    }

    // The boss: body, collider, mover, brain with four pauses (the fourth its escape), health
    // with its bar, the hum child first and the arena trigger child.
    void MakeBossPrefab()
    {
        m_BossPrefab = &MakePrefab("BeamBoss");
        // Without this the boss would fall from the height at which it is made.
        AddNative<Rigidbody2D>(*m_BossPrefab).SetGravityScale(0.0f);
        AddNative<BoxCollider2D>(*m_BossPrefab);
        Add<Game::DirectionalMover>(*m_BossPrefab);
        GameObject& hum = MakeGameObject("BossHum", m_BossPrefab);
        Add<Game::BeamBossSound>(hum);
        AddAudioSource(hum, ToneClip("bossHum", 8.0));
        GameObject& trigger = MakeGameObject(Names::kArenaTriggerChild, m_BossPrefab);
        m_ArenaGate = &trigger;
        // A gate the full height of the play, as the ship keeps its own height.
        PlaceAt(trigger, Vector3{20.0f, 0.0f, 0.0f});
        // Stretches the gate upwards and keeps it narrow. Being 20 units to the side, it stays
        // clear of the boss's own body, so a ship or shot can enter one without touching the
        // other.
        TransformOf(trigger)->set_localScale(Vector3{4.0f, 200.0f, 1.0f});
        auto& area = AddNative<BoxCollider2D>(trigger);
        area.SetIsTrigger(true);
        // Set on the prefab, so the boss made from it starts armed.
        Add<Game::BeamBossArenaTrigger>(trigger)->armed = true;
        auto* brain = Add<Game::BeamBossBrain>(*m_BossPrefab);
        brain->visual = ManagedObject(MakeGameObject("Visual", m_BossPrefab));
        for (int i = 0; i < 4; ++i)
        {
            auto* pause = Add<Game::BeamPauseAction>(MakeGameObject("Pause", m_BossPrefab));
            pause->delay = 100.0f;
            brain->actions->Add(pause);
            // Index 0 holds all the weight, so a draw cannot pick the escape. When the fourth
            // pause runs, it was started on purpose.
            brain->weights->Add(i == 0 ? 100 : 0);
        }
        auto* vitals = Add<Game::HealthRecord>(*m_BossPrefab);
        vitals->health = vitals->maxHealth = kBossHealth;
        // Lies outside the prefab, so the bar of the boss instance still points to this one
        // rectangle and the tests can read its width here. The health record is on the prefab
        // itself, so the instance has its own.
        m_BarRect = &MakeUiObject("HealthBar");
        m_BarRect->SetActive(false);
        auto* bar = Add<Game::ProgressBar>(*m_BossPrefab);
        bar->bar = Rect(*m_BarRect);
        bar->fullWidth = kBarWidth;
        bar->tracked = vitals;
        auto* health = Add<Game::BeamBossHealth>(*m_BossPrefab);
        health->vitals = vitals;
        health->healthBar = bar;
        health->coinPrefab = TransformOf(MakePrefab("Coin"));
        health->hitEffectPrefab = ManagedObject(MakePrefab("HitEffect"));
    }

    void MakeEncounter()
    {
        GameObject& holder = MakeGameObject("PanelHolder");
        // An inactive parent keeps the panel from waking when the component is added.
        holder.SetActive(false);
        GameObject& panelObject = MakeUiObject("EncounterPanel", &holder);
        m_Panel = Add<Game::ConversationPanel>(panelObject);
        m_Panel->portrait = Add<OrvexEngine::UI::Image>(MakeUiObject("Portrait"));

        m_EncounterObject = &MakeGameObject(Names::kBeamBossEncounterObject);
        // Stays inactive until SetUpEncounter, so the wake finds the fields below filled in.
        m_EncounterObject->SetActive(false);
        m_Encounter = Add<Game::BeamBossEncounter>(*m_EncounterObject);
        m_Encounter->levelController = m_Level;
        m_Encounter->bossPrefab = TransformOf(*m_BossPrefab);
        m_Encounter->appearEffectPrefab = TransformOf(MakePrefab("AppearEffect"));
        m_Encounter->coinPrefab = TransformOf(MakePrefab("DefeatCoin"));
        m_Encounter->explosionPrefab = ManagedObject(MakePrefab("Explosion"));
        m_Encounter->soundEffects = m_Sounds;
        m_Encounter->touchInput = m_Input;
        m_Encounter->introIndexMin = 2;
        // The upper bound is left out of the draw: 2 and 5 give 2, 3 or 4.
        m_Encounter->introIndexMax = 5;
        m_Encounter->coinCount = 5;
        // A single id leaves the draw one outcome; the test of the draw adds a second.
        m_Encounter->messageIds->Add(1);
        m_Encounter->panel = m_Panel;
        m_Encounter->musicPlayer = m_Music;
    }

    // As the level controller hands the play over: the encounter woken and set up, its start
    // run by the next frame.
    void SetUpEncounter()
    {
        m_EncounterObject->SetActive(true);
        m_Encounter->Setup();
        Frame();
    }

    // Set up and brought in: the boss in view, its parts started.
    void BringInBoss()
    {
        SetUpEncounter();
        m_Encounter->Appear();
        // About 3.08 seconds, just past the three-second wait before the boss is shown.
        Frames(185);
        ASSERT_TRUE(m_Encounter->bossInstance->get_activeSelf());
    }

    // Looks on the instance. Changes made to the prefab after Setup do not reach this boss.
    Game::BeamBossHealth* BossHealth() { return m_Encounter->bossInstance->GetComponent<Game::BeamBossHealth>(); }
    Game::HealthRecord* BossVitals() { return m_Encounter->bossInstance->GetComponent<Game::HealthRecord>(); }
    // The cast holds because MakeBossPrefab fills the list with pauses only; index 3 is the
    // fourth, the escape.
    Game::BeamPauseAction* EscapeAction() { return static_cast<Game::BeamPauseAction*>(m_Encounter->brain->actions->get_Item(3)); }
    int Spawned(const char* pool) { return Pool(pool)->get_Count(); }
    OrvexEngine::AudioSource* Hum() { return m_Sounds->source15; }
    static OrvexEngine::RectTransform* Rect(GameObject& ui)
    {
        return ManagedObject(ui)->GetComponent<OrvexEngine::RectTransform>();
    }
    float BarWidth() { return Rect(*m_BarRect)->get_sizeDelta().x; }

    // Frames until the level ends as won, at most the seconds; the frames it took.
    int FramesUntilWon(double seconds)
    {
        // The flag is tested before each frame, so a level already won gives 0. If it is not won
        // in time, the result is the limit itself: 6 seconds give 360.
        int frames = 0;
        while (!m_GameData->beamBossDefeated && frames < seconds * 60.0)
        {
            Frame();
            ++frames;
        }
        return frames;
    }

    Game::MusicPlayer* m_Music = nullptr;
    Game::LevelController* m_Level = nullptr;
    Game::ArrivalDriver* m_Driver = nullptr;
    Game::ConversationPanel* m_Panel = nullptr;
    Game::BeamBossEncounter* m_Encounter = nullptr;
    GameObject* m_EncounterObject = nullptr;
    GameObject* m_BossPrefab = nullptr;
    GameObject* m_ArenaGate = nullptr;
    GameObject* m_BarRect = nullptr;
    GameObject* m_Results = nullptr;
    GameObject* m_PlayHud = nullptr;
    GameObject* m_HudA = nullptr;
    GameObject* m_HudB = nullptr;
    GameObject* m_DepartureShown = nullptr;
};

TEST_F(BeamBossEncounterTest, SetupMakesTheBossHiddenAndItAppearsThreeSecondsAfterAppear)
{
    SetUpEncounter();
    OrvexEngine::GameObject* boss = m_Encounter->bossInstance;
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->get_activeSelf());
    EXPECT_EQ(boss->get_transform()->get_position().y, 10.0f);
    EXPECT_EQ(m_Encounter->brain, boss->GetComponent<Game::BeamBossBrain>());
    EXPECT_EQ(m_Encounter->bossCollider, boss->GetComponent<OrvexEngine::Collider2D>());
    ASSERT_NE(m_Encounter->arenaTrigger, nullptr);
    EXPECT_EQ(m_Encounter->arenaTrigger->get_gameObject()->get_transform()->get_parent(), boss->get_transform());
    ASSERT_NE(m_Encounter->bossSound, nullptr);
    EXPECT_EQ(m_Encounter->healthBar, Rect(*m_BarRect));
    EXPECT_TRUE(m_BarRect->IsActive());
    EXPECT_FLOAT_EQ(BarWidth(), kBarWidth) << "refreshed at full health";

    m_Encounter->Appear();
    // 170 frames are about 2.83 seconds, still inside the wait; the 15 that follow bring it to
    // about 3.08.
    Frames(170);
    EXPECT_FALSE(boss->get_activeSelf());
    EXPECT_EQ(Spawned(Names::kSmokePool), 0);
    Frames(15);
    EXPECT_TRUE(boss->get_activeSelf());
    ASSERT_EQ(Spawned(Names::kSmokePool), 1);
    EXPECT_EQ(Pool(Names::kSmokePool)->get_Item(0)->get_position().z, -1.0f) << "in front of the boss";
    EXPECT_TRUE(m_Sounds->source11->get_isPlaying()) << "the spawn sound";
}

TEST_F(BeamBossEncounterTest, StartDrawsTheIntroIndexAndTheMessageAndBeginsThePanel)
{
    m_Encounter->messageIds->Add(7);
    // Raised beforehand, so that finding it false later proves that the panel cleared it.
    Game::ConversationSystem::SetBool(0, true);
    SetUpEncounter();
    EXPECT_GE(m_Encounter->introIndex, 2);
    EXPECT_LT(m_Encounter->introIndex, 5);
    EXPECT_TRUE(m_Panel->conversationId == 1 || m_Panel->conversationId == 7);
    EXPECT_FALSE(Game::ConversationSystem::GetBool(0)) << "beginning the panel clears flag 0";
    EXPECT_EQ(m_Encounter->cameraShake, m_Shake);
}

TEST_F(BeamBossEncounterTest, TheArenaTriggerReportsTheShipAndTheFirstShotOnceEach)
{
    BringInBoss();
    Game::BeamBossArenaTrigger* trigger = m_Encounter->arenaTrigger;
    Frame();
    const Vector3 arena = trigger->get_transform()->get_position();
    PlaceAt(*m_Ship.object, arena);
    // The move only changes the transform; the following frames let physics notice the overlap and
    // report it.
    Frames(2);
    EXPECT_FALSE(m_Input->inputEnabled) << "the ship is stopped for the message";
    // Disabling the component does not end its part: the shot below still gets through to it. The
    // armed flag is what decides whether it reacts.
    EXPECT_FALSE(trigger->get_enabled());
    EXPECT_EQ(CoroutinesOf(m_Encounter), 1) << "one wait for the message";
    PlaceAt(*m_Ship.object, Vector3{-40.0f, 0.0f, 0.0f});
    Frames(2);

    GameObject& shot = MakeGameObject("PlayerShot");
    shot.SetLayer(Names::kPlayerShotLayer);
    // A kinematic body gives the shot something for physics to track, without gravity moving it.
    AddNative<Rigidbody2D>(shot).SetIsKinematic(true);
    AddNative<BoxCollider2D>(shot).SetIsTrigger(true);
    // Spends a frame outside the gate first, so the next move counts as an entry.
    PlaceAt(shot, Vector3{arena.x - 30.0f, arena.y, 0.0f});
    Frame();
    PlaceAt(shot, arena);
    Frames(2);
    EXPECT_FALSE(trigger->armed);
    EXPECT_TRUE(m_Input->inputEnabled);
    EXPECT_EQ(CoroutinesOf(EscapeAction()), 1) << "the escape runs once";
    EXPECT_TRUE(m_Music->musicSource->get_isPlaying());
    EXPECT_FALSE(m_Music->musicSource->get_mute());

    // Both leave and enter again. A second message wait or a second escape would raise one of the
    // counts to 2.
    for (GameObject* entering : {&shot, m_Ship.object})
    {
        PlaceAt(*entering, Vector3{arena.x - 30.0f, arena.y, 0.0f});
        Frames(2);
        PlaceAt(*entering, arena);
        Frames(2);
    }
    EXPECT_EQ(CoroutinesOf(EscapeAction()), 1) << "a disarmed trigger stays quiet";
    EXPECT_EQ(CoroutinesOf(m_Encounter), 1);
    EXPECT_TRUE(m_Input->inputEnabled);
}

TEST_F(BeamBossEncounterTest, TheFightStartsOnceTheMessageHasEnded)
{
    BringInBoss();
    // Calls the trigger's report directly, so the test needs no physics and covers only the wait
    // for the message.
    m_Encounter->OnShipEnteredArena();
    EXPECT_FALSE(m_Input->inputEnabled);
    EXPECT_FALSE(m_Input->touching);
    Frames(30);
    EXPECT_TRUE(m_Encounter->arenaTrigger->armed) << "the message has not ended";
    // Stands for the end of the conversation. The waiting routine sees it at the next frame,
    // disarms the trigger, returns the controls and starts the escape.
    Game::ConversationSystem::SetBool(0, true);
    Frame();
    EXPECT_FALSE(m_Encounter->arenaTrigger->armed);
    EXPECT_TRUE(m_Input->inputEnabled);
    EXPECT_TRUE(EscapeAction()->running);
}

TEST_F(BeamBossEncounterTest, WithTheMusicOffTheDefeatPlaysTheHumAndFadesIt)
{
    // The hum of the defeat has to be heard even with this setting on.
    m_GameData->musicOff = true;
    BringInBoss();
    RenderAudio(kOutputRate / 10);
    m_Encounter->OnBossDefeated();
    EXPECT_FALSE(m_Encounter->bossCollider->get_enabled());
    ASSERT_TRUE(Hum()->get_isPlaying());
    // The first fade step has run with the start.
    EXPECT_NEAR(Hum()->get_volume(), 1.0f, 0.05f);
    EXPECT_NEAR(Hum()->get_pitch(), 0.25f, 0.01f);

    std::vector<float> peaks;
    std::vector<float> volumes;
    // Renders a sixtieth of a second of sound per frame, so the audio keeps pace with the game.
    // The limit of 240 frames is four seconds.
    while (m_Encounter->bossSound->running && peaks.size() < 240)
    {
        Frame();
        const std::vector<float> capture = RenderAudio(kOutputRate / 60);
        float peak = 0.0f;
        for (float sample : capture)
            peak = std::max(peak, std::fabs(sample));
        peaks.push_back(peak);
        volumes.push_back(Hum()->get_volume());
    }
    ASSERT_FALSE(m_Encounter->bossSound->running) << "the boss's own hum dies away";
    // Enough frames to keep the reference peak, taken from the third, well apart from the last.
    ASSERT_GE(peaks.size(), 20u);
    // Read backwards, a falling series must be in rising order: 0.9, 0.8, 0.8 becomes 0.8, 0.8,
    // 0.9. Equal neighbours pass.
    EXPECT_TRUE(std::is_sorted(volumes.rbegin(), volumes.rend())) << "the volume only falls";
    EXPECT_GT(peaks[2], 0.05f) << "heard in the capture";
    EXPECT_LT(peaks.back(), peaks[2] * 0.5f) << "and fading";
    Frames(110);
    EXPECT_FALSE(Hum()->get_isPlaying()) << "stopped when the results show";
    EXPECT_TRUE(m_Results->IsActive());
}

class BeamBossDefeatCoinsTest : public BeamBossEncounterTest, public testing::WithParamInterface<int>
{
};

TEST_P(BeamBossDefeatCoinsTest, TheDefeatDropsItsCoinsAndEndsTheLevelAsWonFourSecondsLater)
{
    const int coins = GetParam();
    m_Encounter->coinCount = coins;
    BringInBoss();
    m_Encounter->OnBossDefeated();
    int toExplosion = 0;
    // The boss is hidden at the explosion. If that does not happen, the counter ends above 600 and
    // the check below fails.
    while (m_Encounter->bossInstance->get_activeSelf() && toExplosion++ < 600)
        Frame();
    EXPECT_LT(toExplosion, 600);
    EXPECT_EQ(Spawned(Names::kEffectsPool), 1) << "the explosion";
    // One frame per coin and one to spare: 5 coins are all out after 6 frames.
    Frames(coins + 1);
    EXPECT_EQ(Spawned(Names::kCoinPool), coins);
    // Some of the last wait may already have passed during the coin frames, so the tolerance grows
    // with the coins: 3 frames for none, 8 for five.
    EXPECT_NEAR(FramesUntilWon(6.0), 4 * 60, 3 + coins) << "no coins go to the last wait at once";
}

// Zero covers a defeat whose coin loop has nothing to do.
INSTANTIATE_TEST_SUITE_P(CoinCounts, BeamBossDefeatCoinsTest, testing::Values(0, 5));

TEST_F(BeamBossEncounterTest, TheDefeatWaitsForARunningAttackBeforeItsLastFourSeconds)
{
    m_GameData->currentHearts = 5;
    BringInBoss();
    m_Level->attackRunning = true;
    m_Encounter->OnBossDefeated();
    // A result equal to the limit means that the level was not won in the whole twelve seconds.
    EXPECT_EQ(FramesUntilWon(12.0), 12 * 60) << "held while the attack runs";
    m_Level->attackRunning = false;
    const int toWon = FramesUntilWon(6.0);
    // The full four seconds start only when the attack ends; the time spent waiting is not
    // deducted.
    EXPECT_NEAR(toWon, 4 * 60, 2);
    EXPECT_TRUE(m_GameData->levelOver);
    EXPECT_EQ(m_GameData->currentHearts, 3) << "the ship's hit points carried";
    EXPECT_TRUE(m_DepartureShown->IsActive()) << "the departure begun";
    EXPECT_FALSE(m_PlayHud->IsActive());
    EXPECT_FALSE(m_HudA->IsActive());
    EXPECT_FALSE(m_HudB->IsActive());
}

class BeamBossHealthTest : public BeamBossEncounterTest
{
protected:
    void SetUp() override
    {
        BeamBossEncounterTest::SetUp();
        BringInBoss();
        m_Health = BossHealth();
        // Doubles the damage, so a hit of 1 takes 2 points in the tests below.
        m_GameData->damageFactor = 2;
    }
    int Coins() { return Spawned(Names::kCoinPool); }
    Game::BeamBossHealth* m_Health = nullptr;
};

TEST_F(BeamBossHealthTest, EachHitTakesHealthOrShieldAsItsKindSaysAndDropsCoins)
{
    struct Case
    {
        const char* name;
        bool bypassShield;
        float shield;
        float health;
        float healthAfter;
        float shieldAfter;
        // Number of the sound source that should play. 0 stands for a hit taken by the shield,
        // with neither a sound nor a hit effect.
        int sourceHeard;
    };
    const Case cases[] = {
        {"bypassing, not fatal", true, 3.0f, 10.0f, 8.0f, 3.0f, 12},
        {"on a positive shield", false, 3.0f, 10.0f, 10.0f, 1.0f, 0},
        {"shield gone", false, 0.0f, 10.0f, 8.0f, 0.0f, 20},
    };
    // With hits of 2, a bypassing hit takes health from 10 to 8 and leaves the shield at 3; a
    // plain hit takes the shield from 3 to 1 and leaves the health. Once the shield is at 0, the
    // plain hit reaches the health.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Game::HealthRecord* vitals = BossVitals();
        vitals->health = c.health;
        vitals->shield = c.shield;
        // All cases share one boss and its sounds, so a sound still playing from the previous case
        // would be taken for this one's.
        for (OrvexEngine::AudioSource* source : {m_Sounds->source12, m_Sounds->source20})
            source->Stop();
        // The pools keep what earlier cases spawned, so only the difference belongs to this hit.
        const int coinsBefore = Coins();
        const int effectsBefore = Spawned(Names::kEffectsPool);
        m_Health->TakeDamage(c.bypassShield, 1.0f);
        EXPECT_FLOAT_EQ(vitals->health, c.healthAfter);
        EXPECT_FLOAT_EQ(vitals->shield, c.shieldAfter);
        EXPECT_GE(Coins() - coinsBefore, 3);
        EXPECT_LE(Coins() - coinsBefore, 6);
        EXPECT_EQ(m_Sounds->source12->get_isPlaying(), c.sourceHeard == 12);
        EXPECT_EQ(m_Sounds->source20->get_isPlaying(), c.sourceHeard == 20);
        EXPECT_EQ(Spawned(Names::kEffectsPool) - effectsBefore, c.sourceHeard != 0 ? 1 : 0) << "a hit effect";
        EXPECT_FLOAT_EQ(BarWidth(), kBarWidth * c.healthAfter / kBossHealth) << "the bar follows the health";
        EXPECT_TRUE(m_Encounter->bossCollider->get_enabled()) << "not defeated";
    }
}

TEST_F(BeamBossHealthTest, TheLastHitDefeatsTheBossOnce)
{
    Game::HealthRecord* vitals = BossVitals();
    // A hit of 2 goes past zero. Without a lower bound the bar would come out at 200 * -1 / 10 =
    // -20.
    vitals->health = 1.0f;
    // Set, like the speed below, so that the defeat has something to switch off.
    m_Encounter->brain->active = true;
    auto* mover = m_Encounter->bossInstance->GetComponent<Game::DirectionalMover>();
    mover->speed = 6.0f;
    m_Health->TakeDamage(false, 1.0f);
    EXPECT_TRUE(m_Sounds->source12->get_isPlaying()) << "the explosion";
    EXPECT_FALSE(m_Encounter->bossCollider->get_enabled());
    EXPECT_EQ(mover->speed, 0.0f);
    EXPECT_FALSE(m_Encounter->brain->active);
    EXPECT_FLOAT_EQ(BarWidth(), 0.0f) << "an empty bar, never a negative width";
    EXPECT_EQ(CoroutinesOf(m_Encounter), 1) << "the defeat sequence";
    const int coins = Coins();
    // A bypassing hit, so no shield could explain the missing coins: a defeated boss ignores it.
    m_Health->TakeDamage(true, 1.0f);
    EXPECT_EQ(CoroutinesOf(m_Encounter), 1) << "a defeated boss is not defeated again";
    EXPECT_EQ(Coins(), coins);
}

// The relay on the boss's own collider, the arena gate's trigger on a body of its own (as the
// boss's content has it), so that only shots at the boss itself hurt it.
class BeamBossHitRelayTest : public BeamBossEncounterTest
{
protected:
    void SetUp() override
    {
        BeamBossEncounterTest::SetUp();
        // Added to the prefab before the boss is made from it, so the instance has a relay too.
        Add<Game::BeamBossHitRelay>(*m_BossPrefab);
        // A child collider without a body belongs to its parent's body, and entries into the gate
        // would then reach the relay on the boss as hits.
        AddNative<Rigidbody2D>(*m_ArenaGate).SetIsKinematic(true);
        BringInBoss();
        m_Relay = m_Encounter->bossInstance->GetComponent<Game::BeamBossHitRelay>();
        m_Vitals = BossVitals();
        // Gives the shield something to lose, so a hit that bypasses it can be told from a plain
        // one.
        m_Vitals->shield = 5.0f;
    }

    // Takes the shot from the pool, so that the relay can send it back there, and sets its power
    // before a frame can bring it into contact.
    OrvexEngine::Transform* SpawnShot(Vector3 at, int32_t power)
    {
        OrvexEngine::Transform* shot = Pool(Names::kShotPool)->Spawn(TransformOf(*m_ShotPrefab), at, OrvexEngine::Quaternion::get_identity());
        shot->GetComponent<Game::PlayerProjectile>()->power = power;
        return shot;
    }

    Game::BeamBossHitRelay* m_Relay = nullptr;
    Game::HealthRecord* m_Vitals = nullptr;
};

TEST_F(BeamBossHitRelayTest, AShotThroughTheBossHitsPastTheShieldWithItsPowerAndTheArenaGateIsNoHit)
{
    ASSERT_EQ(m_Relay->receiver, BossHealth());
    const Vector3 gate = m_Encounter->arenaTrigger->get_transform()->get_position();
    // The gate is tall enough to hold a shot 30 units up, while the boss is well out of its reach.
    SpawnShot(Vector3{gate.x, gate.y + 30.0f, 0.0f}, 3);
    Frames(2);
    EXPECT_FLOAT_EQ(m_Vitals->health, kBossHealth) << "a shot in the arena's gate alone";

    // Placed on the boss itself; its power of 3 takes the health from 10 to 7 and leaves the
    // shield alone.
    SpawnShot(m_Encounter->bossInstance->get_transform()->get_position(), 3);
    Frames(2);
    EXPECT_FLOAT_EQ(m_Vitals->health, kBossHealth - 3.0f);
    EXPECT_FLOAT_EQ(m_Vitals->shield, 5.0f);
    EXPECT_TRUE(m_Sounds->source12->get_isPlaying()) << "the explosion of a bypassing hit";
}

TEST_F(BeamBossHitRelayTest, AStrikingShotIsAPlainHitOnTheShieldAndGoesBackToItsPool)
{
    // Far from the boss and the gate, so physics reports no contact and the collision made by hand
    // is the only hit.
    OrvexEngine::Transform* shot = SpawnShot(Vector3{60.0f, 0.0f, 0.0f}, 3);
    auto* collision = xelcor::New<OrvexEngine::Collision2D>();
    // The relay gets from this collider to the shot that struck.
    collision->m_Collider = shot->GetComponent<OrvexEngine::Collider2D>();
    m_Relay->OnCollisionEnter2D(collision);
    // A plain hit counts as 1 whatever the shot's power: 5 becomes 4, not 2.
    EXPECT_FLOAT_EQ(m_Vitals->shield, 4.0f);
    EXPECT_FLOAT_EQ(m_Vitals->health, kBossHealth);
    EXPECT_FALSE(shot->get_gameObject()->get_activeSelf()) << "the shot goes back to its pool";
    EXPECT_EQ(m_Relay->lastCollision, shot->get_gameObject());
}
}
