#pragma once

// A creature's visible body: the object of the sprite that the tint script beside its scripts
// colours.

#include "Game/Gameplay/Creatures/VisualTint.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline OrvexEngine::GameObject* VisibleBodyOf(OrvexEngine::Component* scripts)
{
    return xelcor::NullCheck(xelcor::NullCheck(scripts->GetComponent<VisualTint>())->sprite)->get_gameObject();
}
}
