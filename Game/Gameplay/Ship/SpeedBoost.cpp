/*
 * Speeds the ship up at once and undoes it over time, leaving the changes to camera and hit box to
 * the BoostSteps helpers. Start records the camera's resting values, Activate applies the boost,
 * and Boost waits and then eases back to the recorded values. Start must run before Activate pulls
 * the camera back, or boosted values would be recorded as the resting ones. Activate does not
 * start Boost, so the caller has to start both.
 */
#include "Game/Gameplay/Ship/SpeedBoost.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/Ship/BoostSteps.h"
#include "Game/Gameplay/Ship/ShipHitBoxHolder.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::SpeedBoost, GameScripts::kGameAssemblyName, "", "SpeedBoost", OrvexEngine::MonoBehaviour)
{
    using Game::SpeedBoost;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&SpeedBoost::cameraObject>("cameraObject");
    c.Field<&SpeedBoost::effectPrefab>("effectPrefab");
    c.Field<&SpeedBoost::boostThrust>("boostThrust");
    c.Field<&SpeedBoost::boostCameraTime>("boostCameraTime");
    c.Field<&SpeedBoost::duration>("duration");
    c.Field<&SpeedBoost::savedZoomTime>("savedZoomTime", kState);
    c.Field<&SpeedBoost::savedFollowTime>("savedFollowTime", kState);
    c.Field<&SpeedBoost::savedLookAhead>("savedLookAhead", kState);
    c.Field<&SpeedBoost::active>("active", kState);
    c.Constructor<&SpeedBoost::_ctor>();
    c.Method<&SpeedBoost::Start>("Start");
    c.Method<&SpeedBoost::Activate>("Activate");
    // Registered under the same constant that RunBoost hands to StopRoutineByName, so the two
    // names cannot drift apart.
    c.Method<&SpeedBoost::Boost>(SpeedBoost::kBoostRoutine);
}

namespace Game
{
namespace
{
using xelcor::NullCheck;

CameraFollow* FollowOn(OrvexEngine::GameObject* cameraObject)
{
    return NullCheck(NullCheck(cameraObject)->GetComponent<CameraFollow>());
}
}

// This is a default: the field is not marked as unserialized, so a value stored with the component
// replaces it on loading.
void SpeedBoost::_ctor() { boostThrust = 500.0f; }

void SpeedBoost::Start()
{
    CameraFollow* camera = FollowOn(cameraObject);
    savedFollowTime = camera->lateralSmoothing;
    savedZoomTime = camera->zoomSmoothing;
    savedLookAhead = camera->leftLateral;
}

void SpeedBoost::Activate()
{
    active = true;
    OrvexEngine::Transform* ship = get_transform();
    ShipMover* mover = NullCheck(GetComponent<ShipMover>());
    OrvexEngine::Object* made = OrvexEngine::Object::Instantiate(NullCheck(effectPrefab), ship->get_position(), ship->get_rotation());
    auto* effect = xelcor::CastClass<OrvexEngine::GameObject>(reinterpret_cast<XelcorObject*>(made));
    BoostSteps::TurnEffect(effect->get_transform(), ship, mover);
    mover->thrust = boostThrust;
    BoostSteps::PullCameraBack(FollowOn(cameraObject), boostCameraTime);
    BoostSteps::MakeUntouchable(get_gameObject(), GetComponent<ShipHitBoxHolder>());
}

System::Collections::IEnumerator* SpeedBoost::Boost() { return Routine(RunBoost(this)); }

XELCOR_ITERATOR xelcor::Iterator SpeedBoost::RunBoost(SpeedBoost* self)
{
    co_yield Waits::Seconds(self->duration);
    ShipMover* mover = self->GetComponent<ShipMover>();
    CameraFollow* camera = FollowOn(self->cameraObject);
    // Filled by position, zoom before follow. All three values are floats, so a swapped pair would
    // still compile and send the camera to the wrong rest.
    const BoostSteps::CameraRest rest{self->savedZoomTime, self->savedFollowTime, self->savedLookAhead};
    // Yielding null resumes on the next frame, so this eases one step per frame. If the mover no
    // longer counts as boosted after the wait, the loop is skipped and Restore does all the work.
    while (BoostSteps::StillBoosted(mover))
    {
        BoostSteps::EaseBack(mover, camera, rest);
        co_yield nullptr;
    }
    self->active = false;
    // Any other boost still easing back ends with this one.
    StopRoutineByName(self, kBoostRoutine);
    // No yield may come between the stop above and the end: the remaining steps finish within this
    // resume, even if this routine is among those stopped.
    BoostSteps::Restore(mover, camera, rest);
    BoostSteps::MakeTouchable(self->get_gameObject(), self->GetComponent<ShipHitBoxHolder>());
}
}
