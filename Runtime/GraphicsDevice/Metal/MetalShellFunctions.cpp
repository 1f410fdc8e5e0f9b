/*
 * Holds the process's one table of shell callbacks; setting it replaces every entry.
 */
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"

namespace
{
MetalShellFunctions gFunctions;
}

void SetMetalShellFunctions(const MetalShellFunctions& functions) { gFunctions = functions; }

const MetalShellFunctions& GetMetalShellFunctions() { return gFunctions; }
