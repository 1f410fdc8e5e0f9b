#pragma once

// The managed side's wrappers of every immediate-mode GUI internal call, for the classes of this
// folder.

#include "Managed/EngineAPI/IMGUI/IMGUIInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_IMGUI_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}
