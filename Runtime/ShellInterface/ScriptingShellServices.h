#pragma once

// Gives the scripting bridge the shell's keyboard, touch table and event queue (the bridge sits
// below the shell interface and reaches them only through its seam). Run once at start-up.
void InstallScriptingShellServices();
void RemoveScriptingShellServices();
