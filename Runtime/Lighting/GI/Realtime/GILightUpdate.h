#pragma once

#include "Platform/Enlighten/WorkerProperties.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

class HLRTManager;
class Light;

// Hands a light to the kit under its state hash as a spot, point or directional light, lit by
// its bounce intensity. False (nothing sent) without a manager or light, for a bounce intensity of
// 0, and for any other light type.
bool UpdateGILight(const Hash128& stateHash, const Light* light, HLRTManager* manager,
                   const Enlighten::LightFalloffTable& falloff);

// The inner cone angle the kit gets for a spot of the given outer angle, both in radians.
float ComputeGISpotInnerAngle(float outerAngle);
