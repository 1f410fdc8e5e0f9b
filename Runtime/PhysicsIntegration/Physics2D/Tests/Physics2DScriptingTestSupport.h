#pragma once

// The scripting runtime of the 2D physics tests, with the engine assembly and its managed 2D
// classes.

// Before the classes are registered: the scripting bridge's own classes.
void RegisterPhysics2DTestScriptingClasses();
// After the engine classes are initialised: the 2D calls' table, the runtime, the engine
// assembly with its 2D classes, and a scripting manager that binds them.
// The internal-call tables a program that also tests the bindings hands to the runtime before it
// starts (the physics library's own tests run without them); set during static initialisation.
extern void (*gPhysics2DTestBindingTables)();
void StartPhysics2DTestScripting();
