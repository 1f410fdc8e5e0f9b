#pragma once

// The immediate-mode GUI classes of the engine assembly; the assembly's registration calls this.

namespace OrvexEngine
{
void RegisterEngineIMGUIClasses();
// Frees the native parts of the GUI's process-wide objects (the master event, the error, space and
// empty styles) before the runtime stops.
void ReleaseEngineIMGUIStatics();
}
