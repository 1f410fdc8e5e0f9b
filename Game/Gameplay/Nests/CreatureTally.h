#pragma once

// The level's count of creatures, on the object with the creature-tally tag: the engagement
// sensors count the creatures they let chase or strafe, and a nest spawns nothing once the two
// counts together have reached `cap`.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CreatureTally : OrvexEngine::MonoBehaviour
{
    int32_t cap;
    int32_t chasers;
    int32_t strafers;

    XELCOR_MANAGED_CLASS();

    bool IsFull() const { return int64_t(chasers) + int64_t(strafers) >= int64_t(cap); }
};
}
