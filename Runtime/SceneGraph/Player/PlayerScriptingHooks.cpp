#include "Runtime/SceneGraph/Player/PlayerScriptingHooks.h"

PlayerScriptingHooks& GetPlayerScriptingHooks()
{
    // Plain data, zero before any static initialiser fills it.
    static PlayerScriptingHooks hooks;
    return hooks;
}
