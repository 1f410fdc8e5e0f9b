/*
 * Wraps an iterator with a single empty yield, making a new coroutine at each call.
 */
#include "Game/Gameplay/Creatures/OneFrameRoutine.h"

#include "Game/Kit/Pooling/CoroutineRoutine.h"

namespace Game
{
namespace
{
XELCOR_ITERATOR xelcor::Iterator WaitOneFrame()
{
    co_yield nullptr;
}
}

System::Collections::IEnumerator* OneFrameRoutine()
{
    return Quillomar::Routine(WaitOneFrame());
}
}
