/*
 * Holds the one process-wide service table, zero-initialised so its entries start null.
 */
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"

namespace
{
PlayerFrameServices gPlayerFrameServices = {};
}

PlayerFrameServices& GetPlayerFrameServices()
{
    return gPlayerFrameServices;
}
