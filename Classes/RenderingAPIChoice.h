#pragma once

#include <functional>

#include "Classes/ShellProcessState.h"
#include "Runtime/ShellInterface/RenderingAPI.h"

// How one rendering API is tried: true when it initialised.
struct RenderingAPIProbes
{
    std::function<bool()> tryMetal;
    std::function<bool(int glesVersion)> tryGLES;
};

// The first allowed API, in order, that initialises: Metal only from system version 8.0,
// OpenGL ES 3 only from 7.0, OpenGL ES 2 always; none (0) when nothing does.
RenderingAPI ChooseRenderingAPI(const RenderingAPI* allowed, int count, const SystemVersionFlags& system,
                                const RenderingAPIProbes& probes);
