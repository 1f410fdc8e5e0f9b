/*
 * Builds the main boss's scene on top of the general boss world and takes it down again. SetUp
 * makes the shared pools, prefabs, music and fader first, because MakeBoss wires the boss to them;
 * AddBossAction then fills the brain's lists while the boss is still inactive. Objects with a
 * rectangle are tracked by ID in m_RectObjects, which TearDown empties before the base world goes.
 * Encounter tests also call MakePanel for a conversation panel and its database, and the small
 * helpers at the end read pools and sound sources.
 */
#include "Game/Tests/MainBossTestWorld.h"

#include <string>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/ScreenFader.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/Bosses/MainBossHealth.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/ConversationDatabaseSupport.h"
#include "Game/Tests/ConversationTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
using OrvexEngine::Vector3;

// At 2 units a point, 10 points make a full bar 20 wide.
constexpr float kBossHealth = 10.0f;
constexpr float kBarWidthPerPoint = 2.0f;
}

void MainBossWorldTest::SetUp()
{
    // The base comes first: the sound object, ship, camera shake and input used here and in
    // MakeBoss are its work.
    BossWorldTest::SetUp();
    // A fixed seed makes every run draw the same random numbers, so tests that count random
    // outcomes give the same result each time.
    GetGlobalRandom().SetSeed(136);
    m_Sounds->source04 = AddAudioSource(MakeGameObject("BossEffect4"), ToneClip("pop", 0.25));
    MakePool(Game::Names::kCoinPool);
    MakePool(Game::Names::kCreaturePool);
    m_CoinPrefab = &MakePrefab("Coin");
    m_HitEffectPrefab = &MakePrefab("HitEffect");

    GameObject& music = MakeGameObject("Music");
    m_Music = Add<Game::MusicPlayer>(music);
    for (int track = 0; track < 3; ++track)
        m_Music->worldTracks->Add(GameTest::Managed<OrvexEngine::AudioClip>(ToneClip("track" + std::to_string(track), 0.5)));
    m_Music->musicSource = AddAudioSource(MakeGameObject("MusicSource", &music), ToneClip("music", 0.5));

    m_FaderHolder = &MakeRectObject("FaderHolder");
    // Switched off before anything is put under it, so the image and the fader do not wake while
    // they are being wired. A test that needs the fader awake activates this holder.
    m_FaderHolder->SetActive(false);
    GameObject& overlay = MakeRectObject("Overlay", m_FaderHolder);
    auto* image = Add<OrvexEngine::UI::Image>(overlay);
    m_Fader = Add<Game::ScreenFader>(overlay);
    m_Fader->overlay = image;
}

void MainBossWorldTest::TearDown()
{
    // Conversation state is static and would otherwise carry over into the next test.
    GameTest::ClearConversationStatics();
    // Children are made after their parents, so going backwards destroys them first. An object
    // that a test has already destroyed, or that went with its parent, no longer resolves from its
    // ID and is skipped.
    for (auto it = m_RectObjects.rbegin(); it != m_RectObjects.rend(); ++it)
        if (Object* gameObject = Object::IDToPointer(*it))
            DestroyObjectImmediate(gameObject, true);
    m_RectObjects.clear();
    BossWorldTest::TearDown();
}

GameObject& MainBossWorldTest::MakeRectObject(const char* name, GameObject* parent)
{
    GameObject* gameObject = CreateGameObject(name, {"RectTransform"});
    if (parent != nullptr)
        GetTransformOf(*gameObject)->SetParent(GetTransformOf(*parent));
    // The ID is stored, not the pointer, as the object may be gone before TearDown.
    m_RectObjects.push_back(gameObject->GetInstanceID());
    return *gameObject;
}

