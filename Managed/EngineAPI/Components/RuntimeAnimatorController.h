#pragma once

// OrvexEngine.RuntimeAnimatorController: the scripting handle of an animator's controller asset;
// scripts only pass it around.

#include "Managed/EngineAPI/Object.h"

namespace OrvexEngine
{
struct RuntimeAnimatorController : Object
{
    XELCOR_MANAGED_CLASS();
};
}
