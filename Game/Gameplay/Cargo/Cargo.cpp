/*
 * Takes a cargo from idle through held, falling and carried to unloaded or lost. Routines started
 * by name (WhileHeld, Carry, Unload) run the states that last, while Update and the contact
 * callbacks switch between them through the shared flags. Awake looks up the ship's components,
 * the sound player and the level objects that the later steps rely on. ResetState is the common
 * way back to idle and also stops the cargo's routines, so a flag that must survive it is set
 * afterwards. The number of loads is kept on the ship, in ShipCargoState, which lets several
 * caught cargoes count as one.
 */
#include "Game/Gameplay/Cargo/Cargo.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Cargo/CargoLink.h"
#include "Game/Gameplay/Cargo/ShipCargoState.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Gameplay/Ship/ShipHealth.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::Cargo, GameScripts::kGameAssemblyName, "", "Cargo", OrvexEngine::MonoBehaviour)
{
    using Game::Cargo;
    // Marks run-time state that is not saved with the object; the fields registered without it are
    // the settings and prefabs.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&Cargo::grabbed>("grabbed", kState);
    c.Field<&Cargo::held>("held", kState);
    c.Field<&Cargo::falling>("falling", kState);
    c.Field<&Cargo::carried>("carried", kState);
    c.Field<&Cargo::touchingGround>("touchingGround", kState);
    c.Field<&Cargo::breakSpeed>("breakSpeed");
    c.Field<&Cargo::breakEffectPrefab>("breakEffectPrefab");
    c.Field<&Cargo::ship>("ship", kState);
    c.Field<&Cargo::holder>("holder", kState);
    c.Field<&Cargo::unloadItemPrefab>("unloadItemPrefab");
    c.Field<&Cargo::scoreCounter>("scoreCounter", kState);
    c.Field<&Cargo::levelController>("levelController", kState);
    c.Field<&Cargo::verticalSpeed>("verticalSpeed", kState);
    c.Field<&Cargo::weightFactor>("weightFactor");
    c.Field<&Cargo::unloadBatch>("unloadBatch", kState);
    c.Field<&Cargo::linkedPrefab>("linkedPrefab");
    c.Field<&Cargo::linkedInstance>("linkedInstance", kState);
    c.Field<&Cargo::pointsPerItem>("pointsPerItem");
    c.Field<&Cargo::soundPlayer>("soundPlayer", kState);
    c.Field<&Cargo::body>("body", kState);
    c.Field<&Cargo::shipCargo>("shipCargo", kState);
    c.Field<&Cargo::shipMover>("shipMover", kState);
    c.Field<&Cargo::shipHealth>("shipHealth", kState);
    c.Constructor<&Cargo::_ctor>();
    c.Method<&Cargo::Awake>("Awake", kMethodPrivate);
    c.Method<&Cargo::Start>("Start", kMethodPrivate);
    c.Method<&Cargo::ResetState>("ResetState");
    c.Method<&Cargo::Update>("Update", kMethodPrivate);
    c.Method<&Cargo::OnCollisionEnter2D>("OnCollisionEnter2D", kMethodPrivate);
    c.Method<&Cargo::OnCollisionExit2D>("OnCollisionExit2D", kMethodPrivate);
    c.Method<&Cargo::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
    c.Method<&Cargo::Lose>("Lose");
    // The routines are registered under the same constants that start and stop them, because they
    // are looked up by name; the two must stay equal.
    c.Method<&Cargo::WhileHeld>(Game::Names::kWhileHeldRoutine);
    c.Method<&Cargo::Carry>(Game::Names::kCarryRoutine);
    c.Method<&Cargo::Unload>(Game::Names::kUnloadRoutine);
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Object;
using OrvexEngine::Vector3;
using System::String;
using xelcor::NullCheck;

constexpr float kCargoCrushingHit = 1000.0f;
constexpr float kCargoUnloadInterval = 0.25f;
// Unloaded items never sit lower than this, so that they stay above the ground.
constexpr float kLowestItemHeight = 0.28f;
const Vector3 kCargoHangBelowShip{0.0f, 1.0f, 0.0f};

GameObject* CargoSceneObject(const char* tag) { return GameObject::FindGameObjectWithTag(String::FromUtf8(tag)); }

// The comparison is exact, so letter case and any suffix in the object's name count.
bool CargoTouchedNamed(GameObject* object, const char* name) { return String::ToUtf8(NullCheck(object)->get_name()) == name; }
}

