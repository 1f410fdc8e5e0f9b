#pragma once

// The keys of the test scenes' tools, as the engine's key codes.

#include "Managed/EngineAPI/Input.h"

namespace Game::ToolKeys
{
inline constexpr OrvexEngine::KeyCode kLeft = OrvexEngine::KeyCode(97);
inline constexpr OrvexEngine::KeyCode kRight = OrvexEngine::KeyCode(100);
inline constexpr OrvexEngine::KeyCode kSpawn = OrvexEngine::KeyCode(101);
}
