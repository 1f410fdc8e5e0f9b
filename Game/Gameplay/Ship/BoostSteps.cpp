/*
 * Helpers without state of their own that write straight into the mover, the camera and the layers
 * they are given. None of them keeps the camera's old values, so the caller must hold the resting
 * ones in a CameraRest. EaseBack only approaches the resting values, one frame at a time, while
 * Restore sets them exactly.
 */
#include "Game/Gameplay/Ship/BoostSteps.h"

#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Ship/ShipHitBoxHolder.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game::BoostSteps
{
namespace
{
using OrvexEngine::Mathf;
using xelcor::NullCheck;

constexpr float kEffectYawFacingLeft = 90.0f;
constexpr float kLookAheadBound = 60.0f;
constexpr float kThrustMargin = 15.0f;
constexpr float kThrustEaseRate = 10.0f;
constexpr float kLookAheadEaseRate = 2.0f;
}

void TurnEffect(OrvexEngine::Transform* effect, OrvexEngine::Transform* ship, ShipMover* mover)
{
    // The ship's quaternion components stand in for angles, which keeps the effect level for a
    // ship that only ever turns about y.
    const OrvexEngine::Quaternion rotation = ship->get_rotation();
    // A ship facing left gets a yaw of 90 degrees, one facing right gets -90.
    const float yaw = NullCheck(mover)->facingLeft ? kEffectYawFacingLeft : -kEffectYawFacingLeft;
    NullCheck(effect)->set_eulerAngles(OrvexEngine::Vector3{rotation.x, yaw, rotation.z});
}

void PullCameraBack(CameraFollow* camera, float smoothingTime)
{
    NullCheck(camera)->zoomSmoothing = smoothingTime;
    camera->lateralSmoothing = smoothingTime;
    // The current offsets are doubled, so a second call widens them again until the bound holds:
    // -20 becomes -40, then -60 and not -80. The left offset is expected to be negative and the
    // right one positive, hence Max for one and Min for the other.
    camera->leftLateral = Mathf::Max(camera->leftLateral * 2.0f, -kLookAheadBound);
    camera->rightLateral = Mathf::Min(camera->rightLateral * 2.0f, kLookAheadBound);
}

void MoveShipToLayers(OrvexEngine::GameObject* ship, ShipHitBoxHolder* holder, int32_t shipLayer, int32_t hitBoxLayer)
{
    NullCheck(ship)->set_layer(shipLayer);
    NullCheck(NullCheck(holder)->hitBoxObject)->set_layer(hitBoxLayer);
}

void MakeUntouchable(OrvexEngine::GameObject* ship, ShipHitBoxHolder* holder)
{
    // Ship and hit box share one layer while untouchable; MakeTouchable puts them back on two
    // different ones.
    MoveShipToLayers(ship, holder, Names::kUntouchableShipLayer, Names::kUntouchableShipLayer);
}

void MakeTouchable(OrvexEngine::GameObject* ship, ShipHitBoxHolder* holder)
{
    MoveShipToLayers(ship, holder, Names::kShipLayer, Names::kShipHitBoxLayer);
}

// The comparison is strict: with a base thrust of 20, a thrust of 36 still counts as boosted and
// 35 does not.
bool StillBoosted(ShipMover* mover) { return NullCheck(mover)->thrust > mover->baseThrust + kThrustMargin; }

void EaseBack(ShipMover* mover, CameraFollow* camera, CameraRest rest)
{
    const float dt = OrvexEngine::Time::get_deltaTime();
    // Closes a share of the remaining gap: at a frame time of 0.02 that is a fifth, so a thrust of
    // 60 over a base of 20 drops to 52. The steps shrink as the gap does.
    NullCheck(mover)->thrust = Mathf::Lerp(mover->thrust, mover->baseThrust, dt * kThrustEaseRate);
    // The smoothing times ease at a tenth of the thrust's rate and half that of the look-ahead.
    NullCheck(camera)->zoomSmoothing = Mathf::Lerp(camera->zoomSmoothing, rest.zoomTime, dt);
    camera->lateralSmoothing = Mathf::Lerp(camera->lateralSmoothing, rest.followTime, dt);
    camera->leftLateral = Mathf::Lerp(camera->leftLateral, rest.lookAhead, dt * kLookAheadEaseRate);
    // The resting offset is stored for the left side, so the right side aims at its negation: -20
    // on the left means 20 on the right.
    camera->rightLateral = Mathf::Lerp(camera->rightLateral, -rest.lookAhead, dt * kLookAheadEaseRate);
}

void Restore(ShipMover* mover, CameraFollow* camera, CameraRest rest)
{
    NullCheck(mover)->thrust = mover->baseThrust;
    NullCheck(camera)->zoomSmoothing = rest.zoomTime;
    camera->lateralSmoothing = rest.followTime;
    camera->leftLateral = rest.lookAhead;
    camera->rightLateral = -rest.lookAhead;
}
}
