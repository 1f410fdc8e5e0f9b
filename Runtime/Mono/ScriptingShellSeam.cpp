/*
 * Holds the single process-wide table of shell entries, created on first use.
 */
#include "Runtime/Mono/ScriptingShellSeam.h"

ScriptingShellSeam& GetScriptingShellSeam()
{
    static ScriptingShellSeam seam;
    return seam;
}
