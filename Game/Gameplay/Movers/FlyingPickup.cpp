/*
 * Moves a pickup by easing it toward a `destination` that changes with its phase. Enabling it
 * picks a random point and sets `moving`; StartHoming sets `homing`, after which Update chooses
 * the target anew each frame; disabling it resets both flags, the scale and the delayed behaviour,
 * so that the next enable starts afresh. Start looks up the ship, the second target and the level
 * controller by tag, and Update relies on that controller in each frame, moving or not.
 */
#include "Game/Gameplay/Movers/FlyingPickup.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

// The fields marked with `kState` are filled in at run time and are not serialized; the other four
// come from the prefab. EnableLater is registered under the same constant that OnEnable passes to
// start it, so the two names cannot drift apart.
XELCOR_DEFINE_CLASS(Game::FlyingPickup, GameScripts::kGameAssemblyName, "", "FlyingPickup", OrvexEngine::MonoBehaviour)
{
    using Game::FlyingPickup;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&FlyingPickup::baseScale>("baseScale");
    c.Field<&FlyingPickup::enableDelay>("enableDelay");
    c.Field<&FlyingPickup::flySpeed>("flySpeed");
    c.Field<&FlyingPickup::delayedBehaviour>("delayedBehaviour");
    c.Field<&FlyingPickup::ship>("ship", kState);
    c.Field<&FlyingPickup::secondTarget>("secondTarget", kState);
    c.Field<&FlyingPickup::destination>("destination", kState);
    c.Field<&FlyingPickup::moving>("moving", kState);
    c.Field<&FlyingPickup::homing>("homing", kState);
    c.Field<&FlyingPickup::levelController>("levelController", kState);
    c.Method<&FlyingPickup::Start>("Start", kMethodPrivate);
    c.Method<&FlyingPickup::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&FlyingPickup::Update>("Update", kMethodPrivate);
    c.Method<&FlyingPickup::OnDisable>("OnDisable", kMethodPrivate);
    c.Method<&FlyingPickup::StartHoming>("StartHoming");
    c.Method<&FlyingPickup::EnableLater>(FlyingPickup::kEnableLaterRoutine);
}

namespace Game
{
namespace
{
using ActionSupport::TaggedTransform;
using OrvexEngine::Object;
using OrvexEngine::Random;
using OrvexEngine::Vector3;

// Applied to x and y separately, so the farthest draw is a corner about 7.07 units away. That is
// inside `kLostDistance`, so the drift does not count as lost on its first frame when the pickup
// starts at z 0.
constexpr float kScatter = 5.0f;
// Beyond this from its destination a pickup stops: it has been carried off, or missed.
constexpr float kLostDistance = 10.0f;
}

void FlyingPickup::Start()
{
    if (Object::op_Implicit(delayedBehaviour))
        delayedBehaviour->set_enabled(false);
    ship = TaggedTransform(Names::kShipTag);
    secondTarget = TaggedTransform(Names::kSecondTargetTag);
    OrvexEngine::Transform* controller = TaggedTransform(Names::kGameControllerTag);
    levelController = xelcor::NullCheck(controller)->GetComponent<LevelController>();
}

void FlyingPickup::OnEnable()
{
    // The first enable comes before Start, so nothing here may use the ship, the second target or
    // the controller.
    StartRoutineByName(this, kEnableLaterRoutine);
    const Vector3 at = get_transform()->get_localPosition();
    destination = Vector3{Random::Range(at.x - kScatter, at.x + kScatter), Random::Range(at.y - kScatter, at.y + kScatter), 0.0f};
    moving = true;
}

void FlyingPickup::Update()
{
    if (moving)
    {
        // Chosen again each frame because both targets can move; the pickup may change from one to
        // the other in mid-flight.
        if (homing)
            destination = NearerTarget();
        OrvexEngine::Transform* own = get_transform();
        // The step is a share of the gap that is left, so the pickup slows as it nears: with
        // `flySpeed` 2 and a frame of 0.02 s it covers 4% of the gap, 0.4 of 10 units.
        own->set_position(Vector3::Lerp(own->get_localPosition(), destination, flySpeed * OrvexEngine::Time::get_deltaTime()));
        // Measured after the step. Once both flags are cleared the pickup stays where it is until
        // StartHoming or the next enable.
        if (Vector3::Distance(own->get_localPosition(), destination) > kLostDistance)
            moving = homing = false;
    }
    // Written every frame and not just once, because the flag is a plain bool: another pickup
    // being disabled clears it on the same controller, and those still enabled set it again in
    // their next Update.
    xelcor::NullCheck(levelController)->attackRunning = true;
}

void FlyingPickup::OnDisable()
{
    // Drops an EnableLater that is still waiting, which could otherwise switch the behaviour on
    // after this has switched it off.
    StopAllCoroutines();
    get_transform()->set_localScale(baseScale);
    if (Object::op_Implicit(delayedBehaviour))
        delayedBehaviour->set_enabled(false);
    moving = homing = false;
    // A copy parked by its pool before its first start has no controller yet.
    if (Object::op_Implicit(levelController))
        levelController->attackRunning = false;
}

void FlyingPickup::StartHoming()
{
    // Also revives a pickup that has already stopped, since `moving` is set again below.
    homing = true;
    destination = xelcor::NullCheck(ship)->get_position();
    moving = true;
}

// Without a second target the answer is the ship, and a tie goes to the ship too, because the
// comparison is strict: at 3 and 4 units the nearer one wins, at 4 and 4 the ship does.
Vector3 FlyingPickup::NearerTarget()
{
    const Vector3 shipAt = xelcor::NullCheck(ship)->get_position();
    if (!Object::op_Implicit(secondTarget))
        return shipAt;
    const Vector3 at = get_transform()->get_position();
    const Vector3 secondAt = secondTarget->get_position();
    return Vector3::Distance(at, secondAt) < Vector3::Distance(at, shipAt) ? secondAt : shipAt;
}

System::Collections::IEnumerator* FlyingPickup::EnableLater() { return Routine(RunEnableLater(this)); }

XELCOR_ITERATOR xelcor::Iterator FlyingPickup::RunEnableLater(FlyingPickup* self)
{
    co_yield Waits::Seconds(self->enableDelay);
    xelcor::NullCheck(self->delayedBehaviour)->set_enabled(true);
}
}
