/*
 * Holds one process-wide seam, built on first use with null entries.
 */
#include "Runtime/Mono/ScriptRenderingSeam.h"

ScriptRenderingSeam& GetScriptRenderingSeam()
{
    static ScriptRenderingSeam seam;
    return seam;
}
