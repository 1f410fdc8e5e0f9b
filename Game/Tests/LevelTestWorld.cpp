/*
 * Builds a small level world for tests: tags, input, the persistent objects, pools, a creature
 * prefab and the game controller. SetUp installs its own tag and input managers and then makes the
 * scene objects, and TearDown takes these down in the reverse sense. A test then calls
 * MakeCreaturePrefab, hands the result to MakeController, changes what it likes on the sleeping
 * controller and calls WakeController. Objects whose scripts need their fields early are built
 * inactive throughout, so waking is the last step.
 */
#include "Game/Tests/LevelTestWorld.h"

#include <string>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"
#include "Game/Gameplay/Creatures/CreatureRoot.h"
#include "Game/Gameplay/Creatures/VisualFacing.h"
#include "Game/Gameplay/Creatures/VisualScalePop.h"
#include "Game/Gameplay/Creatures/VisualTint.h"
#include "Game/Gameplay/Effects/IntSettingTen.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Game/Gameplay/Creatures/CreatureHitBase.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/Creatures/CreatureReward.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
// The user tags this world's objects and the level's scripts refer to by name. The main camera and
// game controller tags are missing here because they are built in and set by number below.
const char* const kLevelTags[] = {Game::Names::kCreatureTallyTag, Game::Names::kHazardTargetTag, Game::Names::kSoundObject,
                                  Game::Names::kRewardSourceTag, Game::Names::kRewardKeeperTag, Game::Names::kShipTag,
                                  Game::Names::kCreatureShotTag, Game::Names::kRammingCreatureTag, Game::Names::kTouchInputTag, Game::Names::kPoppedStickerTag};

using GameTest::AddNative;
}

