#pragma once

// The coroutines a script component has running, read from the engine's own list: apart from the
// suites' batched sources, whose managed names the engine's native ones would shadow.

namespace OrvexEngine
{
struct MonoBehaviour;
}

namespace RunningRoutines
{
int Count(OrvexEngine::MonoBehaviour* script);
}
