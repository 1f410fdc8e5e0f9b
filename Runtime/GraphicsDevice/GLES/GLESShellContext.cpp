/*
 * Routes the device's context and presentation calls through one file-local table of shell
 * callbacks, testing a slot for null before calling it and otherwise giving a fixed answer or
 * doing nothing.
 */
#include "Runtime/GraphicsDevice/GLES/GLESShellContext.h"

namespace
{
GLESShellContextFunctions gShell;
}

// Replaces the whole table by value, so a slot left null in the argument returns to its fallback
// even if an earlier call had filled it.
void SetGLESShellContextFunctions(const GLESShellContextFunctions& functions) { gShell = functions; }

int32_t GetSelectedGLESApi() { return gShell.getSelectedGLESApi != nullptr ? gShell.getSelectedGLESApi() : 3; }

bool CreateMasterGraphicsContext(int32_t api)
{
    return gShell.createMasterGraphicsContext != nullptr ? gShell.createMasterGraphicsContext(api) : true;
}

int32_t MakeMasterGraphicsContextCurrent()
{
    if (gShell.makeMasterGraphicsContextCurrent != nullptr)
        gShell.makeMasterGraphicsContextCurrent();
    return 1;
}

void ClearCurrentGraphicsContext()
{
    if (gShell.clearCurrentGraphicsContext != nullptr)
        gShell.clearCurrentGraphicsContext();
}

void DestroyMasterGraphicsContext()
{
    if (gShell.destroyMasterGraphicsContext != nullptr)
        gShell.destroyMasterGraphicsContext();
}

bool IsMasterGraphicsContextValid() { return true; }

int32_t CheckGraphicsContextLost(bool* lost)
{
    if (gShell.checkGraphicsContextLost != nullptr)
        return gShell.checkGraphicsContextLost(lost);
    *lost = false;
    return 1;
}

void PresentGLESFrame()
{
    if (gShell.presentGLESFrame != nullptr)
        gShell.presentGLESFrame();
}
