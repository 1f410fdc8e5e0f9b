#pragma once

#include <cstdint>

// Answers this library needs from elsewhere: the graphics device installs the renderer query
// when it becomes current (unset: kGfxRendererNone). Physical memory comes from the platform
// layer; a query installed here replaces it (tests give fixed sizes), 0 means unknown.
using CurrentRendererQuery = int32_t (*)();
void SetCurrentRendererQuery(CurrentRendererQuery query);
int32_t GetCurrentRendererCode();

using PhysicalMemoryQuery = uint32_t (*)();
void SetPhysicalMemoryQuery(PhysicalMemoryQuery query);
// Physical memory in MB; 0 when unknown.
uint32_t QueryPhysicalMemoryMB();