void Cargo::_ctor()
{
    breakSpeed = -1.0f;
    weightFactor = 1.5f;
    unloadBatch = 1;
    pointsPerItem = 100;
}

// Every object looked up here has to be in the scene already. The ship is null-checked once, at
// its first use, and the lookups after it rely on that check.
void Cargo::Awake()
{
    ship = CargoSceneObject(Names::kShipTag);
    shipMover = GameObject::GetComponent<ShipMover>(NullCheck(ship));
    shipCargo = GameObject::GetComponent<ShipCargoState>(ship);
    shipHealth = GameObject::GetComponent<ShipHealth>(ship);
    body = GetComponent<OrvexEngine::Rigidbody2D>();
    soundPlayer = GameObject::GetComponent<SoundEffectsPlayer>(NullCheck(CargoSceneObject(Names::kSoundObject)));
    GameObject* controller = NullCheck(CargoSceneObject(Names::kGameControllerTag));
    // The level's one score, which the creatures' rewards add to as well.
    scoreCounter = GameObject::GetComponent<ScoreCounter>(NullCheck(GameObject::Find(String::FromUtf8(Names::kScoreCounterObject))));
    levelController = GameObject::GetComponent<LevelController>(controller);
    touchingGround = true;
}

// Ties the cargo to a fresh copy of linkedPrefab placed at its own position. CargoLink draws the
// line between the two ends stored here.
void Cargo::Start()
{
    ResetState();
    OrvexEngine::Transform* own = get_transform();
    CargoLink* link = NullCheck(GetComponent<CargoLink>());
    link->first = own;
    Object* instance = Object::Instantiate(linkedPrefab, own->get_position(), own->get_rotation());
    // IsInstance gives null when the copy is not a GameObject; the link's second end is then left
    // as it was.
    linkedInstance = xelcor::IsInstance<GameObject>(reinterpret_cast<XelcorObject*>(instance));
    if (Object::op_Implicit(linkedInstance))
        link->second = linkedInstance->get_transform();
}

// Leaves holder and the body's gravity alone: Lose still needs to know who held the cargo, and the
// routines set gravity themselves.
void Cargo::ResetState()
{
    verticalSpeed = 0.0f;
    grabbed = held = falling = carried = touchingGround = false;
    StopAllCoroutines();
    get_gameObject()->set_layer(Names::kIdleCargoLayer);
}

void Cargo::Update()
{
    if (!falling)
        return;
    // The stored speed is what OnCollisionEnter2D judges a landing by, since the contact itself
    // changes the body's velocity. Update refreshes it only while the cargo falls.
    verticalSpeed = NullCheck(body)->get_velocity().y;
    NullCheck(levelController)->cargoFalling = true;
    // At -0.5 the cargo is still on its way down; at 0 or above something has stopped it, and it
    // goes back to idle.
    if (verticalSpeed < 0.0f)
        return;
    levelController->cargoFalling = false;
    ResetState();
}

void Cargo::OnCollisionEnter2D(OrvexEngine::Collision2D* collision)
{
    if (!CargoTouchedNamed(NullCheck(collision)->get_gameObject(), Names::kLandingObject))
        return;
    NullCheck(levelController)->cargoFalling = false;
    levelController->cargoCarried = false;
    touchingGround = true;
    // With the constructor's breakSpeed of -1, a landing at -3 breaks the cargo, while one at -0.5
    // or exactly -1 does not.
    if (falling && verticalSpeed < breakSpeed)
        Break();
    if (carried)
    {
        touchingGround = true;
        StartRoutineByName(this, Names::kUnloadRoutine);
    }
}

// The effect is spawned from a pool as an object of its own, so it stays visible after the cargo
// is destroyed.
void Cargo::Break()
{
    OrvexEngine::Transform* own = get_transform();
    PoolNamed(Names::kEffectsPool)->Spawn(breakEffectPrefab, own->get_position(), own->get_rotation());
    NullCheck(soundPlayer)->PlayEffect03();
    Lose();
    Object::Destroy(get_gameObject());
}

