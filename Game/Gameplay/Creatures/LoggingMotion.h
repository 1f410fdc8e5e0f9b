#pragma once

// A motion script whose reaction to a contact is one log line, then a frame's wait. The line is
// the scene's choice (`contactLine`).

#include "Game/Gameplay/Creatures/CreatureMotionBase.h"

namespace Game
{
struct LoggingMotion : CreatureMotionBase
{
    System::String* contactLine;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* HandleContact();
};
}
