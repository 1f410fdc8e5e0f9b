#pragma once

// The C library's heap, under the engine's own allocators and under the graphics driver. By
// default it gives large freed blocks back to the system at once (heap trimming, and blocks over
// a dynamic threshold mapped and unmapped one by one); a driver that allocates and frees tens of
// megabytes every frame then faults the same pages in again on every frame. The settings keep
// such blocks in the heap. They must be applied at process start, before any thread or the
// driver starts: the player, the benchmarks and the test start-up call this first.
void ApplySystemHeapSettings();

// Whether ApplySystemHeapSettings ran and the C library took every setting.
bool SystemHeapSettingsApplied();
