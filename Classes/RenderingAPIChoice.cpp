/*
 * Walks the allowed list in order and stops at the first API whose probe succeeds, so later ones
 * are never initialised.
 */
#include "Classes/RenderingAPIChoice.h"

namespace
{
bool TryAPI(RenderingAPI api, const SystemVersionFlags& system, const RenderingAPIProbes& probes)
{
    switch (api)
    {
    case apiMetal:
        // The version is tested first: on system 7 Metal's probe is not run at all. An empty probe
        // counts as a failure.
        return system.atLeast8_0 && probes.tryMetal && probes.tryMetal();
    case apiOpenGLES3:
        return system.atLeast7_0 && probes.tryGLES && probes.tryGLES(3);
    case apiOpenGLES2:
        return probes.tryGLES && probes.tryGLES(2);
    default:
        return false;
    }
}
}  // namespace

RenderingAPI ChooseRenderingAPI(const RenderingAPI* allowed, int count, const SystemVersionFlags& system,
                                const RenderingAPIProbes& probes)
{
    for (int i = 0; i < count; ++i)
    {
        if (TryAPI(allowed[i], system, probes))
            return allowed[i];
    }
    return kRenderingAPINone;
}
