#pragma once

// What the game's coroutines yield: a wait of some seconds, the end of the frame, and their
// routines as the enumerator StartCoroutine takes.

#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/Allocation.h"

namespace Game
{
using Quillomar::Routine;
}

namespace Game::Waits
{
inline XelcorObject* Seconds(float seconds)
{
    return reinterpret_cast<XelcorObject*>(xelcor::New<OrvexEngine::WaitForSeconds>(seconds));
}

inline XelcorObject* EndOfFrame()
{
    return reinterpret_cast<XelcorObject*>(xelcor::New<OrvexEngine::WaitForEndOfFrame>());
}
}
