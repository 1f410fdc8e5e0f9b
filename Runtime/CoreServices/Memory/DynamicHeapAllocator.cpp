#include "Runtime/CoreServices/Memory/DynamicHeapAllocatorImpl.h"
#include "Runtime/CoreServices/Memory/LowLevelAllocator.h"

template class DynamicHeapAllocator<LowLevelAllocator>;
