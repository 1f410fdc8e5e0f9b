#pragma once

// Showing and hiding a scene reference's game object: the screens hold most of their objects as
// components and switch the objects they sit on.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline void SetObjectShown(OrvexEngine::Component* reference, bool shown)
{
    xelcor::NullCheck(reference)->get_gameObject()->SetActive(shown);
}
}
