/*
 * Holds the one process-wide hook table, zero-initialised so its hooks start null.
 */
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"

namespace
{
PlayerLoopHooks gPlayerLoopHooks = {};
}

PlayerLoopHooks& GetPlayerLoopHooks()
{
    return gPlayerLoopHooks;
}
