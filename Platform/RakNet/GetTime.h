#pragma once

#include "Platform/RakNet/RakNetTypes.h"

namespace RakNet
{
// Milliseconds of the monotonic clock.
RakNetTime GetTime();
}

void RakSleep(unsigned milliseconds);
