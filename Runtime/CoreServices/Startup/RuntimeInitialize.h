#pragma once

// Start-up of the runtime core, in order: record the main thread, install the allocators
// and the main thread's temporary stack, create the file system, run the registered
// initialisers. Asking twice does nothing the second time.
void RuntimeInitialize();
// Shutdown in reverse: registered cleanups, file system, final memory maintenance,
// the main thread's temporary stack.
void RuntimeCleanup();
bool IsRuntimeInitialized();

// The file system lives above the core; it plugs its creation and clean-up in here.
using RuntimeFileSystemHook = void (*)();
void SetRuntimeFileSystemHooks(RuntimeFileSystemHook create, RuntimeFileSystemHook cleanup);
