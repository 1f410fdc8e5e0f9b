/*
 * Drives the beam boss: while active, each frame takes a chase step and, when the distance is
 * large, may break off into an escape. Actions sit in a list and are started by index through
 * their virtual Execute; a finished action calls RequestNext, which starts a coroutine by name.
 * Most of the steering is delegated to BrainSteering, which is handed this object, so the brain's
 * fields are the state the two share.
 */
#include "Game/Gameplay/Bosses/BeamBossBrain.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/BeamBossAction.h"
#include "Game/Gameplay/Bosses/BrainSteering.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamBossBrain, GameScripts::kGameAssemblyName, "", "BeamBossBrain", OrvexEngine::MonoBehaviour)
{
    using Game::BeamBossBrain;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamBossBrain::actions>("actions");
    c.Field<&BeamBossBrain::weights>("weights");
    c.Field<&BeamBossBrain::ship>("ship");
    c.Field<&BeamBossBrain::secondTarget>("secondTarget");
    c.Field<&BeamBossBrain::target>("target");
    c.Field<&BeamBossBrain::active>("active");
    c.Field<&BeamBossBrain::blocked>("blocked");
    c.Field<&BeamBossBrain::chaseSpeed>("chaseSpeed");
    c.Field<&BeamBossBrain::body>("body");
    c.Field<&BeamBossBrain::visual>("visual");
    c.Field<&BeamBossBrain::distance>("distance");
    c.Field<&BeamBossBrain::mover>("mover");
    c.Field<&BeamBossBrain::targetEuler>("targetEuler");
    c.Field<&BeamBossBrain::leftFacingEuler>("leftFacingEuler");
    c.Field<&BeamBossBrain::rightFacingEuler>("rightFacingEuler");
    c.Field<&BeamBossBrain::currentEuler>("currentEuler");
    c.Field<&BeamBossBrain::targetPosition>("targetPosition");
    c.Field<&BeamBossBrain::turningFromLeft>("turningFromLeft");
    c.Field<&BeamBossBrain::turningFromRight>("turningFromRight");
    c.Field<&BeamBossBrain::targetOnLeft>("targetOnLeft");
    c.Field<&BeamBossBrain::roll>("roll");
    c.Field<&BeamBossBrain::chosenIndex>("chosenIndex");
    c.Field<&BeamBossBrain::shotPrefab>("shotPrefab");
    c.Constructor<&BeamBossBrain::_ctor>();
    c.Method<&BeamBossBrain::Start>("Start", kMethodPrivate);
    c.Method<&BeamBossBrain::Update>("Update", kMethodPrivate);
    c.Method<&BeamBossBrain::RequestNext>("RequestNext");
    c.Method<&BeamBossBrain::PickNearestTarget>("PickNearestTarget");
    c.Method<&BeamBossBrain::Escape>("Escape");
    c.Method<&BeamBossBrain::RunEscapeAction>("RunEscapeAction");
    c.Method<&BeamBossBrain::ChooseAction>("ChooseAction");
    c.Method<&BeamBossBrain::UpdateFacing>("UpdateFacing");
    c.Method<&BeamBossBrain::TrackTarget>("TrackTarget");
    c.Method<&BeamBossBrain::UpdateBlocked>("UpdateBlocked");
    c.Method<&BeamBossBrain::UpdateDirection>("UpdateDirection");
    c.Method<&BeamBossBrain::Next>("Next", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kStopDistance = 10.0f;
// The test against this is strict, so at a distance of exactly 50 no escape is drawn.
constexpr float kEscapeDistance = 50.0f;
// Two draws of 0 to 199 escape: once per hundred frames on average.
constexpr int32_t kEscapeDraws = 200;
constexpr int32_t kEscapingDraws = 2;
}

void BeamBossBrain::_ctor()
{
    // Each brain gets its own empty lists; an action can be executed only once the list holds an
    // entry at its index.
    actions = ActionList::New();
    weights = WeightList::New();
    rightFacingEuler = Vector3{0.0f, 180.0f, 0.0f};
}

void BeamBossBrain::Start()
{
    // Either lookup gives null when no object carries the tag, so both transforms may be empty
    // after Start.
    ship = ActionSupport::TaggedTransform(Names::kShipTag);
    secondTarget = ActionSupport::TaggedTransform(Names::kSecondTargetTag);
    body = GetComponent<OrvexEngine::Rigidbody2D>();
    mover = GetComponent<DirectionalMover>();
}

void BeamBossBrain::Update()
{
    if (!active)
        return;
    BrainSteering::ChaseStep(this);
    // Tested after the chase step, so any change that step makes to `distance` counts in the same
    // frame.
    if (distance > kEscapeDistance)
        MaybeEscape();
}

void BeamBossBrain::MaybeEscape()
{
    // The integer range excludes its upper bound, so 0 and 1 go on to escape while 2 to 199
    // return. At 60 frames per second that averages one escape in about 1.7 seconds spent beyond
    // the distance.
    if (OrvexEngine::Random::Range(0, kEscapeDraws) >= kEscapingDraws)
        return;
    // Cleared before the escape starts, so the next Update returns at its first test and can't
    // draw a second escape until `active` is set again.
    active = false;
    Escape();
}

// The coroutine is found by its name, so renaming it in the class description means changing the
// constant as well.
void BeamBossBrain::RequestNext() { StartRoutineByName(this, Names::kNextActionRoutine); }

void BeamBossBrain::PickNearestTarget() { BrainSteering::PickNearestTarget(this); }

void BeamBossBrain::Escape()
{
    // The stop and cancel come before the escape action starts; in the other order they could cut
    // off the escape itself.
    BrainSteering::StopAndCancelActions(this);
    ExecuteAction(kEscapeAction);
}

// Starts the same action as Escape but without stopping or cancelling the others first.
void BeamBossBrain::RunEscapeAction() { ExecuteAction(kEscapeAction); }

void BeamBossBrain::ExecuteAction(int32_t index)
{
    // Both the list and the entry are null-checked, and the virtual call makes a derived action's
    // own Execute run if it has one.
    xelcor::CallVirtual<&BeamBossAction::Execute>(xelcor::NullCheck(xelcor::NullCheck(actions)->get_Item(index)));
}

int32_t BeamBossBrain::ChooseAction() { return BrainSteering::ChooseAction(this); }

void BeamBossBrain::UpdateFacing() { BrainSteering::UpdateFacing(this); }

void BeamBossBrain::UpdateBlocked() { BrainSteering::UpdateBlocked(this); }

void BeamBossBrain::UpdateDirection() { BrainSteering::UpdateDirection(this); }

void BeamBossBrain::TrackTarget() { BrainSteering::TrackTarget(this, kStopDistance); }

System::Collections::IEnumerator* BeamBossBrain::Next()
{
    return Routine(BrainSteering::RunNext(this));
}
}
