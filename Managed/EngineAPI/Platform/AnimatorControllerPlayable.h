#pragma once

// OrvexEngine.Experimental.Director.AnimatorControllerPlayable: the playable an animator's
// controller runs as, handed to state-machine behaviours in the second form of their messages.
// The engine makes its objects; scripts never construct one with a node of their own.

#include "Managed/EngineAPI/Platform/Playable.h"

namespace OrvexEngine::Experimental::Director
{
struct AnimatorControllerPlayable : Playable
{
    XELCOR_MANAGED_CLASS();
};
}
