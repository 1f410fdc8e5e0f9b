#pragma once

// OrvexEngine.Animator: the animator component as scripts reach it. It adds no field; the
// native animator holds every value.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct RuntimeAnimatorController;

struct Animator : Behaviour
{
    XELCOR_MANAGED_CLASS();

    // A name that is no trigger of the controller logs a warning and changes nothing.
    void SetTrigger(System::String* name);
    void ResetTrigger(System::String* name);
    // The controller object, or null when the animator has none.
    RuntimeAnimatorController* get_runtimeAnimatorController();
    // The animation name hash of the name's UTF-8 bytes; null and "" give 0.
    static int32_t StringToHash(System::String* name);
};
}
