#pragma once

// What a front-end coroutine yields to wait: the engine's wait-for-seconds object.

#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/Allocation.h"

namespace Game
{
inline XelcorObject* WaitSeconds(float seconds)
{
    return reinterpret_cast<XelcorObject*>(xelcor::New<OrvexEngine::WaitForSeconds>(seconds));
}
}
