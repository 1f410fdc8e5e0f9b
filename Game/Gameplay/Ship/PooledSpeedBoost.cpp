/*
 * Runs the ship's dash in two halves that the caller starts separately. Start caches the
 * components both halves work on, Activate switches the boosted state on at once, and the Boost
 * routine waits, eases the values back frame by frame and restores them. The two share no flag of
 * their own: the routine asks BoostSteps whether the mover is still boosted. The changes
 * themselves are made by the BoostSteps helpers.
 */
#include "Game/Gameplay/Ship/PooledSpeedBoost.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Ship/BoostEffectHolder.h"
#include "Game/Gameplay/Ship/BoostSteps.h"
#include "Game/Gameplay/Ship/ShipHitBoxHolder.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PooledSpeedBoost, GameScripts::kGameAssemblyName, "", "PooledSpeedBoost", OrvexEngine::MonoBehaviour)
{
    using Game::PooledSpeedBoost;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&PooledSpeedBoost::boostThrust>("boostThrust");
    c.Field<&PooledSpeedBoost::boostCameraTime>("boostCameraTime");
    c.Field<&PooledSpeedBoost::restoreZoomTime>("restoreZoomTime");
    c.Field<&PooledSpeedBoost::restoreFollowTime>("restoreFollowTime");
    c.Field<&PooledSpeedBoost::restoreLookAhead>("restoreLookAhead");
    c.Field<&PooledSpeedBoost::duration>("duration");
    c.Field<&PooledSpeedBoost::mover>("mover", kState);
    c.Field<&PooledSpeedBoost::cameraFollow>("cameraFollow", kState);
    c.Field<&PooledSpeedBoost::hitBoxHolder>("hitBoxHolder", kState);
    c.Field<&PooledSpeedBoost::effectHolder>("effectHolder", kState);
    c.Field<&PooledSpeedBoost::keepCamera>("keepCamera");
    c.Method<&PooledSpeedBoost::Start>("Start");
    c.Method<&PooledSpeedBoost::Activate>("Activate");
    c.Method<&PooledSpeedBoost::Boost>(PooledSpeedBoost::kBoostRoutine);
}

namespace Game
{
using xelcor::NullCheck;

void PooledSpeedBoost::Start()
{
    mover = GetComponent<ShipMover>();
    // The camera is a separate object and has to be found by its tag, while the other three
    // components sit on the ship itself.
    OrvexEngine::GameObject* camera = OrvexEngine::GameObject::FindGameObjectWithTag(System::String::FromUtf8(Names::kMainCameraTag));
    cameraFollow = NullCheck(camera)->GetComponent<CameraFollow>();
    hitBoxHolder = GetComponent<ShipHitBoxHolder>();
    effectHolder = GetComponent<BoostEffectHolder>();
}

void PooledSpeedBoost::Activate()
{
    OrvexEngine::Transform* ship = get_transform();
    OrvexEngine::Transform* effect =
        PoolNamed(Names::kSmokePool)->Spawn(NullCheck(effectHolder)->effectPrefab, ship->get_position(), ship->get_rotation());
    BoostSteps::TurnEffect(effect, ship, mover);
    NullCheck(mover)->thrust = boostThrust;
    // The effect and the thrust are already set by now, so this flag drops just the camera pull
    // and the layer change.
    if (keepCamera)
        return;
    BoostSteps::PullCameraBack(cameraFollow, boostCameraTime);
    BoostSteps::MakeUntouchable(get_gameObject(), hitBoxHolder);
}

// Only wraps the iterator for the engine; the wait counts from when the routine is started, not
// from Activate.
System::Collections::IEnumerator* PooledSpeedBoost::Boost() { return Routine(RunBoost(this)); }

XELCOR_ITERATOR xelcor::Iterator PooledSpeedBoost::RunBoost(PooledSpeedBoost* self)
{
    co_yield Waits::Seconds(self->duration);
    // Read after the wait, so restore settings changed during the dash still count.
    const BoostSteps::CameraRest rest{self->restoreZoomTime, self->restoreFollowTime, self->restoreLookAhead};
    while (BoostSteps::StillBoosted(self->mover))
    {
        // One easing step per frame: the null yield below resumes the loop on the next frame, when
        // the mover is asked again.
        BoostSteps::EaseBack(self->mover, self->cameraFollow, rest);
        co_yield nullptr;
    }
    BoostSteps::Restore(self->mover, self->cameraFollow, rest);
    // The layer change is undone last, after thrust and camera are restored, and is left out when
    // the effect holder keeps the layers.
    if (NullCheck(self->effectHolder)->keepLayers)
        co_return;
    BoostSteps::MakeTouchable(self->get_gameObject(), self->hitBoxHolder);
}
}
