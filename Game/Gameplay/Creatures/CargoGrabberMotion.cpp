/*
 * Takes the creature from a found cargo to carrying it upwards, as a chain of routines started by
 * name: HandleContact, then ApproachCargo, which calls Steer each frame, then LiftCargo. The flags
 * approaching and lifting keep the loops going, while carrying tells the death relay that there is
 * a cargo to release. A target that vanishes breaks the chain: during the approach the creature is
 * swapped for its replacement, during the lift its root is despawned. The relay's carriedCargo is
 * set for the approach and has to be cleared whenever the target is given up.
 */
#include "Game/Gameplay/Creatures/CargoGrabberMotion.h"

#include <cmath>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Cargo/Cargo.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Creatures/CargoGrabberDeathRelay.h"
#include "Game/Gameplay/Creatures/CargoGrabberHit.h"
#include "Game/Gameplay/Creatures/CreatureFacing.h"
#include "Game/Gameplay/Creatures/GroundWalk.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::CargoGrabberMotion, GameScripts::kGameAssemblyName, "", "CargoGrabberMotion", Game::CreatureMotionBase)
{
    using Game::CargoGrabberMotion;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&CargoGrabberMotion::walkSpeed>("walkSpeed");
    c.Field<&CargoGrabberMotion::climbForce>("climbForce");
    c.Field<&CargoGrabberMotion::approaching>("approaching", kState);
    c.Field<&CargoGrabberMotion::lifting>("lifting", kState);
    c.Field<&CargoGrabberMotion::carrying>("carrying", kState);
    c.Field<&CargoGrabberMotion::hit>("hit", kState);
    c.Field<&CargoGrabberMotion::deathRelay>("deathRelay");
    c.Field<&CargoGrabberMotion::mover>("mover");
    c.Field<&CargoGrabberMotion::body>("body");
    c.Field<&CargoGrabberMotion::bodyTransform>("bodyTransform");
    c.Field<&CargoGrabberMotion::dodgeImpulse>("dodgeImpulse", kState);
    c.Constructor<&CargoGrabberMotion::_ctor>();
    c.Method<&CargoGrabberMotion::Start>("Start", kMethodFamily);
    c.Virtual<&CargoGrabberMotion::Configure>("Configure");
    c.Virtual<&CargoGrabberMotion::ResetState>("ResetState");
    c.Virtual<&CargoGrabberMotion::HandleContact>("HandleContact");
    c.Method<&CargoGrabberMotion::ApproachCargo>(Game::Names::kApproachCargoRoutine);
    c.Method<&CargoGrabberMotion::LiftCargo>(Game::Names::kLiftCargoRoutine);
    c.Method<&CargoGrabberMotion::UpdateFacing>("UpdateFacing");
    c.Method<&CargoGrabberMotion::Steer>("Steer");
    c.Method<&CargoGrabberMotion::TurnStep>("TurnStep");
    c.Method<&CargoGrabberMotion::ApplyFacing>(Game::Names::kApplyFacingRoutine);
    c.Virtual<&CargoGrabberMotion::ReactToThreat>("ReactToThreat");
}

