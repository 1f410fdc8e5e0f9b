#pragma once

#include <cstdint>

#include "Platform/Host/MachTime.h"

// Engine timers read mach_absolute_time() at both ends of what they measure and convert
// the difference here.

// ticks x numer / denom of the system timebase, asked once; unsigned 64-bit arithmetic
// (the product wraps, the division truncates); 0 when the denominator is 0.
uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks);
// The same conversion with a given timebase.
uint64_t AbsoluteTimeToNanoseconds(uint64_t ticks, const mach_timebase_info_data_t& timebase);
