/*
 * Builds the engine state and scene parts that play tests run in, and turns test touches into host
 * touch events. SetUp puts a tag table and 2D physics settings into the manager context, and
 * TearDown takes them out once the base world is gone. The scene builders leave what they make in
 * members that later builders read, so their order matters: the camera comes before the touch
 * input, and sound and input before the ship. Several builders switch an object off while they
 * fill in its components, so that these wake with their fields set. Touches sent between frames
 * are handed on by the next Frame.
 */
#include "Game/Tests/PlayTestWorld.h"

#include <algorithm>

#include "Game/FrontEnd/AttackCharges.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/LaunchableAttack.h"
#include "Game/Gameplay/Effects/ChargeEffect.h"
#include "Game/Gameplay/Effects/ChargeGlow.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Gameplay/Ship/ShotLauncher.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShellInterface/TouchInput.h"

namespace
{
using OrvexEngine::Vector3;

constexpr int kLandscapeOrientation = 3;
// Has to equal the fixture's kScreenHeight: Lift turns a height back with that constant before
// MoveHostTouch turns it again with this one.
constexpr double kViewHeight = 400.0;

using GameTest::AddNative;

// Takes a point measured from the bottom of the screen and stores it measured from the top, as the
// host does: y = 300 becomes 400 - 300 = 100. The same touch object is changed in place for each
// event of its life.
void MoveHostTouch(const HostTouchRef& touch, int phase, float x, float y)
{
    const double pointX = x;
    const double pointY = kViewHeight - y;
    // The old position has to be read before x and y are overwritten below. In phase 0 there is no
    // old position, so the touch starts with previous and current equal and shows no movement.
    touch->previousX = phase == 0 ? pointX : touch->x;
    touch->previousY = phase == 0 ? pointY : touch->y;
    touch->phase = phase;
    touch->x = pointX;
    touch->y = pointY;
    // Each event moves the time on, so two events of one touch never carry the same timestamp.
    touch->timestamp += 0.01;
}
}

