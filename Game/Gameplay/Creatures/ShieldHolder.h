#pragma once

// On a creature's root: the sticker that shows the creature's shield. Taking a sticker hands it
// to the root's damage receiver too, so that the shield's hits and its pop reach the sticker
// shown.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ShieldSticker;

struct ShieldHolder : OrvexEngine::MonoBehaviour
{
    ShieldSticker* sticker;

    XELCOR_MANAGED_CLASS();

    void TakeSticker(ShieldSticker* given);
};
}