namespace Game
{
namespace
{
using OrvexEngine::GameObject;
using OrvexEngine::Object;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

constexpr float kDodgeImpulse = 1000.0f;
// A shot this far above or below never makes the grabber dodge.
constexpr float kDodgeReach = 10.0f;
constexpr float kLiftSettle = 0.125f;
// Subtracted from the root's position, so a positive y hangs the cargo below.
const Vector3 kCargoBelowGrabber{0.0f, 1.0f, 0.0f};
}

void CargoGrabberMotion::_ctor()
{
    CreatureMotionBase::_ctor();
    walkSpeed = 36.0f;
}

void CargoGrabberMotion::Start()
{
    root = NullCheck(get_transform()->get_parent())->get_gameObject();
    hit = GetComponent<CargoGrabberHit>();
    leftFacingEuler = Vector3{0.0f, 180.0f, 0.0f};
    rightFacingEuler = Vector3::get_zero();
    // Dispatched virtually, so a derived class's own ResetState would run here.
    xelcor::CallVirtual<&CreatureMotionBase::ResetState>(static_cast<CreatureMotionBase*>(this));
}

void CargoGrabberMotion::Configure() { ResetState(); }

// Runs on each spawn and on death as well as from Start. The target is left as it is; the hit
// script sets a new one before it starts HandleContact.
void CargoGrabberMotion::ResetState()
{
    approaching = false;
    turnedRight = targetInFront = false;
    engaged = false;
    facingLeft = false;
    // A creature back from its pool neither lifts nor carries what its former life held.
    lifting = carrying = false;
}

void CargoGrabberMotion::UpdateFacing()
{
    const float targetX = NullCheck(target)->get_transform()->get_position().x;
    FaceTarget(*this, get_transform()->get_position().x, NullCheck(root)->get_transform()->get_position().x, targetX);
}

// Acts on facingLeft, so UpdateFacing comes first. The body snaps to 180 or 0 degrees, with no
// turn in between.
void CargoGrabberMotion::ApplyFacing()
{
    facingEuler = facingLeft ? leftFacingEuler : rightFacingEuler;
    NullCheck(mover)->direction = facingLeft ? Vector3::get_left() : Vector3::get_right();
    NullCheck(bodyTransform)->set_eulerAngles(facingEuler);
}

void CargoGrabberMotion::TurnStep()
{
    UpdateFacing();
    StartRoutineByName(this, Names::kApplyFacingRoutine);
}

// A steady force, for callers that repeat it every frame, unlike the single impulse of a dodge; z
// is dropped.
void CargoGrabberMotion::Push(Vector3 direction, float force)
{
    NullCheck(body)->AddForce(OrvexEngine::Vector2{direction.x * force, direction.y * force});
}

// Sideways the mover walks until the target is less than 1 unit away. Vertically the size of the
// gap counts, not its sign: 2 or more pushes down, under 1.5 pushes up, and in between nothing is
// added. With d at (3, -5) the creature walks and is pushed down; at (0.5, -1.8) it stands, gets
// no push and goes on to the lift.
void CargoGrabberMotion::Steer()
{
    const Vector3 d = Vector3::op_Subtraction(NullCheck(target)->get_transform()->get_position(), get_transform()->get_position());
    NullCheck(mover)->speed = std::fabs(d.x) >= 1.0f ? walkSpeed : 0.0f;
    if (std::fabs(d.y) >= 2.0f)
        Push(Vector3::get_down(), climbForce / 1.5f);
    if (std::fabs(d.y) < 1.5f)
        Push(Vector3::get_up(), climbForce / 1.5f);
    if (std::fabs(d.x) > 1.0f || std::fabs(d.y) > 2.0f)
        return;
    // This runs inside ApproachCargo, and stopping a routine does not cut short the pass in
    // progress. Control still returns to that loop, which leaves when it sees lifting.
    StopRoutineByName(this, Names::kApproachCargoRoutine);
    StopRoutineByName(this, Names::kHandleContactRoutine);
    mover->speed = 0.0f;
    // Set before the routine starts, as the lift loop runs only while this is true.
    lifting = true;
    StartRoutineByName(this, Names::kLiftCargoRoutine);
}

System::Collections::IEnumerator* CargoGrabberMotion::HandleContact() { return Routine(RunHandleContact(this)); }

XELCOR_ITERATOR xelcor::Iterator CargoGrabberMotion::RunHandleContact(CargoGrabberMotion* self)
{
    // Tests the engine object, so a destroyed cargo counts as gone even if the pointer is not
    // null.
    if (!Object::op_Implicit(self->target))
    {
        // The cargo went away during the approach: the creature becomes its replacement kind.
        StopRoutineByName(self, Names::kHandleContactRoutine);
        NullCheck(self->hit)->TransformIntoReplacement();
        co_return;
    }
    self->approaching = true;
    NullCheck(self->deathRelay)->carriedCargo = self->target;
    StartRoutineByName(self, Names::kApproachCargoRoutine);
    co_yield nullptr;
}

System::Collections::IEnumerator* CargoGrabberMotion::ApproachCargo() { return Routine(RunApproachCargo(this)); }

XELCOR_ITERATOR xelcor::Iterator CargoGrabberMotion::RunApproachCargo(CargoGrabberMotion* self)
{
    Cargo* cargo = NullCheck(GameObject::GetComponent<Cargo>(NullCheck(self->target)));
    // The cargo is claimed at the start of the approach, not on arrival: grabbed makes other
    // grabbers' triggers refuse it, and carrying makes the death relay release it if this creature
    // is killed on the way.
    NullCheck(cargo)->holder = self->root;
    self->carrying = true;
    cargo->grabbed = true;
    NullCheck(self->mover)->speed = self->climbForce;
    while (self->approaching && !self->lifting)
    {
        if (!Object::op_Implicit(self->target))
        {
            self->LoseTarget();
            co_return;
        }
        self->currentEuler = NullCheck(self->body)->get_transform()->get_eulerAngles();
        self->UpdateFacing();
        self->Steer();
        if (self->lifting)
            co_return;
        self->ApplyFacing();
        co_yield nullptr;
    }
}

// The target is cleared before HandleContact starts again, so that routine takes its first branch
// and swaps the creature.
void CargoGrabberMotion::LoseTarget()
{
    target = nullptr;
    NullCheck(deathRelay)->carriedCargo = nullptr;
    StartRoutineByName(this, Names::kHandleContactRoutine);
    StopRoutineByName(this, Names::kApproachCargoRoutine);
}

System::Collections::IEnumerator* CargoGrabberMotion::LiftCargo() { return Routine(RunLiftCargo(this)); }

XELCOR_ITERATOR xelcor::Iterator CargoGrabberMotion::RunLiftCargo(CargoGrabberMotion* self)
{
    OrvexEngine::Transform* rootTransform = NullCheck(self->root)->get_transform();
    NullCheck(rootTransform->GetComponent<GroundWalk>())->set_enabled(false);
    StartRoutineByName(NullCheck(GameObject::GetComponent<Cargo>(NullCheck(self->target))), Names::kWhileHeldRoutine);
    co_yield Waits::Seconds(kLiftSettle);
    // Ends when ResetState clears lifting, as it does on death.
    while (self->lifting)
    {
        if (!Object::op_Implicit(self->target))
        {
            // The cargo is gone (caught, broken or lost): nothing left to do here.
            self->StopAllCoroutines();
            PoolNamed(Names::kCreaturePool)->Despawn(rootTransform);
            co_return;
        }
        self->Push(Vector3::get_up(), self->walkSpeed);
        // The cargo is placed anew each frame, not parented: with the root at y 12 it hangs at y
        // 11.
        self->target->get_transform()->set_position(Vector3::op_Subtraction(rootTransform->get_position(), kCargoBelowGrabber));
        co_yield nullptr;
    }
}

void CargoGrabberMotion::ReactToThreat(Vector3 point)
{
    // Range gives 0 to 4 and only 0 goes on, so on average one shot in five gets a reaction.
    if (OrvexEngine::Random::Range(0, 5) > 0)
        return;
    const float rootY = NullCheck(root)->get_transform()->get_position().y;
    // The push is away from the shot: with the shot at 9, a root at 12 gets +1000 and a root at 5
    // gets -1000. Equal heights push down.
    dodgeImpulse = rootY > point.y ? kDodgeImpulse : -kDodgeImpulse;
    if (std::fabs(rootY - point.y) >= kDodgeReach)
        return;
    NullCheck(body)->AddForce(OrvexEngine::Vector2{0.0f, dodgeImpulse}, OrvexEngine::ForceMode2D::Impulse);
    if (carrying && Object::op_Implicit(target))
    {
        Cargo* cargo = NullCheck(GameObject::GetComponent<Cargo>(target));
        cargo->grabbed = cargo->held = false;
        cargo->holder = nullptr;
        target = nullptr;
        // Let go for good: a later death of this instance must not take the cargo with it.
        NullCheck(deathRelay)->carriedCargo = nullptr;
    }
    // Comes last, as it despawns the root this script hangs under.
    NullCheck(hit)->TransformIntoReplacement();
}
}
