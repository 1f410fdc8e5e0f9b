#pragma once

// What the game's coroutines yield to wait: some seconds, or the end of the frame.

#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/Allocation.h"

namespace Quillomar::Waits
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
