#include "Game/Gameplay/Ship/PooledSpeedBoost.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Camera/CameraFollow.h"
#include "Game/Gameplay/Ship/ShipHitBoxHolder.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PooledSpeedBoost, GameScripts::kGameAssemblyName, "", "PooledSpeedBoost", OrvexEngine::MonoBehaviour)
{
    using Game::PooledSpeedBoost;
    c.Flags(kTypeAttributePublic);
    c.Field<&PooledSpeedBoost::boostThrust>("boostThrust");
    c.Field<&PooledSpeedBoost::boostCameraTime>("boostCameraTime");
    c.Field<&PooledSpeedBoost::restoreZoomTime>("restoreZoomTime");
    c.Field<&PooledSpeedBoost::restoreFollowTime>("restoreFollowTime");
    c.Field<&PooledSpeedBoost::restoreLookAhead>("restoreLookAhead");
    c.Field<&PooledSpeedBoost::duration>("duration");
    c.Field<&PooledSpeedBoost::mover>("mover");
    c.Field<&PooledSpeedBoost::cameraFollow>("cameraFollow");
    c.Field<&PooledSpeedBoost::hitBoxHolder>("hitBoxHolder");
    c.Field<&PooledSpeedBoost::effectHolder>("effectHolder");
    c.Field<&PooledSpeedBoost::keepCamera>("keepCamera");
}
