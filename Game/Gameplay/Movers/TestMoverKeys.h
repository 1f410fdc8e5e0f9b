#pragma once

// The two keys the keyboard test movers answer: Q and E.

#include "Managed/EngineAPI/Input.h"

namespace Game::TestMoverKeys
{
inline constexpr OrvexEngine::KeyCode kFirst = OrvexEngine::KeyCode(113);
inline constexpr OrvexEngine::KeyCode kSecond = OrvexEngine::KeyCode(101);
}
