#pragma once

// The steps both speed boosts share: the effect turned to trail the ship, the follow camera
// pulled back, the ship made untouchable, and the ease back to the resting values once the boost
// has run its time.

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"

namespace Game
{
struct CameraFollow;
struct ShipHitBoxHolder;
struct ShipMover;

namespace BoostSteps
{
// What the camera returns to: its two smoothing times and its left look-ahead offset (the right
// one is its negation).
struct CameraRest
{
    float zoomTime;
    float followTime;
    float lookAhead;
};

void TurnEffect(OrvexEngine::Transform* effect, OrvexEngine::Transform* ship, ShipMover* mover);
void PullCameraBack(CameraFollow* camera, float smoothingTime);
void MoveShipToLayers(OrvexEngine::GameObject* ship, ShipHitBoxHolder* holder, int32_t shipLayer, int32_t hitBoxLayer);
void MakeUntouchable(OrvexEngine::GameObject* ship, ShipHitBoxHolder* holder);
void MakeTouchable(OrvexEngine::GameObject* ship, ShipHitBoxHolder* holder);
// The thrust is still more than a small margin above the base thrust.
bool StillBoosted(ShipMover* mover);
// One frame of the ease back toward the base thrust and the camera's rest.
void EaseBack(ShipMover* mover, CameraFollow* camera, CameraRest rest);
void Restore(ShipMover* mover, CameraFollow* camera, CameraRest rest);
}
}
