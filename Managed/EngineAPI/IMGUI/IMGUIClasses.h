#pragma once

// The immediate-mode GUI classes of the engine assembly; the assembly's registration calls this.

namespace OrvexEngine
{
void RegisterEngineIMGUIClasses();
}