void PlayWorldTest::SetUp()
{
    GameWorldTest::SetUp();
    m_Tags = static_cast<TagManager*>(Object::Produce(TagManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Tags->Reset();
    // The number goes up only when a name is really registered. A name the reset table already
    // knows, or one that occurs twice in the list, is skipped and leaves no gap in the user tags.
    uint32_t tag = kFirstUserTag;
    for (const char* name : {Game::Names::kTouchInputTag, Game::Names::kShipTag, Game::Names::kSceneryTag, Game::Names::kSoundObject,
                              Game::Names::kSecondTargetTag, Game::Names::kShotTag, Game::Names::kPlayerShotTag, Game::Names::kCreatureTag})
        if (m_Tags->TagFromName(name) < 0)
            m_Tags->RegisterTag(tag++, name);
    SetManagerInContext(kTagManager, m_Tags);
    m_Physics2D = static_cast<Physics2DSettings*>(Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Physics2D->Reset();
    SetManagerInContext(kPhysics2DSettings, m_Physics2D);
    m_Physics2D->AfterLoad(0);
    // The same constant is the default length of Frame, so a test that passes no length advances
    // by exactly one fixed step's time.
    GetTimeManager().SetFixedDeltaTime(float(kFrameSeconds));
    GetScreenManagerIPhone().Reset();
    GetScreenManagerIPhone().UpdateScreenSize(int(kScreenWidth), int(kScreenHeight), kLandscapeOrientation);
    // The touch table, the input frame and the game view are reached through free functions and
    // outlive a single test, so they are set to a known state here and the touches and view are
    // cleared again in TearDown.
    ResetTouches();
    SetInputFrame(1);
    SetTouchGameView(&m_View);
    // One clip serves every audio source the builders give a sound to.
    m_Clip = ToneClip("effect", 0.25);
}

void PlayWorldTest::TearDown()
{
    // The touches hold a plain pointer to m_View, so they are dropped here, and the view is
    // withdrawn next, while the fixture that owns it still exists.
    m_Live.clear();
    SetTouchGameView(nullptr);
    ResetTouches();
    // The base world is destroyed while the tag table and physics settings are still in the
    // context, so anything its objects look up on their way out is there. After that each manager
    // is first removed from the context and then deleted, so the context never points at a deleted
    // object.
    GameWorldTest::TearDown();
    GetScreenManagerIPhone().Reset();
    SetManagerInContext(kPhysics2DSettings, nullptr);
    DeleteObject(m_Physics2D);
    SetManagerInContext(kTagManager, nullptr);
    DeleteObject(m_Tags);
}

// The returned reference is what Drag and Lift need to continue this touch. Several presses
// without a lift give several fingers at once.
HostTouchRef PlayWorldTest::Press(float x, float y, int tapCount)
{
    auto touch = std::make_shared<HostTouch>();
    touch->view = &m_View;
    touch->tapCount = tapCount;
    MoveHostTouch(touch, 0, x, y);
    // The new touch joins the live list before the event goes out, because the event carries both
    // the changed touches and all that are down.
    m_Live.push_back(touch);
    AppTouchesBegan({touch}, m_Live);
    return touch;
}

void PlayWorldTest::Drag(const HostTouchRef& touch, float x, float y)
{
    MoveHostTouch(touch, 1, x, y);
    AppTouchesMoved({touch}, m_Live);
}

// Ends the touch where it last was. The stored y is measured from the top, so it is turned back
// first and MoveHostTouch turns it again: 100 becomes 300 and then 100.
void PlayWorldTest::Lift(const HostTouchRef& touch)
{
    MoveHostTouch(touch, 3, float(touch->x), float(kScreenHeight - touch->y));
    AppTouchesEnded({touch}, m_Live);
    // Removed only after the event, so the ending touch is still in the list sent with it.
    m_Live.erase(std::remove(m_Live.begin(), m_Live.end(), touch), m_Live.end());
}

void PlayWorldTest::Frame(double seconds)
{
    // Comes before the player frame, so that scripts running in that frame see the touches sent
    // since the last one.
    TouchFrameUpdate();
    RunFrame(seconds);
}

void PlayWorldTest::Frames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
        Frame(seconds);
}

OrvexEngine::GameObject* PlayWorldTest::ManagedObject(GameObject& gameObject)
{
    return GameTest::Managed<OrvexEngine::GameObject>(&gameObject);
}

Vector3 PlayWorldTest::PositionOf(GameObject& gameObject) { return ManagedObject(gameObject)->get_transform()->get_position(); }

void PlayWorldTest::PlaceAt(GameObject& gameObject, Vector3 position) { ManagedObject(gameObject)->get_transform()->set_position(position); }

Vector3 PlayWorldTest::EulerOf(GameObject& gameObject) { return ManagedObject(gameObject)->get_transform()->get_eulerAngles(); }

// Sets m_Camera, which MakeTouchInput dereferences without a check, so this builder has to run
// first.
Game::CameraShake* PlayWorldTest::MakeMainCamera()
{
    m_Camera = &MakeGameObject("Main Camera");
    m_Camera->SetTag(kMainCameraTag);
    AddNative<Camera>(*m_Camera);
    m_ShakeOther = &MakeGameObject("Shaken");
    m_Shake = Add<Game::CameraShake>(*m_Camera);
    m_Shake->shakeTargetA = GameTest::Managed<OrvexEngine::Transform>(m_Camera->GetTransform());
    m_Shake->shakeTargetB = GameTest::Managed<OrvexEngine::Transform>(m_ShakeOther->GetTransform());
    return m_Shake;
}

Game::TouchInputController* PlayWorldTest::MakeTouchInput()
{
    GameObject& input = MakeGameObject(Game::Names::kTouchInputObject);
    // The object stays inactive until the tag, the camera and the enabled flag are set; the
    // controller then wakes with all of them in place.
    input.SetActive(false);
    ManagedObject(input)->set_tag(System::String::FromUtf8(Game::Names::kTouchInputTag));
    m_Input = Add<Game::TouchInputController>(input);
    m_Input->inputCamera = GameTest::Managed<OrvexEngine::Camera>(m_Camera->FindComponentDerivedFrom(Camera::kClassID));
    m_Input->inputEnabled = true;
    input.SetActive(true);
    return m_Input;
}

Game::SoundEffectsPlayer* PlayWorldTest::MakeGameDataAndSound()
{
    GameObject& data = MakeGameObject(Game::Names::kGameDataObject);
    m_GameData = Add<Game::GameDataManager>(data);
    AddAudioSource(MakeGameObject("UiSource", &data), m_Clip);
    AddAudioSource(MakeGameObject("MusicSource", &data), m_Clip);
    GameObject& sound = MakeGameObject(Game::Names::kSoundObject);
    sound.SetActive(false);
    ManagedObject(sound)->set_tag(System::String::FromUtf8(Game::Names::kSoundObject));
    m_Sounds = Add<Game::SoundEffectsPlayer>(sound);
    // The sources are reached by their distance from source01: number i lies i - 1 pointers
    // further, so 13 is sources[12]. This counts on those fields being declared one after another
    // in the order of their numbers. Numbers not in the list below are left as the component made
    // them.
    OrvexEngine::AudioSource** sources = &m_Sounds->source01;
    for (int i : {1, 6, 7, 9, 13})
        sources[i - 1] = AddAudioSource(MakeGameObject(("Effect" + std::to_string(i)).c_str(), &sound), m_Clip);
    sound.SetActive(true);
    return m_Sounds;
}

Quillomar::SpawnPool* PlayWorldTest::MakePool(const char* poolName)
{
    GameObject& object = MakeGameObject((std::string(poolName) + "Pool").c_str());
    // The pool gets its name while inactive, so it already has it on waking. Tests fetch the pools
    // by these names through Game::PoolNamed.
    object.SetActive(false);
    auto* pool = Add<Quillomar::SpawnPool>(object);
    pool->poolName = System::String::FromUtf8(poolName);
    object.SetActive(true);
    return pool;
}

GameObject& PlayWorldTest::MakePrefab(const char* name)
{
    // The inactive holder is made at the first call and shared by all later prefabs. The test
    // framework builds a new fixture object for each test, so the pointer starts out null every
    // time.
    if (m_Prefabs == nullptr)
    {
        m_Prefabs = &MakeGameObject("Prefabs");
        m_Prefabs->SetActive(false);
    }
    return MakeGameObject(name, m_Prefabs);
}

PlayWorldTest::Ship PlayWorldTest::MakeShipScene(bool withBaseSpeeds)
{
    MakeMainCamera();
    MakeTouchInput();
    MakeGameDataAndSound();
    for (const char* pool : {Game::Names::kShotPool, Game::Names::kSmokePool, Game::Names::kObjectsPool, Game::Names::kEffectsPool})
        MakePool(pool);

    m_ShotPrefab = &MakePrefab("Shot");
    m_ShotPrefab->SetLayer(Game::Names::kPlayerShotLayer);
    // A kinematic body with a trigger collider: the shot reports what it overlaps but is neither
    // moved by forces nor pushes anything away.
    AddNative<Rigidbody2D>(*m_ShotPrefab).SetIsKinematic(true);
    AddNative<CircleCollider2D>(*m_ShotPrefab).SetIsTrigger(true);
    auto* projectile = Add<Game::PlayerProjectile>(*m_ShotPrefab);
    // The marker is a child of the prefab, so each copy of the shot brings its own.
    projectile->homingMarker = ManagedObject(MakeGameObject("HomingMarker", m_ShotPrefab));

    Ship ship;
    ship.object = &MakeGameObject("Ship");
    // Off until the launcher and the attack controller have their references; all three controls
    // then wake together at the end of the wiring.
    ship.object->SetActive(false);
    ship.object->SetLayer(Game::Names::kShipLayer);
    ManagedObject(*ship.object)->set_tag(System::String::FromUtf8(Game::Names::kShipTag));
    AddNative<Rigidbody2D>(*ship.object).SetGravityScale(0.0f);
    AddNative<BoxCollider2D>(*ship.object);
    ship.sprite = &MakeGameObject("Sprite", ship.object);
    ship.muzzle = &MakeGameObject("Muzzle", ship.object);
    GameObject& flash = MakeGameObject("ShotFlash", ship.object);
    flash.SetActive(false);
    GameObject& chargedShotParent = MakeGameObject("ChargedShotParent", ship.object);

    ship.mover = Add<Game::ShipMover>(*ship.object);
    ship.mover->spriteObject = ManagedObject(*ship.sprite);
    ship.launcher = Add<Game::ShotLauncher>(*ship.object);
    ship.launcher->muzzle = ManagedObject(*ship.muzzle);
    // The launcher and the attack controller share one shot prefab and one muzzle, so a test can
    // tell shots by m_ShotPrefab whichever of them fired.
    ship.launcher->projectilePrefab = ManagedObject(*m_ShotPrefab);
    ship.launcher->soundEffects = m_Sounds;
    ship.attack = Add<Game::PlayerAttackController>(*ship.object);
    ship.attack->launcher = ship.launcher;
    ship.attack->shotPrefab = ManagedObject(*m_ShotPrefab);
    ship.attack->muzzle = ManagedObject(*ship.muzzle);
    ship.attack->shotFlash = ManagedObject(flash);
    ship.attack->chargedShotParent = ManagedObject(chargedShotParent);
    ship.attack->soundEffects = m_Sounds;
    ship.attack->chargedReleasePrefab = ManagedObject(MakePrefab("ChargedRelease"));
    ship.attack->chargedReleaseTrailPrefab = ManagedObject(MakePrefab("ChargedReleaseTrail"));
    ship.attack->bigReleasePrefab = ManagedObject(MakePrefab("BigRelease"));
    ship.object->SetActive(true);
    m_Input->attackController = ship.attack;
    Frame();
    // Applied after the frame that starts the components, so these are the speeds the test finds
    // whatever the start did to them.
    if (withBaseSpeeds)
        ship.mover->ResetToBaseValues();
    return ship;
}

// Fills in only the two charge prefabs, so the controller may already be running. Both prefabs sit
// under the inactive holder, so the scripts added here do not wake; only their copies do.
void PlayWorldTest::MakeChargePrefabs(Game::PlayerAttackController* attack)
{
    m_GlowPrefab = &MakePrefab("ChargeGlow");
    AddAudioSource(*m_GlowPrefab, m_Clip);
    AddNative<MeshRenderer>(*m_GlowPrefab);
    Add<Game::ChargeGlow>(*m_GlowPrefab);
    m_ChargeEffectPrefab = &MakePrefab("ChargeEffect");
    AddNative<ParticleSystem>(*m_ChargeEffectPrefab);
    Add<Game::ChargeEffect>(*m_ChargeEffectPrefab);
    attack->chargeGlowPrefab = ManagedObject(*m_GlowPrefab);
    attack->chargeEffectPrefab = ManagedObject(*m_ChargeEffectPrefab);
}

Game::AttackCharges* PlayWorldTest::MakeAttackCharges(Ship& ship)
{
    // The ship is switched off so that the charges and the attack wake with primary and flash set.
    // Its other components go off and on with it, so call this before starting anything on the
    // ship that has to keep running.
    ship.object->SetActive(false);
    auto* charges = Add<Game::AttackCharges>(*ship.object);
    auto* attack = Add<Game::LaunchableAttack>(*ship.object);
    m_AttackFlash = &MakeGameObject("AttackFlash", ship.object);
    m_AttackFlash->SetActive(false);
    attack->flash = ManagedObject(*m_AttackFlash);
    charges->primary = attack;
    ship.object->SetActive(true);
    m_Input->powerMeter = charges;
    Frame();
    return charges;
}

Game::LevelController* PlayWorldTest::MakeIdleLevelController(OrvexEngine::Color tint)
{
    // Goes from the managed game data back to its native object, so MakeGameDataAndSound must have
    // run. The music child is added before the controller is activated, because waking looks for
    // it.
    auto* gameData = static_cast<GameObject*>(m_GameData->get_gameObject()->GetCachedPtr());
    AddAudioSource(MakeGameObject(Game::Names::kMenuMusicChild, gameData), nullptr);
    GameObject& controller = MakeGameObject("GameController");
    controller.SetActive(false);
    ManagedObject(controller)->set_tag(System::String::FromUtf8(Game::Names::kGameControllerTag));
    auto* level = Add<Game::LevelController>(controller);
    level->levelTint = tint;
    // Disabled before the object becomes active: the controller still wakes, but no frame can
    // start it.
    level->set_enabled(false);
    controller.SetActive(true);
    return level;
}

GameObject& PlayWorldTest::MakeObstacle(const char* name, Vector3 place, uint32_t layer, const char* tag)
{
    GameObject& obstacle = MakeGameObject(name);
    obstacle.SetLayer(layer);
    if (tag != nullptr)
        ManagedObject(obstacle)->set_tag(System::String::FromUtf8(tag));
    // Placed before the collider is added, so the static shape is created where it belongs. At
    // (10, 0) it covers x from 7 to 13 and y from -2 to 2.
    PlaceAt(obstacle, place);
    AddNative<BoxCollider2D>(obstacle).SetSize(Vector2f(6.0f, 4.0f));
    return obstacle;
}
