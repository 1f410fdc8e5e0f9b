#pragma once

// What the ship's departure shows as it begins: Play (its first virtual operation) activates
// the effect object.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct DepartureEffect : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* effect;

    XELCOR_MANAGED_CLASS();

    void Play();

    void PlayVirtual() { xelcor::CallVirtual<&DepartureEffect::Play>(this); }
};
}