// Lifting off ends the unloading early. The loads not yet dropped stay in the ship's count, and
// the next landing starts again from that number.
void Cargo::OnCollisionExit2D(OrvexEngine::Collision2D* collision)
{
    if (!CargoTouchedNamed(NullCheck(collision)->get_gameObject(), Names::kReleaseObject))
        return;
    touchingGround = false;
    StopRoutineByName(this, Names::kUnloadRoutine);
}

void Cargo::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    GameObject* touched = NullCheck(other)->get_gameObject();
    // The carried test keeps a cargo that already hangs below the ship from being counted twice.
    if (falling && other->CompareTag(String::FromUtf8(Names::kShipTag)) && !carried)
        Catch(touched);
    // This test does not look at the state flags, so a held or carried cargo is lost to a hazard
    // just as a falling one is.
    if (other->CompareTag(String::FromUtf8(Names::kHazardTag)))
    {
        Lose();
        Object::Destroy(get_gameObject());
    }
}

// The first cargo becomes the visible load and starts Carry. A later one only adds to the count
// and the weight, then destroys itself: with one load carried, a second catch gives a cargoCount
// of 2 but still one hanging object.
void Cargo::Catch(GameObject* catcher)
{
    NullCheck(levelController)->cargoCarried = true;
    ship = catcher;
    ShipCargoState* load = NullCheck(shipCargo);
    if (load->carrying)
    {
        // Adding as unsigned makes an overflow wrap, where signed overflow would be undefined in
        // C++.
        load->cargoCount = int32_t(uint32_t(load->cargoCount) + 1u);
        SlowShip();
        Object::Destroy(get_gameObject());
        return;
    }
    carried = true;
    load->cargoCount = int32_t(uint32_t(load->cargoCount) + 1u);
    StartRoutineByName(this, Names::kCarryRoutine);
}

// The slowdown compounds with each load: at a weightFactor of 1.5, a thrust of 9 falls to 6 and
// then to 4. weightFactor must not be zero. The way back is the restore message sent to the ship,
// not a multiplication here.
void Cargo::SlowShip()
{
    ShipMover* mover = NullCheck(shipMover);
    mover->thrust /= weightFactor;
    mover->climbSpeed /= weightFactor;
}

// Also called after the cargo was dropped: holder still names the last creature then, which is how
// a creature pays for a cargo it let fall.
void Cargo::Lose()
{
    NullCheck(levelController)->LoseCargo(1);
    // A holder back in its pool, or one that has died, is not crushed again: the receiver's dead
    // flag stops a second death of a dead creature, and a pooled one is not there to be crushed.
    if (!Object::op_Implicit(holder) || !holder->get_activeInHierarchy())
        return;
    NullCheck(GameObject::GetComponent<CreatureDamageReceiver>(holder))->ApplyDamage(false, kCargoCrushingHit);
}

System::Collections::IEnumerator* Cargo::WhileHeld()
{
    return Routine(RunWhileHeld(this));
}

// Runs one pass a frame while a creature holds the cargo. Clearing held from outside ends the
// loop, and both ways out lead to the lines below it, which give the body its weight back and
// start the fall.
XELCOR_ITERATOR xelcor::Iterator Cargo::RunWhileHeld(Cargo* self)
{
    // A caller that has already set held skips the sound and the layer change.
    if (!self->held)
    {
        NullCheck(self->soundPlayer)->PlayEffect08();
        self->get_gameObject()->set_layer(Names::kHeldCargoLayer);
        self->held = true;
    }
    while (self->held)
    {
        if (!Object::op_Implicit(self->holder) || !self->holder->get_activeInHierarchy())
        {
            // Reset and drop at once: waiting a frame first would leave the cargo floating.
            LogInfo(Names::kHolderLostLog);
            self->held = false;
            // ResetState stops the cargo's routines, this one included, but no yield follows, so
            // the lines after the loop still run in this pass.
            self->ResetState();
            break;
        }
        NullCheck(self->body)->set_gravityScale(0.0f);
        self->falling = false;
        co_yield nullptr;
    }
    NullCheck(self->body)->set_gravityScale(1.0f);
    self->held = false;
    // Has to come after ResetState, which clears falling; set earlier, the flag would be lost and
    // Update would not follow the fall.
    self->falling = true;
}

