/*
 * Decides from trigger events and a timer whether the creature goes for a cargo or is swapped for
 * its replacement. OnSpawned begins each life by clearing contact and cargoTaken and starting the
 * timer. An accepted cargo sets both flags, stops the animation and hands the target to the motion
 * script, whose routines carry on from there. That script also calls the swap, which ends with
 * this creature's own root going back to the pool.
 */
#include "Game/Gameplay/Creatures/CargoGrabberHit.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/CargoGrabberMotion.h"
#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/ShieldHolder.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CargoGrabberHit, GameScripts::kGameAssemblyName, "", "CargoGrabberHit", Game::CreatureHitBase)
{
    using Game::CargoGrabberHit;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&CargoGrabberHit::replacementPrefab>("replacementPrefab");
    c.Field<&CargoGrabberHit::health>("health", kState);
    c.Field<&CargoGrabberHit::spawner>("spawner", kState);
    c.Field<&CargoGrabberHit::grabberMotion>("grabberMotion", kState);
    c.Method<&CargoGrabberHit::Start>("Start", kMethodFamily);
    c.Virtual<&CargoGrabberHit::OnSpawned>("OnSpawned");
    c.Virtual<&CargoGrabberHit::OnTriggerEnter2D>("OnTriggerEnter2D");
    c.Virtual<&CargoGrabberHit::OnTriggerExit2D>("OnTriggerExit2D");
    c.Method<&CargoGrabberHit::TransformTimer>(Game::Names::kTransformTimerRoutine);
    c.Method<&CargoGrabberHit::TransformIntoReplacement>("TransformIntoReplacement");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Transform;
using System::String;
using xelcor::NullCheck;

// Without a cargo this long after its spawn, the grabber becomes its replacement kind.
constexpr float kReplacementDelay = 3.0f;

bool IsTagged(OrvexEngine::Collider2D* other, const char* tag) { return NullCheck(other)->CompareTag(String::FromUtf8(tag)); }
}

void CargoGrabberHit::Start()
{
    CreatureHitBase::Start();
    spawner = GameObject::GetComponent<CreatureSpawner>(NullCheck(gameController));
    health = NullCheck(get_transform()->get_parent())->GetComponent<HealthRecord>();
    grabberMotion = GetComponent<CargoGrabberMotion>();
}

void CargoGrabberHit::OnSpawned()
{
    // The first hand-out comes before Start.
    grabberMotion = GetComponent<CargoGrabberMotion>();
    // An instance from the pool may still have its former flags: a set contact would keep the
    // timer from swapping it, and a set cargoTaken would refuse every cargo.
    contact = false;
    cargoTaken = false;
    NullCheck(grabberMotion)->ResetState();
    StartRoutineByName(this, Names::kTransformTimerRoutine);
}

System::Collections::IEnumerator* CargoGrabberHit::TransformTimer() { return Routine(RunTransformTimer(this)); }

XELCOR_ITERATOR xelcor::Iterator CargoGrabberHit::RunTransformTimer(CargoGrabberHit* self)
{
    co_yield Waits::Seconds(kReplacementDelay);
    if (!self->contact)
        self->TransformIntoReplacement();
}

void CargoGrabberHit::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    if (!IsTagged(other, Names::kCargoTag))
        return;
    Cargo* cargo = NullCheck(other->GetComponent<Cargo>());
    if (cargo->grabbed || cargoTaken || cargo->carried || cargo->falling)
        return;
    // The idle walk is stopped first, because its turn sets a mover's direction and a body's
    // angles just as the approach does.
    NullCheck(animation)->animating = false;
    contact = true;
    StopRoutineByName(this, Names::kLoseTargetRoutine);
    animation->StopAllCoroutines();
    CreatureMotionBase* own = NullCheck(motion);
    own->targetInRange = true;
    own->engaged = true;
    // Has to be in place before the contact routine starts, since that swaps the creature when it
    // finds no target.
    own->target = other->get_gameObject();
    StartRoutineByName(own, Names::kHandleContactRoutine);
    cargoTaken = true;
}

void CargoGrabberHit::OnTriggerExit2D(OrvexEngine::Collider2D* other)
{
    // Once a cargo has been taken, its leaving the trigger no longer calls the grab off. contact
    // then stays set until the next spawn, so the timer does not swap a busy creature.
    if (IsTagged(other, Names::kCargoTag) && !NullCheck(other->GetComponent<Cargo>())->grabbed && !cargoTaken)
    {
        contact = false;
        StartRoutineByName(this, Names::kLoseTargetRoutine);
        NullCheck(motion)->targetInRange = false;
        motion->engaged = false;
    }
    // A shot counts when it leaves the trigger, and only during the lift; its position there
    // decides which way the dodge goes.
    if (other->get_gameObject()->get_layer() == Names::kPlayerShotLayer && NullCheck(grabberMotion)->lifting)
        grabberMotion->ReactToThreat(other->get_transform()->get_position());
}

// Needs the spawner and health found in Start. Callers make this their last act, since the root is
// back in the pool afterwards.
void CargoGrabberHit::TransformIntoReplacement()
{
    Transform* own = get_transform();
    Transform* oldRoot = NullCheck(own->get_parent());
    Transform* replacement = PoolNamed(Names::kCreaturePool)->Spawn(replacementPrefab, own->get_position(), own->get_rotation());
    if (NullCheck(health)->shield > 0.0f)
    {
        // The sticker moves across before the old root is despawned, and three links change with
        // it: the new holder, the parent transform and the sticker's own creature.
        ShieldSticker* sticker = NullCheck(oldRoot->GetComponent<ShieldHolder>())->sticker;
        NullCheck(replacement->GetComponent<ShieldHolder>())->TakeSticker(sticker);
        NullCheck(sticker)->get_transform()->SetParent(replacement);
        sticker->creature = replacement->get_gameObject();
    }
    auto* live = NullCheck(NullCheck(spawner)->liveCreatures);
    // Adding before removing keeps the list from running short in between: a single live creature
    // gives 1, 2, 1 and not 1, 0, 1.
    live->Add(replacement);
    live->Remove(oldRoot);
    PoolNamed(Names::kCreaturePool)->Despawn(oldRoot);
}
}
