#pragma once

// The pop-ups' routine: their object shown for a number of seconds, then hidden.

#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/GameObject.h"

namespace Game
{
XELCOR_ITERATOR inline xelcor::Iterator ShownForSeconds(OrvexEngine::GameObject* shown, float seconds)
{
    shown->SetActive(true);
    co_yield Waits::Seconds(seconds);
    shown->SetActive(false);
}
}
