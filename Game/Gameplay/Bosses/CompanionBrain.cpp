/*
 * Steers the companion and passes control from one action to the next. Update does the steering,
 * but only while an action has set chasing: it reads the target, derives side, blocked state and
 * distance, then sets heading, speed and height push from them. Actions come in through
 * ExecuteAction, either by a direct request or through the Next coroutine, which an ending action
 * asks for with RequestNext. The sensor writes engaged and target, and those two decide whether
 * Next draws a weighted action or falls back to the idle one.
 */
#include "Game/Gameplay/Bosses/CompanionBrain.h"

#include <cmath>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/BrainSteering.h"
#include "Game/Gameplay/Bosses/CompanionAction.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CompanionBrain, GameScripts::kGameAssemblyName, "", "CompanionBrain", OrvexEngine::MonoBehaviour)
{
    using Game::CompanionBrain;
    c.Flags(kTypeAttributePublic);
    c.Field<&CompanionBrain::actions>("actions");
    c.Field<&CompanionBrain::weights>("weights");
    c.Field<&CompanionBrain::target>("target");
    c.Field<&CompanionBrain::candidateA>("candidateA");
    c.Field<&CompanionBrain::candidateB>("candidateB");
    c.Field<&CompanionBrain::engaged>("engaged");
    c.Field<&CompanionBrain::chasing>("chasing");
    c.Field<&CompanionBrain::blocked>("blocked");
    c.Field<&CompanionBrain::chaseSpeed>("chaseSpeed");
    c.Field<&CompanionBrain::cruiseSpeed>("cruiseSpeed");
    c.Field<&CompanionBrain::nearDistance>("nearDistance");
    c.Field<&CompanionBrain::retreatSpeed>("retreatSpeed");
    c.Field<&CompanionBrain::farDistance>("farDistance");
    c.Field<&CompanionBrain::body>("body");
    c.Field<&CompanionBrain::visual>("visual");
    c.Field<&CompanionBrain::sensorObject>("sensorObject");
    c.Field<&CompanionBrain::distance>("distance");
    c.Field<&CompanionBrain::hoverOffset>("hoverOffset");
    c.Field<&CompanionBrain::mover>("mover");
    c.Field<&CompanionBrain::targetEuler>("targetEuler");
    c.Field<&CompanionBrain::leftFacingEuler>("leftFacingEuler");
    c.Field<&CompanionBrain::rightFacingEuler>("rightFacingEuler");
    c.Field<&CompanionBrain::currentEuler>("currentEuler");
    c.Field<&CompanionBrain::targetPosition>("targetPosition");
    c.Field<&CompanionBrain::turningFromLeft>("turningFromLeft");
    c.Field<&CompanionBrain::turningFromRight>("turningFromRight");
    c.Field<&CompanionBrain::targetOnLeft>("targetOnLeft");
    c.Field<&CompanionBrain::roll>("roll");
    c.Field<&CompanionBrain::chosenIndex>("chosenIndex");
    c.Field<&CompanionBrain::shotPrefab>("shotPrefab");
    c.Field<&CompanionBrain::chaseShip>("chaseShip");
    c.Field<&CompanionBrain::hoverMode>("hoverMode");
    c.Field<&CompanionBrain::pickNearest>("pickNearest");
    c.Field<&CompanionBrain::fixedFacing>("fixedFacing");
    c.Field<&CompanionBrain::disabled>("disabled");
    c.Constructor<&CompanionBrain::_ctor>();
    c.Method<&CompanionBrain::Start>("Start", kMethodPrivate);
    c.Method<&CompanionBrain::Update>("Update", kMethodPrivate);
    c.Method<&CompanionBrain::RunIdleAction>("RunIdleAction");
    c.Method<&CompanionBrain::RequestNext>("RequestNext");
    c.Method<&CompanionBrain::RunAction>("RunAction");
    c.Method<&CompanionBrain::ChooseAction>("ChooseAction");
    c.Method<&CompanionBrain::UpdateFacing>("UpdateFacing");
    c.Method<&CompanionBrain::TrackTarget>("TrackTarget");
    c.Method<&CompanionBrain::UpdateBlocked>("UpdateBlocked");
    c.Method<&CompanionBrain::UpdateDirection>("UpdateDirection");
    c.Method<&CompanionBrain::Next>("Next", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kArrivalSpeed = 500.0f;
constexpr float kNextActionSpeed = 3000.0f;
}

void CompanionBrain::_ctor()
{
    actions = ActionList::New();
    weights = WeightList::New();
    leftFacingEuler = Vector3{0.0f, 180.0f, 0.0f};
}

// Hover mode leaves with no target and no action started. With chaseShip the tagged ship becomes
// the target, again without an action. Otherwise the companion comes in at arrival speed and
// begins idling.
void CompanionBrain::Start()
{
    mover = GetComponent<DirectionalMover>();
    body = GetComponent<OrvexEngine::Rigidbody2D>();
    if (hoverMode)
        return;
    if (chaseShip)
    {
        target = ActionSupport::TaggedTransform(Names::kShipTag);
        return;
    }
    xelcor::NullCheck(mover)->speed = kArrivalSpeed;
    ExecuteAction(kIdleAction);
}

void CompanionBrain::Update()
{
    // The firing actions set chasing in BeginChase and clear it in HandOver. Outside that span the
    // mover keeps the last speed it was given.
    if (!chasing || !ActionSupport::Present(target))
        return;
    // TrackTarget takes side and distance from this copy, so it is refreshed first. If pickNearest
    // swaps the target there, the copy follows on the next frame, while the height push below
    // already uses the new target.
    targetPosition = target->get_position();
    UpdateFacing();
    TrackTarget();
    UpdateDirection();
    // Set after TrackTarget, because ChosenSpeed depends on the distance and blocked values
    // computed there.
    xelcor::NullCheck(mover)->speed = ChosenSpeed();
    // The push uses chaseSpeed as its force and leaves a band of 2 units: for a target at height
    // 100 it acts above 102 or below 98.
    if (!hoverMode)
        BrainSteering::PushTowardHeight(this, target->get_position().y);
}

// With nearDistance 100 and farDistance 300, a distance of 400 gives chaseSpeed, or cruiseSpeed
// when blocked; 50 gives the negated retreatSpeed, which backs off; 100 to 300 inclusive gives
// cruiseSpeed.
float CompanionBrain::ChosenSpeed() const
{
    if (distance > farDistance && !blocked)
        return chaseSpeed;
    if (distance < nearDistance)
        return -retreatSpeed;
    return cruiseSpeed;
}

void CompanionBrain::RunIdleAction()
{
    if (!disabled)
        ExecuteAction(kIdleAction);
}

void CompanionBrain::RequestNext()
{
    // The routine is started on the brain, not on the ending action, so stopping the actions'
    // coroutines does not stop it.
    if (!disabled)
        StartRoutineByName(this, Names::kNextActionRoutine);
}

void CompanionBrain::RunAction(int32_t index)
{
    if (disabled)
        return;
    ActionList* list = xelcor::NullCheck(actions);
    // Clears out whatever is still running, including an action's timeout routine, so that two
    // actions do not overlap. Cancel is not called here.
    for (int32_t i = 0; i < list->get_Count(); ++i)
        xelcor::NullCheck(list->get_Item(i))->StopAllCoroutines();
    ExecuteAction(index);
}

void CompanionBrain::ExecuteAction(int32_t index)
{
    xelcor::CallVirtual<&CompanionAction::Execute>(xelcor::NullCheck(xelcor::NullCheck(actions)->get_Item(index)));
}

// With weights 30 and 50, a roll of 35 falls in 30 to 79 and picks the second action, while a roll
// of 90 keeps the earlier chosenIndex. The actions list needs an entry for each weight.
int32_t CompanionBrain::ChooseAction() { return BrainSteering::ChooseAction(this); }

// The second test wins where both hold: for a wanted yaw of 180, a current yaw of 178 ends with
// turningFromRight set, while 190 sets turningFromLeft.
void CompanionBrain::UpdateFacing() { BrainSteering::UpdateFacing(this); }

void CompanionBrain::UpdateBlocked() { BrainSteering::UpdateBlocked(this); }

void CompanionBrain::UpdateDirection()
{
    // Fixed facing skips the whole step, so the mover's direction and targetEuler stay as they
    // were too, not just the visual's rotation.
    if (!fixedFacing)
        BrainSteering::UpdateDirection(this);
}

void CompanionBrain::TrackTarget()
{
    BrainSteering::ReadTargetSide(this);
    // Relies on the turning flags that UpdateFacing has just written, and on the target as it was
    // before any swap below.
    UpdateBlocked();
    if (pickNearest)
    {
        const Vector3 own = get_transform()->get_position();
        const float toB = Vector3::Distance(own, xelcor::NullCheck(candidateB)->get_position());
        const float toA = Vector3::Distance(own, xelcor::NullCheck(candidateA)->get_position());
        // A tie goes to candidateA. Both candidates must be set when pickNearest is on.
        target = toB < toA ? candidateB : candidateA;
    }
    const float offset = hoverMode ? hoverOffset : 0.0f;
    // In hover mode the distance is to a point beside the target: target x 100, offset 30 and own
    // x 50 give 20. The side read above ignores the offset.
    distance = std::abs(targetPosition.x - offset - get_transform()->get_position().x);
}

System::Collections::IEnumerator* CompanionBrain::Next()
{
    return Routine(RunNext(this));
}

XELCOR_ITERATOR xelcor::Iterator CompanionBrain::RunNext(CompanionBrain* self)
{
    // This speed lasts until something else sets it; Update replaces it once an action starts the
    // chase.
    xelcor::NullCheck(self->mover)->speed = kNextActionSpeed;
    if (self->engaged)
    {
        self->UpdateFacing();
        self->ExecuteAction(self->ChooseAction());
    }
    else
    {
        self->ExecuteAction(kIdleAction);
    }
    co_yield nullptr;
}
}
