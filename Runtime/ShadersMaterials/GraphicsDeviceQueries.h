#pragma once

#include <cstdint>

// Answers this library needs from layers above it: the graphics device installs the renderer
// query when it becomes current, the platform layer the memory query. Unset, they answer
// kGfxRendererNone and 0 (unknown).
using CurrentRendererQuery = int32_t (*)();
void SetCurrentRendererQuery(CurrentRendererQuery query);
int32_t GetCurrentRendererCode();

using PhysicalMemoryQuery = uint32_t (*)();
void SetPhysicalMemoryQuery(PhysicalMemoryQuery query);
// Physical memory in MB; 0 when unknown.
uint32_t QueryPhysicalMemoryMB();
