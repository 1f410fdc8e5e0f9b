#pragma once

// A test scene's damage key: E sends the target the attacks' damage message with 10.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct KeyMessageSender : OrvexEngine::MonoBehaviour
{
    static constexpr float kDamage = 10.0f;

    OrvexEngine::GameObject* target;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
