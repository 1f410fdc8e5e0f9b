/*
 * Defines how a physics query treats trigger colliders, as three fixed 32-bit integer values.
 */
#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Modules/IRaycast.h"

// The managed QueryTriggerInteraction.
enum QueryTriggerInteraction : int32_t
{
    kQueryTriggerInteractionUseGlobal = 0,
    kQueryTriggerInteractionIgnore = 1,
    kQueryTriggerInteractionCollide = 2,
};