void LevelWorldTest::SetUp()
{
    GameWorldTest::SetUp();
    // Kept so that TearDown can put the same manager back for later tests.
    m_FormerTags = GetManagerFromContext(kTagManager);
    m_Tags = static_cast<TagManager*>(Object::Produce(TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Tags->Reset();
    // Tags get consecutive numbers in list order, starting at the first number free for users.
    uint32_t tag = kFirstUserTag;
    for (const char* name : kLevelTags)
        m_Tags->RegisterTag(tag++, name);
    // The manager goes in before any scene object is made, because set_tag looks names up in it.
    SetManagerInContext(kTagManager, m_Tags);
    m_Input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Input->Reset();
    SetManagerInContext(kInputManager, m_Input);
    // The instance is static and outlives a test, so it is cleared both here and in TearDown;
    // otherwise a test could meet the spawner of the one before.
    Game::CreatureSpawner::instance = nullptr;
    MakeLevelSceneObjects();
}

void LevelWorldTest::TearDown()
{
    // The world's objects go first, while the tag and input managers they may ask for are still
    // installed.
    GameWorldTest::TearDown();
    Game::CreatureSpawner::instance = nullptr;
    // The former manager is back in place before ours is destroyed, so the context does not point
    // at a dead object. The input manager below follows the same order, with null in place of a
    // former one.
    SetManagerInContext(kTagManager, m_FormerTags);
    DestroyObjectImmediate(m_Tags, true);
    SetManagerInContext(kInputManager, nullptr);
    DeleteObject(m_Input);
}

// Makes the objects that a real game carries from scene to scene: the game data with its audio
// children, and the sound effects player.
void LevelWorldTest::MakePersistentCore()
{
    AudioClip* clip = ToneClip("blip", 0.1);
    GameObject& data = MakeGameObject(Game::Names::kGameDataObject);
    m_Data = Add<Game::GameDataManager>(data);
    AddAudioSource(MakeGameObject("UiSource", &data), clip);
    // The level stops the menu's music, this named child, as it wakes.
    AddAudioSource(MakeGameObject(Game::Names::kMenuMusicChild, &data), clip);
    GameObject& sound = MakeGameObject(Game::Names::kSoundObject);
    // Inactive until its sources are set, so the player does not wake with empty fields.
    sound.SetActive(false);
    GameTest::Managed<OrvexEngine::GameObject>(&sound)->set_tag(System::String::FromUtf8(Game::Names::kSoundObject));
    m_Sound = Add<Game::SoundEffectsPlayer>(sound);
    OrvexEngine::AudioSource* effect = AddAudioSource(MakeGameObject("Effect", &sound), clip);
    OrvexEngine::AudioSource** sources = &m_Sound->source01;
    // The pointer fields that follow source01 all get the same source, as the tests need a source
    // to be there but not a different one for each effect.
    for (int i = 0; i < 22; ++i)
        sources[i] = effect;
    sound.SetActive(true);
    // Lets the first frame of these objects pass before the level's own objects are made.
    RunFrame();
}

// Makes a spawn pool that wakes under its name. The object is inactive while poolName is set,
// since a pool that woke earlier would do so without it.
LevelWorldTest::SpawnPool* LevelWorldTest::MakePool(const char* name)
{
    GameObject& object = MakeGameObject(name);
    object.SetActive(false);
    auto* pool = Add<SpawnPool>(object);
    pool->poolName = System::String::FromUtf8(name);
    object.SetActive(true);
    return pool;
}

void LevelWorldTest::MakeLevelSceneObjects()
{
    // Comes first because the spawner is later given m_Sound, and the level expects the menu music
    // child to exist when it wakes.
    MakePersistentCore();
    m_Effects = MakePool(Game::Names::kEffectsPool);
    m_Coins = MakePool(Game::Names::kCoinPool);
    GameObject& camera = MakeGameObject("Main Camera");
    camera.SetTag(kMainCameraTag);
    m_CameraShake = Add<Game::CameraShake>(camera);
    m_CameraShake->shakeTargetA = GameTest::Managed<Transform>(camera.GetTransform());
    // A second object, apart from the camera, so that shaking each target can be seen separately.
    m_CameraShake->shakeTargetB = GameTest::Managed<Transform>(MakeGameObject("Shaken").GetTransform());
    m_Score = Add<Game::ScoreCounter>(MakeGameObject(Game::Names::kScoreCounterObject));
    GameObject& rewardSource = MakeGameObject("RewardSource");
    GameTest::Managed<OrvexEngine::GameObject>(&rewardSource)->set_tag(System::String::FromUtf8(Game::Names::kRewardSourceTag));
    Add<Game::IntSettingTen>(rewardSource)->value = 7;
    m_CoinPrefab = &MakeGameObject("Coin");
    // The coin and the hit effects are templates to be copied, so they stay inactive and take no
    // part in the scene themselves.
    m_CoinPrefab->SetActive(false);
    m_HitEffect = &MakeGameObject("HitEffect");
    m_HitEffect->SetActive(false);
    m_LightHitEffect = &MakeGameObject("LightHitEffect");
    m_LightHitEffect->SetActive(false);
    m_UpgradedHitEffect = &MakeGameObject("UpgradedHitEffect");
    m_UpgradedHitEffect->SetActive(false);
    RunFrame();
}

// Builds a creature in two levels: reward, health, damage receiver and mover on the root, and the
// motion, animation, hit and relay scripts with the visuals on the body. A null class picks the
// base script for that role, so a test names only those it wants to replace. The root is returned
// inactive.
GameObject& LevelWorldTest::MakeCreaturePrefab(const char* name, XelcorClass* motionClass, XelcorClass* animationClass, XelcorClass* hitClass,
                                               XelcorClass* relayClass)
{
    GameObject& root = MakeGameObject(name);
    root.SetActive(false);
    // The body must stay the root's first child, because ScriptsOf finds it by index 0.
    GameObject& body = MakeGameObject("Body", &root);
    auto* reward = Add<Game::CreatureReward>(root);
    reward->baseHealth = 1;
    reward->visualRoot = GameTest::Managed<OrvexEngine::GameObject>(&body);
    reward->coinPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_CoinPrefab);
    reward->scoreValue = 10;
    auto* record = Add<Game::HealthRecord>(root);
    auto* receiver = Add<Game::CreatureDamageReceiver>(root);
    // The receiver is tied to the record on the same root, so damage shows in the health that
    // ScriptsOf returns.
    receiver->vitals = record;
    receiver->hitEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_HitEffect);
    receiver->lightHitEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_LightHitEffect);
    receiver->upgradedHitEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_UpgradedHitEffect);
    Add<Game::CreatureRoot>(root)->body = GameTest::Managed<OrvexEngine::GameObject>(&body);
    Add<Game::DirectionalMover>(root);
    AddScript(body, motionClass != nullptr ? motionClass : Game::CreatureMotionBase::Class());
    AddScript(body, animationClass != nullptr ? animationClass : Game::CreatureAnimationBase::Class());
    AddScript(body, hitClass != nullptr ? hitClass : Game::CreatureHitBase::Class());
    AddScript(body, relayClass != nullptr ? relayClass : Game::CreatureDeathRelay::Class());
    // Added before the tint, which looks the renderer up on the next line.
    AddNative<SpriteRenderer>(body);
    Add<Game::VisualTint>(body)->sprite = GameTest::Managed<OrvexEngine::SpriteRenderer>(body.FindComponentDerivedFrom(SpriteRenderer::kClassID));
    Add<Game::VisualScalePop>(body)->normalScale = OrvexEngine::Vector3{1.0f, 1.0f, 1.0f};
    Add<Game::VisualFacing>(body);
    return root;
}

