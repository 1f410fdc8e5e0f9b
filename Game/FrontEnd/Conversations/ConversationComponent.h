#pragma once

// A script component that marks an object as part of the conversation set-up; it has no
// behaviour of its own.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ConversationComponent : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
