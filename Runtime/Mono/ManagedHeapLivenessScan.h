#pragma once

// Lets the unused-asset collection see the managed heap: every engine object a managed object
// still reaches stays loaded, and script objects hear that they are unloaded. Installed while
// the managed runtime runs. Main thread only.
void InstallManagedHeapLivenessScan();
void RemoveManagedHeapLivenessScan();
