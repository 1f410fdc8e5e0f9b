#pragma once

// Touches a benchmark hands the scripts through the shell seam: `count` fingers, each where the
// benchmark's position function puts it in the current frame; they go down in frame 0 and move
// in every frame after it. The benchmark advances `frame` once per player frame.

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Touch.h"
#include "Runtime/Mono/ScriptingShellSeam.h"

struct BenchmarkTouches
{
    using PositionOf = OrvexEngine::Vector2 (*)(int index, int64_t frame);

    static inline int count = 0;
    static inline int64_t frame = 0;
    static inline PositionOf positionOf = nullptr;

    static void Install(int touchCount, PositionOf position)
    {
        count = touchCount;
        positionOf = position;
        GetScriptingShellSeam().touchCount = &Count;
        GetScriptingShellSeam().touchAt = &At;
    }

    static int Count() { return count; }

    static bool At(int index, void* output)
    {
        if (index < 0 || index >= count)
            return false;
        OrvexEngine::Touch touch{};
        touch.m_FingerId = index;
        touch.m_Position = positionOf(index, frame);
        touch.m_Phase = frame == 0 ? 0 : 1;
        *static_cast<OrvexEngine::Touch*>(output) = touch;
        return true;
    }
};
