#pragma once

// The coroutine that waits a single frame: what the creature base classes' coroutines do until a
// kind overrides them.

#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
System::Collections::IEnumerator* OneFrameRoutine();
}