// Collects the scripts of one spawned creature, relying on the layout from MakeCreaturePrefab. The
// body's scripts are asked for by base class, which also finds a derived script that a test put
// in.
LevelWorldTest::Creature LevelWorldTest::ScriptsOf(Transform* root)
{
    Creature creature;
    creature.root = root;
    creature.reward = root->GetComponent<Game::CreatureReward>();
    creature.receiver = root->GetComponent<Game::CreatureDamageReceiver>();
    creature.health = root->GetComponent<Game::HealthRecord>();
    Transform* body = root->GetChild(0);
    creature.hit = body->GetComponent<Game::CreatureHitBase>();
    creature.motion = body->GetComponent<Game::CreatureMotionBase>();
    creature.animation = body->GetComponent<Game::CreatureAnimationBase>();
    creature.relay = body->GetComponent<Game::CreatureDeathRelay>();
    return creature;
}

// Builds the pools and the controller but leaves it asleep, so a test can still change spawner or
// level settings before WakeController.
void LevelWorldTest::MakeController(GameObject& creaturePrefab)
{
    m_Creatures = MakePool(Game::Names::kCreaturePool);
    m_Smoke = MakePool(Game::Names::kSmokePool);
    m_SpawnEffect = &MakeGameObject("SpawnEffect");
    GameObject& centre = MakeGameObject("SpawnCentre");
    GameTest::Managed<Transform>(centre.GetTransform())->set_position(OrvexEngine::Vector3{10.0f, 0.0f, 0.0f});
    m_Controller = &MakeGameObject("GameController");
    m_Controller->SetActive(false);
    m_Controller->SetTag(kGameControllerTag);
    m_Table = Add<Game::SpawnWeightTable>(*m_Controller);
    // Prefabs and weights are matched by position, so each prefab needs its weight added with it.
    // Here the one creature has the whole weight of 100 and is the sole choice.
    m_Table->prefabs->Add(GameTest::Managed<Transform>(creaturePrefab.GetTransform()));
    m_Table->weights->Add(100);
    m_Layout = Add<Game::LevelLayout>(*m_Controller);
    m_Level = Add<Game::LevelController>(*m_Controller);
    m_Spawner = Add<Game::CreatureSpawner>(*m_Controller);
    m_Spawner->spawnEffectPrefab = GameTest::Managed<OrvexEngine::GameObject>(m_SpawnEffect);
    m_Spawner->spawnCentre = GameTest::Managed<Transform>(centre.GetTransform());
    m_Spawner->soundEffects = m_Sound;
    m_Spawner->weightTable = m_Table;
    // Spawner and level refer to each other, so both components have to exist before either link
    // is set.
    m_Spawner->levelController = m_Level;
    m_Spawner->maxSpawnHeight = 20.0f;
    m_Level->spawner = m_Spawner;
    m_Level->levelLayout = m_Layout;
}

// Needs MakeController first. Activating the object wakes its scripts with all links in place, and
// the frame lets their first update pass.
void LevelWorldTest::WakeController()
{
    m_Controller->SetActive(true);
    RunFrame();
}

// Returns the living creatures to their pool without killing them. It reads the spawner's list and
// the creature pool, so it needs MakeController first.
void LevelWorldTest::DespawnLiveCreatures()
{
    auto* live = m_Spawner->liveCreatures;
    for (int32_t i = 0; i < live->get_Count(); ++i)
        if (m_Creatures->IsSpawned(live->get_Item(i)))
            m_Creatures->Despawn(live->get_Item(i));
}

