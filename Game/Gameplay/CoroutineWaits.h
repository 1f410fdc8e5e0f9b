#pragma once

// What the game's coroutines yield (the kit's waits) and their routines as the enumerator
// StartCoroutine takes.

#include "Game/Kit/CoroutineWaits.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"

namespace Game
{
using Quillomar::Routine;
namespace Waits = Quillomar::Waits;
}
