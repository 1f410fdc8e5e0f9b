#pragma once

// The allocator lives with the memory manager now; this name stays for existing includes.
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"