System::Collections::IEnumerator* Cargo::Carry()
{
    return Routine(RunCarry(this));
}

// Keeps running while Unload drops the items, so the cargo hangs below the ship until it is
// destroyed.
XELCOR_ITERATOR xelcor::Iterator Cargo::RunCarry(Cargo* self)
{
    self->falling = false;
    self->verticalSpeed = 0.0f;
    self->SlowShip();
    NullCheck(self->shipCargo)->carrying = true;
    while (self->carried)
    {
        NullCheck(self->levelController)->cargoCarried = true;
        // A ship at height 5 puts the cargo at height 4. Setting the position each frame overrides
        // whatever physics did to the body in between.
        const Vector3 below = Vector3::op_Subtraction(NullCheck(self->ship)->get_transform()->get_position(), kCargoHangBelowShip);
        self->get_transform()->set_position(below);
        // When the ship dies the flag ends the loop one frame later, and the lines below then
        // restore the speed and reset the cargo.
        if (NullCheck(self->shipHealth)->hitPoints <= 0)
        {
            self->carried = false;
            NullCheck(self->body)->set_gravityScale(1.0f);
        }
        co_yield nullptr;
    }
    NullCheck(self->ship)->SendMessage(String::FromUtf8(Names::kRestoreShipSpeedMethod), nullptr);
    self->ResetState();
}

System::Collections::IEnumerator* Cargo::Unload()
{
    return Routine(RunUnload(this));
}

// Drops one item per step with a quarter second between steps: three loads go at about 0, 0.25 and
// 0.5 s. OnCollisionExit2D can stop it at any wait.
XELCOR_ITERATOR xelcor::Iterator Cargo::RunUnload(Cargo* self)
{
    const int32_t loads = NullCheck(self->shipCargo)->cargoCount;
    // Nothing to unload: without loads a pass would have no steps and never wait.
    if (loads < 1)
        co_return;
    self->unloadBatch = loads;
    int32_t left = loads;
    // loads is at least 1 here, so the division is sound. With a baseThrust of 12 and 3 loads,
    // each item gives back 4.
    const float share = NullCheck(self->shipMover)->baseThrust / float(loads);
    while (self->touchingGround)
    {
        for (int32_t step = 0; step < self->unloadBatch; ++step)
        {
            self->UnloadItem(share);
            left -= 1;
            // FinishUnloading destroys the cargo, and this routine goes with it during the wait
            // that follows.
            if (left == 0)
                self->FinishUnloading();
            co_yield Waits::Seconds(kCargoUnloadInterval);
        }
    }
}

void Cargo::UnloadItem(float share)
{
    OrvexEngine::Transform* own = get_transform();
    // Unlike the linked copy in Start, the item must be a GameObject: CastClass does not accept
    // another type.
    auto* item = NullCheck(xelcor::CastClass<GameObject>(reinterpret_cast<XelcorObject*>(Object::Instantiate(unloadItemPrefab, own->get_position(), own->get_rotation()))));
    OrvexEngine::Transform* placed = item->get_transform();
    const Vector3 at = placed->get_position();
    // An item created at height 0.1 is raised to 0.28, and one at 1.5 stays where it is; x and z
    // are kept.
    if (at.y < kLowestItemHeight)
        placed->set_position(Vector3{at.x, kLowestItemHeight, at.z});
    item->set_layer(Names::kIdleCargoLayer);
    NullCheck(shipMover)->climbSpeed += share;
    ShipCargoState* load = NullCheck(shipCargo);
    load->cargoCount = int32_t(uint32_t(load->cargoCount) - 1u);
    NullCheck(scoreCounter)->AddScore(pointsPerItem);
}

// Does the ship's clean-up itself, because destroying the cargo ends RunCarry before it reaches
// its own restore message.
void Cargo::FinishUnloading()
{
    ShipCargoState* load = NullCheck(shipCargo);
    load->carrying = false;
    NullCheck(ship)->SendMessage(String::FromUtf8(Names::kRestoreShipSpeedMethod), nullptr);
    load->cargoCount = 0;
    Object::Destroy(get_gameObject());
}
}
