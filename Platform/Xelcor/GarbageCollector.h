#pragma once

// The managed heap over the conservative, non-moving collector. A managed reference may live
// only in this heap, on a registered thread's stack, in static storage of the program, in an
// uncollectable block or behind a handle; the native heap is not scanned.

#include <cstddef>
#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

namespace xelcor
{
void InitializeGarbageCollector();
bool GarbageCollectorInitialized();

// Zeroed memory the collector scans for references.
void* AllocateScanned(size_t size);
// Zeroed memory the collector does not scan (strings, arrays of plain values).
void* AllocatePointerFree(size_t size);
// The same left uncleared, for a caller that writes every byte it will ever read.
void* AllocatePointerFreeUncleared(size_t size);
// Zeroed memory that is scanned and never collected: roots kept by native records.
void* AllocateUncollectable(size_t size);
void FreeUncollectable(void* memory);

// Finalizers run only where RunPendingFinalizers is called (on the main thread).
using FinalizerFunction = void (*)(XelcorObject* object);
void RegisterFinalizer(XelcorObject* object, FinalizerFunction finalizer);
int RunPendingFinalizers();
// Runs the finalizer of every object still registered, reachable or not, each once; for the
// runtime's shutdown, when static fields still reach objects whose native records must go.
void RunEveryRemainingFinalizer();

void CollectGarbage();
int64_t CollectionCount();

// Stops and restarts collections around a walk that holds references in native memory.
void DisableCollection();
void EnableCollection();

// Threads that touch managed objects register with the collector while attached.
bool RegisterCurrentThread();
void UnregisterCurrentThread();
bool CurrentThreadRegistered();

// The start of the collected block that holds `address`, or null; and a block's size.
void* BlockStart(const void* address);
size_t BlockSize(const void* blockStart);

// Handles: 32-bit values, 0 meaning none. A freed handle's value stays invalid afterwards.
uint32_t NewHandle(XelcorObject* object);
XelcorObject* HandleTarget(uint32_t handle);
void FreeHandle(uint32_t handle);
}