MainBossWorldTest::Boss MainBossWorldTest::MakeBoss(Vector3 place)
{
    Boss boss;
    // The actor stays inactive through all of this wiring, so the scripts find their fields filled
    // in when the test wakes it.
    boss.actor = MakeActor("MainBoss", place);
    GameObject& object = *boss.actor.object;
    boss.collider = GameTest::Managed<OrvexEngine::Collider2D>(&AddNative<BoxCollider2D>(object));
    boss.hidden = &MakeGameObject("Hidden", &object);
    boss.grown = &MakeGameObject("Grown", &object);

    auto* brain = boss.brain = Add<Game::MainBossBrain>(object);
    brain->visual = ManagedObject(*boss.actor.visual);
    brain->hideObject = ManagedObject(*boss.hidden);
    // The rigid body is not added here; it is the one MakeActor put on the object.
    brain->body = ManagedObject(object)->GetComponent<OrvexEngine::Rigidbody2D>();
    brain->ship = TransformOf(*m_Ship.object);
    brain->shotPrefab = TransformOf(MakePrefab("BossShot"));
    brain->cameraShake = m_Shake;
    brain->touchInput = m_Input;
    brain->musicPlayer = m_Music;
    brain->fader = m_Fader;
    brain->defeatAudio = AddAudioSource(MakeGameObject("DefeatAudio"), ToneClip("defeat", 1.0));
    // The defeat sound and particles start inactive on objects of their own outside the boss, so
    // hiding or deactivating the boss does not touch them.
    brain->defeatAudio->get_gameObject()->SetActive(false);
    GameObject& particles = MakeGameObject("DefeatParticles");
    brain->defeatParticles = GameTest::Managed<OrvexEngine::ParticleSystem>(&AddNative<ParticleSystem>(particles));
    particles.SetActive(false);

    boss.vitals = Add<Game::HealthRecord>(object);
    // Health and maximum are set together, so the boss starts at full health.
    boss.vitals->health = boss.vitals->maxHealth = kBossHealth;
    boss.health = Add<Game::MainBossHealth>(object);
    boss.health->vitals = boss.vitals;
    boss.health->brain = brain;
    boss.health->coinPrefab = TransformOf(*m_CoinPrefab);
    boss.health->hitEffectPrefab = ManagedObject(*m_HitEffectPrefab);
    boss.bar = &MakeRectObject("HealthBar");
    boss.health->healthBar = GameTest::Managed<OrvexEngine::RectTransform>(GetTransformOf(*boss.bar));
    boss.health->barWidthPerPoint = kBarWidthPerPoint;
    boss.health->growthTarget = TransformOf(*boss.grown);
    boss.health->growthPerPoint = 1.0f;
    return boss;
}

// Actions and weights are parallel lists matched by index, so both must grow together. The cast is
// unchecked: actionClass has to derive from MainBossAction. The index is the order of the calls,
// which the tests rely on.
XelcorObject* MainBossWorldTest::AddBossAction(Boss& boss, XelcorClass* actionClass, int32_t weight)
{
    XelcorObject* action = AddAction(boss.actor, actionClass);
    boss.brain->actions->Add(reinterpret_cast<Game::MainBossAction*>(action));
    boss.brain->weights->Add(weight);
    return action;
}

Game::ConversationPanel* MainBossWorldTest::MakePanel(int32_t conversations)
{
    // The database is in place before the panel exists.
    GameTest::UseOneLineConversations(conversations);

    // The panel's presentation is the panel's own tests'; under an inactive holder it only
    // follows the conversation.
    GameObject& holder = MakeRectObject("PanelHolder");
    // Under this holder the panel stays inactive in the hierarchy even when its root is switched
    // on, so a test can follow the root's own active flag.
    holder.SetActive(false);
    GameObject& root = MakeRectObject("ConversationPanel", &holder);
    root.SetActive(false);
    GameObject& portrait = MakeRectObject("Portrait", &root);
    auto* panel = Add<Game::ConversationPanel>(root);
    panel->portrait = Add<OrvexEngine::UI::Image>(portrait);
    return panel;
}

void MainBossWorldTest::TapMessage() { Game::ConversationSystem::ContinueConversation(); }

int MainBossWorldTest::Count(const char* pool) { return Pool(pool)->get_Count(); }

// Sources are numbered from 1, so 4 reads index 3, source04. This relies on the source fields
// being declared one after another with the same type; the number is not checked and must belong
// to one of them.
bool MainBossWorldTest::Playing(int source) { return (&m_Sounds->source01)[source - 1]->get_isPlaying(); }
