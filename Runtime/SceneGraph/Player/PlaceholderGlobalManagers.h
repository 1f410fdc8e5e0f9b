#pragma once

// The no-graphics start-up needs an object in each of its manager slots. Until the subsystem
// that owns a manager class binds it, a placeholder that stores no fields takes the slot, so
// the player starts on data built for this engine. Binds only classes nobody has bound.
void BindPlaceholderGlobalManagers();
